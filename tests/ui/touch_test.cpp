// Touch routing: hit tests with anchors and rotation, the lists of controls under a finger,
// clicks, double clicks and long touches on real buttons through the engine's dispatcher,
// swallowing and layer order between forms, drops, keys, and the per-layer z orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCTouch.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/TouchDispatcher.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

// A touch at a design point (y up), as the view would make it.
CCTouch* TouchAt(float x, float y, float designHeight, int id = 1) {
    CCTouch* t = new CCTouch();
    t->setTouchInfo(id, x, designHeight - y);
    t->autorelease();
    return t;
}

std::string ButtonForm(const std::string& id, int layer, float x, float y, const std::string& extra = "",
                       const std::string& formExtra = "touchenable=\"false\"") {
    return "<UI><Form><Attribute id=\"" + id + "_Form\" layer=\"" + std::to_string(layer) + "\" " +
           formExtra +
           "/><Dialog><Attribute id=\"Dialog\" cx=\"480\" cy=\"320\" touchenable=\"false\"/>"
           "<Button><Attribute id=\"" +
           id + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" cx=\"60\" cy=\"40\" pic=\"ArtRes/uibulk/uitest/red.png\" " + extra +
           "/></Button></Dialog></Form></UI>";
}

}  // namespace

class TouchTest : public ui_test::UIFixture {};

TEST_F(TouchTest, HitTestsFollowAnchorsRotationAndAncestors) {
    const char* xml =
        "<UI><Form><Attribute id=\"F\"/>"
        "<Dialog><Attribute id=\"D\" x=\"100\" y=\"50\" cx=\"300\" cy=\"200\"/>"
        "<Button><Attribute id=\"TopRight\" x=\"100\" y=\"100\" cx=\"40\" cy=\"20\" ax=\"1\" "
        "ay=\"1\"/></Button>"
        "<Button><Attribute id=\"Turned\" x=\"200\" y=\"100\" cx=\"80\" cy=\"20\" ax=\"0.5\" ay=\"0.5\" "
        "rotation=\"90\"/>"
        "</Button>"
        "<Button><Attribute id=\"Outside\" x=\"280\" y=\"10\" cx=\"40\" cy=\"40\"/></Button>"
        "</Dialog></Form></UI>";
    ui_test::RecordingState state;
    CForm* form = formFromText(xml, &state);
    ASSERT_NE(nullptr, form);
    CUIObject* d = form->GetChildByName("D");
    struct Case {
        const char* ctrl;
        float x, y;  // design point
        bool inside;
    };
    // TopRight covers (160..200, 130..150) in the world; Turned, upright 80 x 20 around (300, 150),
    // turned a quarter covers (290..310, 110..190); Outside (380..420, 60..100) crosses the
    // dialog's right edge at 400.
    std::vector<Case> cases = {
        {"TopRight", 165, 135, true},  {"TopRight", 199, 149, true},  {"TopRight", 205, 135, false},
        {"TopRight", 165, 155, false}, {"TopRight", 130, 115, false}, {"Turned", 300, 185, true},
        {"Turned", 300, 115, true},    {"Turned", 335, 150, false},   {"Turned", 270, 150, false},
        {"Outside", 410, 70, false},   {"Outside", 390, 70, true},
    };
    for (const Case& c : cases) {
        CUIObject* ctrl = d->GetChildByName(c.ctrl);
        ASSERT_NE(nullptr, ctrl);
        EXPECT_EQ(c.inside, ctrl->isTouchInside(TouchAt(c.x, c.y, designHeight)))
            << c.ctrl << " at " << c.x << "," << c.y;
    }
    // The grown box of a button reaches 25 points further.
    CUIObject* tr = d->GetChildByName("TopRight");
    EXPECT_TRUE(tr->isTouchInsideEx(TouchAt(220, 135, designHeight)));
    EXPECT_FALSE(tr->isTouchInsideEx(TouchAt(230, 135, designHeight)));
}

