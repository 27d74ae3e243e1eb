// The two questions callers ask of the message-box screen: is this box id the one on screen, and
// did the player choose not to see it again. Answered by the real screen on its real forms.
#include <gtest/gtest.h>

#include "screen_harness.h"
#include "screens/msgbox/MsgBoxState.h"
#include "uimanager/MsgBoxQuery.h"

namespace {

const int kPlain = 600;  // a box that may come back
const int kOnce = 601;   // a box shown at most once

class MsgBoxQuery : public screen_test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        Table(5222,
              "INT\tSTRING\tINT\tINT\tINT\tSTRING\tSTRING\tSTRING\tINT\tSTRING\tSTRING\tINT\tINT\tINT\tINT\tINT\tINT"
              "\tINT\tINT\n"
              "id\tnote\ttype\tlimit\tedit\ttitle\ttext\twarning\tbar\tconfirm\tcancel\tprice\tenterpic\tcancelpic"
              "\tclose\tticked\tonce\th\tv\n"
              "600\tplain\t1\t0\t0\tT\tPlain\tNULL\t0\t\t\t0\t0\t0\t0\t0\t0\t1\t1\n"
              "601\tonce\t1\t0\t0\tT\tOnce\tNULL\t0\t\t\t0\t0\t0\t0\t0\t1\t1\t1\n");
    }
};

TEST_F(MsgBoxQuery, AnswersFollowTheBoxOnScreenAndTheShowOnceRecord) {
    struct Expect {
        bool showingPlain, showingOnce, noShowPlain, noShowOnce;
    };
    auto check = [](const char* when, Expect e) {
        SCOPED_TRACE(when);
        EXPECT_EQ(IsShowing(kPlain), e.showingPlain);
        EXPECT_EQ(IsShowing(kOnce), e.showingOnce);
        EXPECT_EQ(IsNoShowAgain(kPlain), e.noShowPlain);
        EXPECT_EQ(IsNoShowAgain(kOnce), e.noShowOnce);
    };
    check("no box yet", {false, false, false, false});

    CMsgBoxState* screen = MsgBoxState();
    ASSERT_NE(screen, nullptr);
    screen->ShowBox(kPlain, "Plain", SParam(), SParam(), SParam(), SParam());
    ASSERT_TRUE(screen->IsFormShow());
    check("the plain box on screen", {true, false, false, false});

    Hide(CMsgBoxState::kStateID);
    check("the plain box hidden", {false, false, false, false});

    screen->ShowBox(kOnce, "Once", SParam(), SParam(), SParam(), SParam());
    check("the show-once box on screen", {false, true, false, true});

    Hide(CMsgBoxState::kStateID);
    check("the show-once box gone", {false, false, false, true});
}

}  // namespace
