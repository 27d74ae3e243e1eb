// The start-up loading screen on its real form: the step lines of "LoadingAssetsChange", error
// texts, the phases of SetLoadState, the self-scrolling strip, the airplane button, and the
// assets procedure showing and hiding it.
#include <gtest/gtest.h>

#include "core/GameProcedure.h"
#include "loading_harness.h"
#include "res/GamePro_Assets.h"
#include "res/ResScreens.h"
#include "screens/airplane/AirPlane.h"
#include "screens/charsel/LoadingAssetsState.h"

namespace {

using loading_test::Path;

const int kAssets = CLoadingAssetsState::kStateID;
const char* const kDialog = "Dialog_LoadingAssets";
const Path kText = {kDialog, "Text"};
const Path kVersion = {kDialog, "StaticText_Content1"};
const Path kStrip = {kDialog, "ScrollPicture"};
const Path kWait = {kDialog, "Picture_Wait"};
const Path kBlack = {kDialog, "Picture_Noticeblack"};
const Path kBar = {kDialog, "Loading"};
const Path kAirplane = {kDialog, "airplane"};
const std::vector<std::string> kLoadingControls = {
    "Picture_Loading", "Picture_LoadingMove", "Loading",      "Picture_banben",     "Picture_server",
    "ScrollPicture",   "StaticText_Content1", "StaticText_Content2", "airplaneblack", "airplane",
};

class StartupLoadingTest : public loading_test::LoadingHarness {
protected:
    void SetUp() override {
        LoadingHarness::SetUp();
        savedVersion = CGamePro_Assets::m_ClientVersion;
        CGamePro_Assets::m_ClientVersion = "1.2.3";
    }
    void TearDown() override {
        CGamePro_Assets::m_ClientVersion = savedVersion;
        LoadingHarness::TearDown();
    }
    CLoadingAssetsState* Screen() { return ScreenAs<CLoadingAssetsState>(kAssets); }
    void Change(SParam step, SParam percent = SParam(0), SParam name = SParam(0)) {
        Manager().SetEvent(kAssets, "LoadingAssetsChange", step, percent, name, SParam(0));
    }
    // How many of the ten loading controls are visible.
    int LoadingControlsShown() {
        int shown = 0;
        for (const std::string& name : kLoadingControls) shown += Visible(kAssets, {kDialog, name}) ? 1 : 0;
        return shown;
    }
    float StripX() { return Float(kAssets, ATTRIB_OFFSET_X, kStrip); }

    std::string savedVersion;
};

TEST_F(StartupLoadingTest, TheFormHasEveryControlTheScreenUses) {
    Show(kAssets);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen(), LoadingAssetsState());
    for (const std::string& name : kLoadingControls) EXPECT_TRUE(HasControl(kAssets, {kDialog, name})) << name;
    for (const Path& path : {kText, kWait, kBlack}) EXPECT_TRUE(HasControl(kAssets, path)) << path[1];
}

TEST_F(StartupLoadingTest, ShowingWritesTheVersionEmptiesTheBarAndHidesTheLoadingControls) {
    Show(kAssets);
    EXPECT_EQ(Caption(kAssets, kVersion), "客户端版本:1.2.3");
    EXPECT_FLOAT_EQ(Float(kAssets, ATTRIB_PERCENTAGE, kBar), 0.0f);
    EXPECT_EQ(LoadingControlsShown(), 0);
    EXPECT_FALSE(Visible(kAssets, kWait));
    EXPECT_FALSE(Visible(kAssets, kBlack));
    EXPECT_FALSE(Screen()->m_bShowLoading);
}

struct StepCase {
    const char* name;
    SParam step, percent, text;
    bool quiet;
    std::string line;  // UTF-8
};

