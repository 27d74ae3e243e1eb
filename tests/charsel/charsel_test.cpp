// The character selection screen on its real form: the slots the login reply fills, the
// preselection of the remembered role, the click routing, the enter-game request and its wait for
// resources, deletion, the role preview (entrance run, then the standing loop), the lightning
// flash, the broken-connection box, and what the shown screen draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CCUserDefault.h"
#include "core/GameProcedure.h"
#include "core/RFObj_Actor.h"
#include "modules/player/ModPlayer.h"
#include "modules/social/PlayerTeamSystem.h"
#include "net/NetCommon.h"
#include "object/Object.h"
#include "res/AssetsMgr.h"
#include "res/DataBaseSystem.h"
#include "screens/charsel/CharSelectState.h"
#include "screens/charsel/LoadingState.h"
#include "screens/login/LoginState.h"
#include "uimanager/screen_harness.h"

namespace {

const int kState = 2;
const char* const kDialog = "Dialog_SelectDilog";
typedef std::vector<std::string> Path;

// Every control path the screen's code names.
std::vector<Path> UsedPaths() {
    std::vector<Path> paths = {
        {kDialog, "Button_EnterGame"}, {kDialog, "Button_DelRole"}, {kDialog, "Button_CreateRole"},
        {kDialog, "Button_Close"},     {kDialog, "Ani_Wait"},       {kDialog, "StaticText_Server"},
        {kDialog, "Pic_LoginLightblack"}, {kDialog, "Ani_Fire1"},   {kDialog, "Ani_Fire2"},
        {kDialog, "Node_Role_1", "Button_Role"}, {kDialog, "Node_Role_2", "Button_Role"},
        {kDialog, "Node_Role_3", "Button_Role_3"}, {"Dialog_Login", "Button_OpenSound"},
        {"Dialog_Login", "Button_CloseSound"}};
    for (const char* n : {"1", "2", "3"}) {
        paths.push_back({kDialog, std::string("Select_Role_") + n});
        for (const char* part : {"Button_NameBox", "Pic_Role", "Static_Job", "Static_Name", "Static_Lv"})
            paths.push_back({kDialog, std::string("Button_RoleName") + n, part});
        for (const std::string& node : {std::string("Node_Role_") + n, std::string("Node_Role_1") + n})
            for (const char* pic : {"Model_Pic_role", "Model_Pic_role_Weapon", "Model_Pic_role_Swing",
                                    "Model_Pic_role_BodyEffect"})
                paths.push_back({kDialog, node, pic});
    }
    return paths;
}

SelectRoleInfo Role(int id, const char* name, int job, int sex, int level = 10, int turns = 0) {
    SelectRoleInfo role;
    role.nRoleID = id;
    snprintf(role.szName, sizeof(role.szName), "%s", name);
    role.nParam = 0;
    role.nJob = job;
    role.nSex = sex;
    role.nLevel = level;
    role.nReincarnation = turns;
    return role;
}

int s_roll = 0;
int FixedRoll() { return s_roll; }

class CharSelect : public screen_test::ScreenHarness {
protected:
    CharSelect() {
        designWidth = 800;
        designHeight = 600;
    }

    void SetUp() override {
        ScreenHarness::SetUp();
        savedRandom = CCharSelectState::s_pfnRandom;
        CCharSelectState::s_pfnRandom = &FixedRoll;
        s_roll = 0;
        savedLoaded = CDataBaseSystem::m_bIsLoadDataOver.load();
        savedCheck = CAssetsMgr::GetMe()->m_bCheckUpdate;
        CAssetsMgr::GetMe()->m_bCheckUpdate = false;
        CDataBaseSystem::m_bIsLoadDataOver = true;
        for (const char* key : {"UserChoseRole", "UserLoginServer", "UserSound", "ServerRoleNum"})
            cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey(key, "");
        ClearRecentMsgTips();
        Put("ArtRes/tousle/alpha.png", res_test::SolidPng(4, 4, {0, 0, 0, 0}));
    }
    void TearDown() override {
        CCharSelectState::s_pfnRandom = savedRandom;
        CDataBaseSystem::m_bIsLoadDataOver = savedLoaded;
        CAssetsMgr::GetMe()->m_bCheckUpdate = savedCheck;
        SOCKET_BREAK_FLAG = false;
        SYSTEM_STATE_BREAK_FLAG = false;
        ScreenHarness::TearDown();
    }

