// The message box screen on its four real forms: one box at a time in request order, the answers
// by click, count-down and close, each answer running its callback once, replacement and refusal,
// the queue bound, no-show-again records, the layouts of the eight types, and the character
// selection's delete confirmation end to end.
#include <string>
#include <vector>

#include "modules/player/ModPlayer.h"
#include "msgbox_fixture.h"
#include "res/AssetsMgr.h"
#include "res/DataBaseSystem.h"
#include "screens/charsel/CharSelectState.h"
#include "ui/StaticText.h"

namespace msgbox_test {
namespace {

const int kState = CMsgBoxState::kStateID;

// id, note, type, limit, edit type, title, text, warning, count-down, enter, cancel, price,
// enter picture, cancel picture, close, ticked, once, align h, align v
const char* const kHead =
    "INT\tSTRING\tINT\tINT\tINT\tSTRING\tSTRING\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\n"
    "id\tnote\ttype\tlimit\tedit\ttitle\ttext\twarning\tcount\tenter\tcancel\tprice\tep\tcp\tclose\ttick\tonce\th\tv\n";

std::string Row(int id, int type, const std::string& rest) {
    return std::to_string(id) + "\tn\t" + std::to_string(type) + "\t" + rest + "\n";
}

class MsgBox : public MsgBoxHarness {
protected:
    void SetUp() override {
        MsgBoxHarness::SetUp();
        BuiltTable(5233, "MsgBoxButtonPicture.txt");
        const std::string plain = "0\t0\t提示\t%s\tNULL\t0\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t0\t1\t1";
        GbkTable(5222, std::string(kHead) + Row(79, 2, plain) + Row(301, 1, plain) + Row(302, 2, plain) +
                           Row(303, 3, "8\t1\t输入\t%s\tNULL\t0\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t0\t1\t1") +
                           Row(304, 4, "12\t2\t输入\t%s\tNULL\t0\tOnTestEnter\tOnTestCancel\t0\t3\t4\t0\t0\t0\t1\t1") +
                           Row(305, 5, "0\t0\t勾选\t%s\tNULL\t0\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t0\t1\t1") +
                           Row(306, 6, "0\t0\t倒计时\t%s\tNULL\t300\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t0\t1\t1") +
                           Row(307, 7, "0\t0\t倒计时\t%s\tNULL\t300\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t0\t1\t1") +
                           Row(308, 8, "0\t0\t倒计时\t%s\tNULL\t300\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t0\t1\t1") +
                           Row(309, 5, "0\t0\t勾选\t%s\t小心\t0\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t1\t0\t1\t1") +
                           Row(310, 2, "0\t0\t一次\t%s\tNULL\t0\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t1\t1\t1") +
                           Row(311, 9, plain) +
                           Row(312, 2, "0\t0\t再问\t%s\tNULL\t0\tOnTestAskAgain\tOnTestCancelAskAgain\t0\t1\t2\t1\t0\t0\t1\t1") +
                           Row(313, 2, "0\t0\t无回调\t%s\tNULL\t0\tOnNoSuchName\t\t0\t1\t2\t1\t0\t0\t1\t1"));
    }

    // The text of the box on display, as the record keeps it for its text control.
    std::string Content() { return Box()->curText; }
    // Paragraph blocks of a rich-text control: 0 when its text is empty.
    int Blocks(const std::vector<std::string>& path) {
        CStaticText* text = dynamic_cast<CStaticText*>(Control(kState, path));
        return text ? text->BlockCount() : -1;
    }
    bool Visible(const std::vector<std::string>& path) { return Attr(kState, ATTRIB_VISIBLE, path).GetBool(); }
    // Shows exactly this box: asked, then paced in by the guide.
    void ShowOnly(int id, const std::string& text, SParam a = SParam(0), SParam b = SParam(0), SParam c = SParam(0),
                  SParam d = SParam(0)) {
        Ask(id, text, a, b, c, d);
        Pump();
        ASSERT_EQ(Shown(), id);
    }
};

TEST_F(MsgBox, BoxesComeOneAtATimeInRequestOrderAndEachAnswerRunsItsCallbackOnce) {
    Ask(302, "first", SParam(1), SParam(std::string("a")), SParam(3), SParam(4));
    Ask(301, "second", SParam(5));
    EXPECT_EQ(Shown(), 0) << "nothing shows before the guide reaches the box";
    Pump();
    ASSERT_EQ(Shown(), 302);
    EXPECT_EQ(Content(), "first");
    EXPECT_EQ(Attr(kState, ATTRIB_CAPTION, Bg("Static_title")).stdString(), "提示");
    Pump();
    EXPECT_EQ(Shown(), 302) << "the second box waits for the first answer";

    Press("Button_Enter");
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].name, "enter");
    EXPECT_EQ(Calls()[0].v[0].GetInt(), 1);
    EXPECT_EQ(Calls()[0].v[1].stdString(), "a");
    EXPECT_EQ(Calls()[0].v[3].GetInt(), 4);
    EXPECT_EQ(Shown(), 0);
    // A second click of the same answer finds no box.
    Press("Button_Enter");
    Press("Button_Cancel");
    EXPECT_EQ(Calls().size(), 1u);

