// File helpers and the configuration file; the engine additions: the thread-safe lookup, search
// paths in front, text measuring, the log switch and the execution trace.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <cstring>
#include <thread>

#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCLabelTTF.h"
#include "CCNode.h"
#include "ExcuteTime.h"
#include "res/FileInterFace.h"
#include "res_test_util.h"

namespace {

using res_test::TempDir;

TEST(ConfigFile, KeysAreChildElementsOfTheRoot) {
    TempDir dir;
    ASSERT_TRUE(
        res_test::WriteText(dir.file("config_varnel.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n"
                            "  <version>1.0.7</version>\n  <ServerURL>https://list.example/s</ServerURL>\n"
                            "  <PTURL></PTURL>\n  <nested><CrashURL>x</CrashURL></nested>\n</config>\n"));
    const std::string file = dir.file("config_varnel.xml");
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"ServerURL", "https://list.example/s"},
                          {"version", "1.0.7"},
                          {"serverurl", "dflt"},  // exact case
                          {"PTURL", "dflt"},      // empty element
                          {"CrashURL", "dflt"},   // not a child of the root
                          {"UpdateInfoURL", "dflt"}};
    for (const Case& c : cases)
        EXPECT_EQ(CFileInterFace::getStringForKey(file.c_str(), c.key, "dflt"), c.value) << c.key;
    EXPECT_EQ(CFileInterFace::getStringForKey(dir.file("none.xml").c_str(), "version", "d"), "d");
    EXPECT_EQ(CFileInterFace::getStringForKey(nullptr, "version", "d"), "d");
    EXPECT_EQ(CFileInterFace::getStringForKey(file.c_str(), nullptr, "d"), "d");
    // Through the engine's lookup.
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({dir.path()});
    EXPECT_EQ(CFileInterFace::GetXMLNodeValue("config_varnel.xml", "version", "d"), "1.0.7");
    files->setSearchPaths(saved);
}

TEST(ConfigFile, UnreadableFilesGetAFreshDocument) {
    TempDir dir;
    ASSERT_TRUE(res_test::WriteText(dir.file("broken.xml"), "<a><b>"));
    for (const std::string& path : {dir.file("broken.xml"), dir.file("missing.xml")}) {
        tinyxml2::XMLElement* root = nullptr;
        tinyxml2::XMLDocument* doc = nullptr;
        EXPECT_EQ(CFileInterFace::getXMLNodeForKey(path.c_str(), "chunk_version", &root, &doc), nullptr);
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->Name(), "version");
        tinyxml2::XMLPrinter printer;
        doc->Print(&printer);
        EXPECT_NE(std::string(printer.CStr()).find("encoding=\"UTF-8\""), std::string::npos);
        delete doc;
    }
}

TEST(FileHelpers, DirectoriesFilesAndJoins) {
    TempDir dir;
    const mode_t mask = umask(022);
    const std::string made = dir.file("made");
    EXPECT_TRUE(CFileInterFace::CreateFileDir(made.c_str()));
    struct stat st;
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_TRUE(CFileInterFace::CreateFileDir(made.c_str()));  // already there
    EXPECT_FALSE(CFileInterFace::CreateFileDir(dir.file("no/parent").c_str()));
    EXPECT_EQ(umask(mask), (mode_t)022);  // left alone

    CFileInterFace::SaveFile(dir.file("t.txt").c_str(), "abc");
    EXPECT_EQ(res_test::ReadText(dir.file("t.txt")), "abc");
    CFileInterFace::SaveFile(dir.file("t.txt").c_str(), "z");
    EXPECT_EQ(res_test::ReadText(dir.file("t.txt")), "z");
    CFileInterFace::SaveFile(nullptr, "x");
    CFileInterFace::SaveFile(dir.file("no/parent/x").c_str(), "x");

    EXPECT_TRUE(CFileInterFace::IsSpecialFile("."));
    EXPECT_TRUE(CFileInterFace::IsSpecialFile(".."));
    EXPECT_FALSE(CFileInterFace::IsSpecialFile("..."));
    char out[64];
    get_file_pathEx("a/b", "c.txt", out);
    EXPECT_STREQ(out, "a/b/c.txt");
    get_file_pathEx("a/b/", "c.txt", out);
    EXPECT_STREQ(out, "a/b/c.txt");
}

