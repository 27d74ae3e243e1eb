// The character creation screen on its real form: choices of sex and class with their pictures,
// the random name, the checks on the typed name and the create request the stand-in server
// receives, waiting for resources, the broken-connection box, the lightning flash, the sound
// buttons, the role-information panel and the role preview.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CCSprite.h"
#include "CCTexture2D.h"
#include "core/GamePro_CharSel.h"
#include "core/GameProcedure.h"
#include "core/RFObj_Actor.h"
#include "game/replies/CharCreateReplies.h"
#include "modules/player/ModPlayer.h"
#include "modules/skill/ModSkill.h"
#include "net/NetCommon.h"
#include "object/GameClock.h"
#include "object/Object.h"
#include "res/AssetsMgr.h"
#include "res/DataBaseSystem.h"
#include "res/LocalUserRecords.h"
#include "screens/charsel/CharCreateState.h"
#include "screens/charsel/LoadingState.h"
#include "screens/login/LoginState.h"
#include "ui/EditBox.h"
#include "ui/Widgets.h"
#include "uimanager/screen_harness.h"

namespace {

const int kCreate = 3;
const char* const kDialog = "Dialog_CharSel";

// Every control the screen addresses.
const std::vector<std::vector<std::string>> kControls = {
    {kDialog, "Button_OpenSound"}, {kDialog, "Button_CloseSound"}, {kDialog, "Button_Create"},
    {kDialog, "EditBox_CharName"}, {kDialog, "Ani_Wait"}, {kDialog, "Button_Return"}, {kDialog, "Switch_Nan"},
    {kDialog, "Switch_Nv"}, {kDialog, "Button_ChangeName"}, {kDialog, "Button_War"}, {kDialog, "Button_Fa"},
    {kDialog, "Button_dao"}, {kDialog, "Pictrue_Read"}, {kDialog, "Pictrue_Job"},
    {kDialog, "Button_ChangeName", "Static_CreateChar_1"}, {kDialog, "Button_ChangeName", "Static_CreateChar_2"},
    {kDialog, "Static_CharSel", "Static_ZhanShi_Nan"}, {kDialog, "Static_CharSel", "Static_ZhanShi_Nv"},
    {kDialog, "Static_CharSel", "Static_Role_Name"}, {kDialog, "Static_CharSel", "Static_Role_Level"},
    {kDialog, "Static_CharSel", "Button_Create"}, {kDialog, "Model_Pic_role"}, {kDialog, "Model_Pic_role_Weapon"},
    {kDialog, "Model_Pic_role_Swing"}, {kDialog, "Model_Pic_role_BodyEffect"}, {kDialog, "Model_Pic_role1"},
    {kDialog, "Model_Pic_role_Weapon1"}, {kDialog, "Model_Pic_role_BodyEffect1"}, {kDialog, "Pic_LoginLightblack"},
    {kDialog, "Ani_Fire1"}, {kDialog, "Ani_Fire2"},
};

// The picture of a UI picture id is a file whose width tells the id apart.
int PicWidth(int id) { return 8 + id % 100 + (id / 1000 - 21) * 20; }
std::string PicPath(int id) { return "ArtRes/uibulk/pic_" + std::to_string(id) + ".png"; }

std::string UIPictureTable() {
    std::string text = "INT\tSTRING\nid\tfile\n";
    for (int id : {22001, 22002, 22003, 23011, 23012, 23013, 24001, 24002, 24003})
        text += std::to_string(id) + "\t" + PicPath(id) + "\n";
    return text;
}

class CharCreate : public screen_test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        for (int id : {22001, 22002, 22003, 23011, 23012, 23013, 24001, 24002, 24003})
        {
            Put(PicPath(id), res_test::SolidPng(PicWidth(id), 4, {200, 200, 200, 255}));
        }
        // The toolkit's own pictures: the edit box takes text only with its cursor.
        Put("ArtRes/tousle/cursor.png", res_test::SolidPng(2, 24, {255, 255, 255, 255}));
        Put("ArtRes/tousle/alpha.png", res_test::SolidPng(4, 4, {0, 0, 0, 0}));
        Table(5251, UIPictureTable());
        Table(5229, "INT\tSTRING\nid\ttext\n5\tshort\n61\trefused\n165\tblank\n166\tbackslash\n231\ttaken\n");
        Table(5222, std::string("INT\tSTRING\tINT\tINT\tINT\tSTRING\tSTRING\nid\tnote\tkind\ta\tb\ttitle\ttext\n") +
                        "12\tx\t2\t0\t0\tt\tno sex\n13\tx\t2\t0\t0\tt\tno name\n128\tx\t2\t0\t0\tt\tbroken\n");
        Table(5016, "STRING\tSTRING\tSTRING\nxing\tming\tnvming\nLi\tBo\tAn\n");
        savedLoad = CDataBaseSystem::m_bIsLoadDataOver;
        savedCheck = CAssetsMgr::GetMe()->m_bCheckUpdate;
        Ready(true);
        // The game registers the player and skill modules' commands at start-up.
        ModPlayer()->Init();
        ModSkill()->Init();
        SOCKET_BREAK_FLAG = false;
        SYSTEM_STATE_BREAK_FLAG = false;
    }
    void TearDown() override {
        CDataBaseSystem::m_bIsLoadDataOver = savedLoad;
        CAssetsMgr::GetMe()->m_bCheckUpdate = savedCheck;
        SYSTEM_STATE_BREAK_FLAG = false;
        ScreenHarness::TearDown();
    }
    // Data tables and resources ready for entering the game, or not.
    void Ready(bool ready) {
        CDataBaseSystem::m_bIsLoadDataOver = ready;
        CAssetsMgr::GetMe()->m_bCheckUpdate = !ready;
    }
    CCharCreateState* Screen() { return ScreenAs<CCharCreateState>(kCreate); }
    std::string Name() { return Attr(kCreate, ATTRIB_CAPTION, {kDialog, "EditBox_CharName"}).stdString(); }
    void Type(const std::string& text) {
        SetAttr(kCreate, ATTRIB_CAPTION, SParam(text), {kDialog, "EditBox_CharName"});
    }
    // Keyboard input into the name box, as the system keyboard hands it over.
    void Key(const std::string& text) {
        CEditBox* box = dynamic_cast<CEditBox*>(Control(kCreate, {kDialog, "EditBox_CharName"}));
        if (box) box->insertText(text.data(), (int)text.size());
    }
    bool Visible(const std::vector<std::string>& path) { return Attr(kCreate, ATTRIB_VISIBLE, path).GetBool(); }
    bool Selected(const char* name) { return Attr(kCreate, ATTRIB_SELECTED, {kDialog, name}).GetBool(); }
    bool Waiting() { return Attr(kCreate, ATTRIB_ANI_PLAY, {kDialog, "Ani_Wait"}).GetBool(); }
    int PictureWidth(const char* name) {
        CPicture* pic = dynamic_cast<CPicture*>(Control(kCreate, {kDialog, name}));
        if (!pic || !pic->m_pSprite) return 0;
        return pic->m_pSprite->getTexture() ? (int)pic->m_pSprite->getTexture()->getPixelsWide() : 0;
    }
    // The create request the stand-in server received: class, name, sex.
    bool Sent(int& job, std::string& name, int& sex, int timeoutMs = 2000) {
        standin::Request req;
        if (!NextPacket(CModPlayer::CMD_PLAYER_FIRST_INIT, req, timeoutMs)) return false;
        return req.Decode(&job, &name, &sex) == 1;
    }

    bool savedLoad = false, savedCheck = true;
};

