// The server message box pushed by the stand-in over loopback and its reply, its button layouts
// and count-down, the server-text filter; the exit box with its prompt from the stand-in, the
// running-activity list and its buttons.
#include <memory>
#include <string>
#include <vector>

#include "app/PlatformHelper.h"
#include "core/GameProcedure.h"
#include "core/TimeSystem.h"
#include "game/replies/LoginReplies.h"
#include "game/replies/MsgBoxReplies.h"
#include "modules/player/ModPlayer.h"
#include "msgbox_fixture.h"
#include "net/CmdRegistry.h"
#include "screens/msgbox/ExitBox.h"
#include "screens/msgbox/ServerMsgBoxState.h"
#include "screens/notice/NotifyWinState.h"
#include "screens/npc/NpcTalkState.h"
#include "ui/StaticText.h"
#include "wait_for.h"

namespace msgbox_test {
namespace {

const int kServerBox = CServerMsgBoxState::kStateID;
const int kExitBox = CExitBox::kStateID;

class ServerBox : public MsgBoxHarness {
protected:
    void Connect() {
        ModPlayer()->Init();
        ConnectServer();
        login = standin::InstallLoginReplies(*server);
        replies = standin::InstallMsgBoxReplies(*server, login);
    }
    // Messages reach the screens through the main loop's dispatch.
    bool PumpUntil(const std::function<bool()>& done) {
        return test_wait::PollUntil(done, 3000, 5, [] { BaseModuleMgr()->DispatchQueued(); });
    }
    std::vector<standin::ServerBoxAnswer> Answers() {
        std::lock_guard<std::mutex> hold(replies->lock);
        return replies->answers;
    }
    CServerMsgBoxState* Box() { return GetServerBoxState(); }
    bool ButtonShown(const char* name) { return Attr(kServerBox, ATTRIB_VISIBLE, {"Dlg_ServerBox", name}).GetBool(); }
    std::string Caption(const char* name) {
        return Attr(kServerBox, ATTRIB_CAPTION, {"Dlg_ServerBox", name}).stdString();
    }
    void Fill(std::vector<std::string> rows, int countDown = -1) {
        Box()->HideForm();
        Box()->Release();
        for (size_t i = 0; i < rows.size() && i < 3; ++i) Box()->buttonText[i] = rows[i];
        Box()->countDown = countDown;
        Box()->content = "text";
        Box()->ShowMsgBox();
    }

    std::shared_ptr<standin::LoginSession> login;
    std::shared_ptr<standin::MsgBoxSession> replies;
};

TEST_F(ServerBox, APushedBoxIsShownAndItsFirstButtonRunsItsActionThenReplies) {
    Connect();
    NotifyWinState()->activityMode = CNotifyWinState::MODE_SECONDS_LEFT;
    ASSERT_TRUE(standin::PushServerBox(*server, -1, 9000000001LL, "{002Leave?} #3", {"Go/exitFubenFunc", "Stay"}, 0, 77));
    ASSERT_TRUE(PumpUntil([&] { return Manager().IsFormShow(kServerBox); }));
    EXPECT_EQ(Box()->boxId, 9000000001LL);
    EXPECT_EQ(Box()->replyTag, 77);
    // Two rows: the sides; the caption before "/" on the first, the form's caption on the other.
    EXPECT_TRUE(ButtonShown("Button1"));
    EXPECT_FALSE(ButtonShown("Button2"));
    EXPECT_TRUE(ButtonShown("Button3"));
    EXPECT_EQ(Caption("Button1"), "Go");
    EXPECT_EQ(Caption("Button3"), "确定");
    CStaticText* text = dynamic_cast<CStaticText*>(Control(kServerBox, {"Dlg_ServerBox", "Static_Content"}));
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->BlockCount(), 0);

    Click(kServerBox, {"Dlg_ServerBox", "Button1"});
    EXPECT_FALSE(Manager().IsFormShow(kServerBox));
    EXPECT_EQ(NotifyWinState()->activityMode, CNotifyWinState::MODE_NONE) << "the activity view closed";
    ASSERT_TRUE(test_wait::PollUntil([&] { return !Answers().empty(); }, 3000, 5));
    EXPECT_EQ(Answers()[0].boxId, 9000000001LL);
    EXPECT_EQ(Answers()[0].row, 0);
    EXPECT_EQ(Answers()[0].tag, 77);

