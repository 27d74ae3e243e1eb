// Chunk names and URLs, the patch-list splitting, the XML key files (the chunk's version file with
// its shipped fallbacks, the last-version file) and the download queues' worker count.
#include <gtest/gtest.h>

#include "download_fixture.h"
#include "res/AsyncDownLoadMgr.h"
#include "res/Chunk.h"
#include "res/GamePro_Assets.h"

using dl_test::Exists;
using dl_test::Read;
using dl_test::Write;

namespace {

class ChunkTest : public dl_test::DownloadFixture {
protected:
    void TearDown() override {
        CGamePro_Assets::m_ResourseURL.clear();
        files->setDefaultResourceRootPath(savedRoot);
        DownloadFixture::TearDown();
    }
    std::string savedRoot = cocos2d::CCFileUtils::sharedFileUtils()->getDefaultResourceRootPath();
};

}  // namespace

TEST_F(ChunkTest, NamesAndPatchUrls) {
    CGamePro_Assets::m_ResourseURL = "https://update.example.com/game/";
    strChunk chunk;
    chunk.nChunk = 1;
    chunk.strVersionLabel = "1.2.0";
    chunk.vecPatches = {"p1", "p2"};
    EXPECT_EQ(chunk.getSubVersionLabel(), "chunk_001_subversion");
    EXPECT_EQ(chunk.getLocalSavePath(), writable + "chunk_001/");
    EXPECT_EQ(chunk.getSubVersionURL(1), "https://update.example.com/game/chunk_001/1.2.0/p2.zip");
    EXPECT_EQ(chunk.getSubVersionURL(2), "");
    EXPECT_EQ(chunk.getSubVersionURL(-1), "");
    chunk.nChunk = 12;
    EXPECT_EQ(chunk.getSubVersionLabel(), "chunk_012_subversion");
}

TEST_F(ChunkTest, SplittingThePatchList) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> parts;
    } cases[] = {
        {"||a||b|", "|", {"a", "b"}},
        {"1.0|a|b\r\n\r\n1.1|c", "\r\n", {"1.0|a|b", "1.1|c"}},
        {"", "|", {}},
        {"|||", "|", {}},
        {"x", "|", {"x"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> parts{"kept"};
        splitString(c.text, c.delimiters, parts);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(parts, expected) << c.text;
    }
}

TEST_F(ChunkTest, VersionFileFallsBackOnTheShippedCopies) {
    strChunk chunk;
    EXPECT_EQ(chunk.getSubVersionLocalSave(), "") << "no copy anywhere";

    // Only the copy shipped with the application: read from it, the first change writes the
    // writable copy with the shipped content plus the change.
    const std::string shipped = data.path() + "bundle/";
    files->setDefaultResourceRootPath(shipped);
    Write(shipped + "version.txt",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><version><chunk_001_subversion>p2</chunk_001_subversion>"
          "<other>kept</other></version>");
    EXPECT_EQ(chunk.getSubVersionLocalSave(), "p2");
    std::system(("mkdir -p '" + chunk.getLocalSavePath() + "'").c_str());
    chunk.setSubVersionLocalSave("p3");
    EXPECT_EQ(chunk.getSubVersionLocalSave(), "p3");
    const std::string written = Read(chunk.getLocalVersionFile());
    EXPECT_NE(written.find("<other>kept</other>"), std::string::npos);
    EXPECT_NE(written.find("<chunk_001_subversion>p3</chunk_001_subversion>"), std::string::npos);

    // A copy in the writable "Resources" folder comes before the shipped one.
    std::remove(chunk.getLocalVersionFile().c_str());
    Write(writable + "Resources/version.txt",
          "<?xml version=\"1.0\"?><version><chunk_001_subversion>r1</chunk_001_subversion></version>");
    EXPECT_EQ(chunk.getSubVersionLocalSave(), "r1");

    // A rootless file reads as empty and is replaced by a fresh one on the next change.
    Write(chunk.getLocalVersionFile(), "not xml at all");
    EXPECT_EQ(chunk.getSubVersionLocalSave(), "");
    chunk.setSubVersionLocalSave("p4");
    EXPECT_EQ(Read(chunk.getLocalVersionFile()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version>\n    <chunk_001_subversion>p4</chunk_001_subversion>\n"
              "</version>\n");
}

TEST_F(ChunkTest, LastVersionFile) {
    CAssetsMgr mgr;
    EXPECT_EQ(mgr.GetVersionInfo(), "");
    mgr.SetVersionInfo("1.2");
    EXPECT_EQ(Read(writable + "vrmo_last_version.txt"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version>\n    <lastversion>1.2</lastversion>\n</version>\n");
    CAssetsMgr::setStringForKey((writable + "vrmo_last_version.txt").c_str(), "other", "x");
    mgr.SetVersionInfo("1.3");
    EXPECT_EQ(mgr.GetVersionInfo(), "1.3");
    EXPECT_EQ(CAssetsMgr::getStringForKey((writable + "vrmo_last_version.txt").c_str(), "other", "none"), "x");
    EXPECT_EQ(CAssetsMgr::getStringForKey(nullptr, "other", "none"), "none");
}

TEST(DownloadQueues, WorkersFollowTheProcessorCount) {
    struct Case {
        int cpus, threads;
    } cases[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {8, 3}, {64, 3}, {0, 2}};
    for (const Case& c : cases) EXPECT_EQ(CAsyncDownLoadMgr::ThreadsFor(c.cpus), c.threads) << c.cpus;
    CAsyncDownLoadQueue none(0, false, DOWNLOAD_QUEUE_FILE);
    EXPECT_EQ(none.WorkerCount(), 0u);
    CAsyncDownLoadQueue many(12, false, DOWNLOAD_QUEUE_FILE_TIMED);
    EXPECT_EQ(many.WorkerCount(), 8u);
    many.DownLoadFile(nullptr);
    EXPECT_EQ(many.Pending(), 0u);
}