TEST_F(CharCreate, EveryControlTheScreenUsesIsInTheForm) {
    Show(kCreate);
    for (const auto& path : kControls) EXPECT_TRUE(HasControl(kCreate, path)) << path.back();
    EXPECT_NE(CharCreateState(), nullptr);
    EXPECT_EQ(CharCreateState(), Screen());
}

TEST_F(CharCreate, ShowingChoosesSexClassAndNameAndTheirPictures) {
    std::set<int> sexes, classes;
    for (int i = 0; i < 40; ++i) {
        Show(kCreate);
        CCharCreateState* s = Screen();
        ASSERT_TRUE(s->m_nSex == 0 || s->m_nSex == 1);
        ASSERT_GE(s->m_nProfession, 1);
        ASSERT_LE(s->m_nProfession, 3);
        sexes.insert(s->m_nSex);
        classes.insert(s->m_nProfession);
        EXPECT_EQ(Selected("Switch_Nan"), s->m_nSex == 0);
        EXPECT_EQ(Selected("Switch_Nv"), s->m_nSex == 1);
        const char* buttons[] = {"Button_War", "Button_Fa", "Button_dao"};
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(Selected(buttons[c - 1]), c == s->m_nProfession);
        const int job = (s->m_nSex == 1 ? 23000 : 22000) + 10 * s->m_nSex + s->m_nProfession;
        EXPECT_EQ(PictureWidth("Pictrue_Job"), PicWidth(job));
        EXPECT_EQ(PictureWidth("Pictrue_Read"), PicWidth(24000 + s->m_nProfession));
        EXPECT_EQ(Name(), s->m_nSex == 1 ? "LiAn" : "LiBo");
        Hide(kCreate);
    }
    EXPECT_EQ(sexes.size(), 2u);
    EXPECT_EQ(classes.size(), 3u);
}

