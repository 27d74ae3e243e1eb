// The notice list and the HUD notice button on their real forms: routing by the notice table,
// merging, ids, the icon row and its offsets, taps on icons, expiry, the flying picture, the
// indicator and the bound on pending notices.
#include <gtest/gtest.h>

#include "notice_fixture.h"

using namespace notice_test;

namespace {

int g_actionRuns = 0;
SParam g_lastValue;
SParam CountingAction(SParam a, SParam, SParam, SParam) {
    ++g_actionRuns;
    g_lastValue = a;
    return SParam(1);
}

// An action that answers its notice the way a screen does when it opens: it removes it.
SParam RemovingAction(SParam, SParam, SParam, SParam) {
    CSystemNoticeState* list = SystemNoticeState();
    CNotice pending = list->FindNoticeByType(1);
    if (pending.m_nID >= 0) list->RemoveNotice(pending.m_nID, 1);
    ++g_actionRuns;
    return SParam(1);
}

class NoticeList : public NoticeHarness {
protected:
    void SetUp() override {
        NoticeHarness::SetUp();
        g_actionRuns = 0;
        g_lastValue = SParam();
    }
    Path Item(int id) { return {"Dialog_SystemNotice", "List_Notice", std::to_string(id), "Pic_Notice"}; }
    float Offset() { return Attr(kList, ATTRIB_OFFSET_X, kNoticeList).GetFloat(); }
};

TEST_F(NoticeList, EveryControlTheCodeNamesIsInTheForms) {
    AddNotice(Make(18, nullptr, SParam(std::string("hello"))));
    Show(kList);
    EXPECT_TRUE(HasControl(kList, kNoticeList));
    EXPECT_TRUE(HasControl(kList, Item(List()->m_vecNotice[0].m_nID)));
    EXPECT_TRUE(HasControl(kButton, kIndicator));
    EXPECT_TRUE(HasControl(kButton, kPass));
    AddNotice(Make(3, nullptr, SParam(std::string("trader")), SParam(7LL)));
    EXPECT_TRUE(HasControl(kHead, kHeadButton));
    EXPECT_TRUE(HasControl(kHead, kHeadNum));
}

TEST_F(NoticeList, EachTypeGoesWhereItsRowSays) {
    struct Case {
        int type;
        size_t inList, inHead;
    } cases[] = {
        {18, 1, 0},  // list row
        {3, 0, 1},   // head row
        {7, 0, 0},   // no row
        {0, 0, 0},   // row, but outside 1 to 28
        {29, 0, 0},  // row, but outside 1 to 28
    };
    for (const Case& c : cases) {
        AddNotice(Make(c.type, nullptr, SParam(std::string("x")), SParam(1)));
        ASSERT_NE(List(), nullptr) << "the list screen exists after any notice";
        EXPECT_EQ(List()->m_vecNotice.size(), c.inList) << "type " << c.type;
        EXPECT_EQ(Head()->m_vecNotice.size(), c.inHead) << "type " << c.type;
        List()->Release();
        Head()->Release();
    }
}

TEST_F(NoticeList, MergingFollowsTheOneEntryColumnAndThePrivateChatSender) {
    // One-entry type: three postings make one entry with count 3; the first values stay.
    for (int i = 1; i <= 3; ++i) AddNotice(Make(1, nullptr, SParam(i)));
    ASSERT_EQ(List()->m_vecNotice.size(), 1u);
    EXPECT_EQ(List()->m_vecNotice[0].m_nCount, 3);
    EXPECT_EQ(List()->m_vecNotice[0].m_nLifeTime, 300);
    EXPECT_EQ(List()->m_vecNotice[0].m_Param1.GetInt(), 1);
    List()->Release();

    // Private chat merges by sender name and number (an int and a 64-bit value of 5 are one number).
    AddNotice(Make(2, nullptr, SParam(std::string("ann")), SParam(5)));
    AddNotice(Make(2, nullptr, SParam(std::string("ann")), SParam(5LL)));
    AddNotice(Make(2, nullptr, SParam(std::string("bob")), SParam(5)));
    AddNotice(Make(2, nullptr, SParam(std::string("ann")), SParam(6)));
    ASSERT_EQ(List()->m_vecNotice.size(), 3u);
    EXPECT_EQ(List()->m_vecNotice[0].m_nCount, 2);
    EXPECT_EQ(List()->m_vecNotice[1].m_nCount, 1);
    List()->Release();

    // Team application and invitation share type 9: two entries with their own actions...
    AddNotice(Make(9, &CSystemNoticeState::HandleApplyJoinTeamMsg));
    AddNotice(Make(9, &CSystemNoticeState::HandleInviteJoinTeamMsg));
    ASSERT_EQ(List()->m_vecNotice.size(), 2u);
    EXPECT_EQ(List()->m_vecNotice[1].m_pfnAction, &CSystemNoticeState::HandleInviteJoinTeamMsg);
    List()->Release();
    // ...unless the type is one-entry: the second merges and its action is lost.
    std::vector<Row> rows = DefaultRows();
    for (Row& r : rows)
        if (r.type == 9) r.oneEntry = 1;
    Rows(rows);
    AddNotice(Make(9, &CSystemNoticeState::HandleApplyJoinTeamMsg));
    AddNotice(Make(9, &CSystemNoticeState::HandleInviteJoinTeamMsg));
    ASSERT_EQ(List()->m_vecNotice.size(), 1u);
    EXPECT_EQ(List()->m_vecNotice[0].m_pfnAction, &CSystemNoticeState::HandleApplyJoinTeamMsg);
    EXPECT_EQ(List()->m_vecNotice[0].m_nCount, 2);
}

TEST_F(NoticeList, IdsRunAcrossBothHoldersAndMergesUseOneUp) {
    AddNotice(Make(18));
    const int first = List()->m_vecNotice[0].m_nID;
    AddNotice(Make(3, nullptr, SParam(std::string("t")), SParam(1LL)));
    EXPECT_EQ(Head()->m_vecNotice[0].m_nID, first + 1);
    AddNotice(Make(1));
    AddNotice(Make(1));  // merged, but takes an id all the same
    AddNotice(Make(18));
    EXPECT_EQ(List()->m_vecNotice.back().m_nID, first + 4);
}

TEST_F(NoticeList, TheIconRowIsNamedByIdsAndOffsetByTheCount) {
    struct Case {
        int notices;
        float offset;
    } cases[] = {{1, 220.0f}, {2, 165.0f}, {4, 55.0f}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.notices; ++i) AddNotice(Make(18));
        Show(kList);
        EXPECT_FLOAT_EQ(Offset(), c.offset) << c.notices << " notices";
        for (const CNotice& n : List()->m_vecNotice) {
            EXPECT_EQ(Pic(kList, Item(n.m_nID)), kPicSystem);
            EXPECT_EQ(Attr(kList, ATTRIB_PARAM_INT64, Item(n.m_nID)).GetInt64(), 18);
        }
        List()->Release();
    }
    // Five or more: back at the start, no offset.
    for (int i = 0; i < 6; ++i) AddNotice(Make(18));
    Show(kList);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);

    // An entry counted down to 0 is not drawn but still counts for the offset.
    List()->Release();
    AddNotice(Make(18));
    AddNotice(Make(18));
    List()->m_vecNotice[0].m_nCount = 0;
    Show(kList);
    List()->UpdateNotice();
    EXPECT_FALSE(HasControl(kList, Item(List()->m_vecNotice[0].m_nID)));
    EXPECT_TRUE(HasControl(kList, Item(List()->m_vecNotice[1].m_nID)));
    EXPECT_FLOAT_EQ(Offset(), 165.0f);
}

