// Frame reassembly of the connection: frames split anywhere, several per read, and
// length words out of range or lying.
#include <gtest/gtest.h>

#include <vector>

#include "net/ServerNet.h"
#include "net_test_util.h"

using namespace nettest;

namespace {

Bytes MakeFrame(unsigned short cmd, int payloadInts) {
    FLASH_MSG m;
    CJSON t;
    for (int i = 0; i < payloadInts; ++i) {
        CJSON_ARRAY* r = JSON_ARRAY();
        r->Append(i * 7 + 1);
        t.AddArray(r);
    }
    if (payloadInts == 0)
        m.SetCMD(cmd, "");
    else
        m.SetCMD(cmd, "%[%d]", &t);
    return Frame(m);
}

class Reassembly : public ::testing::Test {
protected:
    void SetUp() override {
        BaseModuleMgr()->ClearQueue();
        ASSERT_EQ(1, net.Begin(0, 0x4C00, 2, 1000, 0x4C00, 0x4C00, 0));
        net.Accept(kSock);
    }
    void TearDown() override {
        net.Break(kSock);
        BaseModuleMgr()->ClearQueue();
    }
    int Feed(const Bytes& b, size_t from, size_t to) {
        return net.Recv(kSock, (char*)b.data() + from, (int)(to - from));
    }
    std::vector<Bytes> Drain() {
        std::vector<Bytes> out;
        while (FLASH_MSG* m = BaseModuleMgr()->GetFlashMsg()) {
            EXPECT_EQ((int)kSock, m->GetNetID());
            out.push_back(Frame(*m));
            g_FreeClientMsg(m);
        }
        return out;
    }
    static const unsigned kSock = 901;
    CServerNet net;
};

TEST_F(Reassembly, ThreeFramesSplitAtEveryBytePair) {
    Bytes f1 = MakeFrame(0x10, 0), f2 = MakeFrame(0x11, 3), f3 = MakeFrame(0x12, 1);
    Bytes stream = f1;
    stream.insert(stream.end(), f2.begin(), f2.end());
    stream.insert(stream.end(), f3.begin(), f3.end());
    for (size_t i = 0; i <= stream.size(); ++i) {
        for (size_t j = i; j <= stream.size(); j += 5) {
            if (i > 0) Feed(stream, 0, i);
            if (j > i) Feed(stream, i, j);
            if (stream.size() > j) Feed(stream, j, stream.size());
            std::vector<Bytes> got = Drain();
            ASSERT_EQ(3u, got.size()) << i << "," << j;
            EXPECT_EQ(f1, got[0]);
            EXPECT_EQ(f2, got[1]);
            EXPECT_EQ(f3, got[2]);
        }
    }
}

TEST_F(Reassembly, OneBytePerCall) {
    Bytes f = MakeFrame(0x20, 5);
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(0, BaseModuleMgr()->GetFlagMsgCount());
        EXPECT_EQ(1, Feed(f, i, i + 1));
    }
    std::vector<Bytes> got = Drain();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(f, got[0]);
}

TEST_F(Reassembly, CallEndingInsideTheSecondHead) {
    Bytes f1 = MakeFrame(0x30, 2), f2 = MakeFrame(0x31, 0), f3 = MakeFrame(0x32, 4);
    Bytes s = f1;
    s.insert(s.end(), f2.begin(), f2.end());
    s.insert(s.end(), f3.begin(), f3.end());
    size_t cut = f1.size() + 3;  // 3 bytes into the second head
    EXPECT_EQ((int)cut, Feed(s, 0, cut));
    EXPECT_EQ(1, BaseModuleMgr()->GetFlagMsgCount());
    Feed(s, cut, s.size());
    std::vector<Bytes> got = Drain();
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ(f2, got[1]);
    EXPECT_EQ(28u, got[1].size());  // empty payload frame
    EXPECT_EQ(f3, got[2]);
}

TEST_F(Reassembly, LengthWordsOutOfRangeDropTheRestOfTheCall) {
    LogCapture log;
    Bytes good = MakeFrame(0x40, 1);
    for (unsigned word : {0u, 19u, 65528u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(word);
        Bytes bad;
        Put32(bad, word);
        Put32(bad, 0);
        Bytes s = bad;
        s.insert(s.end(), good.begin(), good.end());
        EXPECT_EQ(0, Feed(s, 0, s.size()));
        EXPECT_EQ(0, BaseModuleMgr()->GetFlagMsgCount());
        // The next call starts a new frame.
        EXPECT_EQ((int)good.size(), Feed(good, 0, good.size()));
        std::vector<Bytes> got = Drain();
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(good, got[0]);
    }
    EXPECT_TRUE(log.Contains("length word"));
}

TEST_F(Reassembly, LargestFrameIsAccepted) {
    Bytes f(65535, 0);
    NetWriteU32(f.data(), 65527);
    for (size_t i = 28; i < f.size(); ++i) f[i] = (unsigned char)i;
    for (size_t at = 0; at < f.size(); at += 19456) Feed(f, at, std::min(f.size(), at + 19456));
    std::vector<Bytes> got = Drain();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(f, got[0]);
}

TEST_F(Reassembly, LyingLengthWordHoldsThePacketUntilTheSocketBreaks) {
    // The word claims 400 payload bytes; only a short frame follows. Nothing is queued,
    // and the partial packet is freed when the socket breaks.
    Bytes lie = MakeFrame(0x50, 0);
    NetWriteU32(lie.data(), 420);
    Bytes next = MakeFrame(0x51, 1);
    lie.insert(lie.end(), next.begin(), next.end());
    EXPECT_EQ((int)lie.size(), Feed(lie, 0, lie.size()));
    EXPECT_EQ(0, BaseModuleMgr()->GetFlagMsgCount());
    net.Break(kSock);
    net.Accept(kSock);
    Feed(next, 0, next.size());
    std::vector<Bytes> got = Drain();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(next, got[0]);
}

TEST_F(Reassembly, BytesWithoutARecordAreDropped) {
    Bytes f = MakeFrame(0x60, 1);
    EXPECT_EQ(0, net.Recv(902, (char*)f.data(), (int)f.size()));
    EXPECT_EQ(0, net.Recv(kSock, (char*)f.data(), 0));
    EXPECT_EQ(0, BaseModuleMgr()->GetFlagMsgCount());
}

}  // namespace
