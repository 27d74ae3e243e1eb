// The asset manager on managers of the test's own: the download decisions, the slots and their
// order, recording downloaded files, readiness for the game, simple mode and the hand-over of
// download callbacks and tips.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "core/TimeSystem.h"
#include "download_fixture.h"
#include "res/AssetsMgr.h"
#include "res/GamePro_Assets.h"

using dl_test::LogCapture;
using dl_test::ScreenLog;
using dl_test::TempFolder;
using dl_test::Write;

namespace {

// A manager whose chunk folder (slot 5) is a temporary folder holding the given version lists.
class AssetsMgrTest : public dl_test::DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        mgr.reset(new CAssetsMgr());
        chunk = mgr->m_strChunkResPath;
        std::system(("mkdir -p '" + chunk + "'").c_str());
    }
    void TearDown() override {
        mgr.reset();
        DownloadFixture::TearDown();
    }
    void LoadChunk(const std::string& res, const std::string& maps) {
        Write(chunk + "local_resimageinfo.txt", res);
        Write(chunk + "local_mapimageinfo.txt", maps);
        mgr->InitImageAndPlistInfo(chunk, CAssetsMgr::kChunkSlot);
        mgr->Slot(CAssetsMgr::kChunkSlot).WaitResLoaded();
        mgr->Slot(CAssetsMgr::kChunkSlot).WaitMapResLoaded();
    }
    void Server(const std::string& name, int check, int version) {
        ResImageParam p;
        p.strName = name;
        p.nCheck = check;
        p.nVersion = version;
        mgr->AddServerResInfo(p);
    }
    void ServerMap(const std::string& name, int version) {
        MapResImageParam p;
        p.strName = name;
        p.nCheck = 1;
        p.nVersion = version;
        mgr->AddServerMapInfo(p);
    }

    std::unique_ptr<CAssetsMgr> mgr;
    std::string chunk;
};

std::atomic<std::uint64_t> g_now{0};
std::uint64_t FakeNow() { return g_now.load(); }

}  // namespace

TEST_F(AssetsMgrTest, ResourceDecisions) {
    LoadChunk("ArtRes/same.png\t7\nArtRes/raised.png\t7\nArtRes/frozen.png\t7\nArtRes/unlisted.png\t1\n", "");
    Server("ArtRes/same.png", 1, 7);
    Server("ArtRes/raised.png", 1, 8);
    Server("ArtRes/frozen.png", 1, -1);
    Server("ArtRes/missing.png", 1, 3);
    Server("ArtRes/unchecked.png", 0, 3);
    struct Case {
        const char* path;
        bool download;
    } cases[] = {{"ArtRes/same.png", false},    {"ArtRes/raised.png", true},   {"ArtRes/frozen.png", false},
                 {"ArtRes/missing.png", true},  {"ArtRes/unchecked.png", false}, {"ArtRes/unlisted.png", false},
                 {"ArtRes/nowhere.png", false}};

    // Nothing needs a download before the check has finished.
    for (const Case& c : cases) EXPECT_FALSE(mgr->CheckUpdateResParam(c.path)) << c.path;
    mgr->m_bServerInfoOver = true;
    for (const Case& c : cases) EXPECT_EQ(mgr->CheckUpdateResParam(c.path), c.download) << c.path;
    EXPECT_FALSE(mgr->CheckUpdateResParam(nullptr));
    mgr->m_bCheckUpdate = false;
    EXPECT_FALSE(mgr->CheckUpdateResParam("ArtRes/raised.png"));
}

TEST_F(AssetsMgrTest, MapTileDecisions) {
    LoadChunk("", "map/1001/1001_0000_0000.jpg\t5\n");
    ServerMap("map/1001", 5);
    mgr->m_bServerInfoOver = true;
    EXPECT_FALSE(mgr->CheckUpdateMapResParam("map/1001/1001_0000_0000.jpg"));
    EXPECT_TRUE(mgr->CheckUpdateMapResParam("map/1001/1001_0001_0000.jpg")) << "a listed folder's unrecorded tile";
    EXPECT_FALSE(mgr->CheckUpdateMapResParam("map/9/9_0000_0000.jpg")) << "a folder the server does not list";
    ServerMap("map/1001", 6);
    EXPECT_TRUE(mgr->CheckUpdateMapResParam("map/1001/1001_0000_0000.jpg"));
    ServerMap("map/1001", -1);
    EXPECT_FALSE(mgr->CheckUpdateMapResParam("map/1001/1001_0000_0000.jpg"));
}

