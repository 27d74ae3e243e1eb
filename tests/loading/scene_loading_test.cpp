// The scene loading screen on its real form: the bar driven by "LoadingChange", the tip and
// version drawn on each show, the close button back to the login procedure, and what OnHide
// starts in the world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/GamePro_Enter.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "loading_harness.h"
#include "modules/activity/ModActive.h"
#include "res/GamePro_Assets.h"
#include "screens/charsel/LoadingState.h"

namespace {

using loading_test::Path;

const int kLoading = CLoadingState::kStateID;
const Path kBar = {"Dialog_Loading", "Loading"};
const Path kMove = {"Dialog_Loading", "Picture_LoadingMove"};
const Path kTips = {"Dialog_Loading", "Tips"};
const Path kVersion = {"Dialog_Loading", "StaticText_Content1"};
const Path kClose = {"Dialog_Loading", "Button_Close"};

// A tips table of n rows keyed 1 to n, the text of row k being "tip k".
std::string Tips(int rows) {
    std::string text = "INT\tSTRING\n#id\ttip\n";
    for (int k = 1; k <= rows; ++k) text += std::to_string(k) + "\t" + loading_test::LoadingHarness::Gbk("提示" + std::to_string(k)) + "\n";
    return text;
}

class SceneLoadingTest : public loading_test::LoadingHarness {
protected:
    void SetUp() override {
        LoadingHarness::SetUp();
        savedVersion = CGamePro_Assets::m_ClientVersion;
        CGamePro_Assets::m_ClientVersion = "2.3.4";
    }
    void TearDown() override {
        CGamePro_Assets::m_ClientVersion = savedVersion;
        LoadingHarness::TearDown();
    }
    CLoadingState* Screen() { return ScreenAs<CLoadingState>(kLoading); }
    void Change(SParam value) { Manager().SetEvent(kLoading, "LoadingChange", value); }

    std::string savedVersion;
};

TEST_F(SceneLoadingTest, TheFormHasEveryControlTheScreenUses) {
    Show(kLoading);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen(), LoadingState());
    for (const Path& path : {kBar, kMove, kTips, kVersion, kClose}) EXPECT_TRUE(HasControl(kLoading, path)) << path[1];
}

struct BarCase {
    const char* name;
    std::vector<SParam> values;
    float bar;
    bool moveVisible;
    float moveX;  // checked while the picture is visible
};

TEST_F(SceneLoadingTest, TheBarOnlyMovesForwardAndThePictureRidesOnIt) {
    const BarCase cases[] = {
        {"lower value ignored", {SParam(10.0f), SParam(5.0f)}, 10.0f, true, 10.0f * 6.04f + 94.0f},
        {"full bar hides the picture", {SParam(100.0f)}, 100.0f, false, 0},
        {"later value after full", {SParam(100.0f), SParam(50.0f)}, 100.0f, false, 0},
        {"capped at 100", {SParam(150.0f)}, 100.0f, false, 0},
        {"zero repaints", {SParam(0.0f)}, 0.0f, true, 94.0f},
        {"not a float counts as zero", {SParam(30)}, 0.0f, true, 94.0f},
        {"not a float after progress", {SParam(20.0f), SParam(50)}, 20.0f, true, 20.0f * 6.04f + 94.0f},
        {"steps of the resource load", {SParam(2.0f), SParam(4.0f), SParam(6.0f)}, 6.0f, true, 6.0f * 6.04f + 94.0f},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Hide(kLoading);
        Show(kLoading);
        for (const SParam& v : c.values) Change(v);
        EXPECT_FLOAT_EQ(Float(kLoading, ATTRIB_PERCENTAGE, kBar), c.bar);
        EXPECT_EQ(Visible(kLoading, kMove), c.moveVisible);
        if (c.moveVisible) {
            EXPECT_NEAR(Float(kLoading, ATTRIB_X, kMove), c.moveX, 1e-3);
        }
    }
}