TEST_F(CharCreate, SexAndClassButtonsSetPicturesAndKeepWhatTheyShould) {
    Show(kCreate);
    struct Case {
        const char* sexButton;
        const char* classButton;
        int job, read;
        const char* name;
    };
    const Case cases[] = {
        {"Switch_Nv", "Button_Fa", 23012, 24002, "LiAn"},
        {"Switch_Nan", "Button_Fa", 22002, 24002, "LiBo"},
        {"Switch_Nv", "Button_dao", 23013, 24003, "LiAn"},
        {"Switch_Nan", "Button_War", 22001, 24001, "LiBo"},
    };
    for (const Case& c : cases) {
        Click(kCreate, {kDialog, c.sexButton});
        Click(kCreate, {kDialog, c.classButton});
        EXPECT_EQ(PictureWidth("Pictrue_Job"), PicWidth(c.job)) << c.sexButton << " " << c.classButton;
        EXPECT_EQ(PictureWidth("Pictrue_Read"), PicWidth(c.read));
        // The class keeps the name the sex drew; typing survives a class choice as well.
        EXPECT_EQ(Name(), c.name);
        Type("Typed");
        Click(kCreate, {kDialog, c.classButton});
        EXPECT_EQ(Name(), "Typed");
    }
}

TEST_F(CharCreate, NameListsFromTheTableAndTheAlternatingButtonFaces) {
    Table(5016, "STRING\tSTRING\tSTRING\nxing\tming\tnvming\n A b \tBo\t-1\n-1\t\tAn\n");
    Show(kCreate);
    CCharCreateState* s = Screen();
    EXPECT_EQ(s->m_vecXing, std::vector<std::string>{"Ab"});
    EXPECT_EQ(s->m_vecMing, std::vector<std::string>{"Bo"});
    EXPECT_EQ(s->m_vecNvMing, std::vector<std::string>{"An"});

    for (int i = 0; i < 4; ++i) {
        const bool flip = s->m_bChangeNameFlip;
        Click(kCreate, {kDialog, "Button_ChangeName"});
        EXPECT_EQ(Visible({kDialog, "Button_ChangeName", "Static_CreateChar_1"}), !flip);
        EXPECT_EQ(Visible({kDialog, "Button_ChangeName", "Static_CreateChar_2"}), flip);
        EXPECT_NE(s->m_bChangeNameFlip, flip);
    }
    // A list of two entries yields both.
    s->m_vecMing = {"X", "Y"};
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(s->GetMing());
    EXPECT_EQ(drawn, (std::set<std::string>{"X", "Y"}));
    s->m_vecXing.clear();
    EXPECT_EQ(s->GetXing(), "");
}

