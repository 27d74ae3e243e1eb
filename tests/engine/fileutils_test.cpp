// File lookup: search-path order, caches (main and worker), whole-file reads, writable folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "CCFileUtils.h"
#include "test_images.h"

using namespace cocos2d;
using image_test::LogCapture;
using image_test::TempDir;
using image_test::writeText;

namespace {

// Exposes the worker-thread cache for inspection.
class InspectableFileUtils : public CCFileUtils {
public:
    size_t threadCacheSize() {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        return m_fullPathCacheThread.size();
    }
};

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCFileUtils::purgeFileUtils();
        fu = CCFileUtils::sharedFileUtils();
        fu->setDefaultResourceRootPath(dir.path());
        fu->setSearchPaths({});
        mkdir(dir.file("a").c_str(), 0755);
        mkdir(dir.file("b").c_str(), 0755);
        mkdir(dir.file("a/img").c_str(), 0755);
        mkdir(dir.file("b/img").c_str(), 0755);
    }
    void TearDown() override { CCFileUtils::purgeFileUtils(); }

    TempDir dir;
    CCFileUtils* fu = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsResolveInOrderThenTheNameAsGiven) {
    writeText(dir.file("a/img/x.png"), "A");
    writeText(dir.file("b/img/x.png"), "B");
    writeText(dir.file("b/img/only_b.png"), "B");
    writeText(dir.file("root.txt"), "R");
    fu->setSearchPaths({"a", dir.file("b")});  // relative and absolute

    std::vector<std::string> paths = fu->getSearchPaths();
    ASSERT_EQ(3u, paths.size());
    EXPECT_EQ(dir.file("a/"), paths[0]);
    EXPECT_EQ(dir.file("b/"), paths[1]);
    EXPECT_EQ(dir.path(), paths[2]) << "the root stays at the end";

    EXPECT_EQ(dir.file("a/img/x.png"), fu->fullPathForFilename("img/x.png"));
    EXPECT_EQ(dir.file("b/img/only_b.png"), fu->fullPathForFilename("img/only_b.png"));
    EXPECT_EQ(dir.file("root.txt"), fu->fullPathForFilename("root.txt"));
    EXPECT_EQ("img/none.png", fu->fullPathForFilename("img/none.png"));
    EXPECT_EQ("/abs/none.png", fu->fullPathForFilename("/abs/none.png"));
}

TEST_F(FileUtilsTest, InsertSearchPathGoesFirstWithoutDuplicates) {
    writeText(dir.file("a/img/x.png"), "A");
    writeText(dir.file("b/img/x.png"), "B");
    fu->setSearchPaths({"a", "b"});
    EXPECT_EQ(dir.file("a/img/x.png"), fu->fullPathForFilename("img/x.png"));

    fu->InsertSearchPath("b");  // no trailing slash, relative
    std::vector<std::string> paths = fu->getSearchPaths();
    ASSERT_EQ(3u, paths.size());
    EXPECT_EQ(dir.file("b/"), paths[0]);
    EXPECT_EQ(dir.file("a/"), paths[1]);
    EXPECT_EQ(dir.path(), paths[2]);
    // The insert dropped the cached lookup, so the new order applies at once.
    EXPECT_EQ(dir.file("b/img/x.png"), fu->fullPathForFilename("img/x.png"));

    fu->InsertSearchPath(dir.file("b/"));
    EXPECT_EQ(paths, fu->getSearchPaths()) << "inserting the first path again changes nothing";

    fu->addSearchPath("c");
    EXPECT_EQ(dir.file("c/"), fu->getSearchPaths().back());
}

TEST_F(FileUtilsTest, LookupsAreCachedUntilPurged) {
    writeText(dir.file("a/img/x.png"), "A");
    fu->setSearchPaths({"a"});
    EXPECT_EQ(dir.file("a/img/x.png"), fu->fullPathForFilename("img/x.png"));
    unlink(dir.file("a/img/x.png").c_str());
    EXPECT_EQ(dir.file("a/img/x.png"), fu->fullPathForFilename("img/x.png")) << "served from the cache";
    fu->purgeCachedEntries();
    EXPECT_EQ("img/x.png", fu->fullPathForFilename("img/x.png"));

    // A miss is not cached: a file that arrives later is found.
    writeText(dir.file("a/img/late.png"), "L");
    EXPECT_EQ(dir.file("a/img/late.png"), fu->fullPathForFilename("img/late.png"));
}

TEST_F(FileUtilsTest, ResolutionOrderAndLookupDictionary) {
    mkdir(dir.file("a/hd").c_str(), 0755);
    writeText(dir.file("a/hd/icon.png"), "HD");
    writeText(dir.file("a/icon.png"), "SD");
    writeText(dir.file("a/renamed.png"), "N");
    fu->setSearchPaths({"a"});
    EXPECT_EQ(dir.file("a/icon.png"), fu->fullPathForFilename("icon.png"));
    fu->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(dir.file("a/hd/icon.png"), fu->fullPathForFilename("icon.png"));
    fu->setFilenameLookupDictionary({{"old.png", "renamed.png"}});
    EXPECT_EQ(dir.file("a/renamed.png"), fu->fullPathForFilename("old.png"));
}