TEST_F(TouchTest, ControlListsRunFrontToBackAndSwallowingPicksOne) {
    const char* xml =
        "<UI><Form><Attribute id=\"F\"/>"
        "<Button><Attribute id=\"Under\" x=\"100\" y=\"100\" cx=\"60\" cy=\"40\"/></Button>"
        "<Button><Attribute id=\"Over\" x=\"120\" y=\"110\" cx=\"60\" cy=\"40\"/></Button>"
        "<Dialog><Attribute id=\"Loose\" x=\"300\" y=\"100\" cx=\"100\" cy=\"100\"/>"
        "<Button><Attribute id=\"Passing\" x=\"10\" y=\"10\" cx=\"40\" cy=\"40\" swallow=\"false\"/></Button>"
        "</Dialog></Form></UI>";
    ui_test::RecordingState state;
    CForm* form = formFromText(xml, &state);
    ASSERT_NE(nullptr, form);
    CUIObject* under = form->GetChildByName("Under");
    CUIObject* over = form->GetChildByName("Over");
    CUIObject* loose = form->GetChildByName("Loose");
    std::vector<int> ids;
    form->GetTouchCtrlList(TouchAt(130, 120, designHeight), ids);
    EXPECT_EQ((std::vector<int>{over->m_nCtrlID, under->m_nCtrlID, form->m_nCtrlID}), ids);
    EXPECT_EQ(over, form->GetTouchCtrl(TouchAt(130, 120, designHeight)));
    // The only child there does not swallow: the dialog answers for itself.
    EXPECT_EQ(loose, loose->GetTouchCtrl(TouchAt(320, 120, designHeight)));
    // A hidden form keeps its node visible: only the form itself still takes part.
    form->SetVisible(false);
    ids.clear();
    form->GetTouchCtrlList(TouchAt(130, 120, designHeight), ids);
    EXPECT_EQ((std::vector<int>{form->m_nCtrlID}), ids);
    // A form whose node is hidden lists nothing.
    form->setVisible(false);
    ids.clear();
    form->GetTouchCtrlList(TouchAt(130, 120, designHeight), ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(TouchTest, ClickOnAButtonThroughTheEngine) {
    ui_test::RecordingState state;
    ASSERT_NE(nullptr, formFromText(ButtonForm("Button_A", 2, 100, 100), &state));
    state.seen.clear();
    tap(120, 120);
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_A", "32 Dialog/Button_A"}), state.lines());
    // The events carry the engine's touch.
    ASSERT_EQ(2u, state.seen.size());
    CCTouch* t = static_cast<CCTouch*>(state.seen[0].pointer);
    ASSERT_NE(nullptr, t);
    // A press that ends away from the button is no click; with no drop target the screen hears
    // of a touch up on no control first. The first move only marks where moving began.
    state.seen.clear();
    down(120, 120);
    move(300, 300);
    move(310, 300);
    up(310, 300);
    EXPECT_EQ(
        (std::vector<std::string>{"1 Dialog/Button_A", "4 Dialog/Button_A", "274", "64 Dialog/Button_A"}),
        state.lines());
}

TEST_F(TouchTest, DoubleClickAndTheDelayedSingleClick) {
    ui_test::RecordingState state;
    ASSERT_NE(nullptr,
              formFromText(ButtonForm("Button_D", 2, 100, 100, "enabledoublleclick=\"true\""), &state));
    state.seen.clear();
    tap(120, 120);
    step(6, 1.0f / 60);  // 0.1 s
    tap(121, 121);
    step(30, 1.0f / 60);
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_D", "1 Dialog/Button_D", "275 Dialog/Button_D"}),
              state.lines());

    state.seen.clear();
    tap(130, 125);
    step(12, 1.0f / 60);
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_D"}), state.lines())
        << "the click waits for a second one";
    step(6, 1.0f / 60);
    ASSERT_EQ((std::vector<std::string>{"1 Dialog/Button_D", "32 Dialog/Button_D"}), state.lines());
    // The late click carries a copy of the first touch, which has ended by now.
    CCTouch* first = static_cast<CCTouch*>(state.seen[1].pointer);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(130.0f, first->getLocation().x);
    EXPECT_EQ(125.0f, first->getLocation().y);
}

TEST_F(TouchTest, LongTouchTicksAndEndsInsteadOfClicking) {
    ui_test::RecordingState state;
    ASSERT_NE(nullptr, formFromText(ButtonForm("Button_L", 2, 100, 100, "enablelongtouch=\"true\""), &state));
    state.seen.clear();
    down(120, 120);
    std::vector<int> tickFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        size_t before = state.seen.size();
        step(1, 1.0f / 60);
        if (state.seen.size() > before) tickFrames.push_back(frame);
    }
    up(120, 120);
    std::vector<std::string> expected(tickFrames.size(), "276 Dialog/Button_L");
    // The end of a long touch is a drag end: with no drop target the screen hears 274 first.
    expected.push_back("274");
    expected.push_back("279 Dialog/Button_L");
    EXPECT_EQ(expected, state.lines());
    ASSERT_EQ(3u, tickFrames.size());
    EXPECT_NEAR(39, tickFrames[0], 1);  // 0.65 s
    EXPECT_NEAR(48, tickFrames[1], 1);  // 0.8 s
    EXPECT_NEAR(57, tickFrames[2], 1);  // 0.95 s

    // Lifted before half a second: an ordinary click, and no tick afterwards.
    state.seen.clear();
    down(120, 120);
    step(10, 1.0f / 60);
    up(120, 120);
    step(60, 1.0f / 60);
    EXPECT_EQ((std::vector<std::string>{"32 Dialog/Button_L"}), state.lines());
}

