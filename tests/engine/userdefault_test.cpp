// The user store: every value type survives a reload, and a write that fails or is cut short
// leaves the previous file intact.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "test_images.h"

using namespace cocos2d;
using image_test::LogCapture;
using image_test::readBytes;
using image_test::TempDir;
using image_test::writeText;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::purgeFileUtils();
        CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
    }
    void TearDown() override {
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::purgeFileUtils();
    }
    // Drops the in-memory store so the next use reads the file.
    CCUserDefault* reload() {
        CCUserDefault::purgeSharedUserDefault();
        return CCUserDefault::sharedUserDefault();
    }
    std::string storePath() { return dir.file("UserDefault.xml"); }

    TempDir dir;
};

TEST_F(UserDefaultTest, EveryTypeSurvivesAReload) {
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(storePath(), ud->getXMLFilePath());

    struct StringCase {
        const char* key;
        std::string value;
    } strings[] = {
        {"UserLoginInfor", "player_one"},
        {"UserSystemDefault_1001", "1 2 3 4 5 6 7 8 9 10 11 11 12"},
        {"greeting", "你好，世界"},
        {"markup", "<a href=\"x\">&amp; 'q'</a>"},
        {"padded", "  two spaces each side  "},
        {"multiline", "first\nsecond"},
        {"empty", ""},
        {"1starts-with-digit", "key is not an XML name"},
        {"has space/slash", "also not an XML name"},
        {"entry", "a key named like the escape element"},
        {"名字", "a CJK key"},
    };
    for (const auto& c : strings) ud->setStringForKey(c.key, c.value);
    ud->setIntegerForKey("int_pos", 2147483647);
    ud->setIntegerForKey("int_neg", -2147483647 - 1);
    ud->setBoolForKey("bool_true", true);
    ud->setBoolForKey("bool_false", false);
    ud->setFloatForKey("float", 3.14159274f);
    ud->setFloatForKey("float_small", 1.0e-30f);
    ud->setDoubleForKey("double", 0.1 + 0.2);
    ud->setDoubleForKey("double_big", 1.7976931348623157e308);
    ASSERT_TRUE(ud->flush());

    ud = reload();
    for (const auto& c : strings) EXPECT_EQ(c.value, ud->getStringForKey(c.key, "default")) << c.key;
    EXPECT_EQ(2147483647, ud->getIntegerForKey("int_pos"));
    EXPECT_EQ(-2147483647 - 1, ud->getIntegerForKey("int_neg"));
    EXPECT_TRUE(ud->getBoolForKey("bool_true", false));
    EXPECT_FALSE(ud->getBoolForKey("bool_false", true));
    EXPECT_EQ(3.14159274f, ud->getFloatForKey("float"));
    EXPECT_EQ(1.0e-30f, ud->getFloatForKey("float_small"));
    EXPECT_EQ(0.1 + 0.2, ud->getDoubleForKey("double"));
    EXPECT_EQ(1.7976931348623157e308, ud->getDoubleForKey("double_big"));
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    EXPECT_EQ("fallback", ud->getStringForKey("nope", "fallback"));
    EXPECT_EQ(42, ud->getIntegerForKey("nope", 42));
    EXPECT_TRUE(ud->getBoolForKey("nope", true));
    EXPECT_EQ(2.5f, ud->getFloatForKey("nope", 2.5f));
    EXPECT_EQ(-1.25, ud->getDoubleForKey("nope", -1.25));
    EXPECT_EQ("", ud->getStringForKey(nullptr, ""));
    EXPECT_FALSE(CCUserDefault::isXMLFileExist()) << "nothing written yet";
}

TEST_F(UserDefaultTest, PendingValuesAreWrittenWhenTheStoreGoes) {
    CCUserDefault::sharedUserDefault()->setStringForKey("LastVersion", "1.0.3");
    CCUserDefault* ud = reload();  // purge flushes
    EXPECT_EQ("1.0.3", ud->getStringForKey("LastVersion"));
}

TEST_F(UserDefaultTest, AWriteCutShortLeavesThePreviousFile) {
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ud->setStringForKey("UserLoginInfor", "kept");
    ud->setIntegerForKey("UserChoseRole", 2);
    ASSERT_TRUE(ud->flush());
    std::vector<unsigned char> before = readBytes(storePath());
    ASSERT_FALSE(before.empty());

    // A crash in the middle of the next write: the temporary file holds half a document and
    // the rename never happened.
    std::string half(before.begin(), before.begin() + before.size() / 2);
    writeText(storePath() + ".tmp", half);
    CCUserDefault::purgeSharedUserDefault();

    ud = CCUserDefault::sharedUserDefault();
    EXPECT_EQ("kept", ud->getStringForKey("UserLoginInfor"));
    EXPECT_EQ(2, ud->getIntegerForKey("UserChoseRole"));
    EXPECT_EQ(before, readBytes(storePath()));

    // The next write replaces the leftover and lands.
    ud->setIntegerForKey("UserChoseRole", 3);
    ASSERT_TRUE(ud->flush());
    struct stat st;
    EXPECT_NE(0, stat((storePath() + ".tmp").c_str(), &st)) << "no temporary file left";
    EXPECT_EQ(3, reload()->getIntegerForKey("UserChoseRole"));
}

TEST_F(UserDefaultTest, AFailingWriteKeepsThePreviousFileAndTheValues) {
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ud->setStringForKey("UserSound", "1 1");
    ASSERT_TRUE(ud->flush());
    std::vector<unsigned char> before = readBytes(storePath());

    // The temporary file cannot be created (a folder sits where it would go).
    ASSERT_EQ(0, mkdir((storePath() + ".tmp").c_str(), 0755));
    ud->setStringForKey("UserSound", "0 0");
    {
        LogCapture log;
        EXPECT_FALSE(ud->flush());
        EXPECT_TRUE(log.has({"CCUserDefault", "previous file is kept"})) << log.dump();
    }
    EXPECT_EQ(before, readBytes(storePath()));
    EXPECT_EQ("0 0", ud->getStringForKey("UserSound")) << "the new value stays in memory";

    // Once writing works again the value reaches the file.
    rmdir((storePath() + ".tmp").c_str());
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ("0 0", reload()->getStringForKey("UserSound"));
}

TEST_F(UserDefaultTest, ACorruptFileGivesDefaultsAndIsKeptAside) {
    const char* bad[] = {"<userDefaultRoot><UserSound>1 1</UserSound>", "not xml at all \x01\x02",
                         "<?xml version=\"1.0\"?><otherRoot><a>1</a></otherRoot>"};
    for (const char* content : bad) {
        writeText(storePath(), content);
        LogCapture log;
        CCUserDefault* ud = reload();
        EXPECT_EQ("default", ud->getStringForKey("UserSound", "default")) << content;
        EXPECT_TRUE(log.has({"CCUserDefault", "corrupt"})) << log.dump();
        EXPECT_EQ(std::string(content), std::string((const char*)readBytes(storePath() + ".corrupt").data(),
                                                    readBytes(storePath() + ".corrupt").size()));
        // The store still works and writes a good file.
        ud->setStringForKey("UserSound", "0 1");
        ASSERT_TRUE(ud->flush());
        EXPECT_EQ("0 1", reload()->getStringForKey("UserSound"));
        unlink((storePath() + ".corrupt").c_str());
    }
}

}  // namespace
