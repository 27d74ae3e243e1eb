// The credential store (one private file per item, written atomically) and the device queries.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "DeviceInfo.h"
#include "KeychainItemWrapper.h"

namespace {

class CredentialStore : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/cred_g_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = std::string(tmpl) + "/";
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(root);
    }
    void TearDown() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
        const std::string cmd = "rm -rf '" + root + "'";
        if (system(cmd.c_str()) != 0) {
        }
    }
    static std::vector<std::string> Entries(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }
    static unsigned Mode(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? (unsigned)(st.st_mode & 0777) : 0xFFFFu;
    }
    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }

    std::string root;
};

TEST_F(CredentialStore, ItemsPersistInPrivateFiles) {
    {
        VarnelKeychainItemWrapper item("UserLoginInfor");
        EXPECT_EQ(item.objectForKey(VarnelKeychainItemWrapper::kSecValueData), "");
        ASSERT_TRUE(item.setObject("p@ss word\n\x01", VarnelKeychainItemWrapper::kSecValueData));
        ASSERT_TRUE(item.setObject("someone", VarnelKeychainItemWrapper::kSecAttrAccount));
    }
    VarnelKeychainItemWrapper again("UserLoginInfor");
    EXPECT_EQ(again.objectForKey(VarnelKeychainItemWrapper::kSecValueData), "p@ss word\n\x01");
    EXPECT_EQ(again.objectForKey(VarnelKeychainItemWrapper::kSecAttrAccount), "someone");
    EXPECT_EQ(VarnelKeychainItemWrapper("other").objectForKey(VarnelKeychainItemWrapper::kSecValueData), "");
    const std::string folder = VarnelKeychainItemWrapper::StoreFolder();
    EXPECT_EQ(folder, root + "keychain/");
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(again.ItemPath()), 0600u);
    // One file per item and no temporary file left behind.
    EXPECT_EQ(Entries(folder).size(), 1u);
    // The process's file-creation mask is left as it was.
    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_EQ(mask, (mode_t)022);
}

TEST_F(CredentialStore, AFolderMadeTooOpenIsRestricted) {
    ASSERT_EQ(mkdir((root + "keychain").c_str(), 0755), 0);
    VarnelKeychainItemWrapper item("x");
    ASSERT_TRUE(item.setObject("v", VarnelKeychainItemWrapper::kSecValueData));
    EXPECT_EQ(Mode(root + "keychain/"), 0700u);
}

TEST_F(CredentialStore, IdentifiersNeverLeaveTheFolder) {
    VarnelKeychainItemWrapper item("../../etc/evil");
    ASSERT_TRUE(item.setObject("v", VarnelKeychainItemWrapper::kSecValueData));
    EXPECT_EQ(item.ItemPath().rfind(VarnelKeychainItemWrapper::StoreFolder(), 0), 0u);
    EXPECT_EQ(item.ItemPath().find('/', VarnelKeychainItemWrapper::StoreFolder().size()), std::string::npos);
    EXPECT_EQ(Entries(root), (std::vector<std::string>{"keychain"}));
}

TEST_F(CredentialStore, ResetRemovesTheItem) {
    VarnelKeychainItemWrapper item("gone");
    ASSERT_TRUE(item.setObject("v", VarnelKeychainItemWrapper::kSecValueData));
    item.resetKeychainItem();
    EXPECT_EQ(item.objectForKey(VarnelKeychainItemWrapper::kSecValueData), "");
    EXPECT_TRUE(Entries(VarnelKeychainItemWrapper::StoreFolder()).empty());
    EXPECT_EQ(VarnelKeychainItemWrapper("gone").objectForKey(VarnelKeychainItemWrapper::kSecValueData), "");
}

TEST_F(CredentialStore, DamagedItemsAndFailedWrites) {
    VarnelKeychainItemWrapper item("d");
    ASSERT_TRUE(item.setObject("keep", VarnelKeychainItemWrapper::kSecValueData));
    const std::string path = item.ItemPath();
    {
        std::ofstream f(path, std::ios::app);
        f << "garbage line without separator\nzz=qq\n";
    }
    VarnelKeychainItemWrapper damaged("d");
    EXPECT_EQ(damaged.objectForKey(VarnelKeychainItemWrapper::kSecValueData), "keep");
    // A folder that cannot be written: the write fails, the old item stays as it was.
    if (geteuid() != 0) {
        const std::string before = Read(path);
        ASSERT_EQ(chmod(VarnelKeychainItemWrapper::StoreFolder().c_str(), 0500), 0);
        EXPECT_FALSE(damaged.setObject("new", VarnelKeychainItemWrapper::kSecValueData));
        EXPECT_EQ(damaged.objectForKey(VarnelKeychainItemWrapper::kSecValueData), "keep");
        ASSERT_EQ(chmod(VarnelKeychainItemWrapper::StoreFolder().c_str(), 0700), 0);
        EXPECT_EQ(Read(path), before);
    }
}

TEST_F(CredentialStore, SecretsAreNeverLogged) {
    static std::vector<std::string> lines;
    lines.clear();
    cocos2d::CCSetLogSink([](const char* line) { lines.push_back(line); });
    VarnelKeychainItemWrapper item("log");
    item.setObject("TOPSECRET", VarnelKeychainItemWrapper::kSecValueData);
    {
        std::ofstream f(item.ItemPath(), std::ios::app);
        f << "broken\n";
    }
    VarnelKeychainItemWrapper reread("log");
    cocos2d::CCSetLogSink(nullptr);
    EXPECT_FALSE(lines.empty());  // the broken line was reported
    for (const std::string& l : lines) EXPECT_EQ(l.find("TOPSECRET"), std::string::npos) << l;
    EXPECT_EQ(Read(item.ItemPath()).find("TOPSECRET"), std::string::npos);  // not plain text either
}

TEST(DeviceInfo, FreeMemoryAndProcessors) {
    const std::uint64_t freeBytes = PlatformFreeMemory();
    EXPECT_GT(freeBytes, 0u);
    unsigned long long totalKb = 0;
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    while (meminfo >> key) {
        if (key == "MemTotal:") {
            meminfo >> totalKb;
            break;
        }
    }
    ASSERT_GT(totalKb, 0u);
    EXPECT_LE(freeBytes, totalKb * 1024);
    EXPECT_GE(PlatformCpuCount(), 1);
    EXPECT_EQ(PlatformCpuCount(), (int)sysconf(_SC_NPROCESSORS_ONLN));
}

}  // namespace