TEST(FileHelpers, DeleteEmptiesATreeAndKeepsItsTop) {
    TempDir dir;
    ASSERT_TRUE(res_test::WriteText(dir.file("top/a.txt"), "1"));
    ASSERT_TRUE(res_test::WriteText(dir.file("top/sub/deeper/b.txt"), "2"));
    ASSERT_TRUE(res_test::MakeDirs(dir.file("top/empty")));
    ASSERT_TRUE(res_test::WriteText(dir.file("outside/keep.txt"), "3"));
    ASSERT_EQ(symlink(dir.file("outside").c_str(), dir.file("top/link").c_str()), 0);
    CFileInterFace::DeleteFileEx(dir.file("top").c_str());
    struct stat st;
    ASSERT_EQ(stat(dir.file("top").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_NE(stat(dir.file("top/a.txt").c_str(), &st), 0);
    EXPECT_NE(stat(dir.file("top/sub").c_str(), &st), 0);
    EXPECT_NE(stat(dir.file("top/empty").c_str(), &st), 0);
    // The link is not followed.
    EXPECT_EQ(res_test::ReadText(dir.file("outside/keep.txt")), "3");
    // A single file goes; a missing path is left alone.
    CFileInterFace::DeleteFileEx(dir.file("outside/keep.txt").c_str());
    EXPECT_NE(stat(dir.file("outside/keep.txt").c_str(), &st), 0);
    CFileInterFace::DeleteFileEx(dir.file("nothing").c_str());
}

// ---------------------------------------------------------------- engine additions

class SearchPaths : public ::testing::Test {
protected:
    void SetUp() override { saved = files->getSearchPaths(); }
    void TearDown() override {
        files->setSearchPaths(saved);
        files->purgeCachedEntries();
    }
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    std::vector<std::string> saved;
    TempDir dir;
};

TEST_F(SearchPaths, InsertedPathsComeFirst) {
    const std::string root = files->getDefaultResourceRootPath();
    files->setSearchPaths({dir.file("A"), "P", dir.file("B")});
    files->InsertSearchPath("P");
    std::vector<std::string> paths = files->getSearchPaths();
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], root + "P/");
    EXPECT_EQ(paths[1], dir.file("A/"));
    EXPECT_EQ(paths[2], dir.file("B/"));
    const std::vector<std::string> before = files->getSearchPaths();
    files->InsertSearchPath(root + "P");
    EXPECT_EQ(files->getSearchPaths(), before);
}

TEST_F(SearchPaths, DownloadedFilesShadowShippedOnes) {
    ASSERT_TRUE(res_test::WriteText(dir.file("app/Data/x.txt"), "shipped"));
    ASSERT_TRUE(res_test::WriteText(dir.file("dl/Data/x.txt"), "downloaded"));
    files->setSearchPaths({dir.file("app")});
    EXPECT_EQ(files->fullPathForFilenameThread("Data/x.txt"), dir.file("app/Data/x.txt"));
    files->InsertSearchPath(dir.file("dl"));
    EXPECT_EQ(files->fullPathForFilenameThread("Data/x.txt"), dir.file("dl/Data/x.txt"));
    EXPECT_EQ(files->fullPathForFilename("Data/x.txt"), dir.file("dl/Data/x.txt"));
}

TEST_F(SearchPaths, ThreadLookupFromSeveralThreads) {
    ASSERT_TRUE(res_test::WriteText(dir.file("Data/y.txt"), "y"));
    files->setSearchPaths({dir.path()});
    EXPECT_EQ(files->fullPathForFilenameThread("Data/missing.txt"), "Data/missing.txt");
    // Created after the miss: found, so the miss was not cached.
    ASSERT_TRUE(res_test::WriteText(dir.file("Data/missing.txt"), "m"));
    EXPECT_EQ(files->fullPathForFilenameThread("Data/missing.txt"), dir.file("Data/missing.txt"));
    std::vector<std::string> found(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < 200; ++k) found[i] = files->fullPathForFilenameThread("Data/y.txt");
        });
    for (int k = 0; k < 50; ++k) files->InsertSearchPath(dir.file(k % 2 ? "p1" : "p2"));
    for (std::thread& t : threads) t.join();
    for (const std::string& f : found) EXPECT_EQ(f, dir.file("Data/y.txt"));
    EXPECT_EQ(files->fullPathForFilenameThread("/abs/olute.txt"), "/abs/olute.txt");
}

