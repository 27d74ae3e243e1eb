// Automatic re-login against the stand-in server, on the game clock: a silent server makes the
// heartbeat watch close the socket, the worker reconnects (at most 20 attempts, at least
// 10,001 ms apart) and the player signs in and enters the game again, or goes back to login.
// Only the result of the current worker counts when one re-login replaces another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Common.h"
#include "object/AllMgr.h"
#include "procedure_fixture.h"

using namespace flow_test;

namespace {

// "您与网络断开连接，当前第" (GBK) and the failure notice "亲,自动连接失败，请检查网络哦！".
const char* const kAttemptHead =
    "\xc4\xfa\xd3\xeb\xcd\xf8\xc2\xe7\xb6\xcf\xbf\xaa\xc1\xac\xbd\xd3\xa3\xac\xb5\xb1\xc7\xb0\xb5\xda";
const char* const kFailed =
    "\xc7\xd7,\xd7\xd4\xb6\xaf\xc1\xac\xbd\xd3\xca\xa7\xb0\xdc\xa3\xac\xc7\xeb\xbc\xec\xb2\xe9\xcd\xf8\xc2\xe7\xc5\xb6\xa3\xa1";

class ReLoginFlow : public GameFlow {
protected:
    void InWorld() {
        LogIn();
        EnterWorld();
        ASSERT_TRUE(FramesUntil([] { return CGamePro_Main::s_nProcess == CGamePro_Main::LOAD_NONE; }));
        standin::Request r;
        while (server.WaitRequest(CModPlayer::CMD_LOGIN, r, 0)) {
        }
        while (server.WaitRequest(CModPlayer::CMD_ENTER_GAME, r, 0)) {
        }
    }
    // The attempt notices shown so far (the attempt numbers), in order.
    static std::vector<int> Attempts() {
        const std::string head = GBKToUtf8(kAttemptHead);
        std::vector<int> numbers;
        for (const MsgTip& tip : RecentMsgTips())
            if (tip.kind == 2 && tip.text.compare(0, head.size(), head) == 0)
                numbers.push_back(atoi(tip.text.c_str() + head.size()));
        return numbers;
    }
    // Frames until the scene was entered again and the world handed over; each frame is seen.
    bool ReEntered(const std::function<void()>& eachFrame) {
        bool entering = false;
        return FramesUntil([&] {
            eachFrame();
            if (CGameProcedure::s_pProcActive == (CGameProcedure*)CGameProcedure::s_pProcEnter) entering = true;
            return entering && !CGameProcedure::m_bAutoLogin && Active((CGameProcedure*)CGameProcedure::s_pProcMain) &&
                   CGamePro_Main::s_nProcess == CGamePro_Main::LOAD_NONE;
        });
    }
    static bool FailureShown() {
        const std::string failed = GBKToUtf8(kFailed);
        for (const MsgTip& tip : RecentMsgTips())
            if (tip.kind == 2 && tip.text == failed) return true;
        return false;
    }
};

}  // namespace

TEST_F(ReLoginFlow, HeartbeatSilenceReconnectsSignsInAndReEnters) {
    InWorld();
    const int releases = AllMgr()->ReleaseCount();
    Advance(1000);
    ASSERT_TRUE(server.PushHeartbeat());
    // The watch counts from the heartbeat's arrival.
    ASSERT_TRUE(FramesUntil([] { return Net()->LastHeartTime() == (long long)ReadClock(); }));
    // Just short of the watch's limit nothing happens.
    Advance(60000);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(CGameProcedure::m_bAutoLogin);
    EXPECT_EQ(server.ConnectionCount(), 1);

    Advance(1);
    bool leftWorld = false;
    ASSERT_TRUE(FramesUntil([&] {
        if (!Active((CGameProcedure*)CGameProcedure::s_pProcMain) &&
            !Active((CGameProcedure*)CGameProcedure::s_pProcEnter))
            leftWorld = true;
        return CGameProcedure::m_bAutoLogin.load();
    }));
    // Signed in again with the login the player used, then the same role entered the game.
    standin::Request login, enter;
    ASSERT_TRUE(FramesUntil([&] { return server.WaitRequest(CModPlayer::CMD_LOGIN, login, 0); }));
    std::string account, password;
    int serverId = 0;
    ASSERT_EQ(login.Decode(&account, &password, &serverId), 1);
    EXPECT_EQ(account, "tester");
    ASSERT_TRUE(FramesUntil([&] { return server.WaitRequest(CModPlayer::CMD_ENTER_GAME, enter, 0); }));
    int user = 0, role = 0;
    ASSERT_EQ(enter.Decode(&user, &role), 1);
    EXPECT_EQ(user, kUser);
    EXPECT_EQ(role, kRole);
    ASSERT_TRUE(ReEntered([&] {
        if (Active((CGameProcedure*)CGameProcedure::s_pProcLogIn)) leftWorld = true;
    }));
    EXPECT_FALSE(leftWorld);
    EXPECT_EQ(Attempts(), std::vector<int>{1});
    EXPECT_FALSE(FailureShown());
    EXPECT_EQ(AllMgr()->ReleaseCount(), releases + 1);
    EXPECT_NE(GetHero(), nullptr);
    EXPECT_FALSE(SystemState()->m_bReLogin);
    EXPECT_EQ(server.ConnectionCount(), 1);
    // The watch counts again from the re-entry.
    EXPECT_GT(Net()->LastHeartTime(), 0);
}

