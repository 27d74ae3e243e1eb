// The deferred procedure switch, input delivery around it, and the main loop's message budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameProcedure.h"
#include "core/InputSystem.h"
#include "net/CmdRegistry.h"
#include "net/FlashMsg.h"

namespace {

std::vector<std::string> g_log;

class RecordingProc : public CGameProcedure {
public:
    explicit RecordingProc(const char* name) : m_name(name) {}
    void Init() override {
        g_log.push_back(m_name + ".Init");
        if (m_switchOnInit) SetActiveProc(m_switchOnInit);
    }
    void Tick() override {
        g_log.push_back(m_name + ".Tick");
        CGameProcedure::Tick();
    }
    void Render() override {}
    void Release() override { g_log.push_back(m_name + ".Release"); }
    void ProcessInput() override {
        std::string events;
        for (const InputEvent& e : s_pInputSystem->GetInputQueue()) events += std::to_string(e.nEvent);
        g_log.push_back(m_name + ".Input:" + events);
    }

    std::string m_name;
    CGameProcedure* m_switchOnInit = nullptr;
};

class ProcedureSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        CGameProcedure::s_pProcActive = nullptr;
        CGameProcedure::s_pProcPrev = nullptr;
    }
    void TearDown() override {
        CGameProcedure::s_pProcActive = nullptr;
        CGameProcedure::s_pProcPrev = nullptr;
        CGameProcedure::s_pInputSystem = nullptr;
    }
    // Makes `proc` the active, initialised procedure and forgets the log.
    void Activate(CGameProcedure* proc) {
        CGameProcedure::SetActiveProc(proc);
        CGameProcedure::TickActive();
        g_log.clear();
    }
    RecordingProc a{"A"}, b{"B"}, c{"C"};
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ProcedureSwitch, SwitchCompletesInTheNextFrame) {
    EXPECT_FALSE(CGameProcedure::SetActiveProc(nullptr));
    EXPECT_TRUE(CGameProcedure::SetActiveProc(&a));
    EXPECT_TRUE(g_log.empty());
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"A.Init", "A.Tick"}));
    g_log.clear();
    EXPECT_FALSE(CGameProcedure::SetActiveProc(&a, false));
    EXPECT_TRUE(CGameProcedure::SetActiveProc(&b));
    EXPECT_TRUE(g_log.empty());
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"A.Release", "B.Init", "B.Tick"}));
}

TEST_F(ProcedureSwitch, TwoSwitchesInOneFrameReleaseWhatWasInitialised) {
    Activate(&a);
    CGameProcedure::SetActiveProc(&b);
    CGameProcedure::SetActiveProc(&c);
    CGameProcedure::TickActive();
    // A really was initialised, so A is released; B never started and is left alone.
    EXPECT_EQ(g_log, (Log{"A.Release", "C.Init", "C.Tick"}));
    g_log.clear();
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"C.Tick"}));
}

TEST_F(ProcedureSwitch, SwitchingBackCancelsAPendingSwitch) {
    Activate(&a);
    CGameProcedure::SetActiveProc(&b);
    CGameProcedure::SetActiveProc(&a);
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"A.Tick"}));
}

TEST_F(ProcedureSwitch, ForceRestartsTheActiveProcedureAtOnce) {
    Activate(&a);
    EXPECT_TRUE(CGameProcedure::SetActiveProc(&a, true));
    EXPECT_EQ(g_log, (Log{"A.Release", "A.Init"}));
    g_log.clear();
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"A.Tick"}));

    // Forcing a procedure that is still pending does not release what never started.
    CGameProcedure::SetActiveProc(&b);
    g_log.clear();
    EXPECT_TRUE(CGameProcedure::SetActiveProc(&b, true));
    EXPECT_TRUE(g_log.empty());
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"A.Release", "B.Init", "B.Tick"}));
}

TEST_F(ProcedureSwitch, SwitchRequestedByInitWaitsForTheNextFrame) {
    Activate(&a);
    b.m_switchOnInit = &c;
    CGameProcedure::SetActiveProc(&b);
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"A.Release", "B.Init", "B.Tick"}));
    g_log.clear();
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"B.Release", "C.Init", "C.Tick"}));
}

TEST_F(ProcedureSwitch, InputReachesOnlyASettledProcedure) {
    CInputSystem input;
    CGameProcedure::s_pInputSystem = &input;
    Activate(&a);  // this frame's common tick skipped the input system's first tick
    g_log.clear();

    input.TouchBeganAt(cocos2d::CCPoint(100, 200));
    CGameProcedure::TickActive();
    EXPECT_EQ(g_log, (Log{"A.Tick", "A.Input:52"}));
    EXPECT_TRUE(input.GetInputQueue().empty());

    g_log.clear();
    input.TouchEndedAt(cocos2d::CCPoint(100, 200));
    CGameProcedure::SetActiveProc(&b);  // pending: nobody gets this frame's input
    input.Tick();
    EXPECT_EQ(g_log, Log{});
    EXPECT_TRUE(input.GetInputQueue().empty());
}

TEST(MainLoop, DispatchesAtMostSixteenMessagesAFrame) {
    CBaseModuleMgr* mgr = BaseModuleMgr();
    mgr->ClearQueue();
    for (int i = 0; i < 40; ++i) {
        FLASH_MSG* msg = g_AllocClientMsg();
        ASSERT_EQ(msg->SetCMD(0x7F7F, "%d", i), 1);
        mgr->SetFlashMsg(msg);
    }
    std::vector<int> left;
    for (int frame = 0; frame < 4; ++frame) {
        CGameProcedure::MainLoop();
        left.push_back(mgr->GetFlagMsgCount());
    }
    EXPECT_EQ(left, (std::vector<int>{24, 8, 0, 0}));
}
