// Records with a positional body and their dispatcher on command 0xFF00.
#include <gtest/gtest.h>

#include <string>

#include "net/JsonRecords.h"
#include "net/ModNet.h"
#include "net/ServerNet.h"
#include "net_test_util.h"

using namespace nettest;

namespace {

struct tReward : CJsonRecord<tReward, 9001> {
    int nType, nId, nCount, nBind, nQuality, nStar;
    tReward() {
        RegistFormat(nType, "nType"); RegistValue(nType);
        RegistFormat(nId, "nId"); RegistValue(nId);
        RegistFormat(nCount, "nCount"); RegistValue(nCount);
        RegistFormat(nBind, "nBind"); RegistValue(nBind);
        RegistFormat(nQuality, "nQuality"); RegistValue(nQuality);
        RegistFormat(nStar, "nStar"); RegistValue(nStar);
    }
};

// Same shape as the second tower's practice result.
struct tPractice : CJsonRecord<tPractice, 9002> {
    int nStandLayer;
    CJsonArrayList<tReward> m_arrDrops;
    int nIsPractice;
    tPractice() {
        RegistFormat(nStandLayer, "nStandLayer"); RegistValue(nStandLayer);
        RegistFormat(m_arrDrops, "m_arrDrops"); RegistValue(m_arrDrops);
        RegistFormat(nIsPractice, "nIsPractice"); RegistValue(nIsPractice);
    }
};

// Registration order differs from declaration order on purpose.
struct tMixed : CJsonRecord<tMixed, 9003> {
    long long lHandleID;
    unsigned char bSex;
    char szName[8];
    float fScale;
    int nLevel;
    tMixed() {
        RegistFormat(nLevel, "nLevel"); RegistValue(nLevel);
        RegistFormat(szName, "szName"); RegistValue(szName);
        RegistFormat(bSex, "bSex"); RegistValue(bSex);
        RegistFormat(fScale, "fScale"); RegistValue(fScale);
        RegistFormat(lHandleID, "lHandleID"); RegistValue(lHandleID);
    }
};

TEST(JsonRecord, IdsFollowDefinitionOrder) {
    EXPECT_EQ(0, JSONID_strBuff);
    EXPECT_EQ(13, JSONID_strRequestSBKInfo);
    EXPECT_EQ(61, JSONID_strCloseActivityWind);
    EXPECT_EQ(63, JSONID_strRewardItem);
    EXPECT_EQ(84, JSONID_strClientRequestPata2Op);
    EXPECT_EQ(89, JSONID_strPata2Prctice);
    EXPECT_EQ(101, JSONID_strLoginError);
    EXPECT_EQ(102, JSONID_COUNT);
    EXPECT_EQ(13, strRequestSBKInfo::m_ID);
    EXPECT_EQ(18, strGetSbkWeal::m_ID);
    EXPECT_EQ(101, strLoginError::m_ID);
}

TEST(JsonRecord, MessageFormatIsBuiltOnceFromRegistrationOrder) {
    CJSONMSG<tPractice> a;
    const char* f = a.FormatChar();
    EXPECT_STREQ("%d%[%d%[%d%d%d%d%d%d]%d]", f);
    CJSONMSG<tPractice> b;
    EXPECT_EQ(f, b.FormatChar());
    EXPECT_STREQ("djd", tPractice::m_szFormat);
    EXPECT_STREQ("dddddd", tReward::m_szFormat);
    CJSONMSG<tMixed> m;
    EXPECT_STREQ("%d%[%d%s%b%f%l]", m.FormatChar());
    EXPECT_EQ(4, m.GetVarIndex("lHandleID"));
    EXPECT_EQ(-1, m.GetVarIndex("nope"));
    EXPECT_EQ(5, m.GetFormat(4));
    EXPECT_EQ(7, m.GetFormat(1));
    EXPECT_EQ(-1, m.GetFormat(5));
    EXPECT_EQ(-1, m.GetFormat(64));
    CJSONMSG<strRequestSBKInfo> empty;
    EXPECT_STREQ("%d%[]", empty.FormatChar());
    EXPECT_EQ(nullptr, empty.FormatToJsonArray());
}

TEST(JsonRecord, SecondInstanceHasItsOwnMembers) {
    tMixed a, b;
    a.nLevel = 3;
    b.nLevel = 9;
    EXPECT_STREQ("dsbfl", tMixed::m_szFormat);
    std::unique_ptr<CJSON_ARRAY> ra(a.FormatToJsonArray()), rb(b.FormatToJsonArray());
    ASSERT_EQ(5, rb->ValueCount());
    EXPECT_EQ(3, (*ra)[0]->ReadInt());
    EXPECT_EQ(9, (*rb)[0]->ReadInt());
}

// Sender packs the way the connection does; receiver reads as the dispatcher does.
template <class T>
std::unique_ptr<FLASH_MSG> Pack(CJSONMSG<T>& rec) {
    CJSON t;
    CJSON_ARRAY* row = rec.FormatToJsonArray();
    if (row) t.AddArray(row);
    std::unique_ptr<FLASH_MSG> m(new FLASH_MSG());
    EXPECT_EQ(1, m->SetCMD(0xFF00, rec.FormatChar(), (int)T::m_ID, &t));
    return m;
}

TEST(JsonRecord, RoundTripWithNestedList) {
    CJSONMSG<tPractice> out;
    out.nStandLayer = 12;
    out.nIsPractice = 1;
    for (int i = 0; i < 2; ++i) {
        tReward* r = out.m_arrDrops[out.m_arrDrops.Append()];
        r->nType = i + 1;
        r->nStar = 10 * (i + 1);
    }
    auto m = Pack(out);
    EXPECT_EQ("2a 23 00 00 01 00 00 00 0c 00 00 00 02 00 00 00",  // id 9002, one row, 12, two drops
              ToHex(Payload(*m)).substr(0, 47));

    CJSON t;
    int id = 0;
    CJSONMSG<tPractice> in;
    ASSERT_EQ(1, m->GetCMD(in.FormatChar(), &id, &t));
    EXPECT_EQ(9002, id);
    ASSERT_EQ(1, t.ArrayCount());
    ASSERT_EQ(1, in.DeFormat(*t[0]));
    EXPECT_EQ(12, in.nStandLayer);
    EXPECT_EQ(1, in.nIsPractice);
    ASSERT_EQ(2, in.m_arrDrops.Count());
    EXPECT_EQ(2, in.m_arrDrops[1]->nType);
    EXPECT_EQ(20, in.m_arrDrops[1]->nStar);
    EXPECT_EQ(nullptr, in.m_arrDrops[2]);
    EXPECT_EQ(nullptr, in.m_arrDrops[-1]);
}

TEST(JsonRecord, EmptyListTravelsAsACountOfZero) {
    CJSONMSG<tPractice> out;
    out.nStandLayer = 1;
    auto m = Pack(out);
    EXPECT_EQ("2a 23 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00", ToHex(Payload(*m)));
    CJSONMSG<tPractice> in;
    CJSON t;
    int id;
    ASSERT_EQ(1, m->GetCMD(in.FormatChar(), &id, &t));
    ASSERT_EQ(1, in.DeFormat(*t[0]));
    EXPECT_EQ(0, in.m_arrDrops.Count());
}

TEST(JsonRecord, TextsAndWrongRows) {
    CJSONMSG<tMixed> out;
    out.nLevel = 7;
    std::strcpy(out.szName, "1234567");  // exactly the capacity less one
    out.bSex = 1;
    out.fScale = 0.5f;
    out.lHandleID = 1LL << 40;
    std::unique_ptr<CJSON_ARRAY> row(out.FormatToJsonArray());

    tMixed in;
    ASSERT_EQ(1, in.DeFormat(*row));
    EXPECT_STREQ("1234567", in.szName);
    EXPECT_EQ(1LL << 40, in.lHandleID);
    EXPECT_EQ(0.5f, in.fScale);

    CJSON_ARRAY longName;
    longName.Append(1);
    longName.Append("12345678");  // the member holds 7 characters and the terminator
    longName.Append((unsigned char)2);
    longName.Append(1.0f);
    longName.Append(5LL);
    tMixed cut;
    ASSERT_EQ(1, cut.DeFormat(longName));
    EXPECT_STREQ("1234567", cut.szName);

    // One value too many or too few: nothing changes, not even the members a short or long row
    // would match.
    for (int count : {1, 4, 6}) {
        CJSON_ARRAY row;
        if (count > 0) row.Append(99);
        if (count > 1) row.Append("name");
        if (count > 2) row.Append((unsigned char)2);
        if (count > 3) row.Append(1.5f);
        if (count > 4) row.Append(5LL);
        if (count > 5) row.Append(7);  // one past the record
        tMixed same;
        EXPECT_EQ(0, same.DeFormat(row)) << count << " values";
        EXPECT_EQ(0, same.nLevel) << count << " values";
        EXPECT_STREQ("", same.szName) << count << " values";
        EXPECT_EQ(0LL, same.lHandleID) << count << " values";
    }

    // A value of the wrong type stops the fill there.
    CJSON_ARRAY wrong;
    wrong.Append(42);
    wrong.Append("ok");
    wrong.Append(3);  // int where a byte belongs
    wrong.Append(1.0f);
    wrong.Append(5LL);
    tMixed part;
    EXPECT_EQ(0, part.DeFormat(wrong));
    EXPECT_EQ(42, part.nLevel);
    EXPECT_STREQ("ok", part.szName);
    EXPECT_EQ(0, part.bSex);
    EXPECT_EQ(0LL, part.lHandleID);
}

// Dispatcher: records bound for the test under ids nobody else uses.
struct tNoMembers : CJsonRecord<tNoMembers, 9010> {};
struct tOneInt : CJsonRecord<tOneInt, 9011> {
    int nValue;
    tOneInt() { RegistFormat(nValue, "nValue"); RegistValue(nValue); }
};

int g_noMembersCalls = 0;
std::vector<int> g_oneIntValues;

class Dispatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ModNet()->Init();
        ModNet()->RegistJsonMsg<tNoMembers>([](CJSONMSG<tNoMembers>&) { ++g_noMembersCalls; });
        ModNet()->RegistJsonMsg<tOneInt>([](CJSONMSG<tOneInt>& r) { g_oneIntValues.push_back(r.nValue); });
    }
    void SetUp() override {
        g_noMembersCalls = 0;
        g_oneIntValues.clear();
    }
};