TEST_F(CharCreate, NameChecksDecideWhatIsSent) {
    ConnectServer();
    Show(kCreate);
    Click(kCreate, {kDialog, "Switch_Nv"});
    Click(kCreate, {kDialog, "Button_dao"});
    struct Case {
        std::string typed;
        bool sent;
        int box;            // message box raised, or 0
        std::string notice; // notice text, or empty
    };
    const Case cases[] = {
        {"张三", true, 0, ""},       {"张", false, 0, "short"},    {"张a", false, 0, "short"},
        {"张ab", true, 0, ""},       {"abc", false, 0, "short"},   {"abcd", true, 0, ""},
        {"", false, 13, ""},          {"ab\\cd", false, 0, "backslash"}, {"a\\b", false, 0, "short"},
        {"{255}x", false, 0, "short"},
    };
    for (const Case& c : cases) {
        notices.clear();
        boxes.clear();
        logLines.clear();
        Type(c.typed);
        ASSERT_EQ(Name(), c.typed);
        Click(kCreate, {kDialog, "Button_Create"});
        int job = 0, sex = -1;
        std::string name;
        if (c.sent) {
            ASSERT_TRUE(Sent(job, name, sex)) << c.typed;
            EXPECT_EQ(job, 3);
            EXPECT_EQ(sex, 1);
            EXPECT_EQ(name, c.typed);
            EXPECT_TRUE(Waiting());
            EXPECT_TRUE(LoadingState()->m_bShowClose);
            LoadingState()->m_bShowClose = false;
        } else {
            EXPECT_FALSE(Sent(job, name, sex, 100)) << c.typed;
            EXPECT_FALSE(Waiting()) << c.typed;
        }
        ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << c.typed;
        if (c.box) {
            EXPECT_EQ(boxes[0].id, c.box);
        }
        ASSERT_EQ(notices.size(), c.notice.empty() ? 0u : 1u) << c.typed;
        if (!c.notice.empty()) {
            EXPECT_EQ(notices[0].text, c.notice);
        }
        bool logged = false;
        for (const std::string& line : logLines) logged |= line.find("create role,name is NULL") != std::string::npos;
        EXPECT_EQ(logged, c.box == 13);
        // No failure changes the choices.
        EXPECT_EQ(Screen()->m_nSex, 1);
        EXPECT_EQ(Screen()->m_nProfession, 3);
    }
    // Without a sex chosen: box 12 and nothing sent.
    boxes.clear();
    Screen()->m_nSex = -1;
    Type("abcd");
    Click(kCreate, {kDialog, "Button_Create"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 12);
}

TEST_F(CharCreate, ACreateClickWaitsForResourcesAndIsRepeatedWhenTheyAreReady) {
    ConnectServer();
    Show(kCreate);
    Ready(false);
    ClearRecentMsgTips();
    Type("abcd");
    Click(kCreate, {kDialog, "Button_Create"});
    EXPECT_TRUE(Screen()->m_bWaitEnterGame);
    EXPECT_TRUE(Waiting());
    ASSERT_FALSE(RecentMsgTips().empty());
    EXPECT_EQ(RecentMsgTips().back().kind, 2);
    EXPECT_EQ(RecentMsgTips().back().text, "正在玩命加载资源，请稍后");
    int job = 0, sex = 0;
    std::string name;
    Step(16);
    EXPECT_FALSE(Sent(job, name, sex, 100));

    // Ready while hidden: the click waits for the form.
    Ready(true);
    Type("efgh");
    Click(kCreate, {kDialog, "Button_Fa"});
    Hide(kCreate);
    Step(16);
    EXPECT_FALSE(Sent(job, name, sex, 100));
    EXPECT_TRUE(Screen()->m_bWaitEnterGame);
    Screen()->ShowForm();
    Type("efgh");
    Step(16);
    ASSERT_TRUE(Sent(job, name, sex));
    EXPECT_EQ(name, "efgh");
    EXPECT_EQ(job, Screen()->m_nProfession);
    EXPECT_FALSE(Screen()->m_bWaitEnterGame);
    Step(16);
    EXPECT_FALSE(Sent(job, name, sex, 100));
}

TEST_F(CharCreate, BrokenConnectionRaisesOneBoxUnlessTheSettingsLeftTheWorld) {
    Show(kCreate);
    SOCKET_BREAK_FLAG = true;
    Step(16);
    Step(16);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 128);
    EXPECT_FALSE(SOCKET_BREAK_FLAG);

    SOCKET_BREAK_FLAG = true;
    SYSTEM_STATE_BREAK_FLAG = true;
    Step(16);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(SOCKET_BREAK_FLAG);
    Hide(kCreate);
    Show(kCreate);
    EXPECT_FALSE(SOCKET_BREAK_FLAG);
    EXPECT_FALSE(SYSTEM_STATE_BREAK_FLAG);
}

TEST_F(CharCreate, TypedBlankEmptiesTheName) {
    Show(kCreate);
    const struct {
        std::string typed;
        bool refused;
    } cases[] = {{"Li Bo", true}, {" x", true}, {"Li\xe3\x80\x80" "Bo", false}, {"LiBo", false}};
    for (const auto& c : cases) {
        notices.clear();
        Type("");
        Key(c.typed);
        EXPECT_EQ(Name(), c.refused ? "" : c.typed) << c.typed;
        EXPECT_EQ(notices.size(), c.refused ? 1u : 0u) << c.typed;
        if (c.refused && !notices.empty()) {
            EXPECT_EQ(notices[0].text, "blank");
        }
    }
}