TEST_F(NoticeList, ATapRunsTheActionThenCountsDownOrRemoves) {
    // Type 2 is not one-entry: three messages from one sender, one tap leaves two.
    for (int i = 0; i < 3; ++i) AddNotice(Make(2, &CountingAction, SParam(std::string("ann")), SParam(9)));
    Show(kList);
    const int chatId = List()->m_vecNotice[0].m_nID;
    Click(kList, Item(chatId));
    EXPECT_EQ(g_actionRuns, 1);
    EXPECT_EQ(g_lastValue.stdString(), "ann");
    ASSERT_EQ(List()->m_vecNotice.size(), 1u);
    EXPECT_EQ(List()->m_vecNotice[0].m_nCount, 2);

    // A one-entry type with count 3 goes at once.
    for (int i = 0; i < 3; ++i) AddNotice(Make(1, &CountingAction));
    const int guildId = List()->m_vecNotice[1].m_nID;
    Click(kList, Item(guildId));
    EXPECT_EQ(g_actionRuns, 2);
    ASSERT_EQ(List()->m_vecNotice.size(), 1u);
    EXPECT_EQ(List()->m_vecNotice[0].m_nID, chatId);
}

TEST_F(NoticeList, AnActionThatRemovesItsNoticeTouchesNoOther) {
    AddNotice(Make(1, &RemovingAction));
    AddNotice(Make(18, nullptr));
    AddNotice(Make(18, nullptr));
    Show(kList);
    Click(kList, Item(List()->m_vecNotice[0].m_nID));
    EXPECT_EQ(g_actionRuns, 1);
    ASSERT_EQ(List()->m_vecNotice.size(), 2u);
    EXPECT_EQ(List()->m_vecNotice[0].m_nCount, 1);
    EXPECT_EQ(List()->m_vecNotice[1].m_nCount, 1);
}

