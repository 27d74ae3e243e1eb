// The main road as a player takes it, in one process with both stand-ins: the client starts on
// the built resource tree, passes the assets procedure, shows the login screen, takes a server
// and an account of the sample world through real touches and typed text, and reaches character
// selection with the account's roles. Each step leaves a screenshot that must be a picture of the
// design size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCIMEDispatcher.h"
#include "app/AppDelegate.h"
#include "app/ProcedureShots.h"
#include "core/GamePro_CharSel.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "game/replies/MsgBoxReplies.h"
#include "game/replies/NoticeReplies.h"
#include "modules/player/ModPlayer.h"
#include "res/GamePro_Assets.h"
#include "road_setup.h"
#include "screens/charsel/CharSelectState.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/msgbox/ServerMsgBoxState.h"
#include "screens/notice/SystemNoticeState.h"
#include "screens/notice/UpNoticeState.h"
#include "shot_check.h"
#include "ui/Form.h"
#include "ui/UIObject.h"
#include "uimanager/UIObjectManager.h"
#include "uimanager/UIState.h"
#include "wait_for.h"

namespace fs = std::filesystem;
USING_NS_CC;

namespace {

const fs::path kAssets = fs::path(RPG_SOURCE_DIR) / "assets";
const int kLoginState = 4;
const int kSelectState = 2;
const int kStartUpLoadingState = 120;
const int kMarqueeState = 175;
const int kNoticeButtonState = 217;
const int kNoticeListState = 151;

class LoginRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/road_login_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        ASSERT_TRUE(road::StartRoad(dir, RPG_RES_DIR, kAssets, game, http));
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
        // The window closes at the end of the run; the dummy driver is headless and drawn too,
        // without the off-screen driver's leak at window close.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The client reads its configuration from the folder it starts in.
        home = fs::current_path();
        fs::current_path(dir / "run");
        CCFileUtils::sharedFileUtils()->addSearchPath((dir / "res").string().c_str());
        CCFileUtils::sharedFileUtils()->setWritablePath((dir / "data").string() + "/");
        view = CCEGLView::sharedOpenGLView();
        view->setViewName("client");
        // A window of the design size: 800 wide, 600 high for a 4:3 window.
        view->setFrameSize(800, 600);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }

    void TearDown() override {
        if (CCEGLView::existingOpenGLView()) {
            CCDirector::sharedDirector()->end();
            CCDirector::sharedDirector()->mainLoop();
        }
        fs::current_path(home);
        if (http) http->Stop();
        game.Stop();
        std::error_code ignored;
        // ROAD_KEEP=1 keeps the pictures of a passing run for a look.
        if (!HasFailure() && !getenv("ROAD_KEEP")) fs::remove_all(dir, ignored);
        else fprintf(stderr, "road: screenshots and data kept in %s\n", dir.c_str());
    }

    // One frame as the program's run loop draws it, then a little real time for the workers.
    void Frame() {
        view->pollEvents();
        CCDirector::sharedDirector()->mainLoop();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
        return test_wait::PollUntil(done, timeoutMs, 0, [this] { Frame(); });
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Saves the next frame and judges it.
    road::ShotLook Shot(const std::string& name) {
        const std::string path = (dir / "shots" / (name + ".png")).string();
        CCDirector::sharedDirector()->saveScreenshotOfNextFrame(path);
        Frame();
        return road::LookAt(path);
    }
    void ExpectPicture(const road::ShotLook& look, const char* step) {
        const CCSize design = CCDirector::sharedDirector()->getWinSize();
        EXPECT_TRUE(road::NotBlank(look)) << step << ": " << look.colours << " colours, " << look.otherShare
                                          << " of it drawn";
        EXPECT_EQ(look.width, (int)design.width) << step;
        EXPECT_EQ(look.height, (int)design.height) << step;
    }

    CUIObject* Control(int stateId, const std::vector<std::string>& path) {
        CUIState* screen = UIManager() ? UIManager()->GetDialog(stateId) : nullptr;
        CUIObject* at = screen ? screen->GetForm() : nullptr;
        for (size_t i = 0; at && i < path.size(); ++i) at = at->GetChildByName(path[i]);
        return at;
    }
    bool Shown(int stateId, const std::vector<std::string>& path) {
        CUIObject* control = Control(stateId, path);
        return control && UIManager()->IsFormShow(stateId) && control->isVisible();
    }
    // A finger down and up on the middle of the control, through the window's touch path.
    void Tap(int stateId, const std::vector<std::string>& path) {
        CUIObject* control = Control(stateId, path);
        ASSERT_NE(control, nullptr) << "no control " << path.back();
        const CCSize size = control->getContentSize();
        const CCPoint local(size.width * 0.5f, size.height * 0.5f);
        const CCPoint world = control->convertToWorldSpace(local);
        const CCSize design = CCDirector::sharedDirector()->getWinSize();
        int id = 1;
        float x = world.x, y = design.height - world.y;
        view->handleTouchesBegin(1, &id, &x, &y);
        Frame();
        view->handleTouchesEnd(1, &id, &x, &y);
        RunFrames(2);
    }
    // Types into the edit box the way the keyboard does once the box has the input focus.
    void Type(int stateId, const std::vector<std::string>& path, const std::string& text) {
        Tap(stateId, path);
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), (int)text.size());
        RunFrames(2);
    }

    // For a failed step: a picture of where the road stopped, and what was active and shown.
    std::string WhereWeAre() {
        Shot("stopped-here");
        std::string out = "\n(active procedure: ";
        out += ProcedureShots::Name(CGameProcedure::s_pProcActive);
        for (int id : {kStartUpLoadingState, kLoginState, kSelectState})
            out += ", state " + std::to_string(id) + (UIManager() && UIManager()->IsFormShow(id) ? " shown" : " hidden");
        return out + "; picture stopped-here.png)";
    }
    fs::path dir, home;
    standin::CStandinServer game;
    std::unique_ptr<standin::HttpService> http;
    AppDelegate app;
    CCEGLView* view = nullptr;
    int frames = 0;
};

}  // namespace