TEST_F(CharCreate, RoleInformationPanel) {
    Show(kCreate);
    const struct {
        SParam sex, name, level;
        bool female;
        std::string shownName, shownLevel;
    } cases[] = {
        {SParam(1), SParam(std::string("Ann")), SParam(7), true, "Ann", "7"},
        {SParam(std::string("1")), SParam(std::string("Bo")), SParam(1.5f), false, "Bo", "0"},
        {SParam(0x100000000LL), SParam(3), SParam(0x1FFFFFFFFLL), false, "", "-1"},
        {SParam(0x100000001LL), SParam(std::string("Cy")), SParam(-3), true, "Cy", "-3"},
    };
    for (const auto& c : cases) {
        SetAttr(kCreate, ATTRIB_ENABLED, SParam(true), {kDialog, "Static_CharSel", "Button_Create"});
        Manager().SetEvent(kCreate, "SetRoleInfo", SParam(), c.sex, c.name, c.level);
        EXPECT_EQ(Visible({kDialog, "Static_CharSel", "Static_ZhanShi_Nv"}), c.female);
        EXPECT_EQ(Visible({kDialog, "Static_CharSel", "Static_ZhanShi_Nan"}), !c.female);
        EXPECT_EQ(Attr(kCreate, ATTRIB_CAPTION, {kDialog, "Static_CharSel", "Static_Role_Name"}).stdString(),
                  c.shownName);
        EXPECT_EQ(Attr(kCreate, ATTRIB_CAPTION, {kDialog, "Static_CharSel", "Static_Role_Level"}).stdString(),
                  c.shownLevel);
        EXPECT_FALSE(Attr(kCreate, ATTRIB_ENABLED, {kDialog, "Static_CharSel", "Button_Create"}).GetBool());
    }
}

TEST_F(CharCreate, SoundButtonsFollowAndStoreTheMusicSwitch) {
    for (int music : {0, 1}) {
        CSoundInfor stored;
        stored.m_nSound[0] = music;
        stored.m_nSound[1] = 1 - music;
        stored.SaveCSoundInfor();
        Show(kCreate);
        EXPECT_EQ(Visible({kDialog, "Button_OpenSound"}), music == 0);
        EXPECT_EQ(Visible({kDialog, "Button_CloseSound"}), music == 1);
        Hide(kCreate);
    }
    Show(kCreate);
    for (bool on : {true, false}) {
        Click(kCreate, {kDialog, on ? "Button_OpenSound" : "Button_CloseSound"});
        EXPECT_EQ(Visible({kDialog, "Button_OpenSound"}), !on);
        EXPECT_EQ(Visible({kDialog, "Button_CloseSound"}), on);
        EXPECT_EQ(LoginState()->m_nMusicOn, on ? 1 : 0);
        EXPECT_EQ(LoginState()->m_nEffectOn, on ? 1 : 0);
        CSoundInfor read;
        read.m_nSound[0] = read.m_nSound[1] = -1;
        read.ReadFromCSoundInfor();
        EXPECT_EQ(read.m_nSound[0], on ? 1 : 0);
        EXPECT_EQ(read.m_nSound[1], on ? 1 : 0);
    }
}