    // The preview tables; sheets of four frames, 100 ms each, for the female mage's models.
    void PreviewTables() {
        Table(5034,
              "INT\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\nkey\tnote\tspare\tfolder\tmodel\tcount\tms\n"
              "10202\tx\t0\tArtRes/t\tsel_mage_f\t4\t100\n20202\tx\t0\tArtRes/t\tstd_mage_f\t4\t100\n"
              "10101\tx\t0\tArtRes/t\tsel_war_m\t4\t100\n20101\tx\t0\tArtRes/t\tstd_war_m\t4\t100\n");
        Table(5035,
              "INT\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\tSTRING\tINT\tINT\n"
              "key\tnote\tspare\tfolder\tm\tmc\tmms\tf\tfc\tfms\n"
              "10202\tx\t0\tArtRes/t\twpn_m\t4\t100\twpn_f\t4\t100\n"
              "20202\tx\t0\tArtRes/t\twpn_m\t4\t100\twpn_f\t4\t100\n");
        for (int id : {5037, 5042, 5068}) Table(id, "INT\tSTRING\nkey\tnote\n1\tx\n");
        for (const char* model : {"sel_mage_f", "std_mage_f", "sel_war_m", "std_war_m", "wpn_m", "wpn_f"}) {
            render_test::SheetLayout sheet;
            sheet.image = std::string("ArtRes/t/") + model + ".png";
            sheet.prefixes = {std::string(model) + "_"};
            sheet.width = 40;
            sheet.height = 60;
            MakeSheet(sheet);
        }
    }

    CCharSelectState* Screen() { return ScreenAs<CCharSelectState>(kState); }
    bool Visible(const Path& path) { return Attr(kState, ATTRIB_VISIBLE, path).GetBool(); }
    bool Enabled(const char* button) { return Attr(kState, ATTRIB_ENABLED, {kDialog, button}).GetBool(); }
    std::string Caption(const Path& path) { return Attr(kState, ATTRIB_CAPTION, path).stdString(); }
    std::string Remembered() {
        return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("UserChoseRole", "");
    }
    // Fills the slots the way the login reply does, then shows the screen.
    CCharSelectState* ShowWith(const std::vector<SelectRoleInfo>& roles) {
        CCharSelectState* screen = CharSelectState();
        for (size_t i = 0; i < roles.size(); ++i) screen->AddRole(roles[i], (int)i);
        screen->UpdateUI();
        Show(kState);
        return screen;
    }

private:
    int (*savedRandom)() = nullptr;
    bool savedLoaded = false;
    bool savedCheck = true;
};

TEST_F(CharSelect, TheFormHasEveryControlTheScreenNames) {
    Show(kState);
    for (const Path& path : UsedPaths()) EXPECT_TRUE(HasControl(kState, path)) << path.back();
}

TEST_F(CharSelect, SlotsAndButtonsFollowTheRoles) {
    struct Case {
        std::vector<SelectRoleInfo> roles;
        bool enter, remove, create;
    };
    const Case cases[] = {
        {{}, false, false, true},
        {{Role(11, "Ann", 1, 0)}, true, true, true},
        {{Role(11, "Ann", 1, 0), Role(12, "Bo", 2, 1), Role(13, "Cy", 3, 0)}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roles.size());
        CharSelectState()->SetSelectRoleInfoClear();
        ShowWith(c.roles);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Visible({kDialog, "Button_RoleName" + std::to_string(i + 1)}), i < (int)c.roles.size()) << i;
        EXPECT_EQ(Enabled("Button_EnterGame"), c.enter);
        EXPECT_EQ(Enabled("Button_DelRole"), c.remove);
        EXPECT_EQ(Enabled("Button_CreateRole"), c.create);
        Hide(kState);
    }
}

