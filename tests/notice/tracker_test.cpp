// The quest tracker on its real form: the list's order and lines, the line button's two modes,
// touches on a line, closing and going back, the limited activity's count-down; and the fly-to
// rule it applies before flying.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Common.h"
#include "object/Object_PlayerMySelf.h"
#include "object/ObjectManager.h"
#include "screens/activity/ActiveLeftSwitchState.h"
#include "screens/notice/NotifyWinState.h"
#include "screens/quest/QuestState.h"
#include "ui/UIObject.h"
#include "uimanager/screen_harness.h"
#include "world/ModQuest.h"
#include "world/QuestObj.h"

namespace {

typedef std::vector<std::string> Path;

const int kTracker = CNotifyWinState::kStateID;

class Tracker : public screen_test::ScreenHarness {
protected:
    Tracker() {
        designWidth = 800;
        designHeight = 600;
    }
    void SetUp() override {
        ScreenHarness::SetUp();
        Table(609, "INT\tSTRING\n#id\tname\n0\tMain\n1\tSide\n3\tGuild\n");
        Table(5251, "INT\tSTRING\n#id\tpic\n4005\tArtRes/uibulk/notice/finish_now.png\n"
                    "4006\tArtRes/uibulk/notice/fly_to.png\n");
        Table(5229, "INT\tSTRING\n#id\ttext\n93\tno fly 93\n94\tno fly 94\n95\tno fly 95\n96\tno fly 96\n");
        *ActiveLeftSwitchState() = CActiveLeftSwitchState();
        *QuestState() = CQuestState();
    }
    void TearDown() override {
        CQuestObj::m_QuestVector.clear();
        CQuestObj::m_CanAcceptQuest.clear();
        ScreenHarness::TearDown();
    }

    CQuestObj* Running(int id, int type, int cur, int need, int quick = 0, const std::string& name = "Q") {
        running.emplace_back(new CQuestObj());
        CQuestObj* q = running.back().get();
        q->m_nID = id;
        q->m_nType = type;
        q->m_szName = name;
        q->m_nQuickFinish = quick;
        q->m_Target.m_nCurCount = cur;
        q->m_Target.m_nNeedCount = need;
        CQuestObj::m_QuestVector.push_back(q);
        return q;
    }
    void Acceptable(int id, int type, const std::string& name = "A") {
        acceptable.emplace_back(new _CanAcceptQuest());
        _CanAcceptQuest* q = acceptable.back().get();
        q->m_nID = id;
        q->m_nType = type;
        q->m_szName = name;
        CQuestObj::m_CanAcceptQuest.push_back(q);
    }
    CNotifyWinState* Win() { return NotifyWinState(); }
    Path Item(int id, const std::string& control = "") {
        Path p = {"Dialog_NotifyWin", "List_Quest", std::to_string(id)};
        if (!control.empty()) p.push_back(control);
        return p;
    }
    // A tap released on a control, raised the way the control's touch handler raises it.
    void Touch(const Path& path) {
        UIEventParamPointer event(UIEVT_TOUCH_UP_IN, nullptr);
        if (CUIObject* control = Control(kTracker, path)) control->SetEvent(&event);
    }
    CObject_PlayerMySelf* Hero() {
        return static_cast<CObject_PlayerMySelf*>(objects->AddObject(new CObject_PlayerMySelf(), 1));
    }