TEST_F(CharCreate, LightningFlashWindowsAndRolls) {
    Show(kCreate);
    CCharCreateState* s = Screen();
    const std::int64_t now = (std::int64_t)GetMSTime();
    const struct {
        std::int64_t elapsed;
        bool picture;
        bool flashing;
    } flash[] = {{999, false, true},  {1000, true, true}, {1200, true, true},  {1201, false, true},
                 {2100, true, true},  {3200, true, true}, {4999, false, true}};
    for (const auto& c : flash) {
        s->m_bLightMove = 1;
        s->m_nLightStartTime = now - c.elapsed;
        s->ShowLightMove();
        EXPECT_EQ(Visible({kDialog, "Pic_LoginLightblack"}), c.picture) << c.elapsed;
        EXPECT_EQ(s->m_bLightMove != 0, c.flashing) << c.elapsed;
        EXPECT_EQ(s->m_nLightStartTime, now - c.elapsed) << c.elapsed;
    }
    // The end of a flash rolls in the same step.
    s->m_bLightMove = 1;
    s->m_nLightStartTime = now - 5000;
    s->ShowLightMove();
    EXPECT_EQ(s->m_nLightStartTime, now);

    // Idle: no roll before 200 ms; then rolls until one strikes.
    s->m_bLightMove = 0;
    s->m_nLightStartTime = now - 199;
    s->ShowLightMove();
    EXPECT_EQ(s->m_nLightStartTime, now - 199);
    bool struck = false;
    for (int i = 0; i < 300 && !struck; ++i) {
        s->m_nLightStartTime = now - 200;
        s->ShowLightMove();
        EXPECT_EQ(s->m_nLightStartTime, now);
        struck = s->m_bLightMove != 0;
        for (const char* name : {"Pic_LoginLightblack", "Ani_Fire1", "Ani_Fire2"})
            EXPECT_EQ(Visible({kDialog, name}), struck) << name;
    }
    EXPECT_TRUE(struck);
    // From 300 ms on, a step hides everything.
    s->m_nLightStartTime = now - 300;
    s->ShowLightMove();
    for (const char* name : {"Pic_LoginLightblack", "Ani_Fire1", "Ani_Fire2"}) EXPECT_FALSE(Visible({kDialog, name}));
}

TEST_F(CharCreate, ReturnShowsTheSelectionScreenAndKeepsTheChoices) {
    Show(kCreate);
    Click(kCreate, {kDialog, "Switch_Nv"});
    Click(kCreate, {kDialog, "Button_Fa"});
    Type("Kept");
    Click(kCreate, {kDialog, "Button_Return"});
    EXPECT_FALSE(Manager().IsFormShow(kCreate));
    EXPECT_TRUE(Manager().IsFormShow(2));
    EXPECT_EQ(Screen()->m_nSex, 1);
    EXPECT_EQ(Screen()->m_nProfession, 2);
    EXPECT_EQ(Name(), "Kept");
    Screen()->Release();
    EXPECT_EQ(Screen()->m_nSex, -1);
}

TEST_F(CharCreate, RoleInitOverEntersOnlyWithARole) {
    ConnectServer();
    Show(kCreate);
    CGamePro_CharSel* saved = CGameProcedure::s_pProcCharSel;
    CGamePro_CharSel proc;
    CGameProcedure::s_pProcCharSel = &proc;
    logLines.clear();
    Manager().SetEvent(kCreate, "RoleInitOver");
    bool logged = false;
    for (const std::string& line : logLines) logged |= line.find("No Role! please Create Role!") != std::string::npos;
    EXPECT_TRUE(logged);
    standin::Request req;
    EXPECT_FALSE(NextPacket(0x3502, req, 100));
    CGameProcedure::s_pProcCharSel = saved;
}

TEST_F(CharCreate, TheCreateReplyStopsTheWaitingAnimationUnlessTheRoleWasMade) {
    Show(kCreate);
    const struct {
        unsigned char result;
        bool waiting;
        std::string notice;
    } cases[] = {{0, true, ""}, {8, false, "taken"}, {7, false, "refused"}, {3, false, ""}};
    for (const auto& c : cases) {
        notices.clear();
        CGameProcedure::s_FirstLogin = false;
        Screen()->PlayWaitAnima(true);
        unsigned char result = c.result;
        FLASH_MSG msg;
        ASSERT_EQ(msg.SetCMD(CModPlayer::CMD_PLAYER_FIRST_INIT, "%b", &result), 1);
        ModPlayer()->Handle_PlayerFirstInit(&msg, nullptr);
        EXPECT_EQ(Waiting(), c.waiting) << (int)c.result;
        EXPECT_EQ(CGameProcedure::s_FirstLogin, c.result == 0) << (int)c.result;
        ASSERT_EQ(notices.size(), c.notice.empty() ? 0u : 1u) << (int)c.result;
        if (!c.notice.empty()) {
            EXPECT_EQ(notices[0].text, c.notice);
        }
    }
}

// ---------------------------------------------------------------- preview