TEST_F(CharSelect, APlateShowsClassNameAndLevel) {
    struct Case {
        int job, level, turns;
        const char* jobText;
        const char* levelText;
    };
    const Case cases[] = {
        {1, 45, 0, "战士", "0转45"}, {2, 3, 25, "法师", "20转3"}, {3, 3, -4, "道士", "0转3"}, {1, 0, 2, "战士", "2转1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        CharSelectState()->SetSelectRoleInfoClear();
        ShowWith({Role(7, "Dora", c.job, 0, c.level, c.turns)});
        EXPECT_EQ(Caption({kDialog, "Button_RoleName1", "Static_Job"}), c.jobText);
        EXPECT_EQ(Caption({kDialog, "Button_RoleName1", "Static_Name"}), "Dora");
        EXPECT_EQ(Caption({kDialog, "Button_RoleName1", "Static_Lv"}), c.levelText);
        Hide(kState);
    }
    // A name of 40 bytes keeps 31 and its terminator.
    SelectRoleInfo longName = Role(8, "", 1, 0);
    memset(longName.szName, 'x', sizeof(longName.szName));
    CharSelectState()->AddRole(longName, 2);
    EXPECT_EQ(std::string(CharSelectState()->Role(2).szName), std::string(31, 'x'));
}

TEST_F(CharSelect, ShowingPreselectsTheRememberedRole) {
    struct Case {
        int roles;
        const char* remembered;
        int index;  // -1: nothing selected
    };
    const Case cases[] = {{3, "", 0}, {3, "13", 2}, {2, "99", 0}, {0, "5", -1}};
    const SelectRoleInfo all[] = {Role(11, "Ann", 1, 0), Role(12, "Bo", 2, 1), Role(13, "Cy", 3, 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roles) + " roles, remembered " + c.remembered);
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("UserChoseRole", c.remembered);
        CharSelectState()->SetSelectRoleInfoClear();
        ShowWith(std::vector<SelectRoleInfo>(all, all + c.roles));
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            if (c.index >= 0) {
                EXPECT_EQ(Visible({kDialog, "Node_Role_" + n}), i == c.index) << i;
            }
            if (i < c.roles) {
                EXPECT_EQ(Attr(kState, ATTRIB_SELECTED, {kDialog, "Button_RoleName" + n, "Button_NameBox"}).GetBool(),
                          i == c.index)
                    << i;
            }
        }
        if (c.index >= 0) {
            EXPECT_EQ(Screen()->m_nChoseIndex, c.index);
            EXPECT_EQ(Remembered(), std::to_string(all[c.index].nRoleID));
        } else {
            EXPECT_EQ(Remembered(), c.remembered);
        }
        Hide(kState);
    }
}

TEST_F(CharSelect, OnlyAClickOnANameBoxSelects) {
    ShowWith({Role(11, "Ann", 1, 0), Role(12, "Bo", 2, 1)});
    ASSERT_EQ(Screen()->m_nChoseIndex, 0);
    Click(kState, {kDialog, "Button_RoleName2"});  // the plate, not its name box
    EXPECT_EQ(Screen()->m_nChoseIndex, 0);
    Send(kState, {kDialog, "Button_RoleName2", "Button_NameBox"}, UIEVT_LONG_TOUCH);
    EXPECT_EQ(Screen()->m_nChoseIndex, 0);
    Click(kState, {kDialog, "Button_RoleName2", "Button_NameBox"});
    EXPECT_EQ(Screen()->m_nChoseIndex, 1);
    EXPECT_EQ(Screen()->m_nChoseRoleID, 12);
    EXPECT_EQ(Remembered(), "12");
    // An empty slot or an index outside the slots changes nothing.
    EXPECT_EQ(Screen()->OnSelect(nullptr, 2), 0);
    EXPECT_EQ(Screen()->OnSelect(nullptr, 3), 0);
    EXPECT_EQ(Screen()->m_nChoseIndex, 1);
}

