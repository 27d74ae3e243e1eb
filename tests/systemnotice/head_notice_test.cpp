// The head notice on its real form: the priority queue (equal priorities in arrival order), the
// slide-in, trade requests merged by sender, taps that count down or remove, and expiry with and
// without re-queueing.
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "notice_fixture.h"

using namespace notice_test;

namespace {

int g_taps = 0;
SParam Tapped(SParam, SParam, SParam, SParam) {
    ++g_taps;
    return SParam(1);
}

class HeadNotice : public NoticeHarness {
protected:
    void SetUp() override {
        NoticeHarness::SetUp();
        g_taps = 0;
        // Head types of several priorities: 10 (5), 11 (3), 12 (7), 13 (5, re-queued on expiry).
        std::vector<Row> rows = DefaultRows();
        rows.push_back({10, 2, 0, 0, 30, 5, 0, kPicChat});
        rows.push_back({11, 2, 0, 0, 30, 3, 0, kPicTeam});
        rows.push_back({12, 2, 0, 0, 30, 7, 0, kPicTrade});
        rows.push_back({13, 2, 1, 0, 1, 5, 0, kPicSystem});
        rows.push_back({14, 2, 0, 0, 0, 1, 0, kPicSystem});
        Rows(rows);
    }
    // Runs frames until the notice on show has slid in.
    void SlideIn() {
        for (int i = 0; i < 60 && Head()->m_nState != CHeadNoticeState::STATE_SHOWN; ++i) Step(16);
        ASSERT_EQ(Head()->m_nState, CHeadNoticeState::STATE_SHOWN);
    }
    std::vector<int> Ids() {
        std::vector<int> out;
        for (const CNotice& n : Head()->m_vecNotice) out.push_back(n.m_nID);
        return out;
    }
};

TEST_F(HeadNotice, TheButtonSlidesInFromTheMiddleAndRests) {
    AddNotice(Make(10, &Tapped));
    const float start = cocos2d::CCDirector::sharedDirector()->getWinSize().width / 2.0f + 48.0f;
    EXPECT_FLOAT_EQ(X(kHead, kHeadButton), start);
    EXPECT_TRUE(Visible(kHead, kHeadButton));
    EXPECT_EQ(Attr(kHead, ATTRIB_CAPTION, kHeadNum).stdString(), "1");
    EXPECT_EQ(Pic(kHead, kHeadButton), kPicChat);
    // Each frame moves one point less than the one before, down to one point a frame.
    std::vector<float> expected;
    float x = start, speed = 30.0f;
    while (x > 0.0f) {
        expected.push_back(x);
        x -= speed;
        if (speed > 1.0f) speed -= 1.0f;
    }
    if (start == 448.0f) EXPECT_FLOAT_EQ(expected.back(), 4.0f);
    for (float at : expected) {
        Step(16);
        EXPECT_FLOAT_EQ(X(kHead, kHeadButton), at);
    }
    Step(16);
    EXPECT_EQ(Head()->m_nState, CHeadNoticeState::STATE_SHOWN);
    EXPECT_FLOAT_EQ(X(kHead, kHeadButton), expected.back());
}

TEST_F(HeadNotice, HigherPriorityDisplacesTheNoticeOnShowAndEqualsKeepArrivalOrder) {
    struct Case {
        std::vector<int> arrivals;  // types, the first one is on show before the others arrive
        std::vector<int> order;     // types of the queue afterwards
        bool displaced;
    } cases[] = {
        {{10, 11, 12}, {12, 10, 11}, true},   // 7 before 5 before 3
        {{10, 11, 10}, {10, 10, 11}, false},  // an equal goes behind its equal
        {{11, 10, 10, 12}, {12, 10, 10, 11}, true},
    };
    for (const Case& c : cases) {
        AddNotice(Make(c.arrivals[0]));
        SlideIn();
        const int shownId = Head()->m_vecNotice[0].m_nID;
        for (size_t i = 1; i < c.arrivals.size(); ++i) AddNotice(Make(c.arrivals[i]));
        EXPECT_EQ(Types(Head()->m_vecNotice), c.order);
        // A displacing newcomer slides in at once in place of the notice on show, which stays queued.
        const int first = Head()->m_vecNotice[0].m_nID;
        EXPECT_EQ(first != shownId, c.displaced);
        EXPECT_EQ(Head()->m_nState, c.displaced ? CHeadNoticeState::STATE_SLIDING : CHeadNoticeState::STATE_SHOWN);
        EXPECT_EQ(Attr(kHead, ATTRIB_PARAM_INT64, kHeadNum).GetInt64(), (long long)first);
        EXPECT_TRUE(Visible(kHead, kHeadButton));
        // Equal priorities keep their arrival order (ids rise along them).
        for (size_t i = 1; i < Head()->m_vecNotice.size(); ++i)
            if (Head()->m_vecNotice[i].m_nPriority == Head()->m_vecNotice[i - 1].m_nPriority)
                EXPECT_LT(Head()->m_vecNotice[i - 1].m_nID, Head()->m_vecNotice[i].m_nID);
        Head()->Release();
        Head()->m_nState = CHeadNoticeState::STATE_IDLE;
    }
}

TEST_F(HeadNotice, TradeRequestsMergeBySenderAndTheCountChangesAtOnce) {
    AddNotice(Make(3, &Tapped, SParam(std::string("ann")), SParam(77LL)));
    SlideIn();
    Head()->m_vecNotice[0].m_nLifeTime = 3;
    AddNotice(Make(3, &Tapped, SParam(std::string("ann")), SParam(77)));
    ASSERT_EQ(Head()->m_vecNotice.size(), 1u);
    EXPECT_EQ(Head()->m_vecNotice[0].m_nCount, 2);
    EXPECT_EQ(Head()->m_vecNotice[0].m_nLifeTime, 60);
    EXPECT_EQ(Attr(kHead, ATTRIB_CAPTION, kHeadNum).stdString(), "2");
    AddNotice(Make(3, &Tapped, SParam(std::string("bob")), SParam(77LL)));
    EXPECT_EQ(Head()->m_vecNotice.size(), 2u);
}

TEST_F(HeadNotice, ATapRunsTheActionAndCountsDownThenRemoves) {
    AddNotice(Make(3, &Tapped, SParam(std::string("ann")), SParam(1LL)));
    AddNotice(Make(3, &Tapped, SParam(std::string("ann")), SParam(1LL)));
    SlideIn();
    Click(kHead, kHeadButton);
    EXPECT_EQ(g_taps, 1);
    ASSERT_EQ(Head()->m_vecNotice.size(), 1u);
    EXPECT_EQ(Head()->m_vecNotice[0].m_nCount, 1);
    EXPECT_FALSE(Visible(kHead, kHeadButton));
    SlideIn();
    EXPECT_EQ(Attr(kHead, ATTRIB_CAPTION, kHeadNum).stdString(), "1");
    Click(kHead, kHeadButton);
    EXPECT_EQ(g_taps, 2);
    EXPECT_TRUE(Head()->m_vecNotice.empty());
    Step(16);
    Step(16);
    EXPECT_EQ(Head()->m_nState, CHeadNoticeState::STATE_IDLE);
    EXPECT_FALSE(Visible(kHead, kHeadButton));
}

TEST_F(HeadNotice, ExpiryDropsOrRequeuesBehindTheOthersInArrivalOrder) {
    // Re-queued type 13 (one second) on show, type 11 waiting behind it.
    AddNotice(Make(13));
    AddNotice(Make(11));
    SlideIn();
    const int expiring = Head()->m_vecNotice[0].m_nID;
    for (int i = 0; i < 3 && Head()->m_vecNotice[0].m_nID == expiring; ++i) Step(1000);
    ASSERT_EQ(Types(Head()->m_vecNotice), (std::vector<int>{11, 13}));
    EXPECT_EQ(Head()->m_vecNotice[1].m_nID, expiring);
    EXPECT_EQ(Head()->m_vecNotice[1].m_nCount, 1);
    EXPECT_EQ(Head()->m_vecNotice[1].m_nLifeTime, 1);
    Head()->Release();
    Head()->m_nState = CHeadNoticeState::STATE_IDLE;

    // Alone, it stays on show at lifetime 0.
    AddNotice(Make(13));
    SlideIn();
    for (int i = 0; i < 3; ++i) Step(1000);
    ASSERT_EQ(Head()->m_vecNotice.size(), 1u);
    EXPECT_EQ(Head()->m_vecNotice[0].m_nLifeTime, 0);
    Head()->Release();
    Head()->m_nState = CHeadNoticeState::STATE_IDLE;

    // Lifetime 0 in the table: gone on the first frame after the slide.
    AddNotice(Make(14));
    SlideIn();
    Step(16);
    EXPECT_TRUE(Head()->m_vecNotice.empty());
}

TEST_F(HeadNotice, AFloodStopsAtTheBound) {
    Table(5242, "INT\tINT\tSTRING\n#id\tvalue\tnote\n900\t3\tbound\n");
    for (int i = 0; i < 20; ++i) AddNotice(Make(10, nullptr, SParam(i)));
    ASSERT_EQ(Head()->m_vecNotice.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Head()->m_vecNotice[(size_t)i].m_Param1.GetInt(), i);
    int lines = 0;
    for (const std::string& line : logLines) lines += line.find("head notice queue full") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