class CharCreatePreview : public CharCreate {
protected:
    void SetUp() override {
        CharCreate::SetUp();
        for (int id : {5042, 5037, 5068})
            if (id != MissingTable()) Table(id, "INT\tSTRING\nid\tnote\n10101\tx\n");
        std::string clothes = "INT\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\nid\tn\ts\tdir\tmodel\tframes\tms\n";
        std::string weapons =
            "INT\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\tSTRING\tINT\tINT\nid\tn\ts\tdir\tm\tf\tms\tw\tf\tms\n";
        for (int job = 1; job <= 3; ++job)
            for (int sex = 0; sex <= 1; ++sex)
                for (int base : {10001, 20001}) {
                    const int key = job * 100 + sex + base;
                    const std::string model = "m" + std::to_string(key);
                    clothes += std::to_string(key) + "\tx\t0\tArtRes/pv\t" + model + "\t3\t100\n";
                    weapons += std::to_string(key) + "\tx\t0\tArtRes/pv\tw" + std::to_string(key) + "a\t3\t100\tw" +
                               std::to_string(key) + "b\t3\t100\n";
                    MakeSheet({"ArtRes/pv/" + model + ".png", {model + "_"}, 3, 16, 16});
                    MakeSheet({"ArtRes/pv/w" + std::to_string(key) + "a.png", {"w" + std::to_string(key) + "a_"}, 3, 8, 8});
                    MakeSheet({"ArtRes/pv/w" + std::to_string(key) + "b.png", {"w" + std::to_string(key) + "b_"}, 3, 8, 8});
                }
        Table(5034, clothes);
        Table(5035, weapons);
    }
    virtual int MissingTable() { return 0; }
    cocos2d::CCSprite* Shown(const char* control) {
        CPicture* pic = dynamic_cast<CPicture*>(Control(kCreate, {kDialog, control}));
        return pic ? pic->m_pSprite : nullptr;
    }
};

TEST_F(CharCreatePreview, EntranceThenStandingModelOfTheLastChoice) {
    Show(kCreate);
    Click(kCreate, {kDialog, "Switch_Nv"});
    Click(kCreate, {kDialog, "Button_Fa"});
    CCharCreateState* s = Screen();
    ASSERT_NE(s->m_pRoleRender, nullptr);
    EXPECT_EQ(s->m_pStaticRender, nullptr);
    EXPECT_STREQ(s->m_pRoleRender->GetFileName(), "m10202");
    EXPECT_EQ(Shown("Model_Pic_role"), s->m_pRoleRender->GetBodySprite());
    ASSERT_NE(Shown("Model_Pic_role_Weapon"), nullptr);

    // Half-way through the run the other sex is chosen: only the new run leads to a standing model.
    Step(200);
    Click(kCreate, {kDialog, "Switch_Nan"});
    EXPECT_STREQ(s->m_pRoleRender->GetFileName(), "m10201");
    Step(250);
    EXPECT_EQ(s->m_pStaticRender, nullptr);
    for (int i = 0; i < 4; ++i) Step(100);
    ASSERT_NE(s->m_pStaticRender, nullptr);
    EXPECT_EQ(s->m_pRoleRender, nullptr);
    EXPECT_STREQ(s->m_pStaticRender->GetFileName(), "m20201");
    EXPECT_EQ(Shown("Model_Pic_role1"), s->m_pStaticRender->GetBodySprite());
    EXPECT_EQ(Shown("Model_Pic_role"), nullptr);
    CRFObj_Actor* weapon = dynamic_cast<CRFObj_Actor*>(s->m_pStaticRender->AttachObjNode());
    ASSERT_NE(weapon, nullptr);
    EXPECT_STREQ(weapon->GetFileName(), "w20201a");
    EXPECT_EQ(Shown("Model_Pic_role_Weapon1"), weapon->GetBodySprite());

    // The standing model loops and stays; a new choice clears it.
    for (int i = 0; i < 10; ++i) Step(100);
    EXPECT_NE(s->m_pStaticRender, nullptr);
    Click(kCreate, {kDialog, "Button_War"});
    EXPECT_EQ(s->m_pStaticRender, nullptr);
    EXPECT_EQ(Shown("Model_Pic_role1"), nullptr);
    EXPECT_STREQ(s->m_pRoleRender->GetFileName(), "m10101");

    // A female weapon uses the female cells.
    Click(kCreate, {kDialog, "Switch_Nv"});
    CRFObj_Actor* entranceWeapon = dynamic_cast<CRFObj_Actor*>(s->m_pRoleRender->AttachObjNode());
    ASSERT_NE(entranceWeapon, nullptr);
    EXPECT_STREQ(entranceWeapon->GetFileName(), "w10102b");
    s->Release();
    EXPECT_EQ(s->m_pRoleRender, nullptr);
    EXPECT_EQ(Shown("Model_Pic_role"), nullptr);
}