TEST_F(TouchTest, TheUpperLayerSwallowsAndShowingReordersALayer) {
    ui_test::RecordingState a, b;
    CForm* formA = formFromText(ButtonForm("Button_A", 2, 100, 100), &a);
    CForm* formB = formFromText(ButtonForm("Button_B", 3, 110, 110), &b);
    ASSERT_TRUE(formA && formB);
    a.seen.clear();
    b.seen.clear();
    tap(130, 130);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_B", "32 Dialog/Button_B"}), b.lines());

    // Showing A again does not lift it above a higher layer.
    formA->SetVisible(true);
    b.seen.clear();
    tap(130, 130);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(2u, b.seen.size());

    // In one layer the form shown last is on top.
    ui_test::RecordingState c;
    CForm* formC = formFromText(ButtonForm("Button_C", 3, 105, 105), &c);
    ASSERT_NE(nullptr, formC);
    b.seen.clear();
    c.seen.clear();
    tap(130, 130);
    EXPECT_TRUE(b.seen.empty());
    EXPECT_EQ(2u, c.seen.size());
    formB->SetVisible(true);
    c.seen.clear();
    tap(130, 130);
    EXPECT_TRUE(c.seen.empty());
    EXPECT_EQ(2u, b.seen.size());
}

TEST_F(TouchTest, NonSwallowingControlsShareTheTouchFrontFirst) {
    ui_test::RecordingState a, b;
    ASSERT_NE(nullptr, formFromText(ButtonForm("Button_Low", 2, 100, 100), &a));
    ASSERT_NE(nullptr, formFromText(ButtonForm("Button_High", 3, 110, 110, "swallow=\"false\""), &b));
    a.seen.clear();
    b.seen.clear();
    std::vector<std::string> order;
    tap(130, 130);
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_High", "32 Dialog/Button_High"}), b.lines());
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_Low", "32 Dialog/Button_Low"}), a.lines());
    // The touch layer's list for that finger ran front to back.
    down(130, 130, 5);
    const std::vector<int>& ids = TouchDispatcher()->m_TouchCtrls[5];
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ("Button_High", CUIObject::m_AllCtrlMap[ids[0]]->m_strName);
    EXPECT_EQ("Button_Low", CUIObject::m_AllCtrlMap[ids[1]]->m_strName);
    up(130, 130, 5);
    EXPECT_EQ(0u, TouchDispatcher()->m_TouchCtrls.count(5));
}