TEST_F(LoginRoadTest, FromStartUpToTheAccountsRoles) {
    // Start-up: the assets procedure shows the start-up loading screen while it works.
    ASSERT_TRUE(RunUntil(
        [] {
            return CGameProcedure::s_pProcActive == CGameProcedure::s_pProcAssets && UIManager() &&
                   UIManager()->IsFormShow(kStartUpLoadingState);
        },
        20000))
        << "the start-up loading screen never showed" << WhereWeAre();
    ExpectPicture(Shot("01-assets"), "start-up");

    // The login screen opens on the update notice of this version, fetched from the resource
    // service; the player closes it and sees the first-server card of the sample server list.
    const std::vector<std::string> notice = {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice"};
    ASSERT_TRUE(RunUntil(
        [&] { return CGameProcedure::s_pProcActive == CGameProcedure::s_pProcLogIn && Shown(kLoginState, notice); },
        60000))
        << "the login screen never showed the update notice" << WhereWeAre();
    RunFrames(30);
    ExpectPicture(Shot("02-login-notice"), "update notice");
    Tap(kLoginState, {"Dialog_Login", "Static_ServerList_BG", "Static_UpdateNotice", "Button_Certain"});
    ASSERT_TRUE(RunUntil(
        [this] { return Shown(kLoginState, {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer"}); }, 5000))
        << "closing the notice did not show the first-server card" << WhereWeAre();
    RunFrames(30);
    ExpectPicture(Shot("03-login"), "login");

    // The first server, then the account panel with an account of the sample world.
    Tap(kLoginState, {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_EnterGame"});
    ASSERT_TRUE(RunUntil([this] { return Shown(kLoginState, {"Dialog_Login", "Static_BG"}); }, 5000))
        << "entering the first server did not show the account panel" << WhereWeAre();
    // An account left blank: the "enter account and password" notice floats up over the screen.
    Tap(kLoginState, {"Dialog_Login", "Static_BG", "Button_EnterGame"});
    ASSERT_TRUE(RunUntil([this] { return Shown(CUpNoticeState::kStateID, {"Dialog_UpNotice"}); }, 5000))
        << "the blank-account notice never showed" << WhereWeAre();
    RunFrames(10);
    ExpectPicture(Shot("03b-blank-account"), "blank account notice");
    Type(kLoginState, {"Dialog_Login", "Static_BG", "Edit_Name"}, "tester");
    Type(kLoginState, {"Dialog_Login", "Static_BG", "Edit_PassWord"}, "secret");
    Tap(kLoginState, {"Dialog_Login", "Static_BG", "Button_EnterGame"});

    // The login request reached the game server with that account and the first server's id.
    standin::Request request;
    bool sent = false;
    RunUntil([&] { return (sent = game.WaitRequest(CModPlayer::CMD_LOGIN, request, 0)); }, 20000);
    ASSERT_TRUE(sent) << "no login request reached the game server" << WhereWeAre();
    std::string account, password;
    int serverId = 0;
    ASSERT_EQ(request.Decode(&account, &password, &serverId), 1);
    EXPECT_EQ(account, "tester");
    // The first-server card offers the newest server of the sample list.
    EXPECT_EQ(serverId, 2);

    // Character selection with the account's three roles, the first one's figure drawn.
    ASSERT_TRUE(RunUntil(
        [] {
            return CGameProcedure::s_pProcActive == CGameProcedure::s_pProcCharSel && UIManager() &&
                   UIManager()->IsFormShow(kSelectState);
        },
        20000))
        << "character selection never showed" << WhereWeAre();
    RunFrames(90);
    ExpectPicture(Shot("04-charsel"), "character selection");
    EXPECT_EQ(CharSelectState()->m_nUserID, 1001);
    const int roles[3] = {5001, 5002, 5003};
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(CharSelectState()->Role(slot).nRoleID, roles[slot]) << slot;

    // Deleting the third role asks first: the confirmation box shows the role's name, and only its
    // Enter sends the deletion; the server's answer takes the role off the plates.
    const int kBox = CMsgBoxState::kStateID;
    Tap(kSelectState, {"Dialog_SelectDilog", "Button_RoleName3", "Button_NameBox"});
    ASSERT_EQ(CharSelectState()->m_nChoseRoleID, 5003) << "a tap on the third plate did not select it" << WhereWeAre();
    Tap(kSelectState, {"Dialog_SelectDilog", "Button_DelRole"});
    ASSERT_TRUE(RunUntil([this, kBox] { return Shown(kBox, {"Dialog_MsgBox", "Static_BG", "Button_Enter"}); }, 5000))
        << "the delete confirmation never showed" << WhereWeAre();
    EXPECT_FALSE(game.WaitRequest(CModPlayer::CMD_DELETE_ACTOR, request, 0)) << "nothing is deleted before the answer";
    RunFrames(10);
    ExpectPicture(Shot("04b-delete-box"), "delete confirmation");
    Tap(kBox, {"Dialog_MsgBox", "Static_BG", "Button_Enter"});
    sent = false;
    RunUntil([&] { return (sent = game.WaitRequest(CModPlayer::CMD_DELETE_ACTOR, request, 0)); }, 5000);
    ASSERT_TRUE(sent) << "the confirmed deletion never reached the game server" << WhereWeAre();
    int user = 0, deleted = 0;
    ASSERT_EQ(request.Decode(&user, &deleted), 1);
    EXPECT_EQ(deleted, 5003);
    EXPECT_TRUE(RunUntil([this] { return !Shown(kSelectState, {"Dialog_SelectDilog", "Button_RoleName3"}); }, 5000))
        << "the deleted role stayed on its plate" << WhereWeAre();
    EXPECT_TRUE(Shown(kSelectState, {"Dialog_SelectDilog", "Button_RoleName2"}));
    EXPECT_EQ(CharSelectState()->Role(0).nRoleID, 5001);
    // The box that says it is done goes with its one button.
    ASSERT_TRUE(RunUntil([this, kBox] { return Shown(kBox, {"Dialog_MsgBox", "Static_BG", "Button_Enter"}); }, 5000))
        << "no box said the role was deleted" << WhereWeAre();
    Tap(kBox, {"Dialog_MsgBox", "Static_BG", "Button_Enter"});
    EXPECT_TRUE(RunUntil([this, kBox] { return !Shown(kBox, {"Dialog_MsgBox"}); }, 5000)) << WhereWeAre();

    // A message box the server pushes: shown over the screen, its one button (in the middle)
    // answers on the same command.
    const int kServerBox = CServerMsgBoxState::kStateID;
    ASSERT_TRUE(standin::PushServerBox(game, -1, 4711, "{002The realm restarts} in ten minutes", {"OK"}, 0, 9));
    ASSERT_TRUE(RunUntil([this, kServerBox] { return Shown(kServerBox, {"Dlg_ServerBox", "Button2"}); }, 5000))
        << "the server message box never showed" << WhereWeAre();
    RunFrames(10);
    ExpectPicture(Shot("04c-server-box"), "server message box");
    Tap(kServerBox, {"Dlg_ServerBox", "Button2"});
    sent = false;
    RunUntil([&] { return (sent = game.WaitRequest(CServerMsgBoxState::kCmdMessageBox, request, 0)); }, 5000);
    ASSERT_TRUE(sent) << "the server box's answer never reached the game server" << WhereWeAre();
    long long answeredBox = 0;
    int row = -1, tag = 0;
    ASSERT_EQ(request.Decode(&answeredBox, &row, &tag), 1);
    EXPECT_EQ(answeredBox, 4711);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(tag, 9);
    EXPECT_FALSE(Shown(kServerBox, {"Dlg_ServerBox"}));

    // A server tip for the marquee and the notice list: the line runs across the top, the HUD
    // notice button lights, and its tap opens the notice list with the tip's icon.
    ASSERT_TRUE(standin::PushTip(game, standin::TIP_MARQUEE | standin::TIP_NOTICE_LIST, "Welcome to the stand-in world"));
    ASSERT_TRUE(RunUntil([this] { return Shown(kMarqueeState, {"Dialog_ScrollNotice", "Scroll_Font"}); }, 5000))
        << "the marquee never showed" << WhereWeAre();
    ASSERT_TRUE(RunUntil([this] { return Shown(kNoticeButtonState, {"Dialog_MainSystemNotice", "Button_SystemNotice"}); },
                         5000))
        << "the notice button never lit" << WhereWeAre();
    RunFrames(30);
    ExpectPicture(Shot("05-marquee"), "marquee");
    Tap(kNoticeButtonState, {"Dialog_MainSystemNotice", "Button_SystemNotice"});
    ASSERT_TRUE(RunUntil([this] { return Shown(kNoticeListState, {"Dialog_SystemNotice", "List_Notice"}); }, 5000))
        << "the notice list did not open" << WhereWeAre();
    ASSERT_EQ(SystemNoticeState()->m_vecNotice.size(), 1u);
    const std::string icon = std::to_string(SystemNoticeState()->m_vecNotice[0].m_nID);
    EXPECT_NE(Control(kNoticeListState, {"Dialog_SystemNotice", "List_Notice", icon, "Pic_Notice"}), nullptr)
        << "the tip's icon is not in the list";
    ExpectPicture(Shot("06-notice-list"), "notice list");
}
