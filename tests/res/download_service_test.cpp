// Downloads against the stand-in HTTP service: the server version check on a fresh start and on
// restarts, on-demand and full downloads, resumed packages, and each way the service can fail.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "download_fixture.h"
#include "res/AsyncDownLoadMgr.h"
#include "res/GamePro_Assets.h"
#include "res/ResPath.h"

using dl_test::Exists;
using dl_test::Frame;
using dl_test::LogCapture;
using dl_test::Read;
using dl_test::ScreenLog;
using dl_test::WaitFor;
using dl_test::Write;
using Fault = standin::HttpService::Fault;

namespace {

class ServiceTest : public dl_test::ServiceFixture {
protected:
    // A manager of its own against the service, with short pauses.
    std::unique_ptr<CAssetsMgr> NewManager() {
        std::unique_ptr<CAssetsMgr> mgr(new CAssetsMgr());
        mgr->m_strResServerURLOverride = base;
        mgr->m_nRetryPauseMs = 10;
        mgr->m_nMapPauseMs = 10;
        mgr->m_nResPauseMs = 10;
        return mgr;
    }
    void Check(CAssetsMgr& mgr) {
        mgr.RequestServerVersion();
        mgr.WaitServerVersion();
        ASSERT_TRUE(WaitFor([&] { return mgr.IsCanEnterGame(); }));
    }
    std::string Chunk() const { return writable + "chunk_res/"; }
};

struct PackageRecorder : AssetsManagerDelegateProtocol {
    std::vector<std::string> notices;
    void onError(AssetsManager::ErrorCode code) override { notices.push_back("error " + std::to_string(code)); }
    void onProgress(int) override {}
    void onSuccess() override { notices.push_back("success"); }
    void onFail() override { notices.push_back("fail"); }
    void onUnZipProgress(int) override {}
};

}  // namespace

TEST_F(ServiceTest, FreshStartFetchesTheListsThenFilesOnDemandAndInFull) {
    ScreenLog screens;
    LogCapture log;
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    assets->ReadWritablePath();
    assets->m_nRetryPauseMs = 10;
    assets->m_nMapPauseMs = 10;
    assets->m_nResPauseMs = 10;
    CGamePro_Assets::m_ResServerURL = base;
    Check(*assets);

    // No local version: the archive, then the version file.
    EXPECT_EQ(service->CountHits("/chunk_res/config.zip"), 1);
    EXPECT_EQ(service->CountHits("/chunk_res/chunk_version.xml"), 1);
    EXPECT_EQ(Read(Chunk() + "chunk_version.xml"), Served("chunk_res/chunk_version.xml"));
    EXPECT_TRUE(Exists(Chunk() + "resimageinfo.txt"));
    EXPECT_FALSE(Exists(Chunk() + "config.zip")) << "the archive is removed once unpacked";
    EXPECT_TRUE(log.Has("resimageinfo.txt: entry \"../evil.png\" refused"));
    EXPECT_EQ(assets->Slot(CAssetsMgr::kChunkSlot).GetDir(), Chunk());
    EXPECT_TRUE(assets->CheckUpdateResParam("ArtRes/npc/1001.png"));
    EXPECT_FALSE(assets->CheckUpdateResParam("ArtRes/npc/1003.png")) << "listed without check";
    EXPECT_FALSE(assets->CheckUpdateResParam("ArtRes/ui/a.plist")) << "sheets are not listed";
    EXPECT_FALSE(assets->IsNeedCheckUpdateMap("map/1003/1003_0000_0000.jpg"));

    // On demand: one file through a download queue, recorded when its message is handled.
    {
        CAsyncDownLoadQueue queue(2, false, DOWNLOAD_QUEUE_FILE);
        queue.DownLoadFile("ArtRes/npc/1001.png");
        queue.DownLoadFile("../ArtRes/npc/1001.png");
        ASSERT_TRUE(WaitFor([&] { return !assets->CheckUpdateResParam("ArtRes/npc/1001.png"); }, 20000, &Frame));
    }
    EXPECT_EQ(Read(Chunk() + "ArtRes/npc/1001.png"), Served("chunk_res/ArtRes/npc/1001.png"));
    EXPECT_TRUE(assets->IsExistChunkResDir(Chunk() + "ArtRes"));
    EXPECT_TRUE(assets->IsExistChunkResDir(Chunk() + "ArtRes/npc"));
    EXPECT_TRUE(log.Has("download of \"../ArtRes/npc/1001.png\" refused"));

    // In full: the two files still missing (1002 is never updated but was never fetched either).
    assets->DownLoadAllRes();
    EXPECT_EQ(assets->m_nDownLoadTotal, 2);
    assets->DownLoadAllRes();
    EXPECT_TRUE(log.Has("the res on load!"));
    ASSERT_TRUE(WaitFor([&] { return assets->m_nResDownLoadState == 2 && assets->m_nDownLoadNum == 2; }, 30000, &Frame));
    EXPECT_EQ(Read(Chunk() + "music/map/town.mp3"), Served("chunk_res/music/map/town.mp3"));
    int changes = 0;
    for (const auto& e : ScreenLog::Events()) changes += e.state == -1 && e.name == "DownNumChange";
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(assets->DownLoadALLResCheckOver()) << "no map archive yet";

    // The map archives (without a scene table: recorded, no tiles).
    std::list<CDownLoadMsgInfo>* maps = new std::list<CDownLoadMsgInfo>{{"map/1001", 5}, {"map/1002", 6}};
    assets->DownLoadAllMapZipThread(maps);
    ASSERT_TRUE(WaitFor([&] { return assets->m_mapZipMap.size() == 2; }, 5000, &Frame));
    EXPECT_EQ(Read(Chunk() + "map/1001/1001_0001_0000.jpg"), "tile 1001 1 0\n");
    EXPECT_EQ(Read(Chunk() + "mapzipinfo.txt"), "map/1001\t5\nmap/1002\t6\n");
    EXPECT_TRUE(assets->DownLoadALLResCheckOver());

    // A second full download finds nothing to do.
    assets->DownLoadAllRes();
    EXPECT_EQ(assets->m_nDownLoadTotal, 0);
    ASSERT_TRUE(WaitFor([&] { return assets->m_nResDownLoadState == 2 && assets->m_nMapDownLoadState == 2; }, 5000,
                        &Frame));
    assets->StopThreads();
    CGamePro_Assets::m_ResServerURL.clear();
}