TEST_F(Dispatch, UnknownAndReservedIdsAreIgnored) {
    for (int id : {1000, (int)JSONID_strRewardItem, (int)JSONID_strClientRequestPata2Op}) {
        FLASH_MSG m;
        CJSON t;
        ASSERT_EQ(1, m.SetCMD(0xFF00, "%d%[]", id, &t));
        EXPECT_EQ(0, ModNet()->Handle_NetMsg(&m, nullptr)) << id;
    }
    EXPECT_EQ(0, g_noMembersCalls);
    EXPECT_TRUE(g_oneIntValues.empty());
}

TEST_F(Dispatch, RecordWithoutMembersAndNoRowIsStillDelivered) {
    FLASH_MSG m;
    CJSON t;
    ASSERT_EQ(1, m.SetCMD(0xFF00, "%d%[]", 9010, &t));
    EXPECT_EQ(0, ModNet()->Handle_NetMsg(&m, nullptr));
    EXPECT_EQ(1, g_noMembersCalls);
}

TEST_F(Dispatch, OnlyTheFirstRowFillsTheRecord) {
    CJSON t;
    for (int v : {5, 6}) {
        CJSON_ARRAY* r = JSON_ARRAY();
        r->Append(v);
        t.AddArray(r);
    }
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(0xFF00, "%d%[%d]", 9011, &t));
    EXPECT_EQ(0, ModNet()->Handle_NetMsg(&m, nullptr));
    EXPECT_EQ((std::vector<int>{5}), g_oneIntValues);
}