TEST_F(SceneLoadingTest, NegativeValueOnAFreshShowChangesNothing) {
    Show(kLoading);
    SetAttr(kLoading, ATTRIB_VISIBLE, SParam(false), kMove);
    SetAttr(kLoading, ATTRIB_X, SParam(5.0f), kMove);
    Change(SParam(-3.0f));
    EXPECT_FLOAT_EQ(Float(kLoading, ATTRIB_PERCENTAGE, kBar), 0.0f);
    EXPECT_FALSE(Visible(kLoading, kMove));
    EXPECT_FLOAT_EQ(Float(kLoading, ATTRIB_X, kMove), 5.0f);
    // Other names reach the screen and do nothing.
    Manager().SetEvent(kLoading, "LoadingFirst", 60.0f);
    Manager().SetEvent(kLoading, "Other", 60.0f);
    EXPECT_FLOAT_EQ(Float(kLoading, ATTRIB_PERCENTAGE, kBar), 0.0f);
}

TEST_F(SceneLoadingTest, EachShowEmptiesTheBarAndWritesATipWithTheVersion) {
    Table(CLoadingState::kTipsTable, Tips(3));
    Show(kLoading);
    // Three rows: only key 1 can be drawn.
    EXPECT_EQ(Caption(kLoading, kTips), "提示1");
    EXPECT_EQ(Caption(kLoading, kVersion), "客户端版本:2.3.4");
    Change(SParam(40.0f));
    SetAttr(kLoading, ATTRIB_CAPTION, SParam(std::string("old")), kTips);
    CGamePro_Assets::m_ClientVersion = "2.3.5";
    Hide(kLoading);
    Show(kLoading);
    EXPECT_FLOAT_EQ(Float(kLoading, ATTRIB_PERCENTAGE, kBar), 0.0f);
    EXPECT_EQ(Caption(kLoading, kTips), "提示1");
    EXPECT_EQ(Caption(kLoading, kVersion), "客户端版本:2.3.5");
}

TEST_F(SceneLoadingTest, TipsAreDrawnFromTheFirstRowsButTheLastTwo) {
    struct {
        int rows;
        std::set<std::string> allowed;
    } cases[] = {{2, {"提示1"}}, {10, {}}};
    for (int k = 1; k <= 8; ++k) cases[1].allowed.insert("提示" + std::to_string(k));
    for (auto& c : cases) {
        Table(CLoadingState::kTipsTable, Tips(c.rows));
        std::set<std::string> seen;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            srand(seed);
            Hide(kLoading);
            Show(kLoading);
            seen.insert(Caption(kLoading, kTips));
        }
        for (const std::string& tip : seen) EXPECT_TRUE(c.allowed.count(tip)) << c.rows << " rows drew " << tip;
        // The draw spreads over the allowed keys.
        EXPECT_GE(seen.size(), c.allowed.size() > 1 ? c.allowed.size() - 1 : 1) << c.rows << " rows";
    }
}