TEST_F(ServiceTest, RestartsCompareVersionsAndKeepWhatWasFetched) {
    {
        std::unique_ptr<CAssetsMgr> first = NewManager();
        Check(*first);
        first->DownLoadResOver("ArtRes/npc/1001.png");
        first->Save(Chunk());
    }
    EXPECT_EQ(service->CountHits("/chunk_res/config.zip"), 1);

    // Same version on both sides: no archive; the lists on disk and the recorded file count.
    {
        std::unique_ptr<CAssetsMgr> second = NewManager();
        Check(*second);
        EXPECT_EQ(service->CountHits("/chunk_res/config.zip"), 1);
        EXPECT_TRUE(Exists(Chunk() + "server_chunk_version.xml"));
        EXPECT_FALSE(second->CheckUpdateResParam("ArtRes/npc/1001.png"));
        EXPECT_TRUE(second->CheckUpdateResParam("ArtRes/npc/1002.png"));
    }

    // The server moves from 3 to 03 with 1001 at version 8: the texts differ, so the archive is
    // fetched again and 1001 is stale.
    Write(root + "/chunk_res/chunk_version.xml", "<?xml version=\"1.0\"?><version><chunk_version>03</chunk_version></version>");
    Write(root + "/chunk_res/config.zip.d/resimageinfo.txt", "ArtRes/npc/1001.png\t1\t8\n");
    ASSERT_TRUE(standin::PackFolder(root + "/chunk_res/config.zip.d", root + "/chunk_res/config.zip"));
    {
        std::unique_ptr<CAssetsMgr> third = NewManager();
        Check(*third);
        EXPECT_EQ(service->CountHits("/chunk_res/config.zip"), 2);
        EXPECT_TRUE(third->CheckUpdateResParam("ArtRes/npc/1001.png"));
        EXPECT_NE(Read(Chunk() + "chunk_version.xml").find("03"), std::string::npos);
    }

    // The archive fails all ten times: the local version stays, so the next start tries again.
    Write(root + "/chunk_res/chunk_version.xml", "<?xml version=\"1.0\"?><version><chunk_version>4</chunk_version></version>");
    service->SetFault("/chunk_res/config.zip", Fault::Status500);
    {
        ScreenLog screens;
        std::unique_ptr<CAssetsMgr> fourth = NewManager();
        Check(*fourth);
        fourth->Tick(0);
        EXPECT_EQ(service->CountHits("/chunk_res/config.zip"), 12);
        EXPECT_NE(Read(Chunk() + "chunk_version.xml").find("03"), std::string::npos);
        ASSERT_EQ(ScreenLog::Tips().size(), 1u);
        EXPECT_EQ(ScreenLog::Tips()[0].second, "下载资源信息失败,请联系GM或检查网络");
        EXPECT_TRUE(fourth->CheckUpdateResParam("ArtRes/npc/1001.png")) << "the old lists still load";
    }
}