    Pump();
    ASSERT_EQ(Shown(), 301);
    EXPECT_EQ(Content(), "second");
    Press("Button_Enter");
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1].v[0].GetInt(), 5);
    Pump();
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(NGuideMgr()->Running().empty());
}

// Each type's answers: which callback the control runs and what its fourth value is.
TEST_F(MsgBox, AnswersOfEveryTypeRunTheRightCallbackWithTheRightValues) {
    struct Case {
        int box;
        const char* control;
        int eventId;
        const char* runs;  // "" none
        const char* fourth;
    };
    const Case cases[] = {
        {302, "Button_Enter", UIEVT_TOUCH_UP_IN, "enter", "d"},
        {302, "Button_Cancel", UIEVT_TOUCH_UP_IN, "cancel", "d"},
        {302, "Button_Close", UIEVT_TOUCH_UP_IN, "", ""},
        {303, "Button_Enter", UIEVT_TOUCH_UP_IN, "enter", "12345"},
        {304, "Button_Cancel", UIEVT_TOUCH_UP_IN, "cancel", "d"},
        {305, "Button_Cancel", UIEVT_TOUCH_UP_IN, "cancel", "d"},
        {307, "Progress", UIEVT_ANI_END, "enter", "d"},
        {308, "Progress", UIEVT_ANI_END, "enter", "d"},
        {308, "Button_Cancel", UIEVT_TOUCH_UP_IN, "cancel", "d"},
        {313, "Button_Enter", UIEVT_TOUCH_UP_IN, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.control);
        Calls().clear();
        ShowOnly(c.box, "t", SParam(1), SParam(2), SParam(3), SParam(std::string("d")));
        if (c.box == 303 || c.box == 304)
            SetAttr(kState, ATTRIB_CAPTION, SParam(std::string("12345")), Bg("Edit_Input"));
        if (c.eventId == UIEVT_ANI_END)
            RunOut();
        else
            Send(kState, Bg(c.control), c.eventId);
        EXPECT_EQ(Shown(), 0);
        if (std::string(c.runs).empty()) {
            EXPECT_TRUE(Calls().empty());
        } else {
            ASSERT_EQ(Calls().size(), 1u);
            EXPECT_EQ(Calls()[0].name, c.runs);
            EXPECT_EQ(Calls()[0].v[0].GetInt(), 1);
            EXPECT_EQ(Calls()[0].v[3].stdString(), c.fourth);
        }
        Pump();
        EXPECT_TRUE(NGuideMgr()->Running().empty()) << "the box's guide entry closed with its answer";
    }
}

TEST_F(MsgBox, TheCountDownEndingAfterEnterOrADoubleClickCallsNothingTwice) {
    ShowOnly(307, "t");
    Press("Button_Enter");
    RunOut();
    EXPECT_EQ(Calls().size(), 1u);

    // The bar really running out counts as Enter, once.
    Calls().clear();
    ShowOnly(306, "t");
    for (int i = 0; i < 20 && Calls().empty(); ++i) Pump();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].name, "enter");
    for (int i = 0; i < 5; ++i) Pump();
    EXPECT_EQ(Calls().size(), 1u);

    Calls().clear();
    ShowOnly(302, "t");
    Send(kState, Bg("Button_Cancel"), UIEVT_TOUCH_UP_IN);
    Send(kState, Bg("Button_Cancel"), UIEVT_TOUCH_UP_IN);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(MsgBox, TypesLayTheirButtonsAndExtrasOut) {
    ShowOnly(301, "t");
    EXPECT_FLOAT_EQ(Attr(kState, ATTRIB_X, Bg("Button_Enter")).GetFloat(), 150.0f);
    EXPECT_FALSE(Visible(Bg("Button_Cancel")));
    EXPECT_TRUE(Visible(Bg("Button_Close")));
    Press("Button_Close");

    Pump();
    ShowOnly(308, "t");
    EXPECT_FLOAT_EQ(Attr(kState, ATTRIB_X, Bg("Button_Cancel")).GetFloat(), 150.0f);
    EXPECT_FALSE(Visible(Bg("Button_Enter")));
    Press("Button_Close");

    Pump();
    ShowOnly(304, "t");
    EXPECT_TRUE(Visible(Bg("Button_Enter")));
    EXPECT_TRUE(Visible(Bg("Button_Cancel")));
    EXPECT_FALSE(Visible(Bg("Button_Close")));
    EXPECT_EQ(Attr(kState, ATTRIB_TEXT_LIMIT, Bg("Edit_Input")).GetInt(), 12);
    Press("Button_Cancel");

    // A warning "NULL" is none; a real one is shown converted; the tick starts as the row says.
    Pump();
    ShowOnly(305, "t");
        EXPECT_FALSE(Visible({"Dialog_MsgBox", "Static_BG", "Button_Check", "Pic_Check"}));
    Press("Button_Cancel");
    Pump();
    ShowOnly(309, "t");
        EXPECT_TRUE(Visible({"Dialog_MsgBox", "Static_BG", "Button_Check", "Pic_Check"}));
    Press("Button_Cancel");

    // An unknown type shows nothing and lets the next box come.
    Pump();
    Ask(311, "bad");
    Ask(302, "next");
    Pump();
    EXPECT_EQ(Shown(), 302);
}

