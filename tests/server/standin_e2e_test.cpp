// The client's connection against the stand-in server over loopback.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CCCommon.h"
#include "game/StandinServer.h"
#include "net/JsonRecords.h"
#include "net/ModNet.h"
#include "net/ServerNet.h"
#include "wait_for.h"

extern char** environ;

namespace {

using standin::CStandinServer;
using standin::Request;

bool WaitFor(const std::function<bool()>& cond, int ms = 3000) { return test_wait::PollUntil(cond, ms, 1); }

unsigned long long g_now = 0;
unsigned long long FakeClock() { return g_now; }

std::vector<int> g_values;
int RecordValue(FLASH_MSG* msg, CObject*) {
    int v = -1;
    msg->GetCMD(GetClientResponse((int)msg->CmdID()), &v);
    g_values.push_back(v);
    return 0;
}

struct tGuildPos : CJsonRecord<tGuildPos, 9101> {
    int nPos;
    char szGuild[32];
    long long lRoleID;
    tGuildPos() {
        RegistFormat(nPos, "nPos"); RegistValue(nPos);
        RegistFormat(szGuild, "szGuild"); RegistValue(szGuild);
        RegistFormat(lRoleID, "lRoleID"); RegistValue(lRoleID);
    }
};
std::vector<std::string> g_guilds;

class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool started = false;
        if (started) return;
        started = true;
        BaseModuleMgr()->Init();
        CBaseModule m;
        m.RegistHandleCMD(0x7201, 60, 1, nullptr, "%d%s%[%d%s]", "");
        m.RegistHandleCMD(0x7202, 60, 2, &RecordValue, "", "%d");
        m.RegistHandleCMD(0x7203, 60, 3, &RecordValue, "", "%d");
        ModNet()->RegistJsonMsg<tGuildPos>([](CJSONMSG<tGuildPos>& r) { g_guilds.push_back(r.szGuild); });
        ASSERT_EQ(1, Net()->Begin(0, 0x4C00, 2, 1000, 0x4C00, 0x4C00, 0));
    }
    void SetUp() override {
        g_values.clear();
        g_guilds.clear();
        ASSERT_TRUE(server.Start(0));
        Net()->ShutDown((unsigned)-1);
        BaseModuleMgr()->ClearQueue();
        SOCKET_BREAK_FLAG = false;
        sock = Net()->Connect("127.0.0.1", server.Port());
        ASSERT_GE(sock, 0);
        ASSERT_TRUE(server.WaitConnections(1, 3000));
    }
    void TearDown() override {
        Net()->ShutDown((unsigned)-1);
        server.Stop();
        BaseModuleMgr()->ClearQueue();
        Net()->SetLastHeartTime(0);
        SetNetClock(nullptr);
    }
    // Runs frames of the main loop until the condition holds.
    bool Pump(const std::function<bool()>& cond, int ms = 3000) {
        return WaitFor([&] {
            BaseModuleMgr()->DispatchQueued();
            return cond();
        }, ms);
    }
    CStandinServer server;
    int sock = -1;
};

TEST_F(EndToEnd, RequestArrivesDecodedByItsRegisteredFormat) {
    CJSON rows;
    for (int i = 0; i < 3; ++i) {
        CJSON_ARRAY* r = JSON_ARRAY();
        r->Append(i * 10);
        r->Append(("item" + std::to_string(i)).c_str());
        rows.AddArray(r);
    }
    FLASH_MSG req;
    ASSERT_EQ(1, req.SetCMD(0x7201, GetClientRequest(0x7201), 42, "hero", &rows));
    EXPECT_EQ((int)req.TotalSize(), Net()->SendCmdMsg(&req, (unsigned)-1));

    Request got;
    ASSERT_TRUE(server.WaitRequest(0x7201, got, 3000));
    int id = 0;
    char name[16];
    CJSON table;
    ASSERT_EQ(1, got.Decode(&id, name, &table));
    EXPECT_EQ(42, id);
    EXPECT_STREQ("hero", name);
    ASSERT_EQ(3, table.ArrayCount());
    EXPECT_EQ(20, (*table[2])[0]->ReadInt());
    EXPECT_STREQ("item2", (*table[2])[1]->ReadString());
}

