// The change-role waiting box on its real form: one text update per second with the dot count
// running 1 to 6 and on from 2, the timeout box raised once per run, and the close button.
#include <gtest/gtest.h>

#include <string>

#include "screens/charsel/ChangeRoleWaitState.h"
#include "uimanager/screen_harness.h"

namespace {

const int kState = 196;

class ChangeRoleWait : public screen_test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        CChangeRoleWaitState::bIsCreate = false;
        Put("ArtRes/tousle/alpha.png", res_test::SolidPng(4, 4, {0, 0, 0, 0}));
    }
    std::string Text() { return Attr(kState, ATTRIB_CAPTION, {"Dialog_ChangeRoleWait", "Text_Content"}).stdString(); }
};

TEST_F(ChangeRoleWait, CountsDownWithDotsThenRaisesTheTimeoutBoxOnce) {
    Show(kState);
    EXPECT_TRUE(HasControl(kState, {"Dialog_ChangeRoleWait", "Button_Close"}));
    EXPECT_EQ(ScreenAs<CChangeRoleWaitState>(kState)->m_nWaitSeconds, 10);
    const std::string base = "正在请求角色信息";
    const int dots[] = {1, 2, 3, 4, 5, 6, 2, 3, 4, 5};
    for (int n : dots) {
        Step(1000);
        EXPECT_EQ(Text(), base + std::string((size_t)n, '.')) << n;
        Step(16);  // the same second: no new text
        EXPECT_EQ(Text(), base + std::string((size_t)n, '.')) << n;
    }
    EXPECT_TRUE(boxes.empty());
    Step(1000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 102);
    // Closed and opened again: the countdown restarts, the dots go on, no second box.
    Click(kState, {"Dialog_ChangeRoleWait", "Button_Close"});
    EXPECT_FALSE(Manager().IsFormShow(kState));
    Show(kState);
    Step(1000);
    EXPECT_EQ(Text(), base + "......");
    for (int i = 0; i < 12; ++i) Step(1000);
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
