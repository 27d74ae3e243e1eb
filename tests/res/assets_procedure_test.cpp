// The assets procedure against the stand-in HTTP service: platform information, the chunk
// patches applied oldest first from the first one not yet applied, sign-in and the switch to the
// login procedure; a malformed patch list, a missing patch and a broken platform reply.
#include <gtest/gtest.h>

#include "app/PlatformHelper.h"
#include "core/GameProcedure.h"
#include "download_fixture.h"
#include "res/Chunk.h"
#include "res/GamePro_Assets.h"

using dl_test::Exists;
using dl_test::Frame;
using dl_test::LogCapture;
using dl_test::Read;
using dl_test::ScreenLog;
using dl_test::WaitFor;
using dl_test::Write;
using Fault = standin::HttpService::Fault;

namespace {

class AssetsProcedureTest : public dl_test::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        savedProc = CGameProcedure::s_pProcAssets;
        savedLogin = CGameProcedure::s_pProcLogIn;
        CGameProcedure::s_pProcAssets = &proc;
        CGameProcedure::s_pProcLogIn = nullptr;
        CGamePro_Assets::m_ResourseURL = base + "update/";
        CGamePro_Assets::m_ResServerURL.clear();
        CGamePro_Assets::m_ClientVersion = "1.0.0";
        savedVersion = CPlatformHelper::sharedHelper()->GetVersion();
        CPlatformHelper::sharedHelper()->SetVersion("1.0.0");
        // The configuration the platform layer reads, found through the search paths.
        Write(data.path() + "config/config_varnel.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><PTURL>" + base + "pt</PTURL><UpdateInfoURL>" + base +
                  "update/</UpdateInfoURL><ChunkResURL></ChunkResURL></config>");
        files->InsertSearchPath(data.path() + "config/");
    }
    void TearDown() override {
        // The sign-in starts the singleton's version check; it ends before the folders go.
        CAssetsMgr::GetMe()->WaitServerVersion();
        CGameProcedure::s_pProcAssets = savedProc;
        CGameProcedure::s_pProcLogIn = savedLogin;
        CGamePro_Assets::m_ResourseURL.clear();
        CGamePro_Assets::m_ClientVersion.clear();
        CPlatformHelper::sharedHelper()->SetVersion(savedVersion);
        ServiceFixture::TearDown();
    }
    // One frame: package messages, then the procedure's tick (asset manager, callback queue).
    void Step() {
        Frame();
        proc.Tick();
    }
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
        return WaitFor(done, timeoutMs, [this] { Step(); });
    }
    std::string Chunk1() const { return writable + "chunk_001/"; }
    // The "LoadingAssetsChange" kinds sent so far, in order, each once per run of repeats.
    std::vector<int> Changes() {
        std::vector<int> kinds;
        for (const auto& e : ScreenLog::Events()) {
            if (e.name != "LoadingAssetsChange" || e.state != CGamePro_Assets::kLoadingState) continue;
            const int kind = e.values.empty() ? -1 : e.values[0].GetInt();
            if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
        }
        return kinds;
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> texts;
        for (const auto& e : ScreenLog::Events())
            if (e.name == "LoadingAssetsError") texts.push_back(e.values.empty() ? "" : e.values[0].stdString());
        return texts;
    }
    std::vector<std::string> PatchHits() {
        std::vector<std::string> paths;
        for (const auto& h : service->Hits())
            if (h.path.find("/update/chunk_001/") == 0) paths.push_back(h.path);
        return paths;
    }

    CGamePro_Assets proc;
    CGamePro_Assets* savedProc = nullptr;
    CGamePro_Login* savedLogin = nullptr;
    std::string savedVersion;
    ScreenLog screens;
};

}  // namespace

