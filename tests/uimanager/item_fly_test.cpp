// New items flying in: pacing of the queue on the fake clock, skipped items, removal during a
// burst, and the two flights (to the head panel, or along the curve to the folded HUD).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/item/Object_Item.h"
#include "object/Object_Athletic.h"
#include "screen_harness.h"
#include "uimanager/AddNewItemEffectMgr.h"
#include "uimanager/UIState.h"

namespace {

const int kRoleTarget = 13;
const int kRoleTargetForm = 12;  // "UI/RoleTargetForm.xml"

class HeadPanel : public CUIState {
public:
    HeadPanel() { SetForm(kRoleTargetForm); }
};

class ItemFlyTest : public screen_test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        render_test::SheetLayout sheet;
        sheet.image = "ArtRes/icon/item.png";
        sheet.prefixes = {"icon"};
        sheet.frames = 10;
        MakeSheet(sheet);
        // Icon id i + 50 shows frame "icon<i>.png"; item 100 + i has icon i + 50.
        std::string res = "INT\tINT\tINT\tINT\tINT\tINT\tSTRING\nid\ta\tb\tc\td\te\tframe\n";
        for (int i = 0; i < 10; ++i) {
            res += std::to_string(50 + i) + "\t0\t0\t0\t0\t0\ticon" + std::to_string(i) + ".png\n";
            CObject_Item* item = CObject_Item::AddItem(new CObject_Item(100 + i, 1));
            item->SetIconID(50 + i);
        }
        CObject_Item::AddItem(new CObject_Item(200, 1))->SetIconID(999);  // no resource row
        Table(1004, res);
        mgr = GetAddItemEffectMgr();
        mgr->RemoveEffect();
        savedQuery = mgr->SetHudSkillLayoutQuery(nullptr);
    }
    void TearDown() override {
        mgr->RemoveEffect();
        mgr->SetHudSkillLayoutQuery(savedQuery);
        CObject_Item::DestroyAllItems();
        ScreenHarness::TearDown();
    }

    // The icons flying, in the order they started.
    static std::vector<CObject_Athletic*> Icons() {
        std::vector<CObject_Athletic*> out;
        for (cocos2d::CCNode* child : Layer(SENCELAYER_CURSOR)->getChildren())
            if (CObject_Athletic* node = dynamic_cast<CObject_Athletic*>(child)) out.push_back(node);
        return out;
    }
    static bool ShowsIcon(CObject_Athletic* node, int i) {
        if (!node || node->getChildren().empty()) return false;
        return Shows(dynamic_cast<cocos2d::CCSprite*>(node->getChildren()[0]), "icon" + std::to_string(i) + ".png");
    }
    // A frame of the game as the hero runs it: the clock moves, then the manager ticks.
    void Frame(int ms) {
        Step(ms);
        mgr->Tick();
    }

    CAddNewItemEffectMgr* mgr = nullptr;
    CAddNewItemEffectMgr::LayoutQuery savedQuery;
};

TEST_F(ItemFlyTest, BurstBecomesAStreamInQueueOrder) {
    Screens({{kRoleTarget, [] { return new HeadPanel(); }}});
    for (int i = 0; i < 10; ++i) mgr->AddItem(100 + i);
    // Frames of 50 ms: an icon starts on the first frame and then every fourth.
    std::vector<int> startFrames;
    std::vector<CObject_Athletic*> seen;
    for (int frame = 0; frame < 60 && startFrames.size() < 10; ++frame) {
        Frame(50);
        for (CObject_Athletic* node : Icons())
            if (std::find(seen.begin(), seen.end(), node) == seen.end()) {
                ASSERT_TRUE(ShowsIcon(node, (int)seen.size())) << "icon " << seen.size() << " out of order";
                seen.push_back(node);
                startFrames.push_back(frame);
            }
    }
    ASSERT_EQ(startFrames.size(), 10u);
    for (size_t i = 1; i < startFrames.size(); ++i) EXPECT_EQ(startFrames[i] - startFrames[i - 1], 4) << i;
    EXPECT_EQ(mgr->QueueSize(), 0u);
}

TEST_F(ItemFlyTest, MissingItemCostsOneSlot) {
    mgr->AddItem(100);
    mgr->AddItem(4242);  // gone before its turn
    mgr->AddItem(200);   // no resource row
    mgr->AddItem(101);
    Frame(10);
    ASSERT_EQ(Icons().size(), 1u);
    Frame(200);
    Frame(200);
    EXPECT_EQ(Icons().size(), 1u);
    EXPECT_EQ(mgr->QueueSize(), 1u);
    Frame(199);
    EXPECT_EQ(Icons().size(), 1u);
    Frame(1);
    ASSERT_EQ(Icons().size(), 2u);
    EXPECT_TRUE(ShowsIcon(Icons()[1], 1));
}

TEST_F(ItemFlyTest, RemoveEffectClearsFlyingIconsAndQueue) {
    for (int i = 0; i < 6; ++i) mgr->AddItem(100 + i);
    Frame(200);
    Frame(200);
    ASSERT_EQ(Icons().size(), 2u);
    mgr->RemoveEffect();
    EXPECT_TRUE(Icons().empty());
    for (int i = 0; i < 10; ++i) Frame(200);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(ItemFlyTest, FlightEndsAtTheHeadPanel) {
    Screens({{kRoleTarget, [] { return new HeadPanel(); }}});
    Show(kRoleTarget);
    mgr->AddNewItem(103);
    ASSERT_EQ(Icons().size(), 1u);
    CObject_Athletic* icon = Icons()[0];
    EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(400, 240));
    // tx = 200 / 2 - 70, ty = design height (240) - 60 / 2 + 20; 10 pixels a frame to the left
    // along the line, whatever the frame time.
    Step(50);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 390);
    EXPECT_NEAR(icon->getPositionY(), 240 - 10.0f * 10 / 370, 1e-3);
    for (int i = 0; i < 35; ++i) Step(16);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 40);  // within one step of the end: the line ends
    Step(16);
    EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(30, 230));
    Step(900);
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(30, 230));
    Step(100);  // its second is up
    Step(16);
    ASSERT_EQ(Icons().size(), 1u);
    Step(16);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(ItemFlyTest, WithoutHeadPanelFliesToItsDefaultCorner) {
    mgr->AddNewItem(103);
    ASSERT_EQ(Icons().size(), 1u);
    CObject_Athletic* icon = Icons()[0];
    for (int i = 0; i < 46; ++i) Step(16);
    EXPECT_FLOAT_EQ(icon->getPositionX(), -60);
    Step(16);
    EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(-70, 260));
}

TEST_F(ItemFlyTest, UnfoldedHudSendsEveryIconAlongTheCurve) {
    mgr->SetHudSkillLayoutQuery([] { return false; });
    mgr->AddNewItem(101);
    mgr->AddNewItem(105);
    std::vector<CObject_Athletic*> icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    // s = 0.1 t to the left; rise = (2 * 200 * 120 s - 200 s^2) / 120^2.
    struct Step_ {
        int ms;
        float x, y;
    } steps[] = {{1000, 300, 434}, {1200, 180, 301}, {500, 130, 128}};
    for (const Step_& s : steps) {
        Step(s.ms);
        for (CObject_Athletic* icon : icons) EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(s.x, s.y)) << s.ms;
    }
    Step(10);  // s = 271: the curve ends
    Step(10);  // and the icon jumps to its end point
    for (CObject_Athletic* icon : icons) EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(120, 45));
    Step(1000);  // its second is up
    Step(10);
    Step(10);
    EXPECT_TRUE(Icons().empty());
}

}  // namespace