TEST_F(EndToEnd, ScriptedReplyReachesTheHandler) {
    server.OnRequest(0x7201, [](CStandinServer& s, const Request& r) {
        int id = 0;
        char name[16];
        CJSON t;
        if (r.Decode(&id, name, &t)) s.PushCmd(0x7202, id + 1);
    });
    CJSON rows;
    FLASH_MSG req;
    ASSERT_EQ(1, req.SetCMD(0x7201, GetClientRequest(0x7201), 7, "x", &rows));
    Net()->SendCmdMsg(&req, (unsigned)-1);
    ASSERT_TRUE(Pump([] { return !g_values.empty(); }));
    EXPECT_EQ(8, g_values[0]);
}

TEST_F(EndToEnd, MainLoopTakesAtMostSixteenPacketsAFrame) {
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(server.PushCmd(0x7203, i));
    ASSERT_TRUE(WaitFor([] { return BaseModuleMgr()->GetFlagMsgCount() == 40; }));
    EXPECT_EQ(16, BaseModuleMgr()->DispatchQueued());
    EXPECT_EQ(16u, g_values.size());
    EXPECT_EQ(16, BaseModuleMgr()->DispatchQueued());
    EXPECT_EQ(8, BaseModuleMgr()->DispatchQueued());
    ASSERT_EQ(40u, g_values.size());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(i, g_values[i]);
}

TEST_F(EndToEnd, HeartbeatTimeoutClosesTheSocketAndRaisesTheBreakFlag) {
    SetNetClock(&FakeClock);
    g_now = 1000000;
    Net()->Tick();  // idle before the first heartbeat
    EXPECT_EQ(0, Net()->LastHeartTime());
    ASSERT_TRUE(server.PushHeartbeat());
    ASSERT_TRUE(Pump([] { return Net()->LastHeartTime() == 1000000; }));

    g_now += 60000;
    Net()->Tick();
    EXPECT_FALSE(SOCKET_BREAK_FLAG.load());

    // Packets waiting in the queue hold the check back, however old the heartbeat.
    ASSERT_TRUE(server.PushCmd(0x7203, 1));
    ASSERT_TRUE(WaitFor([] { return BaseModuleMgr()->GetFlagMsgCount() == 1; }));
    g_now += 500000;
    Net()->Tick();
    EXPECT_FALSE(SOCKET_BREAK_FLAG.load());
    EXPECT_EQ(1000000, Net()->LastHeartTime());

    BaseModuleMgr()->DispatchQueued();
    g_now = 1000000 + 60001;
    Net()->Tick();
    EXPECT_TRUE(SOCKET_BREAK_FLAG.load());
    EXPECT_EQ(0, Net()->LastHeartTime());
    EXPECT_EQ(sock, Net()->Socket());  // the number stays until the next connect
    EXPECT_TRUE(server.WaitConnections(0, 3000));
    // No later send reaches the closed descriptor.
    FLASH_MSG m;
    m.SetCMD(0x7201, "%d", 1);
    EXPECT_EQ(-1, Net()->SendCmdMsg(&m, (unsigned)-1));
}

TEST_F(EndToEnd, ServerHeartbeatTimerStampsTheClient) {
    server.SetHeartbeatInterval(20);
    ASSERT_TRUE(Pump([] { return Net()->LastHeartTime() > 0; }));
    EXPECT_GE(server.HeartbeatsSent(), 1);
}