TEST_F(MsgBox, ARefusedOrReplacingRequestKeepsTheBoxOnDisplayAndItsAnswer) {
    ShowOnly(302, "shown", SParam(7));
    Ask(302, "again");       // refused: on display
    Ask(999, "unknown");     // refused: no row
    Ask(301, "old", SParam(1));
    Ask(303, "middle", SParam(2));
    Ask(301, "new", SParam(3));  // replaces the waiting 301 and goes to the end
    EXPECT_TRUE(LogHas("the check showing"));
    EXPECT_TRUE(LogHas("not find the box , the box id = 999"));
    EXPECT_EQ(Shown(), 302);
    EXPECT_EQ(Content(), "shown");
    ASSERT_EQ(Box()->boxQueue.size(), 2u);
    EXPECT_EQ(NGuideMgr()->Running().size(), 3u) << "one entry for the box shown and one per waiting box";

    Press("Button_Enter");
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].v[0].GetInt(), 7) << "the box on display kept its values";
    std::vector<int> order;
    std::vector<int> firsts;
    for (int i = 0; i < 4; ++i) {
        Pump();
        if (!Shown()) break;
        order.push_back(Shown());
        Calls().clear();
        Press("Button_Enter");
        if (!Calls().empty()) firsts.push_back(Calls()[0].v[0].GetInt());
    }
    EXPECT_EQ(order, (std::vector<int>{303, 301}));
    EXPECT_EQ(firsts, (std::vector<int>{2, 3}));
    EXPECT_TRUE(NGuideMgr()->Running().empty());
    EXPECT_FALSE(LogHas("delete invaild msg box"));
}

TEST_F(MsgBox, EnterHidesBeforeItsCallbackCancelCallsWhileShown) {
    ShowOnly(312, "t", SParam(1));
    Press("Button_Enter");  // asks 312 again from the callback: accepted
    Pump();
    ASSERT_EQ(Shown(), 312);
    EXPECT_EQ(Box()->curParams[0].GetInt(), 2);
    Press("Button_Cancel");  // asks 312 again while still shown: refused
    Pump();
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(Box()->boxQueue.empty());
    EXPECT_TRUE(NGuideMgr()->Running().empty());
}

TEST_F(MsgBox, WaitingBoxesAreBoundedAndTheNewestIsDropped) {
    EXPECT_EQ(Box()->GetMaxQueued(), 200);
    Box()->SetMaxQueued(3);
    for (int id : {301, 302, 303, 304, 305}) Ask(id, "t");
    ASSERT_EQ(Box()->boxQueue.size(), 3u);
    std::vector<int> kept;
    for (const CMsgBox& b : Box()->boxQueue) kept.push_back(b.id);
    EXPECT_EQ(kept, (std::vector<int>{301, 302, 303}));
    int dropped = 0;
    for (const std::string& line : logLines)
        if (line.find("queue full") != std::string::npos) ++dropped;
    EXPECT_EQ(dropped, 2);
    // The kept ones still come in order; the dropped ones left no guide entry behind.
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        Pump();
        if (!Shown()) break;
        order.push_back(Shown());
        Press("Button_Close");
    }
    EXPECT_EQ(order, kept);
    EXPECT_TRUE(NGuideMgr()->Running().empty());
}