TEST_F(NoticeList, RemovalsGoToTheHolderTheTypeNames) {
    AddNotice(Make(3, nullptr, SParam(std::string("t")), SParam(1LL)));
    const int headId = Head()->m_vecNotice[0].m_nID;
    List()->RemoveNotice(headId, 18);  // a list type: the head entry stays
    EXPECT_EQ(Head()->m_vecNotice.size(), 1u);
    List()->RemoveNotice(headId, 3);
    EXPECT_TRUE(Head()->m_vecNotice.empty());

    // Guild invitations leave the head notice; guild notices of the list stay.
    AddNotice(Make(4));
    AddNotice(Make(1));
    List()->RemoveAllRelativeGuildInformation();
    EXPECT_TRUE(Head()->m_vecNotice.empty());
    EXPECT_EQ(Types(List()->m_vecNotice), std::vector<int>{1});

    // Finders answer the invalid record when nothing matches.
    EXPECT_LT(List()->FindNoticeByType(22).m_nID, 0);
    EXPECT_LT(List()->FindSingleChatNotice("nobody", 2).m_nID, 0);
    EXPECT_LT(List()->FindNoticeByID(12345)->m_nID, 0);
}

TEST_F(NoticeList, AReplacingTypeDropsItsPendingNoticesAndStartsNoFlight) {
    AddNotice(Make(26, nullptr, SParam(1)));
    EXPECT_TRUE(List()->m_bPassMoving);
    List()->m_bPassMoving = false;
    AddNotice(Make(26, nullptr, SParam(2)));
    ASSERT_EQ(List()->m_vecNotice.size(), 1u);
    EXPECT_EQ(List()->m_vecNotice[0].m_Param1.GetInt(), 2);
    EXPECT_FALSE(List()->m_bPassMoving);
    EXPECT_FALSE(Visible(kButton, kPass));
}

TEST_F(NoticeList, LifetimesRunDownBySecondsAndExpiredNoticesLeaveOnePerFrame) {
    std::vector<Row> rows = DefaultRows();
    rows.push_back({5, 1, 0, 0, 2, 0, 0, kPicSystem});  // two seconds
    rows.push_back({6, 1, 1, 0, 0, 0, 0, kPicSystem});  // never counted down, but stored at 0
    Rows(rows);
    for (int i = 0; i < 3; ++i) AddNotice(Make(5));
    AddNotice(Make(22));  // never expires
    Step(1000);
    Step(1000);
    // All three of type 5 reached 0 in the same second; they leave one frame after another.
    EXPECT_EQ(List()->m_vecNotice.size(), 4u);
    Step(16);
    EXPECT_EQ(List()->m_vecNotice.size(), 3u);
    Step(16);
    Step(16);
    EXPECT_EQ(Types(List()->m_vecNotice), std::vector<int>{22});
    EXPECT_EQ(List()->m_vecNotice[0].m_nLifeTime, 600);

    AddNotice(Make(6));
    Step(16);
    EXPECT_EQ(Types(List()->m_vecNotice), std::vector<int>{22});
}

