// The alert line and the floating tips on their real forms: client notices reach the alert line
// through the product path, are paced into the box one line at a time, hand over to the tips
// while the login screen is up, stand still while a scene loads, and stay bounded in a flood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlatformHelper.h"
#include "res/res_test_util.h"
#include "screens/login/LoginState.h"
#include "screens/notice/AlertState.h"
#include "screens/notice/UpNoticeState.h"
#include "ui/StaticText.h"
#include "ui/UIObject.h"
#include "uimanager/screen_harness.h"

namespace {

typedef std::vector<std::string> Path;

const int kAlert = CAlertState::kStateID;
const int kTips = CUpNoticeState::kStateID;
const Path kAlertText = {"Dlg_Alert", "Static_AlertNotice", "TXT_Contxt"};
const Path kTipsText = {"Dialog_UpNotice", "Static_UpNotice", "TXT_Contxt"};

// A screen on a real form that stands in for the login, creation and loading screens.
class FormScreen : public CUIState {
public:
    explicit FormScreen(int form) : m_nForm(form) {}
    void Initial(CUIObjectManager* manager, int stateId) override {
        CUIState::Initial(manager, stateId);
        SetForm(m_nForm);
    }
    int m_nForm;
};

class NoticeBoxes : public screen_test::ScreenHarness {
protected:
    NoticeBoxes() {
        designWidth = 800;
        designHeight = 600;
    }
    void SetUp() override {
        ScreenHarness::SetUp();
        Table(5229, "INT\tSTRING\n#id\ttext\n147\tarea %s\n186\tenter account and password\n"
                    "900\tfirst\n901\tsecond\n902\tthird\n903\tfourth\n904\tfifth\n");
        UseRealNotices();
        CUpNoticeState::s_nLastTime = 0;
    }

