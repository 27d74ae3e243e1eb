// The scripted sequences on fixture screens: the new-function notice's shrink and fly, the poem's
// chain of fading lines, and the skill wheel's turn and snap to a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCAction.h"
#include "CCActionInterval.h"
#include "CCSprite.h"
#include "screen_harness.h"
#include "uimanager/UIAction.h"
#include "uimanager/UIState.h"

namespace {

const int kOpenSystem = 183, kOpenSystemForm = 185;  // "UI/OpenSystemForm.xml"
const int kShield = 184, kShieldForm = 186;          // "UI/ShieldForm.xml"
const int kWheel = 211, kWheelForm = 213;            // a fixture form for the wheel

class FormScreen : public CUIState {
public:
    explicit FormScreen(int formId) { SetForm(formId); }
};

class UIActionTest : public screen_test::FixtureFormHarness {
protected:
    void SetUp() override {
        FixtureFormHarness::SetUp();
        Screens({{kOpenSystem, [] { return new FormScreen(kOpenSystemForm); }},
                 {kShield, [] { return new FormScreen(kShieldForm); }},
                 {kWheel, [] { return new FormScreen(kWheelForm); }}});
        saved = GetUIAction()->Screens();
        GetUIAction()->Screens() = SUIActionScreens();
    }
    void TearDown() override {
        GetUIAction()->Screens() = saved;
        ScreenHarness::TearDown();
    }
    cocos2d::CCSprite* Sprite(int state, const std::vector<std::string>& path) {
        return static_cast<cocos2d::CCSprite*>(Attr(state, ATTRIB_SPRITE, path).GetPointer());
    }
    cocos2d::CCNode* Node(int state, const std::vector<std::string>& path) {
        return static_cast<cocos2d::CCNode*>(static_cast<CUIObject*>(Attr(state, ATTRIB_CONTROL, path).GetPointer()));
    }
    // Steps the clock in frames of 50 ms. An action run between frames starts on the next one,
    // so timings below allow a frame per action.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 50) Step(50);
    }
    SUIActionScreens saved;
};

TEST_F(UIActionTest, AcknowledgeShrinksThenIconFliesAndNoticeCloses) {
    Show(kOpenSystem);
    cocos2d::CCSprite* known = Sprite(kOpenSystem, {"Dialog_OpenSystem", "Pic_IKnown"});
    cocos2d::CCSprite* icon = Sprite(kOpenSystem, {"Dialog_OpenSystem", "Ani_New"});
    ASSERT_NE(known, nullptr);
    ASSERT_NE(icon, nullptr);
    int effects = 0;
    SUIActionScreens& calls = GetUIAction()->Screens();
    calls.openSystemEndPosition = [] { return cocos2d::CCPoint(150, 90); };
    calls.openSystemPlayEffect = [&] {
        ++effects;
        cocos2d::CCFiniteTimeAction* fly = GetUIAction()->GetMoveToActionForOpenSytem();
        ASSERT_NE(fly, nullptr);
        icon->runAction(fly);
    };

    cocos2d::CCFiniteTimeAction* shrink = GetUIAction()->GetScaleToActionForOpenSytem();
    ASSERT_NE(shrink, nullptr);
    EXPECT_NE(dynamic_cast<cocos2d::CCSequence*>(shrink), nullptr);
    known->runAction(shrink);
    Run(500);
    EXPECT_GE(known->getScale(), 0.6f);  // 1 - 0.8 * (0.45 to 0.5)
    EXPECT_LE(known->getScale(), 0.641f);
    EXPECT_TRUE(known->isVisible());
    EXPECT_EQ(effects, 0);
    Run(550);
    EXPECT_FLOAT_EQ(known->getScale(), 0.2f);
    EXPECT_FALSE(known->isVisible());
    EXPECT_EQ(effects, 1);

    ASSERT_TRUE(Manager().IsFormShow(kOpenSystem));
    Run(1400);
    EXPECT_TRUE(Manager().IsFormShow(kOpenSystem));  // still flying
    Run(200);
    EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(150, 90));
    EXPECT_FALSE(Manager().IsFormShow(kOpenSystem));
    EXPECT_EQ(effects, 1);
}

