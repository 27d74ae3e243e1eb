// The screen manager with two fixture screens driven through the screen harness: creation on
// demand, show and hide, bulk release with and without the keep list, immediate and deferred
// events, clicks on control paths, notices, message boxes and the packets a screen sends.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "modules/item/ModItem.h"
#include "screen_harness.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UICallBack.h"

namespace {

const int kBag = 7;         // outside the keep list
const int kSmallBag = 8;    // in the keep list
const int kBagForm = 6;     // "UI/BagForm.xml"
const int kSmallForm = 7;   // "UI/SmallBagForm.xml"
const int kBuyBox = 500;

struct Got {
    std::string name;
    SParam a, b, c, d;
};

// A screen that keeps what reaches it and acts on three of its buttons.
class FixtureScreen : public CUIState {
public:
    explicit FixtureScreen(int formId) { SetForm(formId); }

    int ProcessEvent(UIEventEx* event) override {
        std::string path;
        for (UIEventEx* r = event; r && r->getParam(); r = r->getParam())
            path += (path.empty() ? "" : "/") + r->getCtrlID();
        clicks.push_back(std::to_string(event->getEventID()) + " " + path);
        if (event->getEventID() == UIEVT_TOUCH_UP_IN) {
            if (path.find("Button_Buy") != std::string::npos) ModItem()->Request_GetStallview(0x123456789LL);
            if (path.find("Button_Notice") != std::string::npos)
                ShowClientNotice(900, SParam(std::string("Ann")), SParam(3), SParam(7000000000LL));
            if (path.find("Button_Box") != std::string::npos)
                UIManager()->CreateMessageBox(kBuyBox, GetMsgBoxDescrib(kBuyBox, SParam(std::string("sword")), SParam(2)),
                                              SParam(11), SParam(std::string("sword")), SParam(0), SParam(0));
        }
        return CUIState::ProcessEvent(event);
    }
    int OnEvent(std::string name, SParam a, SParam b, SParam c, SParam d) override {
        events.push_back(Got{name, a, b, c, d});
        if (name == "Chain") UIManager()->SetNextLogicEvent(m_nStateID, "Chained");
        return 1;
    }
    void Tick() override { ++ticks; }

    std::vector<std::string> clicks;
    std::vector<Got> events;
    int ticks = 0;
};

class ScreenLifecycle : public screen_test::FixtureFormHarness {
protected:
    void SetUp() override {
        FixtureFormHarness::SetUp();
        Screens({{kBag, [] { return new FixtureScreen(kBagForm); }},
                 {kSmallBag, [] { return new FixtureScreen(kSmallForm); }}});
    }
    FixtureScreen* Bag() { return ScreenAs<FixtureScreen>(kBag); }
    FixtureScreen* Small() { return ScreenAs<FixtureScreen>(kSmallBag); }
};

TEST_F(ScreenLifecycle, CreateShowHideAndBulkRelease) {
    // Nothing is made by looking, hiding or sending.
    EXPECT_EQ(Manager().GetDialog(kBag), nullptr);
    EXPECT_FALSE(Manager().IsFormShow(kBag));
    Hide(kBag);
    Manager().SetEvent(kBag, "Hello");
    Manager().SetEvent(-1, "Hello");
    EXPECT_TRUE(Manager().m_mapState.empty());

    Show(kBag);
    ASSERT_NE(Bag(), nullptr);
    EXPECT_EQ(Bag()->GetStateID(), kBag);
    EXPECT_TRUE(Manager().IsFormShow(kBag));
    EXPECT_EQ(Attr(kBag, ATTRIB_CAPTION, {"Dialog_Main", "Button_Name"}).stdString(), "bag");
    SetAttr(kBag, ATTRIB_CAPTION, SParam(std::string("sack")), {"Dialog_Main", "Button_Name"});
    EXPECT_EQ(Attr(kBag, ATTRIB_CAPTION, {"Dialog_Main", "Button_Name"}).stdString(), "sack");

    Manager().CreateStateForm(kSmallBag);
    ASSERT_NE(Small(), nullptr);
    IForm* smallForm = Small()->m_pForm;
    ASSERT_NE(smallForm, nullptr);
    EXPECT_FALSE(Manager().IsFormShow(kSmallBag));
    Manager().CreateStateForm(kSmallBag);
    EXPECT_EQ(Small()->m_pForm, smallForm);  // built once

    // A visible form stays through both releases; hidden ones go unless kept.
    FixtureScreen* bag = Bag();
    Manager().removeAllHideState();
    EXPECT_NE(bag->m_pForm, nullptr);
    EXPECT_EQ(Small()->m_pForm, smallForm);
    Hide(kBag);
    EXPECT_FALSE(Manager().IsFormShow(kBag));
    Manager().removeAllHideState();
    EXPECT_EQ(bag->m_pForm, nullptr);
    EXPECT_EQ(Small()->m_pForm, smallForm);
    Manager().removeAllHideStateEx();
    EXPECT_EQ(Small()->m_pForm, nullptr);
    EXPECT_EQ(Bag(), bag);  // the screen object outlives its form

    // Showing again builds a fresh form from the file: the caption written earlier is gone.
    Manager().ShowOrHideState(kBag);
    EXPECT_TRUE(Manager().IsFormShow(kBag));
    EXPECT_EQ(Attr(kBag, ATTRIB_CAPTION, {"Dialog_Main", "Button_Name"}).stdString(), "bag");
    Manager().ShowOrHideState(kBag);
    EXPECT_FALSE(Manager().IsFormShow(kBag));

    // Every live screen ticks, shown or not.
    Step(16);
    EXPECT_EQ(Bag()->ticks, 1);
    EXPECT_EQ(Small()->ticks, 1);
}

TEST_F(ScreenLifecycle, ImmediateAndDeferredEvents) {
    Show(kSmallBag);
    Manager().SetEvent(kSmallBag, "One");
    ASSERT_EQ(Small()->events.size(), 1u);
    // Missing values arrive as int 0, not empty.
    EXPECT_EQ(Small()->events[0].d.GetType(), SPARAM_INT);
    EXPECT_EQ(Small()->events[0].d.GetInt(), 0);

    Manager().CreateStateForm(kBag);  // live but hidden: events still reach it
    Small()->events.clear();
    Manager().SetEvent(-1, "All", 3, std::string("x"));
    ASSERT_EQ(Bag()->events.size(), 1u);
    ASSERT_EQ(Small()->events.size(), 1u);
    EXPECT_EQ(Bag()->events[0].a.GetInt(), 3);
    EXPECT_EQ(Small()->events[0].b.stdString(), "x");

    // Deferred: a repeat of the last queued event is dropped, nothing arrives before the tick,
    // and an event queued by a handler arrives in the same tick.
    Bag()->events.clear();
    Manager().SetNextLogicEvent(kBag, "A");
    Manager().SetNextLogicEvent(kBag, "A");
    Manager().SetNextLogicEvent(kBag, "B");
    Manager().SetNextLogicEvent(kBag, "A", SParam(1));
    Manager().SetNextLogicEvent(kBag, "A", SParam(2));
    Manager().SetNextLogicEvent(kBag, "Chain");
    Manager().SetNextLogicEvent(21, "Lost");  // no screen: dropped, none made
    EXPECT_TRUE(Bag()->events.empty());
    Step(16);
    std::vector<std::string> names;
    for (const Got& g : Bag()->events) names.push_back(g.name + (g.a.GetInt() ? std::to_string(g.a.GetInt()) : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "A1", "A2", "Chain", "Chained"}));
    EXPECT_EQ(Manager().GetDialog(21), nullptr);
    EXPECT_TRUE(Manager().m_listNextEvent.empty());
}