    CAlertState* Alert() { return AlertState(); }
    CUpNoticeState* Tips() { return UpNoticeState(); }
    // The paragraphs with text in a box's text control; 0 when the box has no form yet.
    int Lines(int state, const Path& path) {
        if (!Screen(state) || !Screen(state)->m_pForm) return 0;
        CStaticText* text = dynamic_cast<CStaticText*>(Control(state, path));
        if (!text) return -1;
        int lines = 0;
        for (cocos2d::CCNode* child : text->getChildren()) {
            CUIObject* block = dynamic_cast<CUIObject*>(child);
            if (block && block->getContentSize().height > 0) ++lines;
        }
        return lines;
    }
    bool Up(int state) { return Manager().IsFormShow(state); }
    void Limit(int n) { Table(5242, "INT\tINT\n#id\tvalue\n900\t" + std::to_string(n) + "\n"); }
    int LogLinesWith(const std::string& part) {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(NoticeBoxes, BothFormsHaveEveryControlTheScreensUse) {
    Show(kAlert);
    Show(kTips);
    EXPECT_TRUE(HasControl(kAlert, kAlertText));
    EXPECT_TRUE(HasControl(kTips, kTipsText));
    EXPECT_EQ(Screen(kAlert), Alert());
    EXPECT_EQ(Screen(kTips), Tips());
}

// A burst of notices: one line every 750 ms, all kept until 3.5 s after the last, then emptied.
TEST_F(NoticeBoxes, ABurstOfNoticesIsPacedIntoTheAlertLine) {
    ShowClientNotice(900);
    ShowClientNotice(901);
    ShowClientNotice(902);
    EXPECT_FALSE(Up(kAlert));
    const struct {
        int ms;
        int lines;
        bool up;
    } steps[] = {{0, 1, true},      {749, 1, true},  {1, 2, true},     {749, 2, true},
                 {1, 3, true},      {3499, 3, true}, {1, 0, false},    {5000, 0, false}};
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Step(steps[i].ms);
        EXPECT_EQ(Up(kAlert), steps[i].up);
        EXPECT_EQ(Lines(kAlert, kAlertText), steps[i].lines);
    }
    EXPECT_TRUE(Alert()->noteList.empty());
}

TEST_F(NoticeBoxes, ALateNoticeGoesBelowTheOthersAndKeepsTheBoxUp) {
    ShowClientNotice(900);
    Step(0);
    Step(2000);
    ShowClientNotice(901);
    Step(0);
    EXPECT_EQ(Lines(kAlert, kAlertText), 2);
    Step(3499);
    EXPECT_TRUE(Up(kAlert));
    Step(1);
    EXPECT_FALSE(Up(kAlert));
}

TEST_F(NoticeBoxes, RepeatsAreDroppedOnlyWhileTheFirstStillWaits) {
    const struct {
        const char* name;
        bool repeatAllowed;
        bool stepBetween;
        size_t queued;
    } cases[] = {{"checked, waiting", false, false, 1},
                 {"unchecked, waiting", true, false, 2},
                 {"checked, already shown", false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Alert()->Release();
        Step(10000);
        for (int i = 0; i < 2; ++i) {
            if (c.repeatAllowed)
                ShowClientNoticeNotCheckRepeat(900);
            else
                ShowClientNotice(900);
            if (c.stepBetween && i == 0) Step(0);
        }
        EXPECT_EQ(Alert()->noteList.size(), c.queued);
        for (const std::string& line : Alert()->noteList) EXPECT_EQ(line, "{007first}");
    }
}

// On the login screen the player leaves the account blank: the notice floats up as a tip.
TEST_F(NoticeBoxes, OnTheLoginScreenNoticesBecomeFloatingTips) {
    for (int state : {4, 3}) {
        SCOPED_TRACE(state);
        Screens({{state, [] { return new FormScreen(1); }}});
        Show(state);
        ShowClientNotice(186);
        EXPECT_TRUE(Alert()->noteList.empty());
        ASSERT_EQ(Tips()->noticeList.size(), 1u);
        EXPECT_EQ(Tips()->noticeList.front().noticeText, "{007enter account and password}");
        Step(0);
        EXPECT_TRUE(Up(kTips));
        EXPECT_EQ(Lines(kTips, kTipsText), 1);
        EXPECT_FALSE(Up(kAlert));
        Hide(state);
        Step(5000);
        EXPECT_FALSE(Up(kTips));
    }
}

// The player leaves the account blank on the real login screen and taps login.
TEST_F(NoticeBoxes, ABlankAccountOnTheLoginScreenShowsItsNoticeAsATip) {
    Table(5191, "INT\tINT\tINT\tINT\n#id\tr\tg\tb\n7\t255\t255\t0\n");
    CPlatformHelper::sharedHelper()->setPlatform(-1);
    const int login = CLoginState::kStateID;
    Show(login);
    Click(login, {"Dialog_Login", "Static_ServerList_BG", "Static_FirstServer", "Button_EnterGame"});
    SetAttr(login, ATTRIB_CAPTION, SParam(std::string()), {"Dialog_Login", "Static_BG", "Edit_Name"});
    SetAttr(login, ATTRIB_CAPTION, SParam(std::string()), {"Dialog_Login", "Static_BG", "Edit_PassWord"});
    Click(login, {"Dialog_Login", "Static_BG", "Button_EnterGame"});
    EXPECT_TRUE(Alert()->noteList.empty());
    Step(0);
    ASSERT_TRUE(Up(kTips));
    EXPECT_EQ(Lines(kTips, kTipsText), 1);
    render();
    const float y = Attr(kTips, ATTRIB_Y, {"Dialog_UpNotice"}).GetFloat();
    const float h = Attr(kTips, ATTRIB_CY, {"Dialog_UpNotice"}).GetFloat();
    int yellow = 0;
    for (float py = y; py <= y + h; py += 1)
        for (float px = 160; px <= 640; px += 1) {
            const engine_test::Pixel p = pixelAt(px, py);
            yellow += p.r > 180 && p.g > 180 && p.b < 90;
        }
    EXPECT_GT(yellow, 20) << "the notice is not drawn over the login screen";
}

TEST_F(NoticeBoxes, WhileASceneLoadsTheAlertLineWaitsAndTheTipsRefuse) {
    Screens({{54, [] { return new FormScreen(1); }}});
    Show(54);
    ShowClientNotice(900);
    ShowClientNotice(901);
    Tips()->AddNoticeMsg("dropped while loading");
    Step(0);
    Step(5000);
    EXPECT_FALSE(Up(kAlert));
    EXPECT_EQ(Alert()->noteList.size(), 2u);
    EXPECT_TRUE(Tips()->noticeList.empty());
    Hide(54);
    Step(0);
    EXPECT_EQ(Lines(kAlert, kAlertText), 1);
    Step(750);
    EXPECT_EQ(Lines(kAlert, kAlertText), 2);
}

// A flood never grows past the bound: the newest are dropped, the order kept, one log line.
TEST_F(NoticeBoxes, QueuesAreBoundedAndKeepTheirOrder) {
    Limit(3);
    for (int id = 900; id <= 904; ++id) ShowClientNotice(id);
    for (const char* tip : {"t1", "t2", "t3", "t4", "t5"}) Tips()->AddNoticeMsg(tip);
    EXPECT_EQ(Alert()->noteList, (std::list<std::string>{"{007first}", "{007second}", "{007third}"}));
    std::vector<std::string> tips;
    for (const upNotice& n : Tips()->noticeList) tips.push_back(n.noticeText);
    EXPECT_EQ(tips, (std::vector<std::string>{"{007t1}", "{007t2}", "{007t3}"}));
    EXPECT_EQ(LogLinesWith("alert line: queue full"), 1);
    EXPECT_EQ(LogLinesWith("floating tips: queue full"), 1);
}

TEST_F(NoticeBoxes, TheBoxHoldsNoMoreLinesThanTheBound) {
    Limit(2);
    const struct {
        int ms;
        int lines;
    } steps[] = {{750, 2}, {750, 2}, {750, 2}};
    ShowClientNotice(900);
    Step(0);
    ShowClientNotice(901);
    ShowClientNotice(902);
    EXPECT_EQ(Alert()->noteList.size(), 2u);
    for (const auto& s : steps) {
        Step(s.ms);
        EXPECT_EQ(Lines(kAlert, kAlertText), s.lines);
    }
    EXPECT_TRUE(Alert()->noteList.empty());
    EXPECT_EQ(LogLinesWith("alert line: box full"), 1);
    // Once emptied, the box takes lines again.
    Step(3500);
    EXPECT_FALSE(Up(kAlert));
    ShowClientNotice(903);
    Step(0);
    EXPECT_EQ(Lines(kAlert, kAlertText), 1);
}

TEST_F(NoticeBoxes, EnteringAnAreaRaisesItsNoticeWithTheNameMadeSafe) {
    // Before the alert line exists the event reaches no one.
    Manager().SetEvent(-1, "ChangeArea", std::string("Town"));
    EXPECT_EQ(Screen(kAlert), nullptr);

    Alert();
    const struct {
        std::string name;
        std::vector<std::string> queued;
    } cases[] = {
        {"Town", {"{007area Town}"}},
        {"", {}},
        // A name from the server opens no colour run, link or picture of its own.
        {"A{001B}#7|3", {"{007area A\xEF\xBD\x9B" "001B\xEF\xBD\x9D\xEF\xBC\x83" "7\xEF\xBD\x9C" "3}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Alert()->Release();
        Manager().SetEvent(-1, "ChangeArea", c.name);
        EXPECT_EQ(std::vector<std::string>(Alert()->noteList.begin(), Alert()->noteList.end()), c.queued);
    }
    // A value of another kind is no name.
    Alert()->Release();
    Manager().SetEvent(-1, "ChangeArea", 5);
    EXPECT_TRUE(Alert()->noteList.empty());
}

TEST_F(NoticeBoxes, ReleaseEmptiesTheQueueAndHidesButKeepsTheText) {
    ShowClientNotice(900);
    ShowClientNotice(901);
    Step(0);
    Alert()->Release();
    EXPECT_FALSE(Up(kAlert));
    EXPECT_TRUE(Alert()->noteList.empty());
    ShowClientNotice(902);
    Step(750);
    EXPECT_EQ(Lines(kAlert, kAlertText), 2) << "the next line goes below the text kept";
}

TEST_F(NoticeBoxes, TipsAreExpandedKeepTheirColourRunsAndAreCutOnACharacterBoundary) {
    const std::string han = "\xE4\xB8\xAD";  // one three-byte character
    std::string longTip;
    while (longTip.size() < 1100) longTip += han;
    const struct {
        std::string tip;
        std::string line;
    } cases[] = {
        {"plain", "{007plain}"},
        {"go <(nNPC)> now", "{007go NPC now}"},
        {"{002red} and #link", "{007{002red} and link}"},
        {"stray } and {12x", "{007stray \xEF\xBD\x9D and \xEF\xBD\x9B" "12x}"},
        {longTip, "{007" + longTip.substr(0, 1023 - 1023 % 3) + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip.substr(0, 30));
        Tips()->OnBackClose();
        Tips()->AddNoticeMsg(c.tip);
        ASSERT_EQ(Tips()->noticeList.size(), 1u);
        EXPECT_EQ(Tips()->noticeList.front().noticeText, c.line);
    }
}

TEST_F(NoticeBoxes, TipsThatExpandAlikeAreOneTipAndABurstIsPacedBySeconds) {
    Tips()->AddNoticeMsg("meet <(nBob)>");
    Tips()->AddNoticeMsg("meet Bob");
    Tips()->AddNoticeMsg("");
    Tips()->AddNoticeMsg("second");
    EXPECT_EQ(Tips()->noticeList.size(), 2u);
    const struct {
        int ms;
        int lines;
        bool up;
    } steps[] = {{0, 1, true}, {999, 1, true}, {1, 2, true}, {3499, 2, true}, {1, 0, false}};
    for (const auto& s : steps) {
        Step(s.ms);
        EXPECT_EQ(Up(kTips), s.up);
        EXPECT_EQ(Lines(kTips, kTipsText), s.lines);
    }
}

TEST_F(NoticeBoxes, GoingBackDropsWaitingTipsAndTheNextTipStartsOnAnEmptyBox) {
    Tips()->AddNoticeMsg("one");
    Tips()->AddNoticeMsg("two");
    Step(0);
    EXPECT_EQ(Lines(kTips, kTipsText), 1);
    Tips()->OnBackClose();
    EXPECT_FALSE(Up(kTips));
    EXPECT_TRUE(Tips()->noticeList.empty());
    Tips()->AddNoticeMsg("after");
    Step(1000);
    EXPECT_TRUE(Up(kTips));
    EXPECT_EQ(Lines(kTips, kTipsText), 1) << "the box is emptied when it is shown";
}

// What a player sees: the notice text drawn in its colour inside each strip.
TEST_F(NoticeBoxes, TheShownBoxesDrawTheirTextInsideTheirStrips) {
    Table(5191, "INT\tINT\tINT\tINT\n#id\tr\tg\tb\n7\t255\t255\t0\n");
    ShowClientNotice(900);
    Tips()->AddNoticeMsg("WWWWWWWW");
    Step(0);
    Step(16);
    render();
    ASSERT_TRUE(Up(kAlert));
    ASSERT_TRUE(Up(kTips));
    // A strip is drawn where each box sits, and yellow text within it.
    auto yellowIn = [&](float x0, float y0, float x1, float y1) {
        for (float y = y0; y <= y1; y += 1)
            for (float x = x0; x <= x1; x += 1) {
                const engine_test::Pixel p = pixelAt(x, y);
                if (p.r > 180 && p.g > 180 && p.b < 90) return true;
            }
        return false;
    };
    const float alertY = Attr(kAlert, ATTRIB_Y, {"Dlg_Alert"}).GetFloat();
    const float alertH = Attr(kAlert, ATTRIB_CY, {"Dlg_Alert"}).GetFloat();
    EXPECT_GT(alertH, 8.0f) << "the strip takes the height of its line";
    EXPECT_TRUE(yellowIn(180, alertY, 620, alertY + alertH)) << "no notice text in the alert strip";
    const float tipsY = Attr(kTips, ATTRIB_Y, {"Dialog_UpNotice"}).GetFloat();
    const float tipsH = Attr(kTips, ATTRIB_CY, {"Dialog_UpNotice"}).GetFloat();
    EXPECT_TRUE(yellowIn(160, tipsY, 640, tipsY + tipsH)) << "no tip text in the tips strip";
    // Both lie in the part of the screen a player reads.
    EXPECT_GE(alertY, 60.0f);
    EXPECT_LE(tipsY + tipsH, 540.0f);
    // Outside the strips the screen is untouched.
    EXPECT_TRUE(engine_test::near(pixelAt(40, 300), 0, 0, 0, 3)) << pixelAt(40, 300);
}

}  // namespace