TEST_F(CharSelect, EnterSendsOneRequestAndShowsTheLoading) {
    ConnectServer();
    ModPlayer()->Init();
    ShowWith({Role(11, "Ann", 1, 0), Role(12, "Bo", 2, 1)});
    Screen()->m_nUserID = 4242;
    Click(kState, {kDialog, "Button_RoleName2", "Button_NameBox"});

    // Tables still loading: a tip, no request; the tick sends it once loading is over.
    CDataBaseSystem::m_bIsLoadDataOver = false;
    Send(kState, {kDialog, "Button_EnterGame"}, UIEVT_LONG_TOUCH);
    EXPECT_FALSE(Screen()->m_bWaitEnterGame);
    Click(kState, {kDialog, "Button_EnterGame"});
    EXPECT_TRUE(Screen()->m_bWaitEnterGame);
    EXPECT_FALSE(Enabled("Button_EnterGame"));
    Step(16);
    standin::Request none;
    EXPECT_FALSE(NextPacket(CModPlayer::CMD_ENTER_GAME, none, 200));
    CDataBaseSystem::m_bIsLoadDataOver = true;
    Step(16);
    EXPECT_FALSE(Screen()->m_bWaitEnterGame);
    standin::Request enter;
    ASSERT_TRUE(NextPacket(CModPlayer::CMD_ENTER_GAME, enter));
    int user = 0, role = 0;
    ASSERT_EQ(enter.Decode(&user, &role), 1);
    EXPECT_EQ(user, 4242);
    EXPECT_EQ(role, 12);
    EXPECT_EQ(CGameProcedure::m_nReloginUID, 4242);
    EXPECT_EQ(CGameProcedure::m_nReloginRoleID, 12);
    EXPECT_EQ(PlayerTeamSystem()->m_strSelfName, "Bo");
    EXPECT_TRUE(Manager().IsFormShow(54));
    EXPECT_TRUE(LoadingState()->m_bShowClose);

    // A second press within five seconds sends nothing.
    Click(kState, {kDialog, "Button_EnterGame"});
    EXPECT_FALSE(NextPacket(CModPlayer::CMD_ENTER_GAME, none, 200));
}

TEST_F(CharSelect, EnterWithoutARoleOnlyTips) {
    ShowWith({});
    EXPECT_EQ(Screen()->OnEnterGame(nullptr), 0);
    ASSERT_FALSE(RecentMsgTips().empty());
    EXPECT_EQ(RecentMsgTips().back().kind, 2);
    EXPECT_EQ(RecentMsgTips().back().text, "亲,请选择一个角色进入游戏");
    EXPECT_FALSE(Screen()->m_bWaitEnterGame);
}