TEST_F(AssetsMgrTest, CollidingPathsAreDecidedApart) {
    // Two paths of one key: one current, one never fetched.
    LoadChunk("ArtRes/npc/97905.png\t4\n", "");
    Server("ArtRes/npc/97905.png", 1, 4);
    Server("ArtRes/npc/125978.png", 1, 4);
    mgr->m_bServerInfoOver = true;
    EXPECT_FALSE(mgr->CheckUpdateResParam("ArtRes/npc/97905.png"));
    EXPECT_TRUE(mgr->CheckUpdateResParam("ArtRes/npc/125978.png"));
}

TEST_F(AssetsMgrTest, SlotsAnswerFromTheHighestAndTakeSixRoots) {
    TempFolder bundle, sub;
    Write(bundle["imageinfo.txt"], "ArtRes/npc/x.png\t10\t10\t8\t1\t0\t1122334455667788\n");
    Write(sub["imageinfo.txt"], "ArtRes/npc/x.png\t20\t20\t8\t1\t0\t1122334455667788\n");
    mgr->InitImageAndPlistInfo(bundle.path());  // slot 0
    mgr->InitImageAndPlistInfo(data.path() + "one/");
    mgr->InitImageAndPlistInfo(sub.path());  // slot 2
    for (int i = 0; i < 3; ++i) mgr->Slot(i).WaitImageLoaded();
    ImageParam p;
    ASSERT_TRUE(mgr->GetImageImfo("ArtRes/npc/x.png", p));
    EXPECT_EQ(p.nWidth, 20) << "a sub-package shadows the bundle";

    // Recording goes to every slot of the root only.
    ImageParam added;
    added.strDir = sub.path();
    added.strName = "ArtRes/UI/new.png";
    added.nWidth = 5;
    mgr->addImageInfo(added);
    ImageParam found;
    EXPECT_TRUE(mgr->Slot(2).GetImageImfo("ArtRes/UI/new.png", found));
    EXPECT_FALSE(mgr->Slot(0).GetImageImfo("ArtRes/UI/new.png", found));
    EXPECT_EQ(found.nWidth, 5);
    EXPECT_TRUE(found.bFullColor) << "full colour follows the folder";

    // Slots 3 and 4, then a fifth sub-package takes slot 5 until the check claims it.
    mgr->InitImageAndPlistInfo(data.path() + "three/");
    mgr->InitImageAndPlistInfo(data.path() + "four/");
    mgr->InitImageAndPlistInfo(data.path() + "five/");
    EXPECT_EQ(mgr->Slot(5).GetDir(), data.path() + "five/");
    LogCapture log;
    mgr->InitImageAndPlistInfo(data.path() + "seven/");
    EXPECT_TRUE(log.Has("error InitImageAndPlistInfo2 " + data.path() + "seven/"));
    mgr->InitImageAndPlistInfo(chunk, CAssetsMgr::kChunkSlot);
    EXPECT_EQ(mgr->Slot(5).GetDir(), chunk);
    mgr->InitImageAndPlistInfo(chunk, 6);
    EXPECT_TRUE(log.Has("error InitImageAndPlistInfo2 " + chunk));
}

TEST_F(AssetsMgrTest, DownloadedFilesTakeTheServerVersion) {
    LoadChunk("", "");
    ServerMap("map/1001", 5);
    Server("ArtRes/npc/1.png", 1, 9);
    mgr->m_bServerInfoOver = true;
    mgr->DownLoadResOver("map/1001/1001_0000_0000.jpg");
    mgr->DownLoadResOver("ArtRes/npc/1.png");
    LogCapture log;
    mgr->DownLoadResOver("ArtRes/x.png");
    EXPECT_TRUE(log.Has("not find the file on server version = ArtRes/x.png"));

    MapResImageParam tile;
    ASSERT_TRUE(mgr->Slot(5).GetMapResVersion("map/1001/1001_0000_0000.jpg", tile));
    EXPECT_EQ(tile.nVersion, 5);
    EXPECT_FALSE(mgr->CheckUpdateResParam("ArtRes/npc/1.png")) << "fetched at the server's version";
    ResImageParam none;
    EXPECT_FALSE(mgr->Slot(5).GetResVersion("ArtRes/x.png", none));

    // The periodic save writes the changed lists of slot 5, and a reload sees them.
    mgr->Save(chunk);
    CImageAndPlistInfo again;
    again.SetDir(chunk);
    again.WaitResLoaded();
    ResImageParam v;
    ASSERT_TRUE(again.GetResVersion("ArtRes/npc/1.png", v));
    EXPECT_EQ(v.nVersion, 9);
}