TEST_F(Dispatch, UnreadablePayloadCallsNobody) {
    FLASH_MSG shortId;
    SetPayload(shortId, Hex("2b 23"), 0xFF00, 255, 0);
    EXPECT_EQ(-1, ModNet()->Handle_NetMsg(&shortId, nullptr));
    FLASH_MSG truncated;
    SetPayload(truncated, Hex("33 23 00 00 01 00 00 00"), 0xFF00, 255, 0);  // a row, but no value
    EXPECT_EQ(-1, ModNet()->Handle_NetMsg(&truncated, nullptr));
    EXPECT_EQ(-1, ModNet()->Handle_NetMsg(nullptr, nullptr));
    EXPECT_TRUE(g_oneIntValues.empty());
}

TEST_F(Dispatch, RoutedByTheModuleManagerOnModule255) {
    CJSON t;
    CJSON_ARRAY* r = JSON_ARRAY();
    r->Append(31);
    t.AddArray(r);
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(0xFF00, "%d%[%d]", 9011, &t));
    EXPECT_EQ(255, m.ModuleID());
    EXPECT_EQ(0, m.FuncID());
    EXPECT_EQ(1, BaseModuleMgr()->OnCMD(&m));
    EXPECT_EQ((std::vector<int>{31}), g_oneIntValues);
}

unsigned long long g_fakeNow = 0;
unsigned long long FakeClock() { return g_fakeNow; }

TEST_F(Dispatch, HeartbeatStampsTheConnection) {
    SetNetClock(&FakeClock);
    g_fakeNow = 123456;
    FLASH_MSG beat;
    ASSERT_EQ(1, beat.SetCMD(0xFF01, ""));
    EXPECT_EQ(1, beat.FuncID());
    EXPECT_EQ(1, BaseModuleMgr()->OnCMD(&beat));
    EXPECT_EQ(123456, Net()->LastHeartTime());
    g_fakeNow = 200000;
    EXPECT_EQ(1, BaseModuleMgr()->OnCMD(&beat));
    EXPECT_EQ(200000, Net()->LastHeartTime());
    Net()->SetLastHeartTime(0);
    SetNetClock(nullptr);
}

}  // namespace