TEST_F(ScreenLifecycle, ClicksNoticesBoxesAndPackets) {
    Table(5229, "INT\tSTRING\nid\ttext\n900\t%s has %d items and %d gold\n901\tbroken %d\n");
    Table(5222,
          "INT\tSTRING\tINT\tINT\tINT\tINT\tSTRING\tINT\tINT\tSTRING\tSTRING\tINT\n"
          "id\ttitle\tkind\tc3\tc4\tc5\ttext\tc7\tc8\tconfirm\tcancel\tprice\n"
          "500\tBuy\t1\t0\t0\t0\tBuy %s x%d?\t0\t0\tOnSellItem\tNoSuchCallback\t30\n");
    ModItem()->Init();
    ConnectServer();
    Show(kBag);

    Click(kBag, {"Dialog_Main", "Button_Buy"});
    ASSERT_FALSE(Bag()->clicks.empty());
    EXPECT_NE(Bag()->clicks.back().find("Dialog_Main/Button_Buy"), std::string::npos) << Bag()->clicks.back();
    standin::Request request;
    ASSERT_TRUE(NextPacket(ModItem()->CMD_GET_STALL_VIEW, request));
    long long owner = 0;
    ASSERT_EQ(request.Decode(&owner), 1);
    EXPECT_EQ(owner, 0x123456789LL);

    Click(kBag, {"Dialog_Main", "Button_Notice"});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Ann has 3 items and 7000000000 gold");
    // A value of the wrong kind empties the text (logged), and an empty notice is not shown.
    logLines.clear();
    ShowClientNotice(901, SParam(std::string("x")));
    EXPECT_EQ(notices.size(), 1u);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("broken %d"), std::string::npos);

    Click(kBag, {"Dialog_Main", "Button_Box"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, kBuyBox);
    EXPECT_EQ(boxes[0].text, "Buy sword x2?");
    EXPECT_EQ(boxes[0].values[0].GetInt(), 11);
    EXPECT_EQ(GetMsgBoxPrice(kBuyBox), 30);
    // The message-box screen is not built: the answer is the row's callback name looked up in the
    // callback table, whose item callbacks come with the item module.
    const screen_test::Answer yes = AnswerBox(true);
    EXPECT_EQ(yes.name, "OnSellItem");
    EXPECT_EQ(yes.found, G_UICallBackFunc("OnSellItem") != nullptr);
    boxes.push_back(boxes[0]);
    const screen_test::Answer no = AnswerBox(false);
    EXPECT_EQ(no.name, "NoSuchCallback");
    EXPECT_FALSE(no.found);
}

// The harness itself: a path the form does not have fails the test that uses it.
TEST_F(ScreenLifecycle, MissingControlPathFails) {
    Show(kSmallBag);
    // The failure checks take no locals or members: the fixture is reached through a static.
    static ScreenLifecycle* self;
    self = this;
    EXPECT_TRUE(HasControl(kSmallBag, {"Dialog_Small", "Button_Close"}));
    EXPECT_FALSE(HasControl(kSmallBag, {"Dialog_Small", "Button_Open"}));
    EXPECT_NONFATAL_FAILURE(self->Click(kSmallBag, {"Dialog_Small", "Button_Open"}), "missing Button_Open");
    EXPECT_NONFATAL_FAILURE(self->Attr(kSmallBag, ATTRIB_CAPTION, {"Nothing"}), "has no control Nothing");
    EXPECT_NONFATAL_FAILURE(self->Click(kBag, {"Dialog_Main"}), "is not live");
}

}  // namespace