TEST_F(StartupLoadingTest, EachStepWritesItsLineAndShowsTheLoadingControls) {
    const StepCase cases[] = {
        {"platform information", SParam(0), SParam(0), SParam(0), false, "加载平台信息"},
        {"platform information done", SParam(1), SParam(0), SParam(0), false, "加载平台信息成功"},
        {"version check", SParam(2), SParam(0), SParam(0), false, "检查版本更新"},
        {"patch check", SParam(3), SParam(0), SParam(0), false, "检查补丁更新"},
        {"patch download", SParam(4), SParam(42), SParam("abc"), false, "资源abc加载进度(42%)"},
        {"patch download, quiet", SParam(4), SParam(42), SParam("abc"), true, ""},
        {"patch download without a name", SParam(4), SParam(7), SParam(3), false, "资源加载进度(7%)"},
        {"main download hides the chunk", SParam(5), SParam(100), SParam("chunk_2"), false, "主资源下载进度(100%)"},
        {"main unpack", SParam(6), SParam(3), SParam("chunk_1"), false, "主资源解压进度(3%)"},
        {"main unpack, quiet", SParam(6), SParam(3), SParam("chunk_1"), true, ""},
        {"patch unpack", SParam(7), SParam(99), SParam("p1"), false, "资源p1解压进度(99%)"},
        {"sdk start", SParam(8), SParam(0), SParam(0), false, ""},
        {"sign-in end", SParam(11), SParam(0), SParam(0), false, ""},
        {"server list", SParam(12), SParam(0), SParam(0), false, "加载服务器列表"},
        {"server list done", SParam(13), SParam(0), SParam(0), false, "加载服务器列表成功"},
        {"server list done, quiet", SParam(13), SParam(0), SParam(0), true, "加载服务器列表成功"},
        {"past the last step", SParam(14), SParam(0), SParam(0), false, ""},
        {"below the first step", SParam(-1), SParam(0), SParam(0), false, ""},
        {"a step that is text", SParam("5"), SParam(0), SParam(0), false, "加载平台信息"},
        {"64-bit step and percentage", SParam((1LL << 32) + 5), SParam((1LL << 32) + 42), SParam(0), false,
         "主资源下载进度(42%)"},
        {"percentage of another kind", SParam(5), SParam(42.0f), SParam(0), false, "主资源下载进度(0%)"},
    };
    Show(kAssets);
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen()->m_bQuietUpdate = c.quiet;
        Screen()->SetLoadState(0);
        SetAttr(kAssets, ATTRIB_CAPTION, SParam(std::string("before")), kText);
        Change(c.step, c.percent, c.text);
        EXPECT_EQ(Caption(kAssets, kText), c.line);
        EXPECT_EQ(LoadingControlsShown(), 10);
        EXPECT_TRUE(Screen()->m_bShowLoading);
    }
}

TEST_F(StartupLoadingTest, AnErrorReplacesTheLineUntilTheNextStep) {
    Show(kAssets);
    Change(SParam(3));
    Manager().SetEvent(kAssets, "LoadingAssetsError", std::string("没有找到文件p1.zip,请联系客服"), true);
    EXPECT_EQ(Caption(kAssets, kText), "没有找到文件p1.zip,请联系客服");
    Manager().SetEvent(kAssets, "LoadingAssetsError", 12);
    EXPECT_EQ(Caption(kAssets, kText), "");
    Change(SParam(12));
    EXPECT_EQ(Caption(kAssets, kText), "加载服务器列表");
    // Other names do nothing.
    Manager().SetEvent(kAssets, "LoadingChange", 50.0f);
    EXPECT_EQ(Caption(kAssets, kText), "加载服务器列表");
}

TEST_F(StartupLoadingTest, LoadStatesSwitchTheLoadingControlsAndTheWaitingPicture) {
    const struct {
        int state;
        int shownFromHidden, shownFromShown;  // loading controls visible afterwards
    } cases[] = {{0, 0, 0}, {1, 10, 10}, {2, 0, 0}, {3, 0, 0}, {4, 0, 10}, {5, 0, 10}, {-1, 0, 10}, {9, 0, 10}};
    Show(kAssets);
    for (const auto& c : cases) {
        for (bool fromShown : {false, true}) {
            SCOPED_TRACE(std::to_string(c.state) + (fromShown ? " from shown" : " from hidden"));
            Screen()->SetLoadState(fromShown ? 1 : 0);
            Screen()->SetLoadState(3);
            Screen()->SetLoadState(fromShown ? 1 : 0);
            SetAttr(kAssets, ATTRIB_VISIBLE, SParam(true), kWait);
            SetAttr(kAssets, ATTRIB_VISIBLE, SParam(true), kBlack);
            // Through the route the assets procedure takes.
            ResSetLoadState(c.state);
            EXPECT_EQ(LoadingControlsShown(), fromShown ? c.shownFromShown : c.shownFromHidden);
            EXPECT_EQ(Visible(kAssets, kWait), c.state == 3);
            EXPECT_EQ(Visible(kAssets, kBlack), c.state == 3);
        }
    }
    // Sign-in hides them only until the next step event.
    ResSetLoadState(2);
    Change(SParam(10));
    EXPECT_EQ(LoadingControlsShown(), 10);
}

