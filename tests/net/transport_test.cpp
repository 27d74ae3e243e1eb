// Socket transport: the double send buffer, the socket table, slots, closing from several
// threads at once, and sends on a connection the peer has closed.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "net/ServerNet.h"
#include "net_test_util.h"
#include "wait_for.h"

using namespace nettest;

namespace {

TEST(DoubleBuffer, FrameFitsOnlyBelowTheHalfSize) {
    CWDoubleBuff b;
    ASSERT_TRUE(b.Create(19456, 0));
    std::vector<char> big(19456, 'x');
    EXPECT_EQ(0, b.Write(big.data(), 19456));
    EXPECT_EQ(19455, b.Write(big.data(), 19455));
    EXPECT_EQ(0, b.Write(big.data(), 1));  // the last byte of a half is never filled
    EXPECT_EQ(0, b.Write(big.data(), 0));
}

TEST(DoubleBuffer, FramesGoOutInOrderAndAHalfDrainsBeforeSwitching) {
    CWDoubleBuff b;
    ASSERT_TRUE(b.Create(64, 0));
    unsigned long len = 0;
    EXPECT_EQ(0, b.Switch());  // nothing written
    EXPECT_EQ(3, b.Write("abc", 3));
    EXPECT_EQ(2, b.Write("de", 2));
    EXPECT_EQ(1, b.Switch());
    EXPECT_TRUE(b.IsDataWaiting());
    EXPECT_EQ(2, b.Write("fg", 2));  // written while the other half is being sent
    EXPECT_EQ(0, b.Switch());        // send half not empty yet
    const char* p = b.Read(len);
    ASSERT_EQ(5u, len);
    EXPECT_EQ(0, std::memcmp(p, "abcde", 5));
    b.Delete(2);
    p = b.Read(len);
    ASSERT_EQ(3u, len);
    EXPECT_EQ(0, std::memcmp(p, "cde", 3));
    b.Delete(3);
    EXPECT_FALSE(b.IsDataWaiting());
    EXPECT_EQ(1, b.Switch());
    p = b.Read(len);
    ASSERT_EQ(2u, len);
    EXPECT_EQ(0, std::memcmp(p, "fg", 2));
    b.Release();
    EXPECT_FALSE(b.IsDataWaiting());
    EXPECT_EQ(nullptr, b.Read(len));
    EXPECT_EQ(0u, len);
}

TEST(SocketTable, ChainsSurviveRemoval) {
    CSocketHashTable t;
    int a, b, c;
    EXPECT_EQ(0, t.Insert(0xFFFFFFFFu, &a));
    EXPECT_EQ(1, t.Insert(5, &a));
    EXPECT_EQ(1, t.Insert(1005, &b));
    EXPECT_EQ(1, t.Insert(2005, &c));
    EXPECT_EQ(&b, t.Find(1005));
    t.Remove(1005);
    EXPECT_EQ(nullptr, t.Find(1005));
    EXPECT_EQ(&c, t.Find(2005));
    t.Remove(5);  // the bucket's own entry
    EXPECT_EQ(nullptr, t.Find(5));
    EXPECT_EQ(&c, t.Find(2005));
    EXPECT_EQ(nullptr, t.Find(6));
}

// A loopback listener for the transport to connect to.
class Listener {
public:
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, (sockaddr*)&a, sizeof a);
        listen(fd, 16);
        socklen_t l = sizeof a;
        getsockname(fd, (sockaddr*)&a, &l);
        port = ntohs(a.sin_port);
    }
    ~Listener() {
        for (int c : accepted) ::close(c);
        ::close(fd);
    }
    int Accept() {
        int c = accept(fd, nullptr, nullptr);
        accepted.push_back(c);
        return c;
    }
    int fd, port;
    std::vector<int> accepted;
};

// Records what the transport tells its owner.
class Owner : public CGameNet {
public:
    void Accept(unsigned int s) override { accepts.push_back(s); }
    void Break(unsigned int) override { ++breaks; }
    int Recv(unsigned int, char*, int n) override {
        received += n;
        return n;
    }
    std::vector<unsigned> accepts;
    std::atomic<int> breaks{0};
    std::atomic<int> received{0};
};

bool WaitFor(const std::function<bool()>& cond, int ms = 3000) { return test_wait::PollUntil(cond, ms, 1); }

// A started transport with two slots of 19456-byte halves, and a listener to connect to.
class Transport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(io.Begin(0, 0, 2, 19456, 19456, 0, false)); }
    Listener l;
    Owner o;
    CSelectIO io{&o};
};

TEST(TransportStart, NoSlotsNoStart) {
    Owner o;
    CSelectIO io(&o);
    EXPECT_FALSE(io.Begin(0, 0, 0, 1024, 1024, 0, false));
    EXPECT_FALSE(io.Running());
}

TEST_F(Transport, ThirdConnectWithTwoSlotsFails) {
    int a = io.Connect("127.0.0.1", l.port);
    int b = io.Connect("127.0.0.1", l.port);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_STREQ("127.0.0.1", io.IP(a));
    LogCapture log;
    EXPECT_EQ(-1, io.Connect("127.0.0.1", l.port));
    EXPECT_TRUE(log.Contains("no free socket slot"));
    EXPECT_EQ(2u, o.accepts.size());
    EXPECT_STREQ("", io.IP(12345));
}