    std::vector<std::unique_ptr<CQuestObj>> running;
    std::vector<std::unique_ptr<_CanAcceptQuest>> acceptable;
};

TEST_F(Tracker, TheListGroupsQuestsByKindAndListsEachQuestOnce) {
    Running(1, 0, 0, 2);
    Running(2, 0, 2, 2);
    CQuestObj::m_QuestVector.push_back(nullptr);
    Running(5, 1, 0, 1);
    Running(6, 2, 1, 1);
    Running(11, 7, 0, 3);
    Acceptable(3, 0);
    Acceptable(4, 0);
    CQuestObj::m_CanAcceptQuest.push_back(nullptr);
    Acceptable(9, 1);
    Acceptable(10, 1);
    Acceptable(7, 5);
    Acceptable(8, 5);
    Acceptable(5, 1);  // also running: listed once
    Show(kTracker);
    Win()->UpdateQuestInfo();
    // Type 0 first (finished, running, the first acceptable); then the other kinds' finished,
    // running and acceptable quests, kinds in the order 1, 3, other.
    EXPECT_EQ(Win()->questIds, (std::vector<int>{2, 1, 3, 6, 5, 11, 9, 7, 8}));
    EXPECT_EQ(Manager().GetDialog(kTracker)->GetAttr(ATTRIB_LIST_NUM, "Dialog_NotifyWin", "List_Quest").GetInt(), 9);
    // The left panel shows the first type-0 quest.
    EXPECT_EQ(ActiveLeftSwitchState()->m_nCurrentQuest, 1);
    EXPECT_EQ(ActiveLeftSwitchState()->m_nCurrentFinished, 0);
}

TEST_F(Tracker, LinesCarryTheTypeLabelTheStateAndAnEscapedName) {
    CQuestObj* done = Running(1, 0, 2, 2, 0, "Done{001x}");
    done->m_Target.m_szDesc = "kill {003wolves";
    CQuestObj* run = Running(2, 1, 0, 2, 0, "Run");
    CQuestObj* odd = Running(3, 9, 0, 2, 0, "Odd");
    Acceptable(4, 3, "Take");
    const std::string other = GBKToUtf8("\xc6\xe4\xcb\xfc");
    const std::string finished = GBKToUtf8("(\xcd\xea\xb3\xc9)}\\n");
    const std::string going = "}{003" + GBKToUtf8("(\xbd\xf8\xd0\xd0)}\\n");
    const struct {
        std::string line, expected;
    } cases[] = {
        // The name opens no run; the designer's detail keeps its run, closed.
        {CNotifyWinState::QuestLine(done),
         "{012Main:}{002Done\xEF\xBD\x9B" "001x\xEF\xBD\x9D" + finished + "kill {003wolves}(2/2)"},
        {CNotifyWinState::QuestLine(run), "{012Side:}{002Run" + going + "(0/2)"},
        {CNotifyWinState::QuestLine(odd), "{012" + other + ":}{002Odd" + going + "(0/2)"},
        {CNotifyWinState::AcceptableLine(acceptable[0].get()),
         "{012Guild:}{002Take}{007" + GBKToUtf8("(\xbf\xc9\xbd\xd3)}\\n")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, c.expected);
    // Each quest is a line of the list, named by its id.
    Show(kTracker);
    Win()->UpdateQuestInfo();
    Step(16);
    for (int id : {1, 2, 3, 4}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(HasControl(kTracker, Item(id, "TXT_Desc")));
        EXPECT_TRUE(HasControl(kTracker, Item(id, "Button_Fly")));
        EXPECT_TRUE(HasControl(kTracker, {"Dialog_NotifyWin", "List_Quest", std::to_string(id), "Button_Fly", "Pic_Font"}));
    }
}

TEST_F(Tracker, TheLineButtonFinishesAtOnceOnlyForUnfinishedQuickQuests) {
    const struct {
        int id, cur, need, quick;
        long long mode;
    } cases[] = {{1, 0, 2, 1, 1}, {2, 0, 2, 0, -1}, {3, 2, 2, 1, -1}};
    for (const auto& c : cases) Running(c.id, 0, c.cur, c.need, c.quick);
    Show(kTracker);
    Win()->UpdateQuestInfo();
    Step(16);
    render();
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Attr(kTracker, ATTRIB_PARAM_INT64, Item(c.id, "Button_Fly")).GetInt64(), c.mode);
        // What the player sees on the button: the finish picture (orange) or the fly one (blue).
        const cocos2d::CCPoint at =
            Manager().GetDialog(kTracker)->convertToWorldSpace(cocos2d::CCPoint(8, 8), "Dialog_NotifyWin",
                                                               "List_Quest", std::to_string(c.id), "Button_Fly",
                                                               "Pic_Font");
        const engine_test::Pixel p = pixelAt(at.x, at.y);
        if (c.mode == 1)
            EXPECT_GT((int)p.r, (int)p.b + 40) << p;
        else
            EXPECT_GT((int)p.b, (int)p.r + 40) << p;
    }
}

