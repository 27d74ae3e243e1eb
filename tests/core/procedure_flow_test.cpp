// From the login procedure to the world against the stand-in server over loopback: connect, the
// login request and its reply, character selection, the enter-game request, the scene entry and
// the main procedure's loading.
#include <gtest/gtest.h>

#include <string>

#include "procedure_fixture.h"
#include "screens/charsel/CharSelectState.h"
#include "screens/map/MiniMapState.h"

using namespace flow_test;

namespace {

class ProcedureFlow : public GameFlow {};

}  // namespace

TEST_F(ProcedureFlow, LoginReachesCharacterSelectionAndTheWorld) {
    LogIn();
    standin::Request login;
    ASSERT_TRUE(server.WaitRequest(CModPlayer::CMD_LOGIN, login, 1000));
    std::string account, password;
    int serverId = 0;
    ASSERT_EQ(login.Decode(&account, &password, &serverId), 1);
    EXPECT_EQ(account, "tester");
    EXPECT_EQ(password, "secret");
    EXPECT_EQ(serverId, 1);
    EXPECT_EQ(CGameProcedure::s_pProcCharSel->GetLoginState(), CGamePro_CharSel::LOGIN_STATE_ROLES);
    EXPECT_EQ(CharSelectState()->m_nUserID, kUser);
    EXPECT_EQ(CharSelectState()->Role(0).nRoleID, kRole);
    EXPECT_STREQ(CharSelectState()->Role(0).szName, "Hero");

    EnterWorld();
    CObject_PlayerMySelf* hero = GetHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetCharName(), "Hero");
    EXPECT_EQ(CGameProcedure::m_nSelectRoleID, kRole);
    EXPECT_EQ(CGameProcedure::s_pProcEnter->GetSceneID(), kScene);
    EXPECT_EQ(CGameProcedure::s_pProcEnter->GetSceneMusic(), 7);
    EXPECT_EQ(CGameProcedure::s_pWorldSystem->GetMapID(), kScene);
    EXPECT_EQ(CGameProcedure::s_pWorldSystem->LoadedWWM(), "town");
    EXPECT_EQ(CGameProcedure::s_pWorldSystem->LoadedRes(), "1_town");
    // The entry took the enter procedure through its two steps.
    EXPECT_EQ(CGameProcedure::s_pProcEnter->GetStatus(), CGamePro_Enter::STATUS_READY);

    // The loading runs 40 frames and hands the world over once.
    const int updates = MiniMapState()->m_nUpdates;
    int frames = 0;
    ASSERT_TRUE(FramesUntil([&] {
        ++frames;
        return CGamePro_Main::s_nProcess == CGamePro_Main::LOAD_NONE;
    }));
    EXPECT_LE(frames, 40);
    EXPECT_EQ(MiniMapState()->m_nUpdates, updates + 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(MiniMapState()->m_nUpdates, updates + 1);
}

TEST_F(ProcedureFlow, LoginRepliesDecideTheScreen) {
    struct Case {
        const char* account;
        const char* password;
        bool charSel;
        int loginState;
    };
    const Case cases[] = {
        {"tester", "secret", true, CGamePro_CharSel::LOGIN_STATE_ROLES},
        {"newcomer", "secret", true, CGamePro_CharSel::LOGIN_STATE_CREATE},
        {"tester", "wrong", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account + std::string("/") + c.password);
        CGameProcedure::s_UserName = c.account;
        CGameProcedure::s_Password = c.password;
        CGameProcedure::SetActiveProc((CGameProcedure*)CGameProcedure::s_pProcLogIn);
        Frame();
        CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_CHECK_UPDATE);
        const bool moved = FramesUntil(
            [] {
                if (CGameProcedure::s_pProcLogIn->GetStatus() == CGamePro_Login::STATUS_CHECK_UPDATE) Advance(5001);
                return Active((CGameProcedure*)CGameProcedure::s_pProcCharSel);
            },
            c.charSel ? 5000 : 500);
        EXPECT_EQ(moved, c.charSel);
        standin::Request login;
        EXPECT_TRUE(server.WaitRequest(CModPlayer::CMD_LOGIN, login, 1000));
        if (c.charSel) {
            EXPECT_EQ(CGameProcedure::s_pProcCharSel->GetLoginState(), c.loginState);
        } else {
            EXPECT_TRUE(Active((CGameProcedure*)CGameProcedure::s_pProcLogIn));
        }
    }
}

TEST_F(ProcedureFlow, StoppedServerOrNoConnectionSendsNoLogin) {
    res_test::LogCapture log;
    // A stopped server, the player not on its white list: no connection at all.
    ASSERT_TRUE(tables->Put(CGamePro_Login::kServerTable, ServerTable(1, 3, 0)));
    CGameProcedure::SetActiveProc((CGameProcedure*)CGameProcedure::s_pProcLogIn);
    Frame();
    CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_LOGIN);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(server.ConnectionCount(), 0);
    EXPECT_EQ(CGameProcedure::s_pProcLogIn->GetStatus(), CGamePro_Login::STATUS_LOGIN);

    // Nobody listens: the connect fails, and no request is handed to a dead connection.
    ASSERT_TRUE(tables->Put(CGamePro_Login::kServerTable, ServerTable(1, 1, 0)));
    server.Stop();
    log.Clear();
    CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_LOGIN);
    EXPECT_EQ(Net()->Socket(), -1);
    EXPECT_TRUE(log.Has({"not connected, no login request"}));
    EXPECT_FALSE(log.Has({"dropped: not connected"}));

    // White-listed on a stopped server: the login goes ahead.
    ASSERT_TRUE(server.Start(0));
    standin::InstallModuleReplies(server);
    CGameProcedure::s_LoginPort = server.Port();
    ASSERT_TRUE(tables->Put(CGamePro_Login::kServerTable, ServerTable(1, 3, 1)));
    CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_LOGIN);
    ASSERT_TRUE(FramesUntil([] { return Active((CGameProcedure*)CGameProcedure::s_pProcCharSel); }));
}