class CharCreatePreviewWithoutBodyEffects : public CharCreatePreview {
protected:
    int MissingTable() override { return 5068; }
};

TEST_F(CharCreatePreviewWithoutBodyEffects, AMissingTableShowsNoModel) {
    Show(kCreate);
    cocos2d::CCSprite* before = Shown("Model_Pic_role");
    Click(kCreate, {kDialog, "Button_Fa"});
    EXPECT_EQ(Screen()->m_pRoleRender, nullptr);
    EXPECT_EQ(Shown("Model_Pic_role"), before);
}

// ---------------------------------------------------------------- the stand-in's answer

class CharCreateServer : public CharCreate {
protected:
    void SetUp() override {
        CharCreate::SetUp();
        ConnectServer();
        session = standin::InstallLoginReplies(*server);
    }
    // Logs in as the account on the client's connection; the server has answered when the
    // request is seen.
    void Login(const char* account) {
        std::string a = account, p = "secret";
        ModPlayer()->Request_Login(&a[0], &p[0], 1);
        standin::Request req;
        ASSERT_TRUE(NextPacket(CModPlayer::CMD_LOGIN, req));
    }
    std::shared_ptr<standin::LoginSession> session;
};

TEST_F(CharCreateServer, ANewRoleJoinsTheAccountAndTakenNamesAreRefused) {
    Login("newcomer");
    std::string first = "英雄";
    ModPlayer()->Request_PlayerFirstInit(2, &first[0], 1);
    std::string taken = "英雄";
    ModPlayer()->Request_PlayerFirstInit(1, &taken[0], 0);
    std::string bad = "abcd";
    ModPlayer()->Request_PlayerFirstInit(4, &bad[0], 0);
    ModPlayer()->Request_PlayerFirstInit(1, nullptr, 0);
    standin::Request req;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(NextPacket(CModPlayer::CMD_PLAYER_FIRST_INIT, req));
    EXPECT_FALSE(NextPacket(CModPlayer::CMD_PLAYER_FIRST_INIT, req, 100));
    std::lock_guard<std::mutex> hold(session->lock);
    const standin::LoginAccount& account = session->world.accounts["newcomer"];
    ASSERT_EQ(account.roles.size(), 1u);
    EXPECT_EQ(account.roles[0].job, 2);
    EXPECT_EQ(account.roles[0].sex, 1);
    EXPECT_EQ(account.roles[0].level, 1);
    EXPECT_EQ(account.roles[0].name, "英雄");  // UTF-8, as the role list carries names
}

}  // namespace

// ---------------------------------------------------------------- the drawn screen

class CharCreateDrawn : public screen_test::ScreenHarness {
protected:
    CharCreateDrawn() {
        designWidth = 800;
        designHeight = 533;
    }
    std::vector<std::string> Folders() override { return {std::string(RPG_RES_DIR) + "/"}; }
};

TEST_F(CharCreateDrawn, ChosenSexAndClassButtonsShowTheirChosenFaces) {
    Show(kCreate);
    Click(kCreate, {kDialog, "Switch_Nv"});
    Click(kCreate, {kDialog, "Button_Fa"});
    // A flash well past its strike and outside its windows: nothing of it is drawn.
    CCharCreateState* screen = ScreenAs<CCharCreateState>(kCreate);
    screen->m_bLightMove = 1;
    screen->m_nLightStartTime = (std::int64_t)GetMSTime() - 400;
    screen->ShowLightMove();
    render();
    // Just inside the lower left corner of each button, clear of border and label; the 600-high
    // dialog is centred in the 533-high window, 33.5 below its bottom edge.
    const struct {
        float x, y;
        unsigned char r, g, b;
        const char* what;
    } probes[] = {
        {44, 401, 0x2D, 0x4A, 0x6E, "male switch, not chosen"},
        {134, 401, 0xB4, 0x4A, 0x7A, "female switch, chosen"},
        {44, 276, 0x4A, 0x64, 0xB4, "mage button, chosen"},
        {44, 336, 0x6E, 0x2D, 0x2D, "warrior button, not chosen"},
        {604, 33, 0xB4, 0x64, 0x1E, "create button"},
    };
    for (const auto& p : probes) {
        const engine_test::Pixel px = pixelAt(p.x, p.y);
        EXPECT_TRUE(engine_test::near(px, p.r, p.g, p.b, 10)) << p.what << ": " << px;
    }
}
