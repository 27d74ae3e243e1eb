// The marquee on its real form: numbering and order of queued lines, the clock-driven motion,
// the end of a line, the markup a line is shown with (quest markup expanded, cut on a character
// boundary, colour runs kept), closing and release, and the bound on waiting lines.
#include <gtest/gtest.h>

#include "notice_fixture.h"

using namespace notice_test;

namespace {

class MarqueeScreen : public NoticeHarness {
protected:
    void Add(const std::string& text) {
        NoticeMsg msg;
        msg.m_strMsg = text;
        Marquee()->AddNoticeMsg(msg);
    }
    Path Text(int number) { return {"Dialog_ScrollNotice", "Scroll_Font", std::to_string(number), "TXT_Message"}; }
    float Offset() { return Attr(kMarquee, ATTRIB_OFFSET_X, kBand).GetFloat(); }
    // Steps 100 ms frames until the line on show changes (or the marquee goes idle).
    int RunOut(int number) {
        int frames = 0;
        while (Marquee()->m_nCurMsgID == number && frames < 2000) {
            Step(100);
            ++frames;
        }
        return frames;
    }
};

TEST_F(MarqueeScreen, LinesRunInArrivalOrderAndNumberingRestartsWhenIdle) {
    Add("first");
    Add("second");
    Add("third");
    EXPECT_TRUE(Manager().IsFormShow(kMarquee));
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);
    ASSERT_EQ(Marquee()->m_NoticeQueue.size(), 2u);
    EXPECT_EQ(Marquee()->m_NoticeQueue[0].m_nMsgID, 2);
    EXPECT_EQ(Marquee()->m_NoticeQueue[1].m_nMsgID, 3);
    EXPECT_TRUE(HasControl(kMarquee, Text(1)));

    RunOut(1);
    EXPECT_EQ(Marquee()->m_nCurMsgID, 2);
    EXPECT_TRUE(HasControl(kMarquee, Text(2)));
    EXPECT_FALSE(HasControl(kMarquee, Text(1)));
    RunOut(2);
    EXPECT_EQ(Marquee()->m_nCurMsgID, 3);
    RunOut(3);
    EXPECT_EQ(Marquee()->m_nCurMsgID, -1);
    EXPECT_FALSE(Manager().IsFormShow(kMarquee));

    Add("again");
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);
    EXPECT_TRUE(Manager().IsFormShow(kMarquee));
}

TEST_F(MarqueeScreen, AnEmptyLineChangesNothing) {
    Add("");
    EXPECT_EQ(Marquee()->m_nMsgCount, 0);
    EXPECT_EQ(Marquee()->m_nCurMsgID, -1);
    EXPECT_FALSE(Manager().IsFormShow(kMarquee));
}

TEST_F(MarqueeScreen, MotionFollowsTheClockAndALineEndsBelowSixPointsPerByte) {
    const std::string text(35, 'a');  // markup "{002" + 35 + "}" = 40 bytes
    Add(text);
    EXPECT_EQ(Attr(kMarquee, ATTRIB_PARAM_INT64, Text(1)).GetInt64(), 40);
    EXPECT_FLOAT_EQ(Offset(), 444.0f);
    Step(10);
    EXPECT_FLOAT_EQ(Offset(), 441.0f);
    Step(10);
    EXPECT_FLOAT_EQ(Offset(), 440.0f);
    // A second tick within the same 10 ms does nothing.
    Marquee()->Tick();
    EXPECT_FLOAT_EQ(Offset(), 440.0f);
    // A frame 250 ms late moves 25 points in one step.
    Step(250);
    EXPECT_FLOAT_EQ(Offset(), 415.0f);
    // The line goes once the offset has passed -6 x 40.
    while (Marquee()->m_nCurMsgID == 1 && Offset() >= -240.0f) Step(50);
    EXPECT_LT(Offset(), -240.0f);
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);
    Step(10);
    EXPECT_EQ(Marquee()->m_nCurMsgID, -1);
}

TEST_F(MarqueeScreen, TheShownMarkupKeepsColourRunsAndNeutralisesOtherMarkup) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "{002plain}"},
        {"<(n\xe5\xbc\xa0\xe4\xb8\x89)/M town:1:2>go", "{002\xe5\xbc\xa0\xe4\xb8\x89go}"},  // link and tag expanded
        {"a{001red}b", "{002a{001red}b}"},                    // a colour run stays
        {"open{005run", "{002open{005run}}"},                 // an open run is closed
        {"stray}close", "{002stray\xef\xbd\x9d" "close}"},   // a stray close is made inert
        {"x|7,y", "{002x\xef\xbd\x9c" "7,y}"},                // a picture mark is plain text
        {"{12}", "{002\xef\xbd\x9b" "12\xef\xbd\x9d}"},       // not a colour run
    };
    for (const Case& c : cases) EXPECT_EQ(CScrollNoticeState::MessageMarkup(c.in), c.out) << c.in;
}

TEST_F(MarqueeScreen, ALongLineIsCutWhereACharacterStarts) {
    std::string text;
    while (text.size() < 2000) text += "\xe4\xb8\xad";  // three-byte characters
    const std::string markup = CScrollNoticeState::MessageMarkup("x" + text);
    const std::string inner = markup.substr(4, markup.size() - 5);
    EXPECT_LE(inner.size(), 1023u);
    EXPECT_EQ((inner.size() - 1) % 3, 0u) << "a character was split";
    Add("x" + text);
    EXPECT_EQ(Attr(kMarquee, ATTRIB_PARAM_INT64, Text(1)).GetInt64(), (long long)markup.size());
}

TEST_F(MarqueeScreen, CloseFromOutsideHidesUntilTheQueueIsDoneAndReleaseResets) {
    Add("one");
    Add("two");
    Manager().OnCloseAll();
    EXPECT_FALSE(Manager().IsFormShow(kMarquee));
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);
    Add("three");  // queues without showing
    EXPECT_FALSE(Manager().IsFormShow(kMarquee));
    EXPECT_EQ(Marquee()->m_NoticeQueue.size(), 2u);
    RunOut(1);
    RunOut(Marquee()->m_nCurMsgID);
    RunOut(Marquee()->m_nCurMsgID);
    EXPECT_EQ(Marquee()->m_nCurMsgID, -1);
    Add("four");
    EXPECT_TRUE(Manager().IsFormShow(kMarquee));
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);

    Add("five");
    Marquee()->Release();
    EXPECT_TRUE(Marquee()->m_NoticeQueue.empty());
    EXPECT_EQ(Marquee()->m_nCurMsgID, -1);
    EXPECT_FALSE(Manager().IsFormShow(kMarquee));
    Add("six");
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);
    EXPECT_TRUE(Manager().IsFormShow(kMarquee));
}

TEST_F(MarqueeScreen, AFloodOfLinesStopsAtTheBoundInOrder) {
    Table(5242, "INT\tINT\tSTRING\n#id\tvalue\tnote\n900\t4\tbound\n");
    for (int i = 0; i < 30; ++i) Add("line " + std::to_string(i));
    EXPECT_EQ(Marquee()->m_nCurMsgID, 1);
    ASSERT_EQ(Marquee()->m_NoticeQueue.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Marquee()->m_NoticeQueue[i].m_strMsg, "line " + std::to_string(i + 1));
    EXPECT_EQ(Marquee()->m_NoticeQueue.back().m_nMsgID, 5);
    int lines = 0;
    for (const std::string& line : logLines) lines += line.find("marquee queue full") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