TEST_F(UIActionTest, PoemLinesFadeInTurnAndTheLastOneClosesThePoem) {
    Show(kShield);
    int line = 2, hiddenAt = -1, elapsed = 0;
    std::vector<int> started;  // ms at which each line began to fade in
    auto fade = [&](int n) {
        cocos2d::CCFiniteTimeAction* action = GetUIAction()->GetFadeInActionForPoem(n);
        ASSERT_NE(action, nullptr) << n;
        started.push_back(elapsed);
        Sprite(kShield, {"Dialog_Shield", "Pic_Poem", "Pic_Font" + std::to_string(n)})->runAction(action);
    };
    SUIActionScreens& calls = GetUIAction()->Screens();
    calls.shieldNextAction = [&] { fade(++line); };
    calls.shieldHidePoem = [&] { hiddenAt = elapsed; };

    fade(2);
    while (elapsed < 14000 && hiddenAt < 0) {
        Step(50);
        elapsed += 50;
    }
    // Lines 2 to 7 take 1.0 s of fade and 0.5 s of wait each; line 8 fades and waits 2.0 s.
    ASSERT_EQ(started.size(), 7u);
    for (size_t i = 1; i < started.size(); ++i) {
        EXPECT_GE(started[i] - started[i - 1], 1500) << "line " << i + 2;
        EXPECT_LE(started[i] - started[i - 1], 1650) << "line " << i + 2;
    }
    EXPECT_GE(hiddenAt - started.back(), 3000);
    EXPECT_LE(hiddenAt - started.back(), 3150);
    EXPECT_EQ(line, 8);
}

TEST_F(UIActionTest, WheelSnapsNearAPageAndAlwaysSavesThePage) {
    Show(kWheel);
    cocos2d::CCNode* wheel = Node(kWheel, {"Dialog_Main2", "Skill_BackGround"});
    ASSERT_NE(wheel, nullptr);
    int page = -1, sliders = 0, saves = 0;
    SUIActionScreens& calls = GetUIAction()->Screens();
    calls.setWheelPage = [&](int p) { page = p; };
    calls.setSliderStatus = [&] { ++sliders; };
    calls.saveSkillMove = [&] { ++saves; };

    struct Case {
        float from, by, rests;
        int page;
    } cases[] = {{0, 92, 90, 1},     {0, 120, 120, -1}, {90, 94, 180, 2},  {90, -86, 0, 0},
                 {0, 186, 186, -1},  {0, -5, 0, 0},     {0, -6, -6, -1},   {180, 5, 180, 2},
                 {270, 100, 370, -1}};
    for (const Case& c : cases) {
        wheel->setRotation(c.from);
        page = -1;
        sliders = saves = 0;
        cocos2d::CCFiniteTimeAction* turn = GetUIAction()->GetRotationForSkill(c.by);
        ASSERT_NE(turn, nullptr);
        wheel->runAction(turn);
        Run(600);
        EXPECT_NEAR(wheel->getRotation(), c.rests, 0.01f) << c.from << " + " << c.by;
        EXPECT_EQ(page, c.page) << c.from << " + " << c.by;
        EXPECT_EQ(sliders, c.page >= 0 ? 1 : 0) << c.from << " + " << c.by;
        EXPECT_EQ(saves, 1) << c.from << " + " << c.by;
    }
}

TEST_F(UIActionTest, SkillBoxTurnsBackAndUnknownBoxGivesNothing) {
    Show(kWheel);
    cocos2d::CCNode* box = Node(kWheel, {"Dialog_Main2", "Skill_BackGround", "Skill_Box3"});
    ASSERT_NE(box, nullptr);
    int saves = 0;
    GetUIAction()->Screens().saveSkillMove = [&] { ++saves; };
    cocos2d::CCFiniteTimeAction* turn = GetUIAction()->GetRotationForButton(-90, "Skill_Box3");
    ASSERT_NE(turn, nullptr);
    box->runAction(turn);
    Run(250);
    EXPECT_LE(box->getRotation(), -30);  // 0.2 to 0.25 s of 0.5 s
    EXPECT_GE(box->getRotation(), -45);
    Run(400);
    EXPECT_NEAR(box->getRotation(), -90, 0.01f);
    EXPECT_EQ(saves, 0);  // a box's turn ends with no call

    EXPECT_EQ(GetUIAction()->GetRotationForButton(-90, "Skill_Box99"), nullptr);
}

TEST_F(UIActionTest, NothingWithoutFormOrControl) {
    // The screens exist but have not built their forms.
    ASSERT_NE(Manager().GetState(kOpenSystem), nullptr);
    EXPECT_EQ(GetUIAction()->GetScaleToActionForOpenSytem(), nullptr);
    EXPECT_EQ(GetUIAction()->GetMoveToActionForOpenSytem(), nullptr);
    EXPECT_EQ(GetUIAction()->GetFadeInActionForPoem(2), nullptr);
    EXPECT_EQ(GetUIAction()->GetRotationForSkill(90), nullptr);
    int saves = 0;
    GetUIAction()->Screens().saveSkillMove = [&] { ++saves; };
    GetUIAction()->SetAngleToFBTalkOutCallFunc();
    EXPECT_EQ(saves, 0);  // no wheel found: nothing saved

    Show(kShield);
    EXPECT_EQ(GetUIAction()->GetFadeInActionForPoem(9), nullptr);
}

}  // namespace
