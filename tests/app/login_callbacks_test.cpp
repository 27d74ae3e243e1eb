// Message-box callbacks of the login and the client: each switches to the procedure it names and
// answers what its box expects.
#include <gtest/gtest.h>

#include "core/GamePro_Enter.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "res/GamePro_Assets.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIObjectManager.h"

namespace {

class LoginCallbacksTest : public testing::Test {
protected:
    void SetUp() override {
        saved = {CGameProcedure::s_pProcActive, CGameProcedure::s_pProcPrev, CGameProcedure::s_pProcLogIn,
                 CGameProcedure::s_pProcEnter, CGameProcedure::s_pProcAssets};
        savedLoadRes = CGameProcedure::s_bIsLoadRes;
        CGameProcedure::s_pProcLogIn = &login;
        CGameProcedure::s_pProcEnter = &enter;
        CGameProcedure::s_pProcAssets = &assets;
        CGameProcedure::s_pProcActive = CGameProcedure::s_pProcPrev = nullptr;
        CGameProcedure::s_bIsLoadRes = false;
        if (!UIManager()) ui.reset(new CUIObjectManager());
    }
    void TearDown() override {
        CGameProcedure::s_pProcActive = saved.active;
        CGameProcedure::s_pProcPrev = saved.prev;
        CGameProcedure::s_pProcLogIn = saved.login;
        CGameProcedure::s_pProcEnter = saved.enter;
        CGameProcedure::s_pProcAssets = saved.assets;
        CGameProcedure::s_bIsLoadRes = savedLoadRes;
    }
    struct Saved {
        CGameProcedure* active;
        CGameProcedure* prev;
        CGamePro_Login* login;
        CGamePro_Enter* enter;
        CGamePro_Assets* assets;
    } saved{};
    bool savedLoadRes = false;
    CGamePro_Login login;
    CGamePro_Enter enter;
    CGamePro_Assets assets;
    std::unique_ptr<CUIObjectManager> ui;
};

}  // namespace

TEST_F(LoginCallbacksTest, EachCallbackSwitchesToItsProcedure) {
    struct Case {
        const char* name;
        SParam value;
        int result;
    };
    const Case cases[] = {
        {"OnLoginBreakNotice", SParam(), 0},
        {"OnRetrunLogin", SParam(), 1},
        {"OnUpdateMapChunk", SParam(3), 1},
    };
    CGameProcedure* expected[] = {&login, &enter, &assets};
    for (int i = 0; i < 3; ++i) {
        CGameProcedure::s_pProcActive = CGameProcedure::s_pProcPrev = nullptr;
        UICallBack fn = G_UICallBackFunc(cases[i].name);
        ASSERT_NE(fn, nullptr) << cases[i].name;
        const SParam result = fn(cases[i].value, SParam(), SParam(), SParam());
        EXPECT_EQ(result.GetInt(), cases[i].result) << cases[i].name;
        EXPECT_EQ(CGameProcedure::s_pProcActive, expected[i]) << cases[i].name;
    }
    // The chunk number reaches the start-up procedure, which runs for it as a resource load.
    EXPECT_EQ(assets.m_nRequestChunk, 3);
    EXPECT_TRUE(CGameProcedure::s_bIsLoadRes);
}

TEST_F(LoginCallbacksTest, NoChunkNumberKeepsThePlayerInTheGame) {
    UICallBack fn = G_UICallBackFunc("OnUpdateMapChunk");
    ASSERT_NE(fn, nullptr);
    for (const SParam& value : {SParam("7"), SParam(0), SParam(-2)}) {
        assets.m_nRequestChunk = 1;
        EXPECT_EQ(fn(value, SParam(), SParam(), SParam()).GetInt(), 0);
        EXPECT_EQ(assets.m_nRequestChunk, 1);
        EXPECT_EQ(CGameProcedure::s_pProcActive, nullptr);
        EXPECT_FALSE(CGameProcedure::s_bIsLoadRes);
    }
}