TEST_F(NoticeList, TheNewNoticesPictureFliesAcrossTheHudAndHides) {
    AddNotice(Make(2, nullptr, SParam(std::string("ann")), SParam(1)));
    EXPECT_TRUE(Visible(kButton, kPass));
    EXPECT_EQ(Pic(kButton, kPass), kPicChat);
    const float expected[] = {380, 410, 439, 467, 494, 520, 545, 569, 592, 614, 635, 655, 674, 692, 709, 725};
    for (float x : expected) {
        Step(16);
        EXPECT_FLOAT_EQ(X(kButton, kPass), x);
        EXPECT_TRUE(Visible(kButton, kPass));
    }
    Step(16);
    EXPECT_FALSE(Visible(kButton, kPass));
    EXPECT_FALSE(List()->m_bPassMoving);
}

TEST_F(NoticeList, TheIndicatorShowsWhileNoticesWaitAndItsTapTogglesTheList) {
    AddNotice(Make(18, nullptr, SParam(std::string("x"))));
    EXPECT_TRUE(Visible(kButton, kIndicator));
    EXPECT_FALSE(Manager().IsFormShow(kList));
    Click(kButton, kIndicator);
    EXPECT_TRUE(Manager().IsFormShow(kList));
    Click(kButton, kIndicator);
    EXPECT_FALSE(Manager().IsFormShow(kList));

    // The last notice gone: list and indicator hide.
    Click(kButton, kIndicator);
    Click(kList, {"Dialog_SystemNotice", "List_Notice", std::to_string(List()->m_vecNotice[0].m_nID), "Pic_Notice"});
    EXPECT_TRUE(List()->m_vecNotice.empty());
    EXPECT_FALSE(Manager().IsFormShow(kList));
    EXPECT_FALSE(Visible(kButton, kIndicator));
}

TEST_F(NoticeList, AFloodStopsAtTheBoundKeepingTheOldestInOrderWithOneLogLine) {
    Table(5242, "INT\tINT\tSTRING\n#id\tvalue\tnote\n900\t5\tbound\n");
    for (int i = 0; i < 50; ++i) AddNotice(Make(18, nullptr, SParam(i)));
    ASSERT_EQ(List()->m_vecNotice.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(List()->m_vecNotice[(size_t)i].m_Param1.GetInt(), i);
    int lines = 0;
    for (const std::string& line : logLines) lines += line.find("notice list full") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // A merge still counts in a full list; room made again takes newcomers.
    AddNotice(Make(1));
    EXPECT_EQ(List()->m_vecNotice.size(), 5u);
    List()->RemoveNotice(List()->m_vecNotice[0].m_nID, 18);
    AddNotice(Make(18, nullptr, SParam(99)));
    EXPECT_EQ(List()->m_vecNotice.back().m_Param1.GetInt(), 99);

    // Without the parameter the bound is 200.
    Table(5242, "INT\tINT\tSTRING\n#id\tvalue\tnote\n24\t1\tother\n");
    EXPECT_EQ(NoticeQueueLimit(), 200u);
}

TEST_F(NoticeList, ATableWithoutItsColumnsDropsNoticesWithOneLine) {
    Table(CSystemNoticeState::kTable, "INT\tINT\n#type\tlist\n18\t1\n");
    AddNotice(Make(18));
    AddNotice(Make(18));
    EXPECT_TRUE(List()->m_vecNotice.empty());
    int lines = 0;
    for (const std::string& line : logLines) lines += line.find("notice.txt") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(NoticeList, ReleaseEmptiesTheListAndIdsKeepCounting) {
    AddNotice(Make(18));
    const int before = List()->m_vecNotice[0].m_nID;
    List()->Release();
    EXPECT_TRUE(List()->m_vecNotice.empty());
    EXPECT_FLOAT_EQ(List()->m_fPassX, 380.0f);
    AddNotice(Make(18));
    EXPECT_EQ(List()->m_vecNotice[0].m_nID, before + 1);
}

}  // namespace