    // A click on the hidden box, and the replaced box, get no reply.
    Click(kServerBox, {"Dlg_ServerBox", "Button3"});
    ASSERT_TRUE(standin::PushServerBox(*server, -1, 5, "first", {"A", "B", "C", "D", "E"}, 0, 1));
    ASSERT_TRUE(PumpUntil([&] { return Manager().IsFormShow(kServerBox) && Box()->boxId == 5; }));
    EXPECT_EQ(Box()->buttonText[2], "C") << "rows past the third are not read";
    ASSERT_TRUE(standin::PushServerBox(*server, -1, 6, "second", {"Ok"}, 0, 2));
    ASSERT_TRUE(PumpUntil([&] { return Box()->boxId == 6; }));
    EXPECT_TRUE(ButtonShown("Button2"));
    Click(kServerBox, {"Dlg_ServerBox", "Button2"});
    ASSERT_TRUE(test_wait::PollUntil([&] { return Answers().size() >= 2; }, 3000, 5));
    EXPECT_FALSE(test_wait::PollUntil([&] { return Answers().size() > 2; }, 200, 10));
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_EQ(Answers()[1].boxId, 6);
    EXPECT_EQ(Answers()[1].row, 0);
    EXPECT_EQ(Answers()[1].tag, 2);
}

TEST_F(ServerBox, TheCountOfButtonTextsPicksTheLayoutAndTheRowIsWhatIsAnswered) {
    struct Case {
        std::vector<std::string> rows;
        bool shown[3];
        int reply[3];
    };
    const Case cases[] = {
        {{}, {false, false, false}, {-1, -1, -1}},
        {{"Ok"}, {false, true, false}, {-1, 0, -1}},
        {{"Yes", "No"}, {true, false, true}, {0, -1, 1}},
        {{"A", "B", "C"}, {true, true, true}, {0, 1, 2}},
        {{"A", "", "C"}, {true, false, false}, {0, -1, -1}},
    };
    const char* const names[3] = {"Button1", "Button2", "Button3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        Fill(c.rows);
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(ButtonShown(names[b]), c.shown[b]) << names[b];
            EXPECT_EQ(Box()->buttonReply[b], c.reply[b]) << names[b];
        }
    }
}

TEST_F(ServerBox, TheFirstButtonsActionNamesAreFoundAfterTheFirstSlash) {
    NpcTalkState()->setIsGoonApplyDart(false);
    Fill({"Go/xxGoonApplyDartYY", "No"});
    Click(kServerBox, {"Dlg_ServerBox", "Button1"});
    EXPECT_TRUE(NpcTalkState()->getIsGoonApplyDart());
    NotifyWinState()->activityMode = CNotifyWinState::MODE_SECONDS_LEFT;
    Fill({"a/b/exitFubenFunc", "No"});
    EXPECT_EQ(Caption("Button1"), "a");
    Click(kServerBox, {"Dlg_ServerBox", "Button1"});
    EXPECT_EQ(NotifyWinState()->activityMode, CNotifyWinState::MODE_SECONDS_LEFT)
        << "the action name is all after the first slash";
    NotifyWinState()->activityMode = CNotifyWinState::MODE_NONE;
}

TEST_F(ServerBox, ACountDownHidesTheBoxAfterItsSecondsWithoutReply) {
    struct Case {
        int countDown;
        int hiddenAfterSeconds;  // 0: never
    };
    for (const Case& c : {Case{3, 4}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.countDown);
        Fill({"Ok"}, c.countDown);
        int hiddenAt = 0;
        for (int s = 1; s <= 6 && !hiddenAt; ++s) {
            Step(1000);
            Step(16);  // the same second again: no step
            if (!Manager().IsFormShow(kServerBox)) hiddenAt = s;
        }
        EXPECT_EQ(hiddenAt, c.hiddenAfterSeconds);
    }
}

TEST(ServerText, KeepsColourRunsAndMakesOtherMarkupInert) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"{002Leave} now", "{002Leave} now"},
        {"a #12 b", "a ＃12 b"},
        {"{00x}", "｛00x｝"},
        {"{003open", "{003open}"},
        {"x}|y&z[1]<(a)>/@b", "x｝｜y＆z［1］＜(a)＞／@b"},
        {"1/2 <b> a/Mb", "1/2 <b＞ a／Mb"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepColourRuns(c.in), c.out) << c.in;
}

