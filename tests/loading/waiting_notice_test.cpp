// The waiting notice on its real form: armed by a request, shown only when the answer takes
// longer than global parameter 24, hidden at once when disarmed.
#include <gtest/gtest.h>

#include "loading_harness.h"
#include "res/res_test_util.h"
#include "screens/charsel/LoadingNotice.h"

namespace {

using loading_test::Path;

const int kNotice = CLoadingNotice::kStateID;
const Path kText = {"Dialog_LodingNotice", "StaticText_Content"};
const Path kAni = {"Dialog_LodingNotice", "Ani_Wait"};

class WaitingNoticeTest : public loading_test::LoadingHarness {
protected:
    // Global parameter 24, the delay in milliseconds.
    void Delay(int ms) {
        Table(5242, "INT\tINT\n#id\tvalue\n24\t" + std::to_string(ms) + "\n");
    }
    CLoadingNotice* Notice() { return LodingNoticeState(); }
    bool Up() { return Manager().IsFormShow(kNotice); }
    bool Playing() { return Attr(kNotice, ATTRIB_ANI_PLAY, kAni).GetBool(); }
};

TEST_F(WaitingNoticeTest, TheFormHasEveryControlTheScreenUses) {
    Show(kNotice);
    EXPECT_EQ(Screen(kNotice), Notice());
    for (const Path& path : {kText, kAni}) EXPECT_TRUE(HasControl(kNotice, path)) << path[1];
}

TEST_F(WaitingNoticeTest, AQuickAnswerNeverShowsTheNotice) {
    Delay(500);
    Notice()->SetIsShowWait(true);
    Step(250);
    Step(249);
    EXPECT_FALSE(Up());
    Notice()->SetIsShowWait(false);
    Step(1000);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Notice()->m_pForm, nullptr) << "the form was built for nothing";
}

TEST_F(WaitingNoticeTest, ASlowAnswerShowsTheAnimationOnceTheDelayHasPassed) {
    Delay(500);
    Notice()->SetIsShowWait(true);
    Step(499);
    EXPECT_FALSE(Up());
    Step(1);
    ASSERT_TRUE(Up());
    EXPECT_FALSE(Visible(kNotice, kText));
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(Notice()->m_bWaitPending);
    // Later ticks leave it as it is.
    SetAttr(kNotice, ATTRIB_ANI_PLAY, SParam(false), kAni);
    Step(100);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(Up());

    // The answer: the animation stops and the notice goes at once.
    SetAttr(kNotice, ATTRIB_ANI_PLAY, SParam(true), kAni);
    Notice()->SetIsShowWait(false);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(Playing());
}

TEST_F(WaitingNoticeTest, TheDelayCountsFromTheLastArming) {
    Delay(500);
    Notice()->SetIsShowWait(true);
    Step(400);
    Notice()->SetIsShowWait(true);
    Step(400);
    EXPECT_FALSE(Up());
    Step(100);
    EXPECT_TRUE(Up());
}

TEST_F(WaitingNoticeTest, HidingThroughTheManagerDoesNotCancelTheWait) {
    Delay(500);
    Notice()->SetIsShowWait(true);
    Hide(kNotice);
    Step(500);
    EXPECT_TRUE(Up());
}

TEST_F(WaitingNoticeTest, NoDelayOrNoParameterShowsItOnTheFirstTick) {
    const struct {
        const char* name;
        bool table;
        int delay;
    } cases[] = {{"delay 0", true, 0}, {"no parameter", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.table) Delay(c.delay);
        Notice()->SetIsShowWait(false);
        EXPECT_FALSE(Up());
        Notice()->SetIsShowWait(true);
        Step(0);
        EXPECT_TRUE(Up());
        EXPECT_TRUE(Playing());
    }
}

TEST_F(WaitingNoticeTest, AClockSetBackWaitsUntilTheArmingTimePlusTheDelay) {
    Delay(500);
    Notice()->SetIsShowWait(true);
    res_test::FakeClock::Now() -= 1000;
    Step(1499);
    EXPECT_FALSE(Up());
    Step(1);
    EXPECT_TRUE(Up());
}

TEST_F(WaitingNoticeTest, ShownByTheManagerItShowsTheStillText) {
    Show(kNotice);
    EXPECT_TRUE(Visible(kNotice, kText));
    EXPECT_FALSE(Playing());
    // Disarming with nothing armed is harmless and still takes it down.
    Notice()->SetIsShowWait(false);
    EXPECT_FALSE(Up());
}

TEST_F(WaitingNoticeTest, TheShownNoticeDrawsItsBoxOverTheScreen) {
    Delay(0);
    Notice()->SetIsShowWait(true);
    Step(0);
    render();
    // The centred 200 x 100 box stands out of the black window around it.
    const engine_test::Pixel inside = pixelAt(320, 230), outside = pixelAt(100, 100);
    EXPECT_FALSE(engine_test::near(inside, 0, 0, 0, 10)) << inside;
    EXPECT_TRUE(engine_test::near(outside, 0, 0, 0, 3)) << outside;
}

}  // namespace