TEST_F(Transport, RefusedConnectIsLoggedWithAddressAndPort) {
    int port;
    {
        Listener gone;
        port = gone.port;
    }
    LogCapture log;
    EXPECT_EQ(-1, io.Connect("127.0.0.1", port));
    EXPECT_TRUE(log.Contains(" +-Connect Server Error:"));
    EXPECT_TRUE(log.Contains("IP:127.0.0.1,Port:" + std::to_string(port)));
    EXPECT_EQ(-1, io.Connect("not-an-address", port));
    EXPECT_TRUE(o.accepts.empty());
}

TEST_F(Transport, PeerCloseFreesTheSlotAndTellsTheOwnerOnce) {
    int s = io.Connect("127.0.0.1", l.port);
    ASSERT_GE(s, 0);
    int peer = l.Accept();
    const char hello[] = "0123456789";
    ASSERT_EQ(10, ::send(peer, hello, 10, 0));
    EXPECT_TRUE(WaitFor([&] { return o.received.load() == 10; }));
    ::close(peer);
    l.accepted.clear();
    EXPECT_TRUE(WaitFor([&] { return o.breaks.load() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(1, o.breaks.load());
    EXPECT_STREQ("", io.IP(s));
    // The slot is free again.
    EXPECT_GE(io.Connect("127.0.0.1", l.port), 0);
}

TEST_F(Transport, ClosingFromManyThreadsAtOnceClosesOnce) {
    for (int round = 0; round < 20; ++round) {
        int s = io.Connect("127.0.0.1", l.port);
        ASSERT_GE(s, 0);
        l.Accept();
        int before = o.breaks.load();
        std::vector<std::thread> ts;
        std::atomic<bool> go{false};
        for (int i = 0; i < 4; ++i)
            ts.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                io.Break((unsigned)s);
            });
        go = true;
        for (auto& t : ts) t.join();
        EXPECT_EQ(before + 1, o.breaks.load());
        FLASH_MSG m;
        m.SetCMD(0x7101, "%d", 1);
        EXPECT_EQ(-1, io.SendCmdMsg(s, &m));  // nothing may reach the closed descriptor
    }
}

TEST_F(Transport, SendsOnAConnectionThePeerClosedDoNotKillTheProcess) {
    // Even with the broken-pipe signal back at its default, sends must not raise it.
    signal(SIGPIPE, SIG_DFL);
    int s = io.Connect("127.0.0.1", l.port);
    ASSERT_GE(s, 0);
    int peer = l.Accept();
    // Close the peer with a reset, so that later sends fail with a broken pipe.
    linger lg{1, 0};
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    ::close(peer);
    l.accepted.clear();
    FLASH_MSG m;
    std::string text(1000, 'q');
    ASSERT_EQ(1, m.SetCMD(0x7102, "%s", text));
    for (int i = 0; i < 200 && o.breaks.load() == 0; ++i) {
        io.SendCmdMsg(s, &m);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(WaitFor([&] { return o.breaks.load() == 1; }));
    signal(SIGPIPE, SIG_IGN);
}

TEST_F(Transport, FrameSizesAtTheSendLimit) {
    int s = io.Connect("127.0.0.1", l.port);
    ASSERT_GE(s, 0);
    int peer = l.Accept();
    // Frames are whole 4-byte items: 19452 bytes is the largest that fits a half.
    std::vector<char> raw(19419, 'r');
    MSG_BLOCK fits = {raw.data(), (int)raw.size()};
    FLASH_MSG a;
    ASSERT_EQ(1, a.SetCMD(0x7103, "%m", &fits));
    ASSERT_EQ(19452, a.TotalSize());
    EXPECT_EQ(19452, io.SendCmdMsg(s, &a));
    std::vector<char> got(19452);
    size_t have = 0;
    while (have < got.size()) {
        ssize_t n = ::recv(peer, got.data() + have, got.size() - have, 0);
        ASSERT_GT(n, 0);
        have += (size_t)n;
    }
    EXPECT_EQ(0, std::memcmp(got.data(), a.Data()->block, 19452));

    raw.resize(19422);
    MSG_BLOCK over = {raw.data(), (int)raw.size()};
    FLASH_MSG b;
    ASSERT_EQ(1, b.SetCMD(0x7103, "%m", &over));
    ASSERT_EQ(19456, b.TotalSize());
    EXPECT_EQ(0, io.SendCmdMsg(s, &b));
    std::vector<char> raw19455(19455, 'z');
    EXPECT_EQ(19455, io.SendBuff(s, raw19455.data(), 19455));
    EXPECT_EQ(-1, io.SendCmdMsg(s, nullptr));
    EXPECT_EQ(-1, io.SendCmdMsg(0xFFFFFFFFu, &a));
}

TEST(TransportStart, ListeningModeAcceptsAndRefusesATakenPort) {
    Listener taken;
    Owner o1;
    CSelectIO busy(&o1);
    LogCapture log;
    EXPECT_FALSE(busy.Begin(taken.port, 0, 2, 1024, 1024, 0, false));
    EXPECT_TRUE(log.Contains("port = " + std::to_string(taken.port)));

    Owner o;
    CSelectIO io(&o);
    int port;
    {
        Listener probe;
        port = probe.port;
    }
    ASSERT_TRUE(io.Begin(port, 0, 2, 1024, 1024, 0, false));
    int c = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((unsigned short)port);
    ASSERT_EQ(0, ::connect(c, (sockaddr*)&a, sizeof a));
    EXPECT_TRUE(WaitFor([&] { return o.accepts.size() == 1; }));
    ASSERT_EQ(4, ::send(c, "ping", 4, 0));
    EXPECT_TRUE(WaitFor([&] { return o.received.load() == 4; }));
    ::close(c);
    EXPECT_TRUE(WaitFor([&] { return o.breaks.load() == 1; }));
}

}  // namespace