TEST_F(Tracker, TouchesOnALineWalkFlyOrFinishAtOnce) {
    ModQuest()->Init();
    ConnectServer();
    Running(1, 0, 0, 2, 1);
    Running(2, 0, 0, 2, 0);
    Show(kTracker);
    Win()->UpdateQuestInfo();
    Step(16);

    Touch(Item(2, "TXT_Desc"));
    EXPECT_EQ(QuestState()->m_nLastGoTo, 2);
    Click(kTracker, Item(2, "Button_Fly"));
    EXPECT_EQ(QuestState()->m_nLastFlyTo, 2);
    Click(kTracker, Item(1, "Button_Fly"));
    standin::Request req;
    ASSERT_TRUE(NextPacket(CModQuest::CMD_FAST_OVER_QUEST, req));
    int id = 0, mode = 0;
    ASSERT_EQ(req.Decode(&id, &mode), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(mode, -1);
    // A touch on the line outside its button walks, whatever the button shows.
    Touch(Item(1, "TXT_Desc"));
    EXPECT_EQ(QuestState()->m_nLastGoTo, 1);
}

TEST_F(Tracker, WithNoQuestsTheListIsEmptyAndThePanelShowsNone) {
    ActiveLeftSwitchState()->SetCurrentData(5, "old", "old", 1);
    Show(kTracker);
    Win()->UpdateQuestInfo();
    EXPECT_TRUE(Win()->questIds.empty());
    EXPECT_EQ(ActiveLeftSwitchState()->m_nCurrentQuest, -1);
    EXPECT_EQ(ActiveLeftSwitchState()->m_strCurrentName, "");
}

TEST_F(Tracker, ClosingKeepsTheListOffsetAndTellsThePanel) {
    Show(kTracker);
    Win()->OnClose(nullptr);
    EXPECT_FALSE(Manager().IsFormShow(kTracker));
    EXPECT_EQ(ActiveLeftSwitchState()->closedByTracker, 1);
    Win()->OnClose(nullptr);
    EXPECT_EQ(ActiveLeftSwitchState()->closedByTracker, 0);
    // The list's offset when it was closed comes back with the next show.
    for (int id = 1; id <= 9; ++id) Running(id, 1, 0, 1);
    Win()->ShowUIType(0, true);
    Step(16);
    SetAttr(kTracker, ATTRIB_OFFSET_Y, SParam(-100.0f), {"Dialog_NotifyWin", "List_Quest"});
    Step(500);
    const float offset = Attr(kTracker, ATTRIB_OFFSET_Y, {"Dialog_NotifyWin", "List_Quest"}).GetFloat();
    Win()->OnClose(nullptr);
    EXPECT_FLOAT_EQ(Win()->listOffsetY, offset);
}

// The limited activity's count-down, one line a second in the left panel.
TEST_F(Tracker, TheCountDownEndsTheActivityWhenItsTimeIsUp) {
    const std::string left = GBKToUtf8("{001\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:}{002");
    const std::string sec = GBKToUtf8("\xc3\xeb") + "}";
    const struct {
        const char* name;
        int mode;
        int seconds;
        std::vector<std::string> shown;
    } cases[] = {
        {"seconds left", CNotifyWinState::MODE_SECONDS_LEFT, 3, {"03", "02", "01"}},
        // The activity board gives an end time as the limit: it still ends on time.
        {"end time", CNotifyWinState::MODE_END_TIME, 3, {"03", "02", "01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(kTracker);
        const long long now = CNotifyWinState::NowSeconds();
        Win()->activityStart = now;
        Win()->activityName = "race";
        Win()->escortKind = CNotifyWinState::ESCORT_PERSONAL;
        if (c.mode == CNotifyWinState::MODE_END_TIME) {
            Win()->activityEnd = Win()->activityLimit = now + c.seconds;
        } else {
            Win()->activityEnd = Win()->activityLimit = c.seconds;
        }
        Win()->activityMode = c.mode;
        std::vector<std::string> shown;
        for (int i = 0; i < 10 && Win()->activityMode != 0; ++i) {
            Step(0);
            const std::string& text = ActiveLeftSwitchState()->m_strActivityTime;
            if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
            Step(500);
            Step(500);
        }
        std::vector<std::string> expected;
        for (const std::string& s : c.shown) expected.push_back(left + s + sec);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Win()->activityMode, 0);
        EXPECT_EQ(Win()->activityName, "");
        EXPECT_EQ(Win()->escortKind, 0);
        EXPECT_FALSE(Manager().IsFormShow(kTracker)) << "ending the activity closes the tracker";
        EXPECT_EQ(ActiveLeftSwitchState()->m_strActivityTime, "");
    }
}

TEST_F(Tracker, GoingBackEndsTheActivityAndEmptiesTheTracker) {
    Running(1, 0, 0, 1);
    Win()->ShowUIType(0, true);
    Win()->activityMode = CNotifyWinState::MODE_SECONDS_LEFT;
    Win()->activityEnd = 30;
    ActiveLeftSwitchState()->notifyWinMode = 2;
    ActiveLeftSwitchState()->notifyWinArg = 7;
    Win()->OnBack();
    EXPECT_EQ(Win()->activityMode, 0);
    EXPECT_EQ(Win()->activityEnd, 0);
    EXPECT_EQ(ActiveLeftSwitchState()->notifyWinMode, 0);
    EXPECT_EQ(ActiveLeftSwitchState()->notifyWinArg, 0);
    EXPECT_EQ(Manager().GetDialog(kTracker)->GetAttr(ATTRIB_LIST_NUM, "Dialog_NotifyWin", "List_Quest").GetInt(), 0);
    EXPECT_FALSE(Manager().IsFormShow(kTracker));
}

// The fly-to rule: the first refusal that applies decides, with its notice when asked.
TEST_F(Tracker, TheFlyToRuleRefusesByStateInOrder) {
    const struct {
        const char* name;
        bool hero;
        int bits;
        int sceneKind;
        bool showNotice;
        bool allowed;
        const char* notice;
    } cases[] = {
        {"no character yet", false, 0, 0, true, true, nullptr},
        {"free", true, 0, 0, true, true, nullptr},
        {"state 7 beats the stall", true, (1 << 7) | (1 << 4), 0, true, false, "no fly 93"},
        {"state 19", true, 1 << 19, 0, true, false, "no fly 94"},
        {"in an activity scene", true, 0, 1, true, false, "no fly 94"},
        {"state 14", true, 1 << 14, 0, true, false, "no fly 95"},
        {"keeping a stall", true, 1 << 4, 0, true, false, "no fly 96"},
        {"keeping a stall, quietly", true, 1 << 4, 0, false, false, nullptr},
        {"other states", true, (1 << 3) | (1 << 30), 0, true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        objects->Release();
        if (c.hero) {
            CObject_PlayerMySelf* hero = Hero();
            ASSERT_EQ(GetHero(), hero);
            hero->SetState(c.bits);
            hero->SetSceneKind(c.sceneKind);
        }
        notices.clear();
        EXPECT_EQ(CanUseFlyTo(c.showNotice), c.allowed);
        if (c.notice) {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].text, c.notice);
        } else {
            EXPECT_TRUE(notices.empty());
        }
    }
}

TEST_F(Tracker, AFlyButtonOnARefusedCharacterShowsWhyAndDoesNotFly) {
    CObject_PlayerMySelf* hero = Hero();
    hero->SetState(1 << 4);
    Running(2, 0, 0, 2, 0);
    Show(kTracker);
    Win()->UpdateQuestInfo();
    Step(16);
    Click(kTracker, Item(2, "Button_Fly"));
    EXPECT_EQ(QuestState()->m_nLastFlyTo, -1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "no fly 96");
}

}  // namespace