TEST_F(ServiceTest, EachFailureOfTheServiceIsSurvivedAndRetried) {
    std::unique_ptr<CAssetsMgr> mgr = NewManager();
    const std::string url = base + "chunk_res/chunk_version.xml";
    const std::string target = data.path() + "v.xml";
    struct Case {
        const char* what;
        Fault fault;
        int times;
        int hits;
    } cases[] = {
        {"first two answers 500", Fault::Status500, 2, 3},
        {"a stalled connection", Fault::Stall, 1, 2},
    };
    for (const Case& c : cases) {
        service->ClearHits();
        service->SetFault("/chunk_res/chunk_version.xml", c.fault, c.times);
        EXPECT_TRUE(mgr->RequestServerResInfo(url, target)) << c.what;
        EXPECT_EQ(service->CountHits("/chunk_res/chunk_version.xml"), c.hits) << c.what;
    }
    EXPECT_EQ(Read(target), Served("chunk_res/chunk_version.xml")) << "a good copy replaced the broken ones";

    // A queue worker does not retry: the failure is logged and nothing is posted.
    LogCapture log;
    service->SetFault("/chunk_res/ArtRes/npc/1002.png", Fault::Status500, 1);
    {
        CAssetsMgr::GetMe()->ReadWritablePath();
        CGamePro_Assets::m_ResServerURL = base;
        CAsyncDownLoadQueue queue(1, true, DOWNLOAD_QUEUE_FILE);
        queue.DownLoadFile("ArtRes/npc/1002.png");
        ASSERT_TRUE(WaitFor([&] { return log.Has("DownLoad Fail file = ArtRes/npc/1002.png"); }));
        CGamePro_Assets::m_ResServerURL.clear();
    }
    EXPECT_FALSE(Exists(Chunk() + "ArtRes/npc/1002.png"));
    EXPECT_EQ(getAssetsManager()->GetHelper()->Pending(), 0u);

    // Plain requests retry five times, 500 ms apart, and keep only the good reply.
    std::string text;
    service->SetFault("/update/version.txt", Fault::Status500, 2);
    EXPECT_TRUE(getAssetsManager()->requestEx(base + "update/version.txt", &AssetsManager::getUrlData, text, false));
    EXPECT_EQ(text, Served("update/version.txt"));
    service->SetFault("/update/version.txt", Fault::Status500, 5);
    EXPECT_FALSE(getAssetsManager()->requestEx(base + "update/version.txt", &AssetsManager::getUrlData, text, false));
}

TEST_F(ServiceTest, PackagesResumeAndNeverAppendAWholeFile) {
    const std::string zip = Served("update/chunk_001/1.0.0/p1.zip");
    const std::string url = base + "update/chunk_001/1.0.0/p1.zip";
    ASSERT_GT(zip.size(), 40u);
    const std::string store = data.path() + "store/";
    struct Case {
        const char* what;
        bool ignoreRange;
    } cases[] = {{"the server honours the range", false}, {"the server answers 200 to the range", true}};
    for (const Case& c : cases) {
        std::system(("rm -rf '" + store + "' && mkdir -p '" + store + "'").c_str());
        Write(store + "p1.zip", zip.substr(0, zip.size() / 2));
        service->ClearHits();
        if (c.ignoreRange) service->SetFault("/update/chunk_001/1.0.0/p1.zip", Fault::IgnoreRange, 1);
        EXPECT_TRUE(getAssetsManager()->requestPackageEx(url, store, "p1", 0)) << c.what;
        const std::vector<standin::HttpService::Hit> hits = service->Hits();
        ASSERT_EQ(hits.size(), 1u) << c.what;
        EXPECT_EQ(hits[0].range, "bytes=" + std::to_string(zip.size() / 2) + "-") << c.what;
        EXPECT_EQ(hits[0].status, c.ignoreRange ? 200 : 206) << c.what;
        EXPECT_EQ(Read(store + "a.txt"), "p1\n") << c.what;
        EXPECT_FALSE(Exists(store + "p1.zip")) << c.what;
    }
    Frame();

    // The downloaded bytes themselves: a package that fails to unpack stays on disk until the
    // main thread handles the failure, so it can be compared with the served one.
    PackageRecorder recorder;
    getAssetsManager()->setDelegate(&recorder);
    ASSERT_TRUE(dl_test::MakeZip(root + "/update/bad.zip", {{"pad.txt", std::string(3000, 'p')}, {"../x", "out"}}));
    const std::string bad = Served("update/bad.zip");
    for (const Case& c : cases) {
        LogCapture log;
        std::system(("rm -rf '" + store + "' && mkdir -p '" + store + "'").c_str());
        Write(store + "bad.zip", bad.substr(0, bad.size() / 2));
        if (c.ignoreRange) service->SetFault("/update/bad.zip", Fault::IgnoreRange, 1);
        recorder.notices.clear();
        getAssetsManager()->requestPackage(base + "update/bad.zip", store, "bad");
        ASSERT_TRUE(WaitFor([&] { return log.Has("解压文件失败"); })) << c.what;
        EXPECT_EQ(Read(store + "bad.zip"), bad) << c.what << ": the partial file is completed, never doubled";
        Frame();
        EXPECT_EQ(recorder.notices, (std::vector<std::string>{"error 3", "fail"})) << c.what;
        EXPECT_FALSE(Exists(store + "bad.zip")) << c.what;
        EXPECT_FALSE(Exists(data.path() + "x")) << c.what;
    }

    // A threaded job whose partial file is already whole: 416, the length agrees, unpacked.
    recorder.notices.clear();
    std::system(("rm -rf '" + store + "' && mkdir -p '" + store + "'").c_str());
    Write(store + "p1.zip", zip);
    getAssetsManager()->requestPackage(url, store, "p1");
    ASSERT_TRUE(WaitFor([&] { return !recorder.notices.empty(); }, 20000, &Frame));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"success"}));
    EXPECT_EQ(Read(store + "p1.txt"), "only in p1\n");
    EXPECT_FALSE(Exists(store + "p1.zip"));

    // A missing package: each of the five attempts reports "not found", then the job fails.
    recorder.notices.clear();
    getAssetsManager()->requestPackage(base + "update/chunk_001/1.0.0/none.zip", store, "none");
    ASSERT_TRUE(WaitFor([&] { return !recorder.notices.empty() && recorder.notices.back() == "fail"; }, 20000, &Frame));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"error 4", "error 4", "error 4", "error 4", "error 4", "fail"}));
    EXPECT_FALSE(Exists(store + "none.zip"));
}