TEST_F(AssetsMgrTest, EnteringTheGameWaitsForTheCheckAndSlotFive) {
    ScreenLog screens;
    mgr->m_strResServerURLOverride.clear();
    CGamePro_Assets::m_ResServerURL.clear();
    EXPECT_FALSE(mgr->IsCanEnterGame());
    LogCapture log;
    mgr->RequestServerVersion();
    mgr->WaitServerVersion();
    ASSERT_TRUE(dl_test::WaitFor([&] { return mgr->IsCanEnterGame(); }));
    EXPECT_TRUE(log.Has("errorlog*****: the host = null"));
    EXPECT_EQ(mgr->Slot(5).GetDir(), chunk);
    // The tip waits for the main thread's tick.
    EXPECT_TRUE(ScreenLog::Tips().empty());
    mgr->Tick(0);
    ASSERT_EQ(ScreenLog::Tips().size(), 1u);
    EXPECT_EQ(ScreenLog::Tips()[0], std::make_pair(2, std::string("加载资源主机为空，请联系GM")));

    // A plain-http address off this machine is refused the same way.
    CAssetsMgr other;
    other.m_strResServerURLOverride = "http://203.0.113.9/res/";
    EXPECT_FALSE(other.RequestServerInfo());
    EXPECT_TRUE(log.Has("refused address http://203.0.113.9/res/"));
    mgr->m_bCheckUpdate = false;
    EXPECT_FALSE(mgr->RequestServerInfo());
}

TEST_F(AssetsMgrTest, SimpleModeBelowThreeHundredMegabytes) {
    struct Case {
        std::uint64_t (*free)();
        bool simple;
    } cases[] = {{[]() -> std::uint64_t { return 314572799; }, true},
                 {[]() -> std::uint64_t { return 314572800; }, false},
                 {[]() -> std::uint64_t { return 0; }, true}};
    for (const Case& c : cases) {
        mgr->m_pfnFreeMemory = c.free;
        mgr->CheckSimpleMode();
        EXPECT_EQ(mgr->m_bSimpleMode, c.simple) << c.free();
    }
}

TEST_F(AssetsMgrTest, DownloadCallbacksAndTheirWindow) {
    g_now = 1000000;
    tTimeSystem::SetClock(&FakeNow);
    std::vector<std::pair<long long, long long>> calls;
    mgr->AddDownLoadInfo("ArtRes/a.png", [&](cocos2d::CCNode*, long long k, long long v) { calls.emplace_back(k, v); }, 7, 0);
    mgr->AddDownLoadInfo("ArtRes/a.png", [&](cocos2d::CCNode*, long long, long long) { calls.emplace_back(-1, -1); }, 5, 0);
    mgr->AddDownLoadInfo("ArtRes/a.png", nullptr, 7, 0);  // a key already there adds nothing
    g_now += 10000;
    EXPECT_TRUE(mgr->IsInDownLoadMap("ArtRes/a.png"));
    g_now += 1;
    EXPECT_FALSE(mgr->IsInDownLoadMap("ArtRes/a.png"));
    CallBackInfo info = mgr->GetDownLoadCallBackInfo("ArtRes/a.png");
    info.Run();
    EXPECT_EQ(calls, (std::vector<std::pair<long long, long long>>{{5, 2}, {7, 2}})) << "the first callback, keys ascending";
    EXPECT_FALSE(mgr->IsInDownLoadMap("ArtRes/a.png"));
    EXPECT_EQ(mgr->GetDownLoadCallBackInfo("ArtRes/a.png").mapParam.size(), 0u);
    tTimeSystem::SetClock(nullptr);
}

TEST_F(AssetsMgrTest, TipsFromAnyThreadInOrderUnderTheFrameBudget) {
    ScreenLog screens;
    g_now = 5000000;
    tTimeSystem::SetClock(&FakeNow);
    mgr->m_nLastSaveTime = (long long)g_now.load();
    // Each shown tip costs its milliseconds.
    static std::atomic<int> s_cost{1};
    GetResScreenRoutes().sendMsgTips = [](int type, const std::string& text) {
        ScreenLog::Tips().emplace_back(type, text);
        g_now += (std::uint64_t)s_cost.load();
    };
    std::thread worker([&] {
        for (int i = 0; i < 12; ++i) mgr->SendThreadTips("tip " + std::to_string(i), 2);
    });
    worker.join();
    mgr->Tick(0);
    ASSERT_EQ(ScreenLog::Tips().size(), 12u) << "quick tips all show in one frame";
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ScreenLog::Tips()[(size_t)i].second, "tip " + std::to_string(i));

    ScreenLog::Tips().clear();
    s_cost = 10;
    for (int i = 0; i < 25; ++i) mgr->SendThreadTips("slow " + std::to_string(i), 2);
    mgr->Tick(0);
    EXPECT_EQ(ScreenLog::Tips().size(), 10u) << "ten, then the 50 ms budget ends the frame";
    mgr->Tick(0);
    mgr->Tick(0);
    ASSERT_EQ(ScreenLog::Tips().size(), 25u);
    EXPECT_EQ(ScreenLog::Tips()[24].second, "slow 24");
    tTimeSystem::SetClock(nullptr);
}