TEST_F(AssetsProcedureTest, StartUpFromPlatformInformationToTheLoginProcedure) {
    // p1 was applied by an earlier run; the platform service fails twice before it answers.
    std::system(("mkdir -p '" + Chunk1() + "'").c_str());
    strChunk applied;
    applied.setSubVersionLocalSave("p1");
    service->SetFault("/pt", Fault::Status500, 2);
    CGamePro_Assets::m_ClientVersion.clear();

    proc.Init();
    ASSERT_TRUE(RunUntil([&] { return proc.GetStatus() == CGamePro_Assets::STATUS_NONE && !Changes().empty(); }));

    EXPECT_EQ(service->CountHits("/pt"), 3);
    EXPECT_EQ(CGamePro_Assets::m_ClientVersion, CPlatformHelper::sharedHelper()->GetVersion());
    EXPECT_EQ(PatchHits(), (std::vector<std::string>{"/update/chunk_001/1.0.0/p2.zip",
                                                     "/update/chunk_001/1.0.0/p3.zip"}));
    EXPECT_EQ(Read(Chunk1() + "a.txt"), "p3\n") << "the newest patch was unpacked last";
    EXPECT_FALSE(Exists(Chunk1() + "p1.txt"));
    EXPECT_EQ(applied.getSubVersionLocalSave(), "p3");
    EXPECT_FALSE(Exists(Chunk1() + "p3.zip"));
    const std::vector<std::string> paths = files->getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), Chunk1()), paths.end());

    // The sheet in p3 was indexed into chunk 1's slot and saved there when the step ended.
    PlistParam* sheet = nullptr;
    ASSERT_TRUE(CAssetsMgr::GetMe()->GetPlistParam("ArtRes/effect/fx.plist", sheet));
    EXPECT_EQ(sheet->strTexture, "ArtRes/effect/fx.png");
    EXPECT_FLOAT_EQ(sheet->mapFrame["fx_0.png"].fOffsetY, -1.25f);
    EXPECT_EQ(Read(Chunk1() + "plistinfo.txt"),
              "ArtRes/effect/fx.plist\tArtRes/effect/fx.png\tfx_0.png\t2\t4\t30\t20\t0.5\t-1.25\t32\t-24\n");

    EXPECT_EQ(Changes(), (std::vector<int>{ASSET_PT_START, ASSET_PT_END, ASSET_PATCH_CHECK, ASSET_PATCH_DOWNLOAD,
                                           ASSET_PATCH_UNZIP, ASSET_PATCH_DOWNLOAD, ASSET_PATCH_UNZIP,
                                           ASSET_LOGIN_START, ASSET_LOGIN_END}));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(ScreenLog::Calls(), (std::vector<std::string>{"show 120", "mode 5", "mode 2"}));
    // Download progress names the patch being fetched.
    for (const auto& e : ScreenLog::Events()) {
        if (e.values.size() == 3 && e.values[0].GetInt() == ASSET_PATCH_DOWNLOAD) {
            EXPECT_TRUE(e.values[2].stdString() == "p2" || e.values[2].stdString() == "p3");
        }
    }

    // Released: the loading screen goes.
    proc.Release();
    EXPECT_EQ(ScreenLog::Calls().back(), "hide 120");
}

TEST_F(AssetsProcedureTest, AMalformedPatchListStopsTheStep) {
    const char* lists[] = {"1.0.0\n", "1.0.0|p1\r\n0.9\r\n", "1.0.0|../p1\n", "../x|p1\n"};
    for (const char* list : lists) {
        ScreenLog::Events().clear();
        service->ClearHits();
        proc.m_PatchInfo = list;
        proc.m_mapChunk.clear();
        proc.SetStatus(CGamePro_Assets::STATUS_PATCH);
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(proc.GetStatus(), CGamePro_Assets::STATUS_PATCH) << list;
        EXPECT_EQ(Errors(), (std::vector<std::string>{"补丁信息数据错误,请联系GM"})) << list;
        EXPECT_TRUE(PatchHits().empty()) << list;
    }
}

TEST_F(AssetsProcedureTest, AMissingPatchIsReportedAndTheStartGoesOn) {
    proc.m_PatchInfo = "1.0.0|p1|gone\n";
    getAssetsManager()->setDelegate(&proc);  // as Init does
    proc.SetStatus(CGamePro_Assets::STATUS_PATCH);
    ASSERT_TRUE(RunUntil([&] { return proc.GetStatus() == CGamePro_Assets::STATUS_NONE; }));
    strChunk chunk;
    EXPECT_EQ(chunk.getSubVersionLocalSave(), "p1") << "the version file stops at the last patch applied";
    EXPECT_EQ(Read(Chunk1() + "a.txt"), "p1\n");
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 5u) << "one per attempt";
    EXPECT_EQ(errors[0], "没有找到文件gone.zip,请联系客服");
    bool tipped = false;
    for (const auto& tip : ScreenLog::Tips())
        tipped = tipped || (tip.first == 2 && tip.second == "亲，下载补丁gone失败,请稍后重新启动或联系GM");
    EXPECT_TRUE(tipped);
}

TEST_F(AssetsProcedureTest, ABrokenPlatformReplyHoldsTheStartUp) {
    LogCapture log;
    service->SetFault("/pt", Fault::NotJson, 1);
    proc.Init();
    ASSERT_TRUE(RunUntil([&] { return log.Has("平台信息Json错误"); }, 10000));
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(proc.GetStatus(), CGamePro_Assets::STATUS_PT);
    EXPECT_TRUE(PatchHits().empty());

    // During an automatic re-login the start goes straight to sign-in, without the screen.
    ScreenLog::Calls().clear();
    CGameProcedure::m_bAutoLogin = true;
    proc.Init();
    CGameProcedure::m_bAutoLogin = false;
    EXPECT_EQ(proc.GetStatus(), CGamePro_Assets::STATUS_LOGIN);
    EXPECT_TRUE(log.Has("init token"));
    EXPECT_EQ(ScreenLog::Calls(), (std::vector<std::string>{"mode 2"}));
    ASSERT_TRUE(RunUntil([&] { return proc.GetStatus() == CGamePro_Assets::STATUS_NONE; }));
}