TEST_F(ServiceTest, OneFileIsNeverDownloadedTwiceAtOnce) {
    service->SetFault("/chunk_res/ArtRes/npc/1001.png", Fault::Stall, 1);
    const std::string url = base + "chunk_res/ArtRes/npc/1001.png";
    const std::string target = data.path() + "1001.png";
    std::atomic<int> done{0};
    bool first = true, second = false;
    std::thread a([&] {
        first = getAssetsManager()->requestPackageFile(url, target, 0);
        ++done;
    });
    ASSERT_TRUE(WaitFor([&] { return service->CountHits("/chunk_res/ArtRes/npc/1001.png") == 1; }));
    std::thread b([&] {
        second = getAssetsManager()->requestPackageFile(url, target, 0);
        ++done;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(service->CountHits("/chunk_res/ArtRes/npc/1001.png"), 1) << "the second waits for the first";
    a.join();
    b.join();
    EXPECT_FALSE(first) << "the stalled transfer is given up";
    EXPECT_TRUE(second);
    EXPECT_EQ(Read(target), Served("chunk_res/ArtRes/npc/1001.png"));
    EXPECT_FALSE(Exists(target + ".download"));
}

TEST(DownloadAddresses, OnlyHttpsOrLoopbackAndPlainNames) {
    struct Url {
        const char* url;
        bool allowed;
    } urls[] = {{"https://res.example.com/chunk_res/a.png", true},
                {"HTTPS://res.example.com/", true},
                {"http://127.0.0.1:8080/x", true},
                {"http://127.9.9.9/x", true},
                {"http://localhost/x", true},
                {"http://[::1]:99/x", true},
                {"http://res.example.com/x", false},
                {"http://127.0.0.1.example.com/x", false},
                {"http://user@127.0.0.1/x", false},
                {"ftp://127.0.0.1/x", false},
                {"file:///etc/passwd", false},
                {"", false}};
    LogCapture log;
    for (const Url& u : urls) EXPECT_EQ(IsAllowedUrl(u.url), u.allowed) << u.url;
    EXPECT_TRUE(log.Has("refused address http://res.example.com/x"));
    std::string text;
    EXPECT_FALSE(getAssetsManager()->request("http://203.0.113.9/x", &AssetsManager::getUrlData, text, false));

    struct Path {
        const char* path;
        bool plain;
    } paths[] = {{"ArtRes/npc/1001.png", true}, {"map/1001", true},   {"a-b_c.d", true},     {"../x", false},
                 {"a/../x", false},             {"/abs", false},      {"a//b", false},       {"a/", false},
                 {"a\\b", false},               {"a b", false},       {"a/./b", false},      {"", false},
                 {"a?b", false},                {"%2e%2e/x", false}};
    for (const Path& p : paths) EXPECT_EQ(IsSafeResPath(p.path), p.plain) << p.path;
    EXPECT_EQ(EscapeUrlPath("ArtRes/a b/%.png"), "ArtRes/a%20b/%25.png");
}