TEST_F(CharSelect, DeleteAsksThenSendsAndTheRepliedDeletionMovesTheSlots) {
    ConnectServer();
    ModPlayer()->Init();
    ShowWith({Role(11, "Ann", 1, 0), Role(12, "Bo", 2, 1), Role(13, "Cy", 3, 0)});
    Screen()->m_nUserID = 4242;
    Click(kState, {kDialog, "Button_RoleName2", "Button_NameBox"});
    Click(kState, {kDialog, "Button_DelRole"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 87);
    EXPECT_EQ(boxes[0].values[0].GetInt(), 4242);
    EXPECT_EQ(boxes[0].values[1].GetInt(), 12);
    EXPECT_EQ(boxes[0].values[2].GetInt(), 1);
    EXPECT_EQ(boxes[0].values[3].GetInt(), 0);
    // The box's callback sends the deletion.
    ModPlayer()->Request_DeleteActor(boxes[0].values[0].GetInt(), boxes[0].values[1].GetInt());
    standin::Request request;
    ASSERT_TRUE(NextPacket(CModPlayer::CMD_DELETE_ACTOR, request));
    int user = 0, role = 0;
    ASSERT_EQ(request.Decode(&user, &role), 1);
    EXPECT_EQ(user, 4242);
    EXPECT_EQ(role, 12);

    // The server confirmed: the third role moves up and, being the last, is selected.
    Screen()->UpdateUI(12);
    EXPECT_EQ(Screen()->Role(1).nRoleID, 13);
    EXPECT_EQ(Screen()->Role(2).nRoleID, -1);
    EXPECT_EQ(Screen()->m_nChoseIndex, 1);
    EXPECT_EQ(Remembered(), "13");
    EXPECT_FALSE(Visible({kDialog, "Button_RoleName3"}));
    EXPECT_TRUE(Enabled("Button_CreateRole"));

    // Deleting the only role left of one leaves nothing to enter or delete.
    Screen()->UpdateUI(11);
    Screen()->UpdateUI(13);
    for (const char* plate : {"Button_RoleName1", "Button_RoleName2", "Button_RoleName3"})
        EXPECT_FALSE(Visible({kDialog, plate})) << plate;
    EXPECT_FALSE(Enabled("Button_EnterGame"));
    EXPECT_FALSE(Enabled("Button_DelRole"));
    // Without a selected role nothing is asked.
    Screen()->m_nChoseRoleID = 0;
    Click(kState, {kDialog, "Button_DelRole"});
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(CharSelect, ThePreviewRunsItsEntranceOnceThenLoopsTheStandingModel) {
    PreviewTables();
    ShowWith({Role(11, "Ann", 1, 0), Role(12, "Bo", 2, 1)});
    CCharSelectState* screen = Screen();
    // Slot 0 preselected: the warrior's entrance.
    ASSERT_NE(screen->RoleRender(0), nullptr);
    EXPECT_STREQ(screen->RoleRender(0)->GetFileName(), "sel_war_m");

    // The female mage, chosen mid-run: the warrior's run never hands over.
    Click(kState, {kDialog, "Button_RoleName2", "Button_NameBox"});
    EXPECT_EQ(screen->RoleRender(0), nullptr);
    CRFObj_Actor* entrance = screen->RoleRender(1);
    ASSERT_NE(entrance, nullptr);
    EXPECT_STREQ(entrance->GetFileName(), "sel_mage_f");
    CRFObj_Actor* arm = dynamic_cast<CRFObj_Actor*>(entrance->AttachObjNode());
    ASSERT_NE(arm, nullptr);
    EXPECT_STREQ(arm->GetFileName(), "wpn_f");
    EXPECT_EQ(Attr(kState, ATTRIB_SPRITE, {kDialog, "Node_Role_2", "Model_Pic_role"}).GetPointer(),
              (void*)entrance->GetBodySprite());

    // Four frames and the closing one at 100 ms (the engine starts the run on the next frame):
    // still running at 400 ms, standing after 500.
    Step(16);
    for (int t = 0; t < 4; ++t) Step(100);
    EXPECT_EQ(screen->StaticRender(1), nullptr);
    EXPECT_EQ(screen->StaticRender(0), nullptr);
    Step(110);
    EXPECT_EQ(screen->RoleRender(1), nullptr);
    ASSERT_NE(screen->StaticRender(1), nullptr);
    EXPECT_STREQ(screen->StaticRender(1)->GetFileName(), "std_mage_f");
    EXPECT_EQ(screen->StaticRender(0), nullptr);
    EXPECT_EQ(Attr(kState, ATTRIB_SPRITE, {kDialog, "Node_Role_12", "Model_Pic_role"}).GetPointer(),
              (void*)screen->StaticRender(1)->GetBodySprite());
    EXPECT_EQ(Attr(kState, ATTRIB_SPRITE, {kDialog, "Node_Role_2", "Model_Pic_role"}).GetPointer(), nullptr);

    // Releasing lets go of every model.
    screen->Release();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screen->RoleRender(i), nullptr);
        EXPECT_EQ(screen->StaticRender(i), nullptr);
    }
}

