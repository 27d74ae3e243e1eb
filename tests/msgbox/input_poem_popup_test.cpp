// The shared input box mirroring a message box's input field through the real keyboard events,
// the poem overlay's timeline on its real pictures, and the pop-up action callbacks with the
// requests and confirmation boxes they raise.
#include <string>
#include <vector>

#include "modules/guild/ModFaction.h"
#include "modules/social/ModFriend.h"
#include "msgbox_fixture.h"
#include "net/ServerNet.h"
#include "screens/msgbox/InputState.h"
#include "screens/msgbox/ShieldState.h"
#include "screens/popup/PopupState.h"

namespace msgbox_test {
namespace {

const int kMsgBox = CMsgBoxState::kStateID;
const int kInput = CInputState::kStateID;
const std::vector<std::string> kInputEdit = {"Dialog_Input", "Edit_Input"};

class InputBox : public MsgBoxHarness {
protected:
    void SetUp() override {
        MsgBoxHarness::SetUp();
        InputState()->focusPath.clear();
        // An input box of type 4 with any text allowed, up to 20 characters, edit type 0.
        GbkTable(5222,
                 "INT\tSTRING\tINT\tINT\tINT\tSTRING\tSTRING\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\tINT\tINT\tINT\tINT\t"
                 "INT\tINT\nid\tn\tt\tl\te\tti\ttx\tw\tc\ten\tca\tp\tep\tcp\tcl\ttk\ton\th\tv\n"
                 "314\tn\t4\t20\t0\t输入\t%s\tNULL\t0\tOnTestEnter\tOnTestCancel\t0\t1\t2\t1\t0\t0\t1\t1\n");
        Ask(314, "name?");
        Pump();
        ASSERT_EQ(Shown(), 314);
    }
    // The field raises a keyboard or edit event the way the edit box does.
    void Field(int eventId) {
        if (CUIObject* edit = Control(kMsgBox, Bg("Edit_Input"))) {
            UIEventParam e(eventId);
            edit->SetEvent(&e);
        }
    }
    void Type(const std::string& text) { SetAttr(kMsgBox, ATTRIB_CAPTION, SParam(text), Bg("Edit_Input")); }
    std::string Mirrored() { return Attr(kInput, ATTRIB_CAPTION, kInputEdit).stdString(); }
    bool InputShown() { return Manager().IsFormShow(kInput); }
};

TEST_F(InputBox, TheTouchedFieldsKeyboardShowsTheBoxWithItsSettingsAndText) {
    Type("abc");
    Field(UIEVT_EDIT_TOUCHED);
    Field(UIEVT_KEYBOARD_WILL_SHOW);
    EXPECT_FALSE(InputShown());
    Field(UIEVT_KEYBOARD_DID_SHOW);
    ASSERT_TRUE(InputShown());
    EXPECT_EQ(Mirrored(), "abc");
    EXPECT_EQ(Attr(kInput, ATTRIB_TEXT_LIMIT, kInputEdit).GetInt(), 20);
    EXPECT_EQ(Attr(kInput, ATTRIB_EDIT_TYPE, kInputEdit).GetInt(), 0);

    // Typing rewrites the mirror; a will-show hides it and the did-show brings it back fresh.
    Type("abcd");
    Field(UIEVT_TEXT_CHANGED);
    EXPECT_EQ(Mirrored(), "abcd");
    Field(UIEVT_KEYBOARD_WILL_SHOW);
    EXPECT_FALSE(InputShown());
    Type("xyz");
    Field(UIEVT_KEYBOARD_DID_SHOW);
    EXPECT_TRUE(InputShown());
    EXPECT_EQ(Mirrored(), "xyz");
    Field(UIEVT_KEYBOARD_DID_HIDE);
    EXPECT_FALSE(InputShown());
    // The field is remembered after hiding.
    Field(UIEVT_KEYBOARD_DID_SHOW);
    EXPECT_TRUE(InputShown());
    // A tap on the background hides the box, the field keeps its text.
    Click(kInput, {"Dialog_Input", "Pic_Editbox_bg"});
    EXPECT_FALSE(InputShown());
    EXPECT_EQ(Attr(kMsgBox, ATTRIB_CAPTION, Bg("Edit_Input")).stdString(), "xyz");
}

TEST_F(InputBox, OnlyTheFieldTouchedLastIsMirroredButEveryFieldsTypingIs) {
    // Never touched: the keyboard coming up by code leaves the box hidden.
    Field(UIEVT_KEYBOARD_DID_SHOW);
    EXPECT_FALSE(InputShown());
    Field(UIEVT_EDIT_TOUCHED);
    Field(UIEVT_KEYBOARD_DID_SHOW);
    ASSERT_TRUE(InputShown());
    Field(UIEVT_KEYBOARD_DID_HIDE);
    // Another field was touched last.
    InputState()->focusPath = {"", "Edit_Other", "Static_BG", "Dialog_MsgBox"};
    Field(UIEVT_KEYBOARD_DID_SHOW);
    EXPECT_FALSE(InputShown());
    Type("typed");
    Field(UIEVT_TEXT_CHANGED);
    EXPECT_EQ(Mirrored(), "typed") << "the text is copied whichever field changed, shown or not";
}

TEST_F(InputBox, ACaptionStartingWithAnAtSignIsShownAsItStands) {
    Type("@name");
    Field(UIEVT_EDIT_TOUCHED);
    Field(UIEVT_KEYBOARD_DID_SHOW);
    EXPECT_EQ(Mirrored(), "@name");
    Type("");
    Field(UIEVT_KEYBOARD_DID_SHOW);
    EXPECT_EQ(Mirrored(), "");
}

TEST_F(InputBox, EventsWithoutAScreenOrItsFormAreIgnored) {
    UIEventParam shown(UIEVT_KEYBOARD_DID_SHOW);
    UIEventParam changed(UIEVT_TEXT_CHANGED);
    CUIState formless;
    Type("abc");
    Field(UIEVT_EDIT_TOUCHED);
    InputState()->OnKeyBoardShow(&shown, &formless);
    InputState()->OnKeyBoardShow(&shown, nullptr);
    InputState()->OnKeyBoardShow(nullptr, Box());
    InputState()->OnTextValueChange(&changed, &formless);
    EXPECT_FALSE(InputShown());
    EXPECT_EQ(Screen(kInput)->m_pForm, nullptr) << "nothing was built for them";
}

class Poem : public MsgBoxHarness {
protected:
    bool Line(int n) {
        return Attr(CShieldState::kStateID, ATTRIB_VISIBLE, {"Dialog_Shield", "Pic_Poem", "Pic_Font" + std::to_string(n)})
            .GetBool();
    }
    std::vector<bool> Lines() {
        std::vector<bool> out;
        for (int n = 1; n <= 8; ++n) out.push_back(Line(n));
        return out;
    }
};

TEST_F(Poem, LinesComeTwoByTwoAndTheOverlayClosesTwoSecondsAfterTheLast) {
    ShieldState()->ShowPoem();
    ASSERT_TRUE(Manager().IsFormShow(CShieldState::kStateID));
    EXPECT_EQ(Lines(), (std::vector<bool>{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(ShieldState()->poemStep, 3);
    // When each pair appears, in tenths of a second, and when the overlay closes.
    int pairAt[4] = {0, -1, -1, -1};
    int closedAt = -1;
    for (int t = 1; t <= 90 && closedAt < 0; ++t) {
        Step(100);
        for (int p = 1; p < 4; ++p)
            if (pairAt[p] < 0 && Line(2 * p + 1) && Line(2 * p + 2)) pairAt[p] = t;
        if (!Manager().IsFormShow(CShieldState::kStateID)) closedAt = t;
    }
    // Each step ends on a frame, so the chain may run a frame late per step.
    EXPECT_NEAR(pairAt[1], 15, 2);
    EXPECT_NEAR(pairAt[2] - pairAt[1], 15, 2);
    EXPECT_NEAR(pairAt[3] - pairAt[2], 15, 2);
    EXPECT_NEAR(closedAt - pairAt[3], 30, 3) << "1 s of fade and 2 s of wait after the last pair";
    EXPECT_EQ(ShieldState()->poemStep, 1);
}

TEST_F(Poem, AStepPastTheLastLineOnlyClosesAndClicksChangeNothing) {
    ShieldState()->ShowPoem();
    ShieldState()->poemStep = 3;
    ShieldState()->NextAction();
    EXPECT_TRUE(Line(3));
    EXPECT_TRUE(Line(4));
    EXPECT_FALSE(Line(5));
    EXPECT_EQ(ShieldState()->poemStep, 5);
    Click(CShieldState::kStateID, {"Dialog_Shield", "Pic_Shade"});
    EXPECT_TRUE(Manager().IsFormShow(CShieldState::kStateID));
    EXPECT_EQ(ShieldState()->poemStep, 5);
    ShieldState()->poemStep = 9;
    ShieldState()->NextAction();
    EXPECT_FALSE(Manager().IsFormShow(CShieldState::kStateID));
    EXPECT_EQ(ShieldState()->poemStep, 1);
}

class Popup : public MsgBoxHarness {
protected:
    void SetUp() override {
        MsgBoxHarness::SetUp();
        BuiltTable(5222, "MsgBoxInfo.txt");
        PopupState()->Reset();
    }
    void TearDown() override {
        PopupState()->Reset();
        MsgBoxHarness::TearDown();
    }
    void About(const std::string& name, int id) {
        PopupState()->name = name;
        PopupState()->playerId = id;
    }
};

TEST_F(Popup, RelationEntriesSendTheirRequestOnceAndClearTheData) {
    ConnectServer();
    ModFriend()->Init();
    struct Case {
        const char* label;
        SParam (*callback)(SParam, SParam, SParam, SParam);
        int operation, relation;
    };
    const Case cases[] = {
        {"OnAddFriend", &CPopupState::OnAddFriend, 0, 1}, {"OnAddEnemy", &CPopupState::OnAddEnemy, 0, 4},
        {"OnDelEnemy", &CPopupState::OnDelEnemy, 1, 4},   {"OnMaster", &CPopupState::OnMaster, 0, 5},
        {"OnDisciple", &CPopupState::OnDisciple, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        About("Bob", 42);
        EXPECT_EQ(c.callback(SParam(), SParam(), SParam(), SParam()).GetInt(), 1);
        standin::Request req;
        ASSERT_TRUE(NextPacket(CModFriend::CMD_ADD_SOCIAL_RELATION, req));
        int operation = -1, relation = -1, id = 0;
        std::string name;
        ASSERT_EQ(req.Decode(&operation, &relation, &id, &name), 1);
        EXPECT_EQ(operation, c.operation);
        EXPECT_EQ(relation, c.relation);
        EXPECT_EQ(id, 42);
        EXPECT_EQ(name, "Bob");
        EXPECT_TRUE(PopupState()->name.empty());
        EXPECT_EQ(PopupState()->playerId, -1);
        // Pressed again after the data was cleared: logged, nothing sent.
        logLines.clear();
        EXPECT_EQ(c.callback(SParam(), SParam(), SParam(), SParam()).GetInt(), -1);
        EXPECT_TRUE(LogHas(std::string(c.label) + " ")) << "the failing member is named";
        EXPECT_FALSE(NextPacket(CModFriend::CMD_ADD_SOCIAL_RELATION, req, 100));
    }
}

TEST_F(Popup, AGuildInviteWithoutAnIdGoesByNameWithIdMinusOne) {
    ConnectServer();
    ModFaction()->Init();
    for (int id : {-1, 77}) {
        SCOPED_TRACE(id);
        About("Ann", id);
        EXPECT_EQ(CPopupState::OnInviteJoinFaction(SParam(), SParam(), SParam(), SParam()).GetInt(), 1);
        standin::Request req;
        ASSERT_TRUE(NextPacket(CModFaction::CMD_INVITE_ACTOR, req));
        long long actor = 0;
        std::string name;
        ASSERT_EQ(req.Decode(&actor, &name), 1);
        EXPECT_EQ(actor, (long long)id);
        EXPECT_EQ(name, "Ann");
    }
}

TEST_F(Popup, ConfirmationBoxesNameThePlayerInertlyAndCarryTheirOwnValues) {
    struct Case {
        SParam (*callback)(SParam, SParam, SParam, SParam);
        int id;
        int box;  // 0: none
        int second;
    };
    const Case cases[] = {
        {&CPopupState::OnDelFriend, 42, 89, 0},
        {&CPopupState::OnKickOutGuild, 0, 88, 0},
        {&CPopupState::OnKickOutGuild, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        About("{009x}#1", c.id);
        logLines.clear();
        const int result = c.callback(SParam(), SParam(), SParam(), SParam()).GetInt();
        Pump();
        if (!c.box) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Shown(), 0);
            EXPECT_FALSE(LogHas("Error in")) << "this member fails silently";
            continue;
        }
        EXPECT_EQ(result, 1);
        ASSERT_EQ(Shown(), c.box);
        EXPECT_NE(Box()->curText.find("｛009x｝＃1"), std::string::npos) << Box()->curText;
        EXPECT_EQ(Box()->curText.find("{009"), std::string::npos);
        EXPECT_EQ(Box()->curParams[0].GetInt(), c.id);
        if (c.box == 89) EXPECT_EQ(Box()->curParams[1].stdString(), "{009x}#1") << "the name itself is kept";
        EXPECT_TRUE(PopupState()->name.empty()) << "the box carries its own copy";
        Press("Button_Cancel");
        Pump();
    }
}

TEST_F(Popup, TalkingToAnNpcNeedsTheOwnCharacter) {
    EXPECT_EQ(CPopupState::OnTalkNPC(SParam(12), SParam(), SParam(), SParam()).GetInt(), 1);
}

}  // namespace
}  // namespace msgbox_test