TEST_F(StartupLoadingTest, TheStripScrollsWhileTheLoadingControlsAreUpAndPausesUnderAFinger) {
    Show(kAssets);
    const float start = StripX();
    // Loading controls hidden: the counter runs, the strip stands.
    Step(16);
    Step(16);
    EXPECT_FLOAT_EQ(StripX(), start);
    Change(SParam(0));
    Step(16);
    const float one = StripX();
    EXPECT_LT(one, start);
    Step(16);
    const float two = StripX();
    EXPECT_LT(two, one);

    Raise(kAssets, kStrip, UIEVT_TOUCH_BEGAN);
    for (int i = 0; i < 100; ++i) Step(16);
    const float held = StripX();
    Step(16);
    EXPECT_FLOAT_EQ(StripX(), held) << "moved while the finger was down";
    // With no further event it starts again by itself after 101 ticks.
    Step(16);
    EXPECT_LT(StripX(), held);

    Raise(kAssets, kStrip, UIEVT_TOUCH_BEGAN);
    Step(16);
    const float pressed = StripX();
    Step(16);
    EXPECT_FLOAT_EQ(StripX(), pressed);
    Raise(kAssets, kStrip, UIEVT_TOUCH_UP_IN);
    Step(16);
    EXPECT_LT(StripX(), pressed) << "the release did not restart the strip";
}

TEST_F(StartupLoadingTest, ShowingAgainAfterTheLoadingControlsWereUpStartsTheStartupMusic) {
    UseMusicTable();
    Show(kAssets);
    EXPECT_TRUE(Music().empty()) << "the first showing played music";
    Change(SParam(0));
    Hide(kAssets);
    Show(kAssets);
    EXPECT_EQ(Music(), std::vector<std::string>{"music/0.mp3"});
}

TEST_F(StartupLoadingTest, TheAirplaneOpensTheMiniGameForOfflinePlay) {
    AirPlaneState()->SetAirPlayType(1);
    AirPlaneState()->m_bOfflinePlay = false;
    Show(kAssets);
    Change(SParam(0));
    Click(kAssets, kAirplane);
    EXPECT_EQ(AirPlaneState()->GetAirPlayType(), 0);
    EXPECT_TRUE(AirPlaneState()->m_bOfflinePlay);
}

TEST_F(StartupLoadingTest, TheAssetsProcedureShowsTheScreenWhileItRunsAndHidesItWhenReleased) {
    CGamePro_Assets proc;
    const bool autoLogin = CGameProcedure::m_bAutoLogin;
    CGameProcedure::m_bAutoLogin = false;
    proc.Init();
    EXPECT_TRUE(Manager().IsFormShow(kAssets));
    EXPECT_EQ(Caption(kAssets, kText), "加载平台信息");
    EXPECT_EQ(LoadingControlsShown(), 10);
    proc.Release();
    EXPECT_FALSE(Manager().IsFormShow(kAssets));
    CGameProcedure::m_bAutoLogin = autoLogin;
}

TEST_F(StartupLoadingTest, TheShownScreenDrawsItsBackdropBarAndWaitingPicture) {
    Show(kAssets);
    Change(SParam(0));
    render();
    const engine_test::Pixel backdrop = pixelAt(40, 150), frame = pixelAt(400, 70), button = pixelAt(712, 440);
    EXPECT_TRUE(engine_test::near(backdrop, 0x16, 0x38, 0x2E, 8)) << backdrop;
    EXPECT_TRUE(engine_test::near(frame, 0x0A, 0x0F, 0x1A, 8)) << frame;
    EXPECT_TRUE(engine_test::near(button, 0x2C, 0x64, 0xB4, 8)) << button;

    // Waiting for the server list: the backdrop darkens and the waiting picture comes up.
    Screen()->SetLoadState(3);
    render();
    const engine_test::Pixel dark = pixelAt(40, 150), wait = pixelAt(360, 300);
    EXPECT_LT(dark.r + dark.g + dark.b, backdrop.r + backdrop.g + backdrop.b) << dark;
    EXPECT_TRUE(engine_test::near(wait, 0x28, 0x3C, 0x64, 8)) << wait;
}

}  // namespace