class ExitBoxScreen : public ServerBox {
protected:
    void SetUp() override {
        ServerBox::SetUp();
        CPlatformHelper::sharedHelper()->SetCheckVersion(0);
        // name, kind, day flags (Sunday first), start, end
        std::string table =
            "INT\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT"
            "\tINT\tINT\tINT\tINT\tINT\n"
            "id\tname\tnote\ttime\ta\tb\tc\td\tkind\te\tf\tg\th\ti\tj\tk\ts0\ts1\ts2\ts3\ts4\ts5\ts6\tstart\tend\n";
        table += Activity(1, "首领", 1, "1111111", 1200, 1300);
        table += Activity(2, "答题", 5, "1111111", 1200, 1300);
        table += Activity(3, "护送", 2, "1111111", 0, 2359);
        table += Activity(4, "周末", 1, "1000001", 0, 2359);
        table += Activity(5, "{001假}", 1, "1111111", 2200, 2300);
        GbkTable(5079, table);
    }
    void TearDown() override {
        CPlatformHelper::sharedHelper()->SetCheckVersion(0);
        ServerBox::TearDown();
    }
    static std::string Activity(int id, const char* name, int kind, const char* days, int start, int end) {
        std::string row = std::to_string(id) + "\t" + name + "\tn\tt\t0\t0\t0\t0\t" + std::to_string(kind);
        for (int i = 0; i < 7; ++i) row += "\t0";
        for (int d = 0; d < 7; ++d) row += std::string("\t") + days[d];
        return row + "\t" + std::to_string(start) + "\t" + std::to_string(end) + "\n";
    }
    void At(int day, int hour, int minute) {
        CGameProcedure::s_pTimeSystem->m_ServerTime.wDayOfWeek = day;
        CGameProcedure::s_pTimeSystem->m_ServerTime.wHour = hour;
        CGameProcedure::s_pTimeSystem->m_ServerTime.wMinute = minute;
    }
};

TEST_F(ExitBoxScreen, TheListNamesTheActivitiesRunningAtTheServersTime) {
    struct Case {
        int day, hour, minute;
        const char* text;  // after the server's text "P"
    };
    const std::string tail = "{002正在进行中!}\\n";
    const Case cases[] = {
        {2, 12, 0, "活动：{007首领},{007答题},"},
        {2, 12, 59, "活动：{007首领},{007答题},"},
        {2, 13, 0, "活动：{007首领},"},
        {2, 13, 1, ""},
        {0, 13, 1, "活动：{007周末},"},
        {6, 11, 59, "活动：{007周末},"},
        {3, 22, 30, "活动：{007｛001假｝},"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        At(c.day, c.hour, c.minute);
        std::string out;
        ASSERT_TRUE(CExitBox::ComposeNoticeInfor("P", out));
        EXPECT_EQ(out, std::string(c.text).empty() ? std::string("P") : "P" + std::string(c.text) + tail);
    }
    // A day out of range or no table: the text stays as it was.
    std::string out = "kept";
    At(7, 12, 0);
    EXPECT_FALSE(CExitBox::ComposeNoticeInfor("P", out));
    EXPECT_EQ(out, "kept");
}

TEST_F(ExitBoxScreen, ShowingAsksForThePromptAndTheAnswerFillsTheBox) {
    Connect();
    At(2, 12, 30);
    // Made with its form, which stays hidden until the box is opened.
    ASSERT_NE(Manager().GetState(kExitBox), nullptr);
    EXPECT_NE(Screen(kExitBox)->m_pForm, nullptr);
    EXPECT_FALSE(Manager().IsFormShow(kExitBox));
    CPlatformHelper::sharedHelper()->SetCheckVersion(1);
    Show(kExitBox);
    EXPECT_FALSE(Attr(kExitBox, ATTRIB_VISIBLE, {"Dialog_ExitBox", "Button_Exit"}).GetBool())
        << "no quit button while under review";
    CStaticText* infor = dynamic_cast<CStaticText*>(Control(kExitBox, {"Dialog_ExitBox", "Static_Red", "Infor"}));
    ASSERT_NE(infor, nullptr);
    EXPECT_EQ(infor->BlockCount(), 0);
    standin::Request request;
    ASSERT_TRUE(NextPacket(CModPlayer::CMD_EXIT_PROMPT, request));
    ASSERT_TRUE(PumpUntil([&] { return infor->BlockCount() > 0; }));

    Click(kExitBox, {"Dialog_ExitBox", "Button_Close"});
    EXPECT_FALSE(Manager().IsFormShow(kExitBox));
    // Every showing asks again.
    Show(kExitBox);
    EXPECT_TRUE(NextPacket(CModPlayer::CMD_EXIT_PROMPT, request));
}

TEST_F(ExitBoxScreen, ChangingCharacterAsksForTheRolesAndWaitsForThem) {
    Connect();
    Show(kExitBox);
    Click(kExitBox, {"Dialog_ExitBox", "Button_Change"});
    EXPECT_FALSE(Manager().IsFormShow(kExitBox));
    EXPECT_TRUE(Manager().IsFormShow(196)) << "the waiting box shows after the exit box is hidden";
    standin::Request request;
    ASSERT_TRUE(NextPacket(CModPlayer::CMD_BACK_SELECT_ROLE, request));
}

}  // namespace
}  // namespace msgbox_test