TEST_F(TouchTest, TouchOnEmptyWindowReachesTouchEnabledForms) {
    ui_test::RecordingState state;
    ASSERT_NE(nullptr, formFromText(ButtonForm("Button_A", 2, 100, 100, "", "touchenable=\"true\""), &state));
    state.seen.clear();
    tap(400, 300);
    EXPECT_EQ((std::vector<std::string>{"1", "32"}), state.lines()) << "a form raises no move events";
    state.seen.clear();
    down(400, 300);
    move(400, 250);
    up(400, 250);
    EXPECT_EQ((std::vector<std::string>{"1", "32"}), state.lines());
}

TEST_F(TouchTest, DropsReachTheDraggableControlUnderTheFinger) {
    ui_test::RecordingState source, target;
    ASSERT_NE(nullptr, formFromText(ButtonForm("Button_Src", 2, 50, 50, "enabledrag=\"true\""), &source));
    ASSERT_NE(nullptr, formFromText(ButtonForm("Button_Dst", 2, 300, 200, "enabledrag=\"true\""), &target));
    source.seen.clear();
    target.seen.clear();
    down(70, 70);
    move(320, 220);
    move(330, 220);
    up(330, 220);
    EXPECT_EQ((std::vector<std::string>{"289 Dialog/Button_Dst"}), target.lines());
    EXPECT_EQ(
        (std::vector<std::string>{"1 Dialog/Button_Src", "4 Dialog/Button_Src", "64 Dialog/Button_Src"}),
        source.lines());
    EXPECT_EQ(target.seen[0].pointer, source.seen.back().pointer) << "the drop carries the same touch";
    EXPECT_LT(target.seen[0].order, source.seen.back().order) << "the drop is heard before the touch end";
}

TEST_F(TouchTest, ControlDestroyedDuringATouchDropsOut) {
    ui_test::RecordingState a, b;
    CForm* formA = formFromText(ButtonForm("Button_Low", 2, 100, 100), &a);
    CForm* formB = formFromText(ButtonForm("Button_Gone", 3, 110, 110, "swallow=\"false\""), &b);
    ASSERT_TRUE(formA && formB);
    step(1, 0);  // the autorelease pool lets go of the new controls
    a.seen.clear();
    b.seen.clear();
    down(130, 130);
    CUIObject* gone = formB->GetChildByName("Dialog")->GetChildByName("Button_Gone");
    ASSERT_NE(nullptr, gone);
    int goneId = gone->m_nCtrlID;
    gone->removeFromParentAndCleanup(true);  // the only reference: the button is destroyed
    EXPECT_EQ(0u, CUIObject::m_AllCtrlMap.count(goneId));
    EXPECT_EQ(nullptr, formB->GetChildByName("Dialog")->GetChildByName("Button_Gone"));
    up(130, 130);
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_Gone"}), b.lines());
    EXPECT_EQ((std::vector<std::string>{"1 Dialog/Button_Low", "32 Dialog/Button_Low"}), a.lines());
}

TEST_F(TouchTest, TwoFingersAreRoutedApart) {
    ui_test::RecordingState state;
    const char* xml =
        "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/>"
        "<Button><Attribute id=\"Left\" x=\"10\" y=\"10\" cx=\"60\" cy=\"40\"/></Button>"
        "<Button><Attribute id=\"Right\" x=\"300\" y=\"10\" cx=\"60\" cy=\"40\"/></Button></Form></UI>";
    ASSERT_NE(nullptr, formFromText(xml, &state));
    state.seen.clear();
    down(20, 20, 1);
    down(310, 20, 2);
    up(310, 20, 2);
    up(20, 20, 1);
    EXPECT_EQ((std::vector<std::string>{"1 Left", "1 Right", "32 Right", "32 Left"}), state.lines());
}