TEST_F(MsgBox, NoShowAgainRecordsFollowTheCheckBoxAndTheShowOnceColumn) {
    struct Case {
        bool tick;
        bool askedAgain;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.tick);
        Box()->ReleaseMsgBox();
        ShowOnly(305, "t");
        if (c.tick) Press("Button_Check");
        Press("Button_Enter");
        EXPECT_EQ(Box()->IsNoShowAgain(305), c.tick);
        Pump();
        Ask(305, "t");
        Pump();
        EXPECT_EQ(Shown() == 305, c.askedAgain);
        if (Shown()) Press("Button_Cancel");
        Pump();
    }
    // Cancel writes nothing.
    Box()->ReleaseMsgBox();
    ShowOnly(305, "t");
    Press("Button_Check");
    Press("Button_Cancel");
    EXPECT_TRUE(Box()->checkMap.empty());

    // Shown once until the records are released.
    Pump();
    ShowOnly(310, "t");
    Press("Button_Enter");
    Pump();
    Ask(310, "t");
    EXPECT_TRUE(Box()->boxQueue.empty());
    Box()->ReleaseMsgBox();
    Ask(310, "t");
    Pump();
    EXPECT_EQ(Shown(), 310);
}

TEST_F(MsgBox, ReleasingEndsTheBoxOnDisplaySoLaterBoxesStillCome) {
    ShowOnly(302, "t");
    Ask(301, "waiting");
    Box()->ReleaseMsgBox();
    EXPECT_EQ(Shown(), 0);
    Pump();
    EXPECT_EQ(Shown(), 0) << "the released box's entry closed without showing it";
    Ask(303, "after");
    Pump();
    EXPECT_EQ(Shown(), 303);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MsgBox, OnlyBox79sCloseButtonDropsTheAttackOnTheGuard) {
    for (int id : {79, 302}) {
        SCOPED_TRACE(id);
        Calls().clear();
        ShowOnly(id, "t");
        Press("Button_Close");
        Pump();
        if (id == 79) {
            ASSERT_EQ(Calls().size(), 1u);
            EXPECT_EQ(Calls()[0].name, "guard");
        } else {
            EXPECT_TRUE(Calls().empty());
        }
    }
}

// The real tables: the delete confirmation of character selection appears with the role's name
// made inert, and its Enter sends the deletion.
class DeleteRoleBox : public MsgBoxHarness {
protected:
    void SetUp() override {
        MsgBoxHarness::SetUp();
        CMsgBoxState::s_pFindCallBack = &G_UICallBackFunc;
        savedLoaded = CDataBaseSystem::m_bIsLoadDataOver.load();
        savedCheck = CAssetsMgr::GetMe()->m_bCheckUpdate;
        CAssetsMgr::GetMe()->m_bCheckUpdate = false;
        CDataBaseSystem::m_bIsLoadDataOver = true;
        BuiltTable(5222, "MsgBoxInfo.txt");
        BuiltTable(5233, "MsgBoxButtonPicture.txt");
    }
    void TearDown() override {
        CDataBaseSystem::m_bIsLoadDataOver = savedLoaded;
        CAssetsMgr::GetMe()->m_bCheckUpdate = savedCheck;
        MsgBoxHarness::TearDown();
    }
    bool savedLoaded = false;
    bool savedCheck = true;
};

TEST_F(DeleteRoleBox, AppearsAndItsEnterSendsTheDeletion) {
    ConnectServer();
    ModPlayer()->Init();
    CCharSelectState* select = CharSelectState();
    SelectRoleInfo ann;
    ann.nRoleID = 11;
    std::snprintf(ann.szName, sizeof(ann.szName), "%s", "Ann");
    SelectRoleInfo bo;
    bo.nRoleID = 12;
    std::snprintf(bo.szName, sizeof(bo.szName), "%s", "{255#7}");
    select->AddRole(ann, 0);
    select->AddRole(bo, 1);
    select->UpdateUI();
    Show(2);
    select->m_nUserID = 4242;
    Click(2, {"Dialog_SelectDilog", "Button_RoleName2", "Button_NameBox"});
    Click(2, {"Dialog_SelectDilog", "Button_DelRole"});
    Pump();
    ASSERT_EQ(Shown(), 87);
    const std::string text = Box()->curText;
    EXPECT_NE(text.find("｛255＃7｝"), std::string::npos) << text;
    EXPECT_EQ(text.find("{255"), std::string::npos) << "the name opened no colour run: " << text;
    EXPECT_TRUE(Attr(kState, ATTRIB_VISIBLE, Bg("Button_Cancel")).GetBool()) << "the player may decline";

    Press("Button_Enter");
    standin::Request request;
    ASSERT_TRUE(NextPacket(CModPlayer::CMD_DELETE_ACTOR, request));
    int user = 0, role = 0;
    ASSERT_EQ(request.Decode(&user, &role), 1);
    EXPECT_EQ(user, 4242);
    EXPECT_EQ(role, 12);
    EXPECT_FALSE(NextPacket(CModPlayer::CMD_DELETE_ACTOR, request, 200)) << "one deletion per answer";
}

}  // namespace
}  // namespace msgbox_test