TEST_F(CharSelect, LightningStrikesOnARollOfFourAndFlashesInItsWindows) {
    ShowWith({Role(11, "Ann", 1, 0)});
    CCharSelectState* screen = Screen();
    const Path pic = {kDialog, "Pic_LoginLightblack"};
    const Path fire = {kDialog, "Ani_Fire1"};
    s_roll = 13;  // no strike
    screen->m_bLightMove = 0;
    screen->m_nLightStartTime = 0;
    Step(16);
    EXPECT_FALSE(Visible(pic));
    EXPECT_EQ(screen->m_bLightMove, 0);
    s_roll = 24;
    Step(199);  // within the roll interval: nothing
    EXPECT_EQ(screen->m_bLightMove, 0);
    Step(1);
    EXPECT_EQ(screen->m_bLightMove, 1);
    EXPECT_TRUE(Visible(pic));
    EXPECT_TRUE(Visible(fire));
    s_roll = 0;
    struct Moment {
        int at;
        bool lit;
    };
    const Moment moments[] = {{300, false}, {999, false}, {1000, true}, {1200, true}, {1201, false},
                              {2100, true}, {3200, true}, {4999, false}};
    int now = 0;
    for (const Moment& m : moments) {
        Step(m.at - now);
        now = m.at;
        EXPECT_EQ(Visible(pic), m.lit) << m.at;
        EXPECT_FALSE(Visible(fire)) << m.at;
        EXPECT_EQ(screen->m_bLightMove, 1) << m.at;
    }
    Step(1);  // 5000: the flash ends and the same step rolls
    EXPECT_EQ(screen->m_bLightMove, 0);
}

TEST_F(CharSelect, ABrokenConnectionRaisesOneBox) {
    ShowWith({Role(11, "Ann", 1, 0)});
    SOCKET_BREAK_FLAG = true;
    Step(16);
    Step(16);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 128);
    EXPECT_FALSE(SOCKET_BREAK_FLAG);
    // Leaving on purpose: no box.
    SYSTEM_STATE_BREAK_FLAG = true;
    SOCKET_BREAK_FLAG = true;
    Step(16);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(CharSelect, TheShownScreenDrawsItsPanelsAndTheRole) {
    Put("ArtRes/uibulk/charsel/select_bg.png", res_test::SolidPng(800, 600, {30, 30, 45, 255}));
    Put("ArtRes/uibulk/charsel/role_plate.png", res_test::SolidPng(220, 80, {200, 40, 40, 255}));
    Put("ArtRes/uibulk/charsel/enter_game.png", res_test::SolidPng(160, 50, {40, 200, 40, 255}));
    PreviewTables();
    ShowWith({Role(11, "Ann", 2, 1)});
    Step(16);
    EXPECT_TRUE(engine_test::near(pixelAt(20, 580), 30, 30, 45)) << pixelAt(20, 580);
    EXPECT_TRUE(engine_test::near(pixelAt(560, 344), 200, 40, 40)) << pixelAt(560, 344);
    EXPECT_TRUE(engine_test::near(pixelAt(230, 69), 40, 200, 40)) << pixelAt(230, 69);
    // The entrance figure stands centred on the stage point, in its sheet's first-frame colour.
    const res_test::RGBA frame = render_test::FrameColour(0, 0, false);
    EXPECT_TRUE(engine_test::near(pixelAt(290, 270), frame.r, frame.g, frame.b, 8)) << pixelAt(290, 270);
}

}  // namespace