TEST_F(TouchTest, BackAndMenuKeysGoToTheTopFormEvenWhenHidden) {
    ui_test::RecordingState a, b;
    CForm* formA = formFromText(ButtonForm("Button_A", 2, 100, 100), &a);
    CForm* formB = formFromText(ButtonForm("Button_B", 3, 100, 100), &b);
    ASSERT_TRUE(formA && formB);
    tap(5, 5);  // the touch layer sorts the forms: B first
    formB->SetVisible(false);
    a.seen.clear();
    b.seen.clear();
    view->handleBackKey();
    view->handleMenuKey();
    EXPECT_EQ((std::vector<std::string>{"292", "293"}), b.lines());
    EXPECT_TRUE(a.seen.empty());
}

TEST_F(TouchTest, LayerBandsKeepEveryLayerInItsPlace) {
    // Each show takes a higher value inside the layer's band; layers 7 and 8 stay above 65.
    std::vector<int> layers = {0, 1, 11, 2, 21, 3, 31, 4, 41, 5, 51, 6, 61, 62, 63, 64, 65, 7, 8};
    std::vector<CForm*> forms;
    std::vector<ui_test::RecordingState> states(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string xml = "<UI><Form><Attribute id=\"L" + std::to_string(layers[i]) + "\" layer=\"" +
                          std::to_string(layers[i]) + "\"/></Form></UI>";
        forms.push_back(formFromText(xml, &states[i]));
        ASSERT_NE(nullptr, forms.back());
    }
    // Show them all again, three times, highest layer first: order must not change.
    for (int round = 0; round < 3; ++round)
        for (size_t i = forms.size(); i-- > 0;) forms[i]->SetVisible(true);
    for (size_t i = 1; i < forms.size(); ++i)
        EXPECT_LT(forms[i - 1]->getZOrder(), forms[i]->getZOrder())
            << "layer " << layers[i - 1] << " below layer " << layers[i];
    EXPECT_GT(forms.back()->getZOrder(), 0) << "layer 8 is not negative";
    for (size_t i = 0; i < forms.size(); ++i) EXPECT_GE(forms[i]->getZOrder(), CForm::FirstZOrder(layers[i]));
}

TEST_F(TouchTest, AUsedUpBandRenumbersItsFormsInOrder) {
    ui_test::RecordingState s1, s2, s3;
    CForm* a = formFromText("<UI><Form><Attribute id=\"A\" layer=\"7\"/></Form></UI>", &s1);
    CForm* b = formFromText("<UI><Form><Attribute id=\"B\" layer=\"7\"/></Form></UI>", &s2);
    CForm* top = formFromText("<UI><Form><Attribute id=\"T\" layer=\"8\"/></Form></UI>", &s3);
    ASSERT_TRUE(a && b && top);
    EXPECT_LT(a->getZOrder(), b->getZOrder());
    // Push layer 7 to the last value of its band: the next shows must renumber, not wrap.
    CForm::SetLayerCounter(7, CForm::FirstZOrder(8) - 1);
    a->SetVisible(true);  // takes the last value
    b->SetVisible(true);  // band used up: A and B renumbered from the start, B after A
    EXPECT_LT(a->getZOrder(), b->getZOrder());
    EXPECT_GE(a->getZOrder(), CForm::FirstZOrder(7));
    EXPECT_LT(b->getZOrder(), CForm::FirstZOrder(8));
    EXPECT_LT(b->getZOrder(), top->getZOrder());
    a->SetVisible(true);
    EXPECT_GT(a->getZOrder(), b->getZOrder());
    EXPECT_LT(a->getZOrder(), top->getZOrder());
}
