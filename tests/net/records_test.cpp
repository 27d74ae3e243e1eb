// The record catalogue: each record against the server's definition, the dispatch table,
// and how the dispatcher's reader treats rows that do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "net/ModNet.h"
#include "net/records/JsonRecordCatalogue.h"
#include "net_test_util.h"
#include "record_layouts.h"

using namespace nettest;
using namespace rectest;

namespace {

struct MemberSpec {
    std::string name;
    char letter;
    int capacity = 0;     // texts
    std::string element;  // lists
};

MemberSpec Parse(const std::string& text) {
    MemberSpec m;
    size_t colon = text.find(':');
    m.name = text.substr(0, colon);
    m.letter = text[colon + 1];
    std::string rest = text.substr(colon + 2);
    if (m.letter == 's') m.capacity = std::stoi(rest);
    if (m.letter == 'j') m.element = rest.substr(1);
    return m;
}

std::string Group(const RecordLayout& l) {
    return "%[" + RowFormat(l.format()) + "]";
}

class Catalogue : public ::testing::TestWithParam<RecordLayout> {};

// Id, member names in wire order, letters, list element records and text capacities.
TEST_P(Catalogue, RecordMatchesTheServerDefinition) {
    const RecordLayout& l = GetParam();
    EXPECT_EQ(l.expectedId, l.id);
    ASSERT_EQ((int)l.members.size(), l.memberCount());
    std::string letters;
    for (const std::string& m : l.members) letters += Parse(m).letter;
    EXPECT_EQ(letters, l.letters());

    std::vector<std::string> items = GroupItems(RowFormat(l.format()));
    ASSERT_EQ(l.members.size(), items.size()) << l.format();
    for (size_t i = 0; i < l.members.size(); ++i) {
        MemberSpec m = Parse(l.members[i]);
        EXPECT_EQ((int)i, l.varIndex(m.name.c_str())) << m.name;
        if (m.letter == 'j') {
            const RecordLayout* e = FindLayout(m.element);
            ASSERT_NE(nullptr, e) << m.element;
            EXPECT_EQ(Group(*e), items[i]) << m.name;
        } else {
            EXPECT_EQ(std::string("%") + m.letter, items[i]) << m.name;
        }
    }

    // Texts as long as the wire allows come out cut to their buffers.
    if (l.members.empty()) return;
    RowMaker maker(4095, 1);
    std::unique_ptr<CJSON_ARRAY> row(maker.Row(RowFormat(l.format())));
    std::unique_ptr<CJSON_ARRAY> back;
    ASSERT_EQ(1, l.refill(*row, &back));
    ASSERT_TRUE(back);
    for (size_t i = 0; i < l.members.size(); ++i) {
        MemberSpec m = Parse(l.members[i]);
        if (m.letter != 's') continue;
        EXPECT_EQ((size_t)m.capacity - 1, std::strlen((*back)[(int)i]->ReadString())) << m.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, Catalogue, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<RecordLayout>& info) { return info.param.name; });

TEST(RecordCatalogue, ListsCoverEveryDefinedRecordOnce) {
    std::set<std::string> listed;
    std::set<int> ids;
#define RPG_COLLECT(T)                             \
    EXPECT_TRUE(listed.insert(#T).second) << #T;   \
    EXPECT_TRUE(ids.insert(T::m_ID).second) << #T; \
    EXPECT_NE(nullptr, FindLayout(#T)) << #T;      \
    EXPECT_STREQ(FindLayout(#T) ? FindLayout(#T)->format().c_str() : "", JsonMsgFormatOf(T::m_ID)) << #T;
    RPG_RECEIVED_JSON_RECORDS(RPG_COLLECT)
    RPG_ELEMENT_JSON_RECORDS(RPG_COLLECT)
#undef RPG_COLLECT
    EXPECT_EQ(46u + 24u, listed.size());
    EXPECT_EQ(nullptr, JsonMsgFormatOf(JSONID_strLogin));  // reserved: a name and an id only
    EXPECT_EQ(nullptr, JsonMsgFormatOf(1000));
    EXPECT_STREQ("%d%[%d%d%d%d]", JsonMsgFormatOf(JSONID_strClientRequestPata2Op));
}

TEST(RecordCatalogue, NestedFormatsComeOutWhole) {
    EXPECT_STREQ("%d%[%d%[%d%d%d%d%d%d]%d]", JsonMsgFormatOf(JSONID_strPata2Prctice));
    EXPECT_STREQ("%d%[%[%d%s%d]%s]", JsonMsgFormatOf(JSONID_strSBKBaseInfo));
    EXPECT_STREQ("%d%[%[%d%b%s%[%s]]]", JsonMsgFormatOf(JSONID_strResponseSBKInfo));
    EXPECT_STREQ(
        "%d%[%d%d%d%[%s%d%d%d%d%d%d%d%d%[%d%d%d%d%d%d]]%[%s%d%d%d%d%d%d%d%d%[%d%d%d%d%d%d]]"
        "%[%d%d%d%d%d%d]]",
        JsonMsgFormatOf(JSONID_strPata2ChallengeResult));
    EXPECT_STREQ("%d%[]", JsonMsgFormatOf(JSONID_strCloseActivityWind));
}

TEST(RecordCatalogue, DispatcherBindsExactlyTheReceivedRecords) {
    ModNet()->Init();
    std::set<int> received;
#define RPG_ID(T) received.insert(T::m_ID);
    RPG_RECEIVED_JSON_RECORDS(RPG_ID)
#undef RPG_ID
    ASSERT_EQ(46u, received.size());
    for (int id = 0; id < JSONID_COUNT; ++id)
        EXPECT_EQ(received.count(id) == 1, ModNet()->HasJsonMsg(id)) << id;
}

// A row where the list stands last instead of in the middle does not fit the record:
// what came before the mismatch is kept, the rest stays zero.
TEST(RecordCatalogue, MisplacedListStopsTheFillThere) {
    CJSON_ARRAY row;
    row.Append(7);
    row.Append(1);
    row.Append(JSON());
    strPata2Prctice r;
    EXPECT_EQ(0, r.DeFormat(row));
    EXPECT_EQ(7, r.nStandLayer);
    EXPECT_EQ(0, r.m_arrDrops.Count());
    EXPECT_EQ(0, r.nIsPractice);
}

// ---------------------------------------------------------------------------
// The reader's mends, with records bound under ids nobody else uses.

struct tmName : CJsonRecord<tmName, 9301> {
    int nId;
    char szName[32];
    tmName() {
        RegistFormat(nId, "nId");
        RegistValue(nId);
        RegistFormat(szName, "szName");
        RegistValue(szName);
    }
};
struct tmList : CJsonRecord<tmList, 9302> {
    int nRank;
    CJsonArrayList<tmName> arr;
    tmList() {
        RegistFormat(nRank, "nRank");
        RegistValue(nRank);
        RegistFormat(arr, "arr");
        RegistValue(arr);
    }
};

int g_calls = 0;
std::string g_lastName;

// Packs the rows under tmList's format; extra bytes are appended to the payload and cut
// bytes removed from its end.
std::unique_ptr<FLASH_MSG> ListMessage(CJSON& table, int extra, int cut) {
    FLASH_MSG packed;
    CJSONMSG<tmList> proto;
    EXPECT_EQ(1, packed.SetCMD(0xFF00, proto.FormatChar(), 9302, &table));
    Bytes payload = Payload(packed);
    payload.resize(payload.size() - (size_t)cut);
    for (int i = 0; i < extra; ++i) payload.push_back(0);
    std::unique_ptr<FLASH_MSG> m(new FLASH_MSG());
    SetPayload(*m, payload, 0xFF00, 255, 0);
    return m;
}

CJSON_ARRAY* ListRow(int rank, const std::string& name) {
    CJSON_ARRAY* row = JSON_ARRAY();
    row->Append(rank);
    CJSON* inner = JSON();
    CJSON_ARRAY* e = JSON_ARRAY();
    e->Append(5);
    e->Append(name.c_str());
    inner->AddArray(e);
    row->Append(inner);
    return row;
}

class ReaderMends : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ModNet()->Init();
        ModNet()->RegistJsonMsg<tmList>([](CJSONMSG<tmList>& r) {
            ++g_calls;
            g_lastName = r.arr.Count() ? r.arr[0]->szName : "";
        });
    }
    void SetUp() override {
        g_calls = 0;
        g_lastName.clear();
    }
};

TEST_F(ReaderMends, RowsThatDoNotFitAreDroppedWithALine) {
    struct Case {
        const char* what;
        int rows;   // rows packed
        int extra;  // bytes added behind the row
        int cut;    // bytes taken off the end
        const char* line;
    } cases[] = {
        {"no row for a record with members", 0, 0, 0, "record message 9302 dropped: no row"},
        {"bytes behind the row", 1, 4, 0, "record message 9302 dropped: bytes after the row (4)"},
        {"row cut inside its list", 1, 0, 4, "record message 9302 dropped: payload unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CJSON table;
        for (int r = 0; r < c.rows; ++r) table.AddArray(ListRow(3, "Ann"));
        auto m = ListMessage(table, c.extra, c.cut);
        LogCapture log;
        EXPECT_EQ(-1, ModNet()->Handle_NetMsg(m.get(), nullptr));
        EXPECT_EQ(0, g_calls);
        EXPECT_TRUE(log.Contains(c.line));
    }
}

TEST_F(ReaderMends, OverlongTextIsCutToItsBufferAndDelivered) {
    CJSON table;
    table.AddArray(ListRow(3, std::string(4095, 'n')));
    auto m = ListMessage(table, 0, 0);
    EXPECT_EQ(0, ModNet()->Handle_NetMsg(m.get(), nullptr));
    EXPECT_EQ(1, g_calls);
    EXPECT_EQ(std::string(31, 'n'), g_lastName);
}

TEST_F(ReaderMends, TextLongerThanTheWireAllowsIsRefused) {
    // A group text must stay below 4096 bytes: a length word of 5000 is not read.
    Bytes payload;
    Put32(payload, 9302);
    Put32(payload, 1);
    Put32(payload, 3);
    Put32(payload, 1);
    Put32(payload, 5);
    Put32(payload, 5000);
    payload.resize(payload.size() + 5000, 'x');
    FLASH_MSG m;
    SetPayload(m, payload, 0xFF00, 255, 0);
    LogCapture log;
    EXPECT_EQ(-1, ModNet()->Handle_NetMsg(&m, nullptr));
    EXPECT_EQ(0, g_calls);
    EXPECT_TRUE(log.Contains("text length out of range"));
}

TEST_F(ReaderMends, CatalogueRecordWithoutItsRowIsDropped) {
    FLASH_MSG m;
    CJSON empty;
    ASSERT_EQ(
        1, m.SetCMD(0xFF00, JsonMsgFormatOf(JSONID_strGetPlayerInfo), (int)JSONID_strGetPlayerInfo, &empty));
    LogCapture log;
    EXPECT_EQ(-1, ModNet()->Handle_NetMsg(&m, nullptr));
    EXPECT_TRUE(log.Contains("record message 2 dropped: no row"));
    // A record without members needs no row.
    FLASH_MSG close;
    ASSERT_EQ(1, close.SetCMD(0xFF00, "%d%[]", (int)JSONID_strCloseActivityWind, &empty));
    EXPECT_EQ(0, ModNet()->Handle_NetMsg(&close, nullptr));
}

TEST(ExitSceneButton, ReceiverOnlyWritesItsLine) {
    ModNet()->Init();
    for (int open : {1, 0}) {
        CJSONMSG<strSetExitSceneButtonState> r;
        r.isopen = (unsigned char)open;
        CJSON table;
        table.AddArray(r.FormatToJsonArray());
        FLASH_MSG m;
        ASSERT_EQ(1, m.SetCMD(0xFF00, r.FormatChar(), (int)JSONID_strSetExitSceneButtonState, &table));
        LogCapture log;
        EXPECT_EQ(0, ModNet()->Handle_NetMsg(&m, nullptr));
        EXPECT_EQ(1, log.Count(open ? "显示" : "关闭"));
        EXPECT_EQ(0, log.Count(open ? "关闭" : "显示"));
    }
}

// ---------------------------------------------------------------------------
// The warehouse password of the attribute sheet.

const char kPwd[] = "Pwd#Secret-771";

std::unique_ptr<FLASH_MSG> SheetMessage(int extra, int cut) {
    std::unique_ptr<CJSONMSG<strGetPlayerDetallInfo>> r(new CJSONMSG<strGetPlayerDetallInfo>());
    r->nHandle = 77;
    std::strcpy(r->depotLockPwd, kPwd);
    std::strcpy(r->strAccount, "acct");
    CJSON table;
    table.AddArray(r->FormatToJsonArray());
    FLASH_MSG packed;
    EXPECT_EQ(1, packed.SetCMD(0xFF00, r->FormatChar(), (int)JSONID_strGetPlayerDetallInfo, &table));
    Bytes payload = Payload(packed);
    payload.resize(payload.size() - (size_t)cut);
    for (int i = 0; i < extra; ++i) payload.push_back(0x41);
    std::unique_ptr<FLASH_MSG> m(new FLASH_MSG());
    SetPayload(*m, payload, 0xFF00, 255, 0);
    return m;
}

TEST(DepotPassword, NeverReachesTheLog) {
    ModNet()->Init();
    LogCapture log;
    struct {
        int extra, cut, result;
    } cases[] = {{0, 0, 0}, {8, 0, -1}, {0, 40, -1}, {0, 66, -1}, {0, 300, -1}};  // 66: inside the password
    for (auto& c : cases) {
        auto m = SheetMessage(c.extra, c.cut);
        EXPECT_EQ(c.result, ModNet()->Handle_NetMsg(m.get(), nullptr)) << c.extra << "/" << c.cut;
    }
    EXPECT_EQ(4, log.Count("record message 3 dropped"));
    EXPECT_FALSE(log.Contains("Pwd#"));
    EXPECT_FALSE(log.Contains("Secret"));
}

TEST(DepotPassword, WipedWhenTheRecordGoes) {
    alignas(strGetPlayerDetallInfo) static unsigned char storage[sizeof(strGetPlayerDetallInfo)];
    strGetPlayerDetallInfo* r = new (storage) strGetPlayerDetallInfo();
    std::strcpy(r->depotLockPwd, kPwd);
    std::strcpy(r->strAccount, kPwd);
    size_t pwdAt = (size_t)((unsigned char*)r->depotLockPwd - storage);
    size_t accountAt = (size_t)((unsigned char*)r->strAccount - storage);
    r->~strGetPlayerDetallInfo();
    for (size_t i = 0; i < sizeof kPwd; ++i) EXPECT_EQ(0, storage[pwdAt + i]) << i;
    EXPECT_EQ(std::string(kPwd), std::string((const char*)storage + accountAt));  // only the password
}

}  // namespace