TEST_F(SceneLoadingTest, WithoutTipsNeitherTipNorVersionIsWritten) {
    const struct {
        const char* name;
        std::string table;
    } cases[] = {{"no table", ""}, {"empty table", "INT\tSTRING\n#id\ttip\n"}, {"drawn key missing", "INT\tSTRING\n#id\ttip\n7\tx\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.table.empty()) Table(CLoadingState::kTipsTable, c.table);
        Show(kLoading);
        SetAttr(kLoading, ATTRIB_CAPTION, SParam(std::string("kept")), kTips);
        SetAttr(kLoading, ATTRIB_CAPTION, SParam(std::string("kept")), kVersion);
        Hide(kLoading);
        Show(kLoading);
        EXPECT_EQ(Caption(kLoading, kTips), "kept");
        EXPECT_EQ(Caption(kLoading, kVersion), "kept");
    }
}

TEST_F(SceneLoadingTest, CloseButtonFollowsTheFlagAndLeadsBackToLogin) {
    CGamePro_Login login;
    CGameProcedure* const savedLogin = CGameProcedure::s_pProcLogIn;
    CGameProcedure* const savedActive = CGameProcedure::s_pProcActive;
    CGameProcedure::s_pProcLogIn = &login;

    Show(kLoading);
    EXPECT_FALSE(Visible(kLoading, kClose));
    Hide(kLoading);
    LoadingState()->m_bShowClose = true;
    Show(kLoading);
    EXPECT_TRUE(Visible(kLoading, kClose));

    Show(144);
    ASSERT_TRUE(Manager().IsFormShow(144));
    Click(kLoading, kClose);
    EXPECT_FALSE(Manager().IsFormShow(kLoading));
    EXPECT_FALSE(Manager().IsFormShow(144));
    EXPECT_EQ(CGameProcedure::s_pProcActive, &login);

    CGameProcedure::s_pProcActive = savedActive;
    CGameProcedure::s_pProcLogIn = static_cast<CGamePro_Login*>(savedLogin);
}

TEST_F(SceneLoadingTest, HidingOpensTheOfflineScreenOrAsksForTheOfflineExperience) {
    ConnectServer();
    // The game registers the activity module's commands at start-up.
    ModActive()->Init();
    // The offline-experience screen stands in as a formless fixture screen.
    Screens({{139, [] { return new CUIState(); }}});

    Show(kLoading);
    LoadingState()->m_bShowClose = true;
    LoadingState()->m_bShowOnline = true;
    EXPECT_EQ(LoadingState()->OnHide(), 1);
    EXPECT_FALSE(Manager().IsFormShow(kLoading));
    EXPECT_NE(Manager().GetDialog(139), nullptr) << "the offline-experience screen was not opened";
    EXPECT_FALSE(LoadingState()->m_bShowClose);
    EXPECT_FALSE(LoadingState()->m_bShowOnline);
    standin::Request req;
    EXPECT_FALSE(NextPacket(CModActive::CMD_GET_LOGOUT_EXP, req, 300));

    Show(kLoading);
    EXPECT_EQ(LoadingState()->OnHide(), 1);
    EXPECT_TRUE(NextPacket(CModActive::CMD_GET_LOGOUT_EXP, req));
    EXPECT_FALSE(LoadingState()->m_bShowOnline);
}

TEST_F(SceneLoadingTest, HidingPlaysTheMusicOfTheSceneBeingEntered) {
    UseMusicTable();
    CGamePro_Enter enter;
    CGamePro_Enter* const savedEnter = CGameProcedure::s_pProcEnter;
    CGameProcedure::s_pProcEnter = &enter;
    LoadingState()->m_bShowOnline = true;
    Show(kLoading);
    LoadingState()->OnHide();
    // Before any scene the enter procedure holds music 1.
    enter.m_nSceneMusic = 7;
    LoadingState()->m_bShowOnline = true;
    Show(kLoading);
    LoadingState()->OnHide();
    EXPECT_EQ(Music(), (std::vector<std::string>{"music/1.mp3", "music/7.mp3"}));
    CGameProcedure::s_pProcEnter = savedEnter;
}

TEST_F(SceneLoadingTest, TheShownScreenDrawsItsBackdropBarAndRidingPicture) {
    Show(kLoading);
    Change(SParam(50.0f));
    render();
    // Left half of the bar filled, right half the dark frame behind it; the picture at 50 %.
    const engine_test::Pixel filled = pixelAt(200, 70), empty = pixelAt(600, 70), rider = pixelAt(396, 70);
    const engine_test::Pixel backdrop = pixelAt(100, 400);
    EXPECT_TRUE(engine_test::near(filled, 0x3C, 0xB4, 0xE6, 8)) << filled;
    EXPECT_TRUE(engine_test::near(empty, 0x0A, 0x0F, 0x1A, 8)) << empty;
    EXPECT_TRUE(engine_test::near(rider, 0xFF, 0xD7, 0x00, 8)) << rider;
    EXPECT_TRUE(engine_test::near(backdrop, 0x1E, 0x2A, 0x44, 8)) << backdrop;
}

}  // namespace