TEST_F(FileUtilsTest, GetFileDataReadsWholeFileAndFailsCleanly) {
    std::string content("line1\nline2\0tail", 16);
    writeText(dir.file("a/data.bin"), content);
    writeText(dir.file("a/empty.bin"), "");
    fu->setSearchPaths({"a"});

    unsigned long size = 123;
    unsigned char* data = fu->getFileData("data.bin", "rb", &size);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(content.size(), size);
    EXPECT_EQ(content, std::string((const char*)data, size));
    delete[] data;

    data = fu->getFileData("empty.bin", "rb", &size);
    ASSERT_NE(nullptr, data) << "an empty file is readable";
    EXPECT_EQ(0u, size);
    delete[] data;

    LogCapture log;
    size = 99;
    EXPECT_EQ(nullptr, fu->getFileData("missing.bin", "rb", &size));
    EXPECT_EQ(0u, size);
    EXPECT_TRUE(log.has({"missing.bin"})) << log.dump();
    EXPECT_EQ(nullptr, fu->getFileData(nullptr, "rb", &size));
}

TEST_F(FileUtilsTest, ExistenceAndAbsolutePaths) {
    writeText(dir.file("here.txt"), "x");
    EXPECT_TRUE(fu->isFileExist(dir.file("here.txt")));
    EXPECT_TRUE(fu->isFileExist("here.txt")) << "relative to the resource root";
    EXPECT_FALSE(fu->isFileExist("nothere.txt"));
    EXPECT_FALSE(fu->isFileExist(dir.path() + "a")) << "a folder is not a file";
    EXPECT_TRUE(fu->isAbsolutePath("/x/y"));
    EXPECT_FALSE(fu->isAbsolutePath("x/y"));
    EXPECT_FALSE(fu->isAbsolutePath(""));
    EXPECT_STREQ("ui/b.png", fu->fullPathFromRelativeFile("b.png", "ui/a.plist"));
    EXPECT_STREQ("b.png", fu->fullPathFromRelativeFile("b.png", "a.plist"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemand) {
    std::string target = dir.file("data/nested");
    fu->setWritablePath(target);
    std::string w = fu->getWritablePath();
    EXPECT_EQ(target + "/", w);
    struct stat st;
    EXPECT_EQ(0, stat(w.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    // Without an override: $XDG_DATA_HOME/<app>/.
    CCFileUtils::purgeFileUtils();
    const char* old = getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    std::string def = CCFileUtils::sharedFileUtils()->getWritablePath();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(0u, def.find(dir.file("xdg/"))) << def;
    EXPECT_EQ('/', def.back());
    EXPECT_EQ(0, stat(def.c_str(), &st));
}

TEST_F(FileUtilsTest, ThreadLookupSharesOneCacheEntryAcrossThreads) {
    CCFileUtils::purgeFileUtils();
    InspectableFileUtils* mine = new InspectableFileUtils();
    mine->setDefaultResourceRootPath(dir.path());
    mine->setSearchPaths({"a", "b"});
    writeText(dir.file("b/img/t.png"), "T");

    EXPECT_EQ("img/missing.png", mine->fullPathForFilenameThread("img/missing.png"));
    EXPECT_EQ(0u, mine->threadCacheSize()) << "a miss caches nothing";

    std::atomic<bool> go{false};
    std::string r1, r2;
    std::thread t1([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 200; ++i) r1 = mine->fullPathForFilenameThread("img/t.png");
    });
    std::thread t2([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 200; ++i) {
            r2 = mine->fullPathForFilenameThread("img/t.png");
            mine->InsertSearchPath("a");  // the main thread changing the list meanwhile
        }
    });
    go = true;
    t1.join();
    t2.join();
    EXPECT_EQ(dir.file("b/img/t.png"), r1);
    EXPECT_EQ(r1, r2);

    // Two threads asking at once, with nothing changing: one entry.
    mine->purgeCachedEntries();
    std::atomic<bool> go2{false};
    std::thread t3([&] {
        while (!go2) std::this_thread::yield();
        r1 = mine->fullPathForFilenameThread("img/t.png");
    });
    std::thread t4([&] {
        while (!go2) std::this_thread::yield();
        r2 = mine->fullPathForFilenameThread("img/t.png");
    });
    go2 = true;
    t3.join();
    t4.join();
    EXPECT_EQ(dir.file("b/img/t.png"), r1);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(1u, mine->threadCacheSize());
    mine->purgeCachedEntries();
    EXPECT_EQ(0u, mine->threadCacheSize());
    delete mine;
}

}  // namespace