TEST_F(EndToEnd, ServerClosingTheConnectionRaisesTheBreakFlag) {
    server.CloseAll();
    EXPECT_TRUE(WaitFor([] { return SOCKET_BREAK_FLAG.load(); }));
    FLASH_MSG m;
    m.SetCMD(0x7201, "%d", 1);
    EXPECT_EQ(-1, Net()->SendCmdMsg(&m, (unsigned)-1));
    // Shutting the broken socket down again is harmless, and the next connect works.
    Net()->ShutDown((unsigned)Net()->Socket());
    int s = Net()->Connect("127.0.0.1", server.Port());
    ASSERT_GE(s, 0);
    EXPECT_TRUE(server.WaitConnections(1, 3000));
}

TEST_F(EndToEnd, RecordMessagesBothWays) {
    CJSONMSG<strRequestSBKInfo> ask;
    Net()->SendJsonMsg(ask);
    Request got;
    ASSERT_TRUE(server.WaitJsonRequest(JSONID_strRequestSBKInfo, got, 3000));
    ASSERT_EQ(36u, got.frame.size());
    EXPECT_EQ(0, std::memcmp(got.frame.data() + 28, "\x0d\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(255, (unsigned char)got.frame[8]);
    EXPECT_EQ(0, got.frame[12]);

    CJSONMSG<tGuildPos> pos;
    pos.nPos = 3;
    std::strcpy(pos.szGuild, "Dragons");
    pos.lRoleID = 1LL << 45;
    Net()->SendJsonMsg(pos);
    ASSERT_TRUE(server.WaitJsonRequest(9101, got, 3000));
    CJSONMSG<tGuildPos> seen;
    ASSERT_TRUE(got.DecodeJson(seen));
    EXPECT_EQ(3, seen.nPos);
    EXPECT_STREQ("Dragons", seen.szGuild);
    EXPECT_EQ(1LL << 45, seen.lRoleID);

    std::strcpy(seen.szGuild, "Tigers");
    ASSERT_TRUE(server.PushJson(seen));
    ASSERT_TRUE(Pump([] { return !g_guilds.empty(); }));
    EXPECT_EQ("Tigers", g_guilds[0]);
}

std::atomic<int> g_oversizeLines{0};
void CountOversize(const char* line) {
    if (std::strstr(line, "does not fit the send buffer")) ++g_oversizeLines;
}

TEST_F(EndToEnd, OversizedFrameIsReportedNotSilentlyDropped) {
    std::vector<char> raw(20000, 'v');
    MSG_BLOCK blk = {raw.data(), (int)raw.size()};
    FLASH_MSG big;
    ASSERT_EQ(1, big.SetCMD(0x7201, "%m", &blk));
    g_oversizeLines = 0;
    cocos2d::CCSetLogSink(&CountOversize);
    EXPECT_EQ(0, Net()->SendCmdMsg(&big, (unsigned)-1));
    cocos2d::CCSetLogSink(nullptr);
    EXPECT_EQ(1, g_oversizeLines);
}

TEST(StandinProgram, PrintsItsPortAndServes) {
    int out[2];
    ASSERT_EQ(0, pipe(out));
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    const char* argv[] = {STANDIN_BIN, "--port", "0", "--assets", RPG_SOURCE_DIR "/assets", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, STANDIN_BIN, &fa, nullptr, (char* const*)argv, environ));
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string line;
    char c;
    while (line.find('\n') == std::string::npos && read(out[0], &c, 1) == 1) line += c;
    close(out[0]);
    int port = 0;
    ASSERT_EQ(1, std::sscanf(line.c_str(), "listening on 127.0.0.1:%d", &port)) << line;
    ASSERT_GT(port, 0);

    CServerNet client;
    ASSERT_EQ(1, client.Begin(0, 0x4C00, 2, 1000, 0x4C00, 0x4C00, 0));
    int s = client.Connect("127.0.0.1", (unsigned long)port);
    EXPECT_GE(s, 0);
    client.ShutDown((unsigned)-1);

    kill(pid, SIGTERM);
    int status = 0;
    EXPECT_TRUE(WaitFor([&] {
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    }, 5000));
}

}  // namespace
