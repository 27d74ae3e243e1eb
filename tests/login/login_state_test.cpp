// The login screen on its real form: routing of clicks to the panels, the server list built from
// the downloaded table, entering a server and logging in, registration against the stand-in
// server, the update notice hand-over, the title timers and the stored choices.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "CCUserDefault.h"
#include "app/PlatformHelper.h"
#include "core/GameProcedure.h"
#include "game/StandinServer.h"
#include "game/replies/LoginReplies.h"
#include "http/StandinHttp.h"
#include "modules/player/ModPlayer.h"
#include "net/ServerNet.h"
#include "res/AssetsManager.h"
#include "res/CallBackFunctionMgr.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "res/LocalUserRecords.h"
#include "uimanager/screen_harness.h"
#include "screens/login/LoginState.h"
#include "temp_dir.h"

namespace {

const int kLogin = CLoginState::kStateID;
typedef std::vector<std::string> Path;

const char* const kTypes = "INT\tSTRING\tSTRING\tINT\tINT\tSTRING\tSTRING\tSTRING\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\n"
                           "#num\tname\tip\tport\tareaid\tareaname\ttelip\tcncip\tlang\ttime\tsign\tisingot\tserverstatue\t"
                           "writenamestatus\n";

// One server row: id, name, ip, port, area, area name, state.
std::string Server(int id, const std::string& name, int port, int area, const std::string& areaName, int state = 2) {
    return std::to_string(id) + "\t" + name + "\t127.0.0.1\t" + std::to_string(port) + "\t" + std::to_string(area) +
           "\t" + areaName + "\t10.0.0.6\t10.0.0.7\tzh\t0\t\t0\t" + std::to_string(state) + "\t1\n";
}

// Every control path the screen's code names, below the form.
const std::vector<Path> kPaths = {
    {"Dialog_Login", "Button_OpenSound"}, {"Dialog_Login", "Button_CloseSound"},
    {"Dialog_Login", "Button_TestDoubleClick"}, {"Dialog_Login", "Animate_Door"}, {"Dialog_Login", "Ani_Wait"},
    {"Dialog_Login", "Text_Update"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_MovePic1"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_MovePic2"},
    {"Dialog_Login", "Static_ServerList_BG", "Pic_LoginLightblack"},
    {"Dialog_Login", "Static_ServerList_BG", "Ani_Fire"}, {"Dialog_Login", "Static_ServerList_BG", "Ani_Fire1"},
    {"Dialog_Login", "Static_ServerList_BG", "Ani_Fire2"}, {"Dialog_Login", "Static_ServerList_BG", "Ani_Wait"},
    {"Dialog_Login", "Static_ServerList_BG", "StaticText_Content1"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_LoginblackPic"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_up"}, {"Dialog_Login", "Static_ServerList_BG", "Static_down"},
    {"Dialog_Login", "Static_ServerList_BG", "Button_RecordServer"},
    {"Dialog_Login", "Static_ServerList_BG", "Button_RecommendServer"},
    {"Dialog_Login", "Static_ServerList_BG", "Area_List"}, {"Dialog_Login", "Static_ServerList_BG", "Server_List"},
    {"Dialog_Login", "Static_ServerList_BG", "Button_left"}, {"Dialog_Login", "Static_ServerList_BG", "Button_right"},
    {"Dialog_Login", "Static_ServerList_BG", "Button_Close"}, {"Dialog_Login", "Static_ServerList_BG", "Button_Enter"},
    {"Dialog_Login", "Static_ServerList_BG", "Button_Server"}, {"Dialog_Login", "Static_ServerList_BG", "Button_Update"},
    {"Dialog_Login", "Static_ServerList_BG", "Button_ChangeAccount"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "FirstServiceName"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_ShowServerArea"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_EnterGame"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_ChangeAccount"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_Update"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice", "Static_UpdateText", "Update_Desc"},
    {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice", "Button_Certain"},
    {"Dialog_Login", "Static_BG", "Edit_Name"}, {"Dialog_Login", "Static_BG", "Edit_PassWord"},
    {"Dialog_Login", "Static_BG", "Button_EnterGame"}, {"Dialog_Login", "Static_BG", "Button_Register"},
    {"Dialog_Login", "Static_BG", "Button_Remenber"}, {"Dialog_Login", "Static_BG", "Static_Check"},
    {"Dialog_Login", "Static_BG", "Button_Close"},
    {"Dialog_Login", "Static_BG1", "Edit_Name"}, {"Dialog_Login", "Static_BG1", "Edit_PassWord"},
    {"Dialog_Login", "Static_BG1", "Button_Register"}, {"Dialog_Login", "Static_BG1", "Button_Close_Register"},
    {"Dialog_Login", "Static_BG1", "Button_Register_Remenber"}, {"Dialog_Login", "Static_BG1", "Static_Check1"},
    {"Dialog_Login", "Static_BG1", "Static_notice"},
};

const Path kFirstEnter = {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_EnterGame"};
const Path kAccountPanel = {"Dialog_Login", "Static_BG"};
const Path kName = {"Dialog_Login", "Static_BG", "Edit_Name"};
const Path kPassword = {"Dialog_Login", "Static_BG", "Edit_PassWord"};
const Path kLoginButton = {"Dialog_Login", "Static_BG", "Button_EnterGame"};

class LoginScreen : public screen_test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        // The edit boxes take text only with their cursor picture in place.
        Put("ArtRes/tousle/cursor.png", res_test::SolidPng(2, 24, {255, 255, 255, 255}));
        for (const char* pic : {"ArtRes/uibulk/login/tick.png", "ArtRes/uibulk/login/status_new.png", "ArtRes/uibulk/login/status_hot.png",
                                "ArtRes/uibulk/login/status_stop.png", "ArtRes/uibulk/login/role.png"})
            Put(pic, res_test::SolidPng(20, 20, {0, 200, 0, 255}));
        cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
        for (const char* key : {"UserLoginServer", "ServerRoleNum", "UserSound", "LastVersion"})
            store->setStringForKey(key, "");
        CLoginInfor account;
        account.SaveLoginInfor();
        CPlatformHelper::sharedHelper()->setPlatform(-1);
        CPlatformHelper::sharedHelper()->setSPID("");
        CPlatformHelper::sharedHelper()->SetChangeAccountShow(true);
        Table(5229, "INT\tSTRING\n#id\ttext\n39\tn39\n165\tn165\n186\tn186\n187\tn187\n188\tn188\n189\tn189\n"
                    "190\tn190\n191\tn191\n192\tn192\n193\tn193\n194\tn194\n195\tn195\n");
        ServerList(Server(1, "One", 7001, 1, "AreaA") + Server(2, "Two", 7001, 1, "AreaA", 1));
        Notice("");
        http.reset(new standin::HttpService(root.path()));
        ASSERT_TRUE(http->Start(0));
        savedUrl = CGamePro_Assets::m_ResourseURL;
        CGamePro_Assets::m_ResourseURL = http->BaseUrl();
        savedProc = CGameProcedure::s_pProcLogIn;
        CGameProcedure::s_pProcLogIn = nullptr;
    }
    void TearDown() override {
        // A late reply must not land in the next test's table registry.
        WaitForServerList();
        AssetsManager::SetTransferLimits(savedLimits);
        CGameProcedure::s_pProcLogIn = savedProc;
        CGamePro_Assets::m_ResourseURL = savedUrl;
        ScreenHarness::TearDown();
        http->Stop();
    }

    void ServerList(const std::string& rows) {
        std::ofstream(root["server.txt"]) << kTypes << rows;
    }
    // The notice file; an empty text removes it (the fetch then fails).
    void Notice(const std::string& text) {
        std::remove(root["UpdateTips.txt"].c_str());
        if (!text.empty()) std::ofstream(root["UpdateTips.txt"]) << text;
    }

    // Shows the screen and lets the server-list fetch of the show land, as a player sees it a
    // moment later.
    CUIState* Show(int stateId) {
        CUIState* state = ScreenHarness::Show(stateId);
        WaitForServerList();
        return state;
    }
    // Drains the callback queue until no server-list fetch runs (or a few seconds passed).
    bool WaitForServerList(int maxMs = 8000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (CLoginState::ServerListFetching() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            GetCallBackFunctionMgr()->Tick();
        }
        GetCallBackFunctionMgr()->Tick();
        return !CLoginState::ServerListFetching();
    }

    CLoginState* Login() { return ScreenAs<CLoginState>(kLogin); }
    bool Visible(const Path& path) { return Attr(kLogin, ATTRIB_VISIBLE, path).GetBool(); }
    std::string Caption(const Path& path) { return Attr(kLogin, ATTRIB_CAPTION, path).stdString(); }
    void Type(const Path& path, const std::string& text) { SetAttr(kLogin, ATTRIB_CAPTION, SParam(text), path); }
    std::vector<std::string> NoticeTexts() {
        std::vector<std::string> out;
        for (const screen_test::Notice& n : notices) out.push_back(n.text);
        return out;
    }
    // Steps until the notice fetch of the last show has delivered (or a few seconds passed).
    void WaitForNoticeFetch() {
        for (int i = 0; i < 400 && Login()->m_pNotice->m_bFetching.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Step(16);
    }

    test_tmp::TempDir root{"login_http"};
    std::unique_ptr<standin::HttpService> http;
    std::string savedUrl;
    CGamePro_Login* savedProc = nullptr;
    AssetsManager::TransferLimits savedLimits = AssetsManager::GetTransferLimits();
};

TEST_F(LoginScreen, EveryControlTheCodeNamesIsInTheForm) {
    Show(kLogin);
    for (const Path& path : kPaths) EXPECT_TRUE(HasControl(kLogin, path)) << path.back();
}

TEST_F(LoginScreen, AccessorGivesTheLiveScreenThatKeepsItsMembers) {
    CLoginState* first = LoginState();
    ASSERT_NE(first, nullptr);
    first->m_nMusicOn = 0;
    EXPECT_EQ(LoginState(), first);
    EXPECT_EQ(LoginState()->m_nMusicOn, 0);
    EXPECT_FALSE(first->m_bEnterLocked);
}

TEST_F(LoginScreen, FirstShowPicksTheNewestServerAndShowsOnlyTheCard) {
    Show(kLogin);
    EXPECT_EQ(Login()->m_nSelectServerID, 2);
    EXPECT_EQ(Caption({"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "FirstServiceName"}), "Two");
    EXPECT_EQ(Caption({"Dialog_Login", "Static_ServerList_BG", "StaticText_Content1"}),
              "\xe5\xae\xa2\xe6\x88\xb7\xe7\xab\xaf\xe7\x89\x88\xe6\x9c\xac\xef\xbc\x9a" + CGamePro_Assets::m_ClientVersion);
    EXPECT_TRUE(Visible({"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer"}));
    for (const char* hidden : {"Static_UpdateNotice", "Area_List", "Server_List", "Button_Server", "Button_Close"})
        EXPECT_FALSE(Visible({"Dialog_Login", "Static_ServerList_BG", hidden})) << hidden;
    EXPECT_FALSE(Visible(kAccountPanel));
    EXPECT_TRUE(Visible({"Dialog_Login", "Button_CloseSound"}));
    EXPECT_FALSE(Visible({"Dialog_Login", "Button_OpenSound"}));
    // The newest server is remembered at once.
    CLoginServer stored;
    stored.ReadFromLoginServer();
    EXPECT_EQ(stored.m_nCurServer, 2);
}

// The server table is fetched on a worker: the show returns at once whatever the service does,
// the screen answers clicks meanwhile with the table it has, and a reply that lands replaces the
// list; a failed fetch keeps the previous one.
TEST_F(LoginScreen, ServerListFetchNeverHoldsTheShowAndLandsLater) {
    Show(kLogin);  // lands "One" and "Two"
    ASSERT_EQ(Login()->m_nSelectServerID, 2);
    const Path card = {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "FirstServiceName"};
    const Path serverButton = {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_ShowServerArea"};
    const Path list = {"Dialog_Login", "Static_ServerList_BG", "Server_List"};
    AssetsManager::TransferLimits limits = AssetsManager::GetTransferLimits();
    limits.requestTotal = 2;
    AssetsManager::SetTransferLimits(limits);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool lands;  // the new table replaces the old one
        int hits;    // requests the worker made
    } cases[] = {
        {"stalls once then answers", [this] { http->SetFault("/server.txt", standin::HttpService::Fault::Stall, 1); },
         true, 2},
        {"fails three times then answers",
         [this] { http->SetFault("/server.txt", standin::HttpService::Fault::Status500, 3); }, true, 4},
        {"fails every try", [this] { http->SetFault("/server.txt", standin::HttpService::Fault::Status500, -1); },
         false, 5},
        {"not a table", [this] { http->SetFault("/server.txt", standin::HttpService::Fault::NotJson, -1); }, false, 1},
    };
    int newest = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->ClearFaults();
        http->ClearHits();
        ++newest;
        ServerList(Server(1, "One", 7001, 1, "AreaA") + Server(newest, "New" + std::to_string(newest), 7001, 1, "AreaA"));
        c.arrange();
        // No stored choice: the newest server of the table is the card's.
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("UserLoginServer", "");
        const std::string before = Caption(card);
        Hide(kLogin);
        const auto start = std::chrono::steady_clock::now();
        ScreenHarness::Show(kLogin);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
        EXPECT_TRUE(CLoginState::ServerListFetching());
        // Meanwhile the old list answers: the server button opens it.
        EXPECT_EQ(Caption(card), before);
        Click(kLogin, serverButton);
        EXPECT_TRUE(Visible(list));
        ASSERT_TRUE(WaitForServerList());
        EXPECT_EQ(http->CountHits("/server.txt"), c.hits);
        if (c.lands)
            EXPECT_EQ(Caption(card), "New" + std::to_string(newest));
        else
            EXPECT_EQ(Caption(card), before);
    }
    // A chosen server that the new table still has stays on the card.
    http->ClearFaults();
    const int chosen = Login()->m_nSelectServerID;
    const std::string name = Caption(card);
    ServerList(Server(chosen, name, 7001, 1, "AreaA") + Server(chosen + 50, "Newer", 7001, 1, "AreaA"));
    Hide(kLogin);
    ScreenHarness::Show(kLogin);
    ASSERT_TRUE(WaitForServerList());
    EXPECT_EQ(Caption(card), name);
    EXPECT_EQ(Login()->m_nSelectServerID, chosen);
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(CLoginState::kServerTable);
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->Search_Index_EQU(chosen + 50), nullptr);
    // The fetched list (server names and addresses) never reaches the log.
    WaitForNoticeFetch();
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("Newer"), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1\t"), std::string::npos) << line;
    }
}

TEST_F(LoginScreen, ServerListFetchWithTheServiceDownKeepsTheTable) {
    Show(kLogin);
    ASSERT_EQ(Login()->m_nSelectServerID, 2);
    http->Stop();
    ServerList(Server(9, "Nine", 7001, 1, "AreaA"));
    Hide(kLogin);
    const auto start = std::chrono::steady_clock::now();
    ScreenHarness::Show(kLogin);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_TRUE(CLoginState::ServerListFetching());
    // A second show while the fetch runs starts no second one; its reply alone lands.
    Hide(kLogin);
    ScreenHarness::Show(kLogin);
    ASSERT_TRUE(WaitForServerList());
    EXPECT_EQ(Caption({"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "FirstServiceName"}), "Two");
    EXPECT_EQ(Login()->m_nSelectServerID, 2);
}

TEST_F(LoginScreen, EnteringTheCardServerAndLoggingInFillsTheLoginTarget) {
    ServerList(Server(1, "One", 7001, 1, "AreaA") + Server(2, "Two", 7002, 1, "AreaA"));
    Show(kLogin);
    CGameProcedure::s_LoginIP.clear();
    Click(kLogin, kFirstEnter);
    EXPECT_TRUE(Visible(kAccountPanel));
    EXPECT_FALSE(Visible({"Dialog_Login", "Static_ServerList_BG"}));
    EXPECT_EQ(CGameProcedure::s_LoginIP, "127.0.0.1");
    EXPECT_EQ(CGameProcedure::s_LoginPort, 7002);
    EXPECT_EQ(CGameProcedure::s_nLoginServerID, 2);

    Type(kName, "tester");
    Type(kPassword, "secret");
    Click(kLogin, kLoginButton);
    EXPECT_EQ(CGameProcedure::s_UserName, "tester");
    EXPECT_EQ(CGameProcedure::s_Password, "secret");
    EXPECT_FALSE(Attr(kLogin, ATTRIB_ENABLED, kLoginButton).GetBool());
    Step(3000);
    EXPECT_FALSE(Attr(kLogin, ATTRIB_ENABLED, kLoginButton).GetBool());
    Step(1);
    EXPECT_TRUE(Attr(kLogin, ATTRIB_ENABLED, kLoginButton).GetBool());
    // Remembered: the account panel comes back prefilled.
    CLoginInfor stored;
    stored.ReadFromLoginInfor();
    EXPECT_EQ(stored.m_strAccount, "tester");
    EXPECT_EQ(stored.m_strPassword, "secret");
}

TEST_F(LoginScreen, LoginRefusalsAndTheSpSuffix) {
    struct Case {
        std::string name, password, spid;
        bool remember;
        std::string notice, sentName;
    };
    const Case cases[] = {
        {"", "pw", "", true, "n186", ""},
        {"acc", "", "", true, "n186", ""},
        {" ", " ", "", true, "", " "},
        {"acc", "pw", "qn", true, "", "acc_qn"},
        {"acc", "pw", "", false, "", "acc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.spid);
        CLoginInfor blank;
        blank.SaveLoginInfor();
        CPlatformHelper::sharedHelper()->setSPID(c.spid);
        Show(kLogin);
        Click(kLogin, kFirstEnter);
        if (!c.remember) Click(kLogin, {"Dialog_Login", "Static_BG", "Button_Remenber"});
        notices.clear();
        CGameProcedure::s_UserName = "unchanged";
        Type(kName, c.name);
        Type(kPassword, c.password);
        Click(kLogin, kLoginButton);
        EXPECT_EQ(NoticeTexts(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
        EXPECT_EQ(CGameProcedure::s_UserName, c.sentName.empty() ? "unchanged" : c.sentName);
        CLoginInfor stored;
        stored.ReadFromLoginInfor();
        // The stored record keeps an account up to its first blank.
        if (c.name.find(' ') == std::string::npos) {
            EXPECT_EQ(stored.m_strAccount, c.notice.empty() && c.remember ? c.name : "");
        }
        if (!c.remember) Click(kLogin, {"Dialog_Login", "Static_BG", "Button_Remenber"});
        Login()->m_bEnterLocked = false;
        SetAttr(kLogin, ATTRIB_ENABLED, SParam(true), kLoginButton);
    }
}

TEST_F(LoginScreen, AreasAndServerPagesFollowTheTable) {
    // Lines: (3, area 1), (7, area 2), (5, area 1), (12, area 1), (9, area 3).
    ServerList(Server(3, "C", 1, 1, "North") + Server(7, "G", 1, 2, "East") + Server(5, "E", 1, 1, "North2", 3) +
               Server(12, "L", 1, 1, "North", 1) + Server(9, "I", 1, 3, "South"));
    CLoginServer remembered;
    remembered.m_nCurServer = 5;
    remembered.SaveLoginServer();
    Show(kLogin);
    CLoginState* s = Login();
    EXPECT_EQ(s->m_vecArea, (std::vector<int>{9, 7, 3}));
    EXPECT_EQ(s->m_nAreaCount, 3);
    EXPECT_EQ(s->m_nCurAreaID, 1);
    const Path area = {"Dialog_Login", "Static_ServerList_BG", "Area_List"};
    auto areaName = [&](int n) {
        Path p = area;
        p.insert(p.end(), {"AreaButton" + std::to_string(n), "Button_Area", "ServiceName"});
        return Caption(p);
    };
    EXPECT_EQ(areaName(1), "South");
    EXPECT_EQ(areaName(3), "North");  // the first row of the area names it
    EXPECT_EQ(s->m_vecAreaServer, (std::vector<int>{12, 5, 3}));
    EXPECT_EQ(s->m_nServerRowNum, 2);
    const Path list = {"Dialog_Login", "Static_ServerList_BG", "Server_List"};
    auto button = [&](int row, int col, const std::string& child = "") {
        Path p = list;
        p.insert(p.end(), {"ButtonServer" + std::to_string(row), "Button_ServerName" + std::to_string(col)});
        if (!child.empty()) p.push_back(child);
        return p;
    };
    Click(kLogin, {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_ShowServerArea"});
    EXPECT_TRUE(Visible(list));
    EXPECT_EQ(Caption(button(0, 0, "ServiceName")), "S012-L");
    EXPECT_EQ(Caption(button(0, 1, "ServiceName")), "S005-E");
    EXPECT_EQ(Caption(button(1, 0, "ServiceName")), "S003-C");
    EXPECT_FALSE(Visible(button(1, 1)));
    EXPECT_FALSE(Visible(button(0, 2)));
    EXPECT_TRUE(Visible(button(0, 0, "serverstatus_new")));
    EXPECT_TRUE(Visible(button(0, 1, "serverstatus_stop")));
    EXPECT_TRUE(Visible(button(1, 0, "serverstatus_hot")));
    EXPECT_TRUE(Attr(kLogin, ATTRIB_SELECTED, button(0, 1)).GetBool());  // the remembered server
    EXPECT_FALSE(Attr(kLogin, ATTRIB_SELECTED, button(0, 0)).GetBool());
    EXPECT_EQ(Caption({"Dialog_Login", "Static_ServerList_BG", "Button_RecommendServer"}), "L");  // last row of area 1
    EXPECT_EQ(Caption({"Dialog_Login", "Static_ServerList_BG", "Button_RecordServer"}), "E");

    // Another area: its button alone is selected and its servers listed.
    Click(kLogin, {"Dialog_Login", "Static_ServerList_BG", "Area_List", "AreaButton2", "Button_Area"});
    EXPECT_EQ(s->m_nCurAreaID, 2);
    EXPECT_EQ(s->m_vecAreaServer, (std::vector<int>{7}));
    EXPECT_TRUE(Attr(kLogin, ATTRIB_SELECTED, {"Dialog_Login", "Static_ServerList_BG", "Area_List", "AreaButton2",
                                               "Button_Area"})
                    .GetBool());
    EXPECT_FALSE(Attr(kLogin, ATTRIB_SELECTED, {"Dialog_Login", "Static_ServerList_BG", "Area_List", "AreaButton3",
                                                "Button_Area"})
                     .GetBool());
    EXPECT_EQ(Caption({"Dialog_Login", "Static_ServerList_BG", "Button_RecommendServer"}), "G");

    // A server click enters login on it at once, with the list's display text.
    Click(kLogin, button(0, 0));
    EXPECT_EQ(s->m_nSelectServerID, 7);
    EXPECT_EQ(s->m_strSelectServerName, "S007-G");
    EXPECT_EQ(CGameProcedure::s_nLoginServerID, 7);
    EXPECT_TRUE(Attr(kLogin, ATTRIB_ANI_PLAY, {"Dialog_Login", "Ani_Wait"}).GetBool());
    EXPECT_TRUE(Visible(kAccountPanel));
}

TEST_F(LoginScreen, ShortcutButtonsEnterTheirOwnServer) {
    // Area 1 lists 3, 5 and 12 (12 last: the recommended one); 5 is the remembered one.
    ServerList(Server(3, "C", 7003, 1, "North") + Server(5, "E", 7005, 1, "North") + Server(12, "L", 7012, 1, "North"));
    const Path recent = {"Dialog_Login", "Static_ServerList_BG", "Button_RecordServer"};
    const Path recommended = {"Dialog_Login", "Static_ServerList_BG", "Button_RecommendServer"};
    struct Case {
        const Path* button;
        const Path* other;
        int server, port;
        std::string name;
    } cases[] = {{&recommended, &recent, 12, 7012, "L"}, {&recent, &recommended, 5, 7005, "E"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoginServer remembered;
        remembered.m_nCurServer = 5;
        remembered.SaveLoginServer();
        Show(kLogin);
        Click(kLogin, {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_ShowServerArea"});
        ASSERT_EQ(Caption(recommended), "L");
        ASSERT_EQ(Caption(recent), "E");
        CGameProcedure::s_nLoginServerID = 0;
        Click(kLogin, *c.button);
        EXPECT_EQ(Login()->m_nSelectServerID, c.server);
        EXPECT_EQ(Login()->m_strSelectServerName, c.name);
        EXPECT_TRUE(Attr(kLogin, ATTRIB_SELECTED, *c.button).GetBool());
        EXPECT_FALSE(Attr(kLogin, ATTRIB_SELECTED, *c.other).GetBool());
        // The login goes to that server.
        EXPECT_EQ(CGameProcedure::s_nLoginServerID, c.server);
        EXPECT_EQ(CGameProcedure::s_LoginPort, c.port);
        EXPECT_TRUE(Visible(kAccountPanel));
    }
}

TEST_F(LoginScreen, EnteringWithoutServerOrRowStopsEarly) {
    Show(kLogin);
    CGameProcedure::s_nLoginServerID = 77;
    struct Case {
        int id;
        std::vector<std::string> notices;
        bool buttonsHidden;
    } cases[] = {{-1, {"n193"}, false}, {40, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Show(kLogin);
        notices.clear();
        Login()->m_nSelectServerID = c.id;
        EXPECT_EQ(Login()->OnFirstEnterLogin(nullptr), 0);
        EXPECT_EQ(NoticeTexts(), c.notices);
        EXPECT_EQ(Visible({"Dialog_Login", "Static_ServerList_BG", "Button_Update"}), !c.buttonsHidden);
        EXPECT_EQ(CGameProcedure::s_nLoginServerID, 77);
    }
}

TEST_F(LoginScreen, PlatformBuildTakesTheLineAddressAndLeavesThePanels) {
    CPlatformHelper::sharedHelper()->setPlatform(0);
    Table(5001, std::string(kTypes) + Server(4, "Four", 7004, 1, "A"));
    Show(kLogin);
    Login()->m_nSelectServerID = 4;
    EXPECT_EQ(Login()->OnFirstEnterLogin(nullptr), 1);
    EXPECT_EQ(CGameProcedure::s_LoginIP, "10.0.0.7");  // no "tel" line: column 7
    EXPECT_FALSE(Visible(kAccountPanel));
    EXPECT_TRUE(Visible({"Dialog_Login", "Static_ServerList_BG"}));
}

TEST_F(LoginScreen, RoleCountsAreKeptPerServer) {
    Show(kLogin);
    CLoginState* s = Login();
    s->m_nSelectServerID = 7;
    s->m_vecServerRoleNum.clear();
    s->SaveServerNum(2);
    EXPECT_EQ(s->m_vecServerRoleNum, (std::vector<int>{72}));
    s->SaveServerNum(3);
    EXPECT_EQ(s->m_vecServerRoleNum, (std::vector<int>{73}));
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("ServerRoleNum"), "73,");
    s->SaveServerNum(0);
    EXPECT_TRUE(s->m_vecServerRoleNum.empty());
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("ServerRoleNum"), "");

    s->m_vecServerRoleNum = {1012, 1020};
    EXPECT_EQ(s->IsHaveRole(101), 1);
    EXPECT_EQ(s->IsHaveRole(102), 0);
    EXPECT_EQ(s->IsHaveRole(10), 0);
}

TEST_F(LoginScreen, TickMarksToggleAndRegisterTextsRefuseBlanks) {
    Show(kLogin);
    CLoginState* s = Login();
    const Path check = {"Dialog_Login", "Static_BG", "Static_Check"};
    Click(kLogin, kFirstEnter);
    Click(kLogin, {"Dialog_Login", "Static_BG", "Button_Remenber"});
    EXPECT_EQ(s->m_bNoRemember, 1);
    EXPECT_FALSE(Visible(check));
    Click(kLogin, {"Dialog_Login", "Static_BG", "Button_Remenber"});
    EXPECT_EQ(s->m_bNoRemember, 0);
    EXPECT_TRUE(Visible(check));

    struct Case {
        std::string edit, text, notice, after;
    } cases[] = {{"Edit_Name", "ab c", "n165", ""},
                 {"Edit_Name", "abc", "", "abc"},
                 {"Edit_PassWord", " ", "n194", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit + ":" + c.text);
        notices.clear();
        const Path edit = {"Dialog_Login", "Static_BG1", c.edit};
        Type(edit, c.text);
        if (c.edit == "Edit_Name")
            Login()->OnNameInputChange(nullptr);
        else
            Login()->OnPassInputChange(nullptr);
        EXPECT_EQ(NoticeTexts(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
        EXPECT_EQ(Caption(edit), c.after);
    }
}

TEST_F(LoginScreen, RegistrationSendsTheAccountAndThenLogsIn) {
    ModPlayer()->Init();
    ConnectServer();
    Net()->ShutDown((unsigned int)-1);
    ServerList(Server(1, "One", server->Port(), 1, "A"));
    Show(kLogin);
    Click(kLogin, kFirstEnter);
    Click(kLogin, {"Dialog_Login", "Static_BG", "Button_Register"});
    EXPECT_TRUE(Visible({"Dialog_Login", "Static_BG1"}));
    EXPECT_FALSE(Visible(kAccountPanel));

    // Refused while the tick is cleared.
    Click(kLogin, {"Dialog_Login", "Static_BG1", "Button_Register_Remenber"});
    Type({"Dialog_Login", "Static_BG1", "Edit_Name"}, "fresh");
    Type({"Dialog_Login", "Static_BG1", "Edit_PassWord"}, "pw1");
    notices.clear();
    Click(kLogin, {"Dialog_Login", "Static_BG1", "Button_Register"});
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"n187"});
    Click(kLogin, {"Dialog_Login", "Static_BG1", "Button_Register_Remenber"});

    Click(kLogin, {"Dialog_Login", "Static_BG1", "Button_Register"});
    standin::Request req;
    ASSERT_TRUE(NextPacket(CModPlayer::CMD_REGISTER, req));
    std::string account, password;
    ASSERT_EQ(req.Decode(&account, &password), 1);
    EXPECT_EQ(account, "fresh");
    EXPECT_EQ(password, "pw1");

    // Created: the screen connects again and sends the login for the new account.
    CPlatformHelper::sharedHelper()->setSPID("qn");
    Net()->ShutDown((unsigned int)-1);
    notices.clear();
    Manager().SetEvent(kLogin, "RegisterResult", 2);
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"n191"});
    ASSERT_TRUE(NextPacket(CModPlayer::CMD_LOGIN, req));
    int serverId = 0;
    ASSERT_EQ(req.Decode(&account, &password, &serverId), 1);
    EXPECT_EQ(account, "fresh_qn");
    EXPECT_EQ(password, "pw1");
    EXPECT_EQ(serverId, 1);

    // Refused, or a value that is no number: nothing but the notice.
    notices.clear();
    Manager().SetEvent(kLogin, "RegisterResult", 1);
    Manager().SetEvent(kLogin, "RegisterResult", std::string("2"));
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"n190"});
}

// Against the stand-in's own replies: the account registered on the screen exists on the server
// and the login that follows is answered for it; the same name a second time is refused.
TEST_F(LoginScreen, RegisteredAccountIsKnownToTheServerAndTakenNamesAreRefused) {
    ModPlayer()->Init();
    ConnectServer();
    std::shared_ptr<standin::LoginSession> session = standin::InstallLoginReplies(*server);
    Net()->ShutDown((unsigned int)-1);
    ServerList(Server(1, "One", server->Port(), 1, "A"));
    Show(kLogin);
    Click(kLogin, kFirstEnter);
    Click(kLogin, {"Dialog_Login", "Static_BG", "Button_Register"});
    auto registerAs = [&](const char* name) {
        Type({"Dialog_Login", "Static_BG1", "Edit_Name"}, name);
        Type({"Dialog_Login", "Static_BG1", "Edit_PassWord"}, "pw1");
        notices.clear();
        Click(kLogin, {"Dialog_Login", "Static_BG1", "Button_Register"});
    };
    // Messages from the server reach the screen through the main loop's dispatch.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            BaseModuleMgr()->DispatchQueued();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };

    registerAs("fresh");
    standin::Request req;
    // Created: the screen connects again and logs in with the new account.
    ASSERT_TRUE(pumpUntil([&] { return server->WaitRequest(CModPlayer::CMD_LOGIN, req, 0); }));
    std::string account, password;
    int serverId = 0;
    ASSERT_EQ(req.Decode(&account, &password, &serverId), 1);
    EXPECT_EQ(account, "fresh");
    {
        std::lock_guard<std::mutex> hold(session->lock);
        ASSERT_TRUE(session->world.accounts.count("fresh"));
        EXPECT_EQ(session->world.accounts["fresh"].password, "pw1");
        EXPECT_TRUE(session->world.accounts["fresh"].roles.empty());
    }
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"n191"});

    // The name is taken now: refused, and no login follows.
    registerAs("fresh");
    ASSERT_TRUE(pumpUntil([&] { return NoticeTexts() == std::vector<std::string>{"n190"}; }));
    EXPECT_FALSE(server->WaitRequest(CModPlayer::CMD_LOGIN, req, 100));
}

TEST_F(LoginScreen, LoginStatusStopsTheWaitOnlyOnFailure) {
    Show(kLogin);
    const Path wait = {"Dialog_Login", "Ani_Wait"};
    struct Case {
        SParam value;
        bool running;
    } cases[] = {{SParam(0), true}, {SParam(1), false}, {SParam(1LL << 32), false}, {SParam(std::string("1")), true}};
    for (const Case& c : cases) {
        SetAttr(kLogin, ATTRIB_ANI_PLAY, SParam(true), wait);
        Manager().SetEvent(kLogin, "LoginStatus", c.value);
        EXPECT_EQ(Attr(kLogin, ATTRIB_ANI_PLAY, wait).GetBool(), c.running);
    }
    Manager().SetEvent(kLogin, "CheckUpdate", std::string("patching"));
    EXPECT_EQ(Caption({"Dialog_Login", "Text_Update"}), "patching");
}

TEST_F(LoginScreen, FetchedNoticeIsShownOncePerVersion) {
    Notice("<Version:2.0,1>Info:abc");
    Show(kLogin);
    WaitForNoticeFetch();
    const Path panel = {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice"};
    EXPECT_TRUE(Visible(panel));
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("LastVersion"), "Version:2.0");

    Click(kLogin, {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice", "Button_Certain"});
    EXPECT_FALSE(Visible(panel));
    EXPECT_TRUE(Visible({"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer"}));
    Show(kLogin);
    WaitForNoticeFetch();
    EXPECT_FALSE(Visible(panel));
}

TEST_F(LoginScreen, NoticeTextsAreCheckedInOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> notices;
        bool shown;
    } cases[] = {
        {"<Version:3,0>Info:x", {}, false},
        {"no marker", {"n195"}, false},
        {">Version:3,1", {"n195"}, false},
        {"<Version:3;1>Info:x", {"n195"}, false},
        {"<Vers:3,1>Info:x", {"n195"}, false},
        {"<Version:3,2>Info:x", {}, false},
        {"<Version:4,1>Info:x", {}, true},
    };
    Show(kLogin);
    const Path panel = {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Login()->ChangeUpdateNoticeValible(false);
        notices.clear();
        Login()->m_bNoticeShown = false;
        CLoginState::HandOver(*Login()->m_pNotice, c.text);
        Step(16);
        EXPECT_EQ(NoticeTexts(), c.notices);
        EXPECT_EQ(Visible(panel), c.shown);
        EXPECT_TRUE(Login()->m_bNoticeShown);
    }
}

TEST_F(LoginScreen, NoticePanelOpensWithThePlaceholderBeforeAnyFetch) {
    Show(kLogin);
    WaitForNoticeFetch();
    Click(kLogin, {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_Update"});
    EXPECT_TRUE(Visible({"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice"}));
    EXPECT_TRUE(Login()->m_bNoticeShown);
}

TEST_F(LoginScreen, TitlePicturesDriftAndWrap) {
    Show(kLogin);
    struct Case {
        const char* picture;
        float from, to;
    } cases[] = {{"Static_MovePic1", -1398, -1399}, {"Static_MovePic1", -1399, 800},
                 {"Static_MovePic2", -318, -319.2f}, {"Static_MovePic2", -319.2f, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const Path p = {"Dialog_Login", "Static_ServerList_BG", c.picture};
        SetAttr(kLogin, ATTRIB_X, SParam(c.from), p);
        Step(10);
        EXPECT_NEAR(Attr(kLogin, ATTRIB_X, p).GetFloat(), c.to, 0.01f);
    }
}

TEST_F(LoginScreen, SoundButtonsSwitchAndRemember) {
    Show(kLogin);
    Click(kLogin, {"Dialog_Login", "Button_CloseSound"});
    EXPECT_EQ(Login()->m_nMusicOn, 0);
    EXPECT_EQ(Login()->m_nEffectOn, 0);
    Show(kLogin);
    EXPECT_TRUE(Visible({"Dialog_Login", "Button_OpenSound"}));
    EXPECT_FALSE(Visible({"Dialog_Login", "Button_CloseSound"}));
    Click(kLogin, {"Dialog_Login", "Button_OpenSound"});
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("UserSound"), "1 1");
}

TEST_F(LoginScreen, HiddenChangeAccountMovesTheEnterButtonOnce) {
    CPlatformHelper::sharedHelper()->SetChangeAccountShow(false);
    const Path enter = kFirstEnter;
    Show(kLogin);
    const float once = Attr(kLogin, ATTRIB_X, enter).GetFloat();
    Hide(kLogin);
    Manager().removeAllHideState();
    Show(kLogin);
    EXPECT_FLOAT_EQ(Attr(kLogin, ATTRIB_X, enter).GetFloat(), once);
    EXPECT_FLOAT_EQ(once, 195.0f - 185.0f);
    EXPECT_FALSE(Visible({"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_ChangeAccount"}));
}

// ---------------------------------------------------------------- the drawn screen

class LoginDrawn : public LoginScreen {
protected:
    LoginDrawn() {
        designWidth = 800;
        designHeight = 600;
    }
    // Pixels of a design rectangle (y up) that pass the test.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(const engine_test::Pixel&)>& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(pixelAt(x + 0.5f, y + 0.5f)) ? 1 : 0;
        return n;
    }
    std::vector<unsigned char> Region(int x0, int y0, int x1, int y1) {
        std::vector<unsigned char> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine_test::Pixel p = pixelAt(x + 0.5f, y + 0.5f);
                out.insert(out.end(), {p.r, p.g, p.b});
            }
        return out;
    }
};

TEST_F(LoginDrawn, AccountPanelKeepsTheBackdropNamesItsFieldsAndHidesThePassword) {
    Show(kLogin);
    Click(kLogin, kFirstEnter);
    ASSERT_TRUE(Visible(kAccountPanel));
    ASSERT_FALSE(Visible({"Dialog_Login", "Static_ServerList_BG"}));
    Type(kName, "tester");
    Type(kPassword, "secret");
    render();

    // Beside the panel the backdrop still shows (its fill, not black).
    for (const auto& at : {std::make_pair(100.0f, 300.0f), std::make_pair(700.0f, 120.0f)}) {
        const engine_test::Pixel p = pixelAt(at.first, at.second);
        EXPECT_TRUE(engine_test::near(p, 0x1A, 0x24, 0x38, 8)) << at.first << "," << at.second << ": " << p;
    }
    // The panel (at 250, 170, 300 x 260) names its fields left of the boxes in light ink: the
    // account box lies at 190 to 220 above the panel's foot, the password box at 140 to 170.
    auto ink = [](const engine_test::Pixel& p) { return p.r > 150 && p.g > 150 && p.b > 150; };
    EXPECT_GT(Count(260, 362, 344, 388, ink), 40) << "account label";
    EXPECT_GT(Count(260, 312, 344, 338, ink), 40) << "password label";
    EXPECT_EQ(Count(305, 262, 344, 300, ink), 0) << "no label below the boxes";

    // The password box draws stars for what was typed; the typed text is what it hands back.
    EXPECT_TRUE(Attr(kLogin, ATTRIB_STAR, kPassword).GetBool());
    EXPECT_TRUE(Attr(kLogin, ATTRIB_STAR, {"Dialog_Login", "Static_BG1", "Edit_PassWord"}).GetBool());
    EXPECT_FALSE(Attr(kLogin, ATTRIB_STAR, kName).GetBool());
    EXPECT_EQ(Caption(kPassword), "secret");
    const std::vector<unsigned char> starred = Region(350, 310, 530, 340);
    SetAttr(kLogin, ATTRIB_STAR, SParam(false), kPassword);
    render();
    EXPECT_NE(Region(350, 310, 530, 340), starred) << "the clear text draws differently from the stars";
}

// The notice text lies inside the panel's scrolling area, starting at its top, short or long.
TEST_F(LoginDrawn, FetchedNoticeTextIsDrawnFromTheTopOfItsPanel) {
    std::string longText = "<Version:10,1>Info:";
    for (int i = 0; i < 80; ++i) longText += "Line " + std::to_string(i) + " of the notice. ";
    const std::string texts[] = {"<Version:9,1>Info:Welcome to the test realm. Servers open daily.", longText};
    const Path area = {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice", "Static_UpdateText"};
    // The panel lies at (150, 100), 500 x 400; its text area at (170, 170), 460 x 310. The
    // panel's fill is dark: white text shows as light pixels.
    auto light = [](const engine_test::Pixel& p) { return p.r > 180 && p.g > 180 && p.b > 180; };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        Show(kLogin);
        WaitForNoticeFetch();
        CLoginState::HandOver(*Login()->m_pNotice, text);
        Login()->m_bNoticeShown = false;  // this show's text is the one handed over here
        Step(16);
        ASSERT_TRUE(Visible({"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice"}));
        EXPECT_FLOAT_EQ(Attr(kLogin, ATTRIB_OFFSET_Y, area).GetFloat(), 310.0f);  // scrolled to the top
        render();
        EXPECT_GT(Count(170, 440, 630, 480, light), 100) << "the first line, at the top of the area";
        // A text longer than the area makes the content taller, so the rest can be scrolled to.
        SetAttr(kLogin, ATTRIB_SCROLL_TO_BOTTOM, SParam(true), area);
        if (text == longText)
            EXPECT_GT(Attr(kLogin, ATTRIB_OFFSET_Y, area).GetFloat(), 500.0f);
        else
            EXPECT_FLOAT_EQ(Attr(kLogin, ATTRIB_OFFSET_Y, area).GetFloat(), 310.0f);
        Login()->ChangeUpdateNoticeValible(false);
    }
}

}  // namespace
