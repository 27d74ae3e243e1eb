// Every received record round trip: filled in every member (lists nested two deep with two
// rows each), pushed by the stand-in server, received by the client's connection, read by
// the dispatcher's reader and handed to its receiver.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "game/StandinServer.h"
#include "net/ModNet.h"
#include "net/ServerNet.h"
#include "net_test_util.h"
#include "record_layouts.h"

using namespace nettest;
using namespace rectest;

namespace {

// Waits for the next packet the connection queued for the main loop.
FLASH_MSG* NextPacket(int ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (FLASH_MSG* m = BaseModuleMgr()->GetFlashMsg()) return m;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
}

class RecordRoundTrip : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        static bool started = false;
        if (started) return;
        started = true;
        BaseModuleMgr()->Init();
        ASSERT_EQ(1, Net()->Begin(0, 0x4C00, 2, 1000, 0x4C00, 0x4C00, 0));
    }
    void SetUp() override {
        ASSERT_TRUE(server.Start(0));
        BaseModuleMgr()->ClearQueue();
        ASSERT_GE(Net()->Connect("127.0.0.1", server.Port()), 0);
        ASSERT_TRUE(server.WaitConnections(1, 3000));
    }
    void TearDown() override {
        Net()->ShutDown((unsigned)-1);
        server.Stop();
        BaseModuleMgr()->ClearQueue();
        SOCKET_BREAK_FLAG = false;
    }
    standin::CStandinServer server;
};

TEST_P(RecordRoundTrip, EveryMemberArrivesAsSent) {
    const RecordLayout* l = FindLayout(GetParam());
    ASSERT_NE(nullptr, l);
    RowMaker maker(20, 2);
    std::unique_ptr<CJSON_ARRAY> row(l->members.empty() ? nullptr : maker.Row(RowFormat(l->format())));
    std::unique_ptr<CJSON_ARRAY> sent;
    ASSERT_TRUE(l->push(server, row.get(), &sent));
    if (row) {
        ASSERT_TRUE(sent);
        ExpectRowsEqual(*row, *sent, l->name + " as sent");
    }

    std::unique_ptr<FLASH_MSG, void (*)(FLASH_MSG*)> got(NextPacket(), &g_FreeClientMsg);
    ASSERT_TRUE(got);
    EXPECT_EQ((unsigned)NET_CMD_JSON_MSG, got->CmdID());
    EXPECT_EQ(255, got->ModuleID());
    EXPECT_EQ(0, got->FuncID());
    int id = -1;
    ASSERT_EQ(1, got->GetCMD("%d", &id));
    EXPECT_EQ(l->expectedId, id);

    std::unique_ptr<CJSON_ARRAY> back;
    ASSERT_EQ(1, l->decode(*got, &back));
    if (row) {
        ASSERT_TRUE(back);
        ExpectRowsEqual(*row, *back, l->name + " as received");
    } else {
        EXPECT_FALSE(back);
        EXPECT_EQ("%d%[]", l->format());
    }

    // The main loop's road: module 255, action 0, the dispatcher, the bound receiver.
    ModNet()->Init();
    ASSERT_TRUE(ModNet()->HasJsonMsg(id));
    LogCapture log;
    EXPECT_EQ(1, BaseModuleMgr()->OnCMD(got.get()));
    EXPECT_FALSE(log.Contains("dropped"));
    EXPECT_FALSE(log.Contains("failed"));
}

// Scripted rows by id: a name longer than its buffer arrives cut to it; a row whose values
// do not match the record's letters is not packed; an id without a record class is refused.
TEST_F(RecordRoundTrip, StandinPushesRawRowsById) {
    auto opponentRow = [](const std::string& name) {
        CJSON_ARRAY* row = JSON_ARRAY();
        CJSON* list = JSON();
        CJSON_ARRAY* e = JSON_ARRAY();
        for (int v : {11, 2, 65537, 40}) e->Append(v);
        e->Append(name.c_str());
        for (int v : {9, 1, 3}) e->Append(v);
        list->AddArray(e);
        row->Append(list);
        return row;
    };
    CJSON table;
    table.AddArray(opponentRow(std::string(200, 'z')));
    ASSERT_TRUE(server.PushJsonTable(JSONID_strSendChallageMemInfoList, table));
    std::unique_ptr<FLASH_MSG, void (*)(FLASH_MSG*)> got(NextPacket(), &g_FreeClientMsg);
    ASSERT_TRUE(got);
    std::unique_ptr<CJSONMSG<strSendChallageMemInfoList>> in(new CJSONMSG<strSendChallageMemInfoList>());
    ASSERT_EQ(1, DecodeJsonMsg(*got, *in));
    ASSERT_EQ(1, in->CombatChallageMemArray.Count());
    EXPECT_EQ(65537, in->CombatChallageMemArray[0]->nWeaponApper);
    EXPECT_EQ(std::string(31, 'z'), in->CombatChallageMemArray[0]->szName);
    EXPECT_EQ(3, in->CombatChallageMemArray[0]->nModeId);

    // The text member sent as a number: the codec refuses to pack it.
    CJSON wrong;
    CJSON_ARRAY* row = JSON_ARRAY();
    row->Append(5);
    wrong.AddArray(row);
    LogCapture log;
    EXPECT_FALSE(server.PushJsonTable(JSONID_strAreaConfig, wrong));
    EXPECT_TRUE(log.Contains("row value does not fit its letter"));
    CJSON none;
    EXPECT_FALSE(server.PushJsonTable(JSONID_strLogin, none));
    EXPECT_FALSE(server.PushJsonTable(1000, none));
}

INSTANTIATE_TEST_SUITE_P(Received, RecordRoundTrip, ::testing::ValuesIn(ReceivedNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