TEST_F(ReLoginFlow, ServerThatNeverComesBackSendsThePlayerToLogin) {
    InWorld();
    server.Stop();
    std::vector<long long> attemptTimes;
    long long last = CGameProcedure::s_LastAutoTime.load();
    ASSERT_TRUE(FramesUntil(
        [&] {
            const long long t = CGameProcedure::s_LastAutoTime.load();
            if (t != last) {
                attemptTimes.push_back(t);
                last = t;
            }
            // The clock goes on in steps smaller than the spacing.
            if (CGameProcedure::m_bAutoLogin) Advance(2500);
            return Active((CGameProcedure*)CGameProcedure::s_pProcLogIn);
        },
        60000));
    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(Attempts(), expected);
    EXPECT_TRUE(FailureShown());
    ASSERT_EQ(attemptTimes.size(), 20u);
    for (size_t i = 1; i < attemptTimes.size(); ++i)
        EXPECT_GE(attemptTimes[i] - attemptTimes[i - 1], 10001) << "attempt " << i + 1;
    EXPECT_FALSE(CGameProcedure::m_bAutoLogin);
    EXPECT_EQ(CGameProcedure::testNum, 0);
    EXPECT_EQ(GetHero(), nullptr);
    EXPECT_TRUE(SYSTEM_STATE_BREAK_FLAG);
    EXPECT_TRUE(WaitUntil([] { return CGameProcedure::ReLoginWorkers() == 0; }));
}

TEST_F(ReLoginFlow, OnlyTheCurrentWorkersResultCounts) {
    InWorld();
    // The last attempt was just now: a new worker first waits 10,001 ms.
    CGameProcedure::s_LastAutoTime = (long long)ReadClock();
    // The server drops the player: the main procedure starts a re-login.
    server.CloseAll();
    ASSERT_TRUE(FramesUntil([] { return CGameProcedure::m_bAutoLogin.load(); }));
    // Ended and started again while its worker waits: two workers for a moment.
    CGameProcedure::ReLoginEnd();
    CGameProcedure::ReLoginStart();
    // The ended worker stops and posts its result; it must not take the player to login.
    ASSERT_TRUE(WaitUntil([] { return CGameProcedure::ReLoginWorkers() == 1; }));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(Active((CGameProcedure*)CGameProcedure::s_pProcMain));
    EXPECT_TRUE(CGameProcedure::m_bAutoLogin);
    EXPECT_FALSE(FailureShown());
    EXPECT_TRUE(Attempts().empty());
    EXPECT_NE(GetHero(), nullptr);

    // The current worker makes one attempt when its time comes, and the player re-enters.
    Advance(10001);
    standin::Request enter;
    ASSERT_TRUE(FramesUntil([&] { return server.WaitRequest(CModPlayer::CMD_ENTER_GAME, enter, 0); }));
    ASSERT_TRUE(ReEntered([] {}));
    EXPECT_EQ(Attempts(), std::vector<int>{1});
    EXPECT_TRUE(WaitUntil([] { return CGameProcedure::ReLoginWorkers() == 0; }));
}

TEST_F(ReLoginFlow, EndingTheOnlyReLoginReturnsToLogin) {
    InWorld();
    CGameProcedure::s_LastAutoTime = (long long)ReadClock();
    server.CloseAll();
    ASSERT_TRUE(FramesUntil([] { return CGameProcedure::m_bAutoLogin.load(); }));
    // A second start while one is under way changes nothing.
    res_test::LogCapture log;
    CGameProcedure::ReLoginStart();
    EXPECT_TRUE(log.Has({"the auto logining ! so not start"}));
    EXPECT_EQ(CGameProcedure::ReLoginWorkers(), 1);
    CGameProcedure::ReLoginEnd();
    ASSERT_TRUE(FramesUntil([] { return Active((CGameProcedure*)CGameProcedure::s_pProcLogIn); }));
    EXPECT_TRUE(FailureShown());
    EXPECT_TRUE(Attempts().empty());
}