TEST(TextSize, MeasuresLikeTheLabels) {
    float w = -1, h = -1;
    cocos2d::CCImage::GetStrSizeWithFont("Hello 你好", "fonts/NoSuchFace.ttf", 20, w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create("Hello 你好", "NoSuchFace", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->getContentSize().width, w, 1.0f);
    EXPECT_NEAR(label->getContentSize().height, h, 1.0f);
    float w2 = 0, h2 = 0;
    cocos2d::CCImage::GetStrSizeWithFont("Hello 你好 wider", "NoSuchFace", 20, w2, h2);
    EXPECT_GT(w2, w);
    cocos2d::CCImage::GetStrSizeWithFont(nullptr, "x", 20, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    cocos2d::CCImage::GetStrSizeWithFont("\xff\xfe bad", "x", 20, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(EngineNode, SetRunningWithoutNotifications) {
    cocos2d::CCNode* node = cocos2d::CCNode::create();
    node->SetRunning(true);
    EXPECT_TRUE(node->isRunning());
    node->SetRunning(false);
    EXPECT_FALSE(node->isRunning());
}

// ---------------------------------------------------------------- log switch and trace

TEST(LogSwitch, OffPrintsNothing) {
    res_test::LogCapture log;
    cocos2d::CCLog("first %d", 1);
    cocos2d::OpenLog(false);
    cocos2d::CCLog("second %d", 2);
    cocos2d::CLog(3, "typed %d", 3);
    cocos2d::OpenLog(true);
    cocos2d::CCLog("%s", std::string(200000, 'x').c_str());
    const std::vector<std::string> lines = log.All();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first 1");
    EXPECT_EQ(lines[1].size(), 163839u);
}

class Trace : public ::testing::Test {
protected:
    void TearDown() override {
        ExcuteTime::s_pExecuteTime[0] = '\0';
        ExcuteTime::s_pExecuteFlag = ExcuteTime::s_pExecuteTime;
    }
    static void Record(const std::string& text) {
        memcpy(ExcuteTime::s_pExecuteTime, text.c_str(), text.size() + 1);
        ExcuteTime::s_pExecuteFlag = ExcuteTime::s_pExecuteTime + text.size();
    }
};

TEST_F(Trace, OptionsAndDelay) {
    ExcuteTime::SetdelayTime(-5);
    EXPECT_EQ(ExcuteTime::m_exportSetDelayTime, 200);
    ExcuteTime::SetdelayTime(0);
    EXPECT_EQ(ExcuteTime::m_exportSetDelayTime, 200);
    ExcuteTime::SetdelayTime(35);
    EXPECT_EQ(ExcuteTime::m_exportSetDelayTime, 35);
    ExcuteTime::SetSimpleStack(true);
    ExcuteTime::SetPrintLog(true);
    EXPECT_TRUE(ExcuteTime::m_exportSetSimpleStack);
    EXPECT_TRUE(ExcuteTime::m_exportSetPrintLog);
    ExcuteTime::SetSimpleStack(false);
    ExcuteTime::SetPrintLog(false);
}

TEST_F(Trace, PrintsPiecesOfWholeLines) {
    const std::string a(600, 'a'), b(500, 'b'), c(30, 'c'), longLine(1500, 'L');
    Record(a + "\n" + b + "\n" + c + "\n" + longLine + "\nend");
    res_test::LogCapture log;
    ExcuteTime::Print();
    // a and b together would reach 1,101 characters: a alone; then b and c; the long line alone.
    EXPECT_EQ(log.All(), (std::vector<std::string>{a, b + "\n" + c, longLine, "end"}));
    Record("");
    log.Clear();
    ExcuteTime::Print();
    EXPECT_TRUE(log.All().empty());
}

TEST_F(Trace, DumpsToTheWritableFolder) {
    TempDir dir;
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
    Record("step 1\nstep 2");
    ExcuteTime::Dump("dump.txt");
    EXPECT_EQ(res_test::ReadText(dir.file("dump.txt")), "step 1\nstep 2\n");
    Record("x");
    ExcuteTime::Dump("dump.txt");
    EXPECT_EQ(res_test::ReadText(dir.file("dump.txt")), "x\n");
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
}

}  // namespace
