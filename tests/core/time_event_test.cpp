// The time system (frame clock, smoothing, month lengths) and the event system (duplicates,
// pushes from listeners, the paced delayed queue).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/EventSystem.h"
#include "core/GameProcedure.h"
#include "core/TimeSystem.h"

namespace {

std::uint64_t g_now = 0;
std::uint64_t FakeClock() { return g_now; }

// A time system on the fake clock, installed as the process's time system for the test.
class FakeTime : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        tTimeSystem::SetClock(&FakeClock);
        tTimeSystem::ResetWindows();
        time.Initial(nullptr);
        saved = CGameProcedure::s_pTimeSystem;
        CGameProcedure::s_pTimeSystem = &time;
    }
    void TearDown() override {
        CGameProcedure::s_pTimeSystem = saved;
        tTimeSystem::SetClock(nullptr);
        tTimeSystem::ResetWindows();
    }
    void Frame(unsigned ms) {
        g_now += ms;
        time.Tick();
    }
    tTimeSystem time;
    tTimeSystem* saved = nullptr;
};

}  // namespace

TEST(TimeSystem, MonthDayCounts) {
    struct Case {
        int year, month, days;
    } cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2023, 4, 30},
                 {2023, 12, 31}, {2023, 0, 31}, {2023, 13, 31}, {2023, 11, 30}};
    for (const auto& c : cases) EXPECT_EQ(tTimeSystem::GetMonthDayCount(c.year, c.month), c.days) << c.year << "-" << c.month;

    tTimeSystem time;
    EXPECT_EQ(time.GetMonthDayCount(), 31);  // before any server time: month 0
    SYSTEMTIME_EX t;
    t.wYear = 2024;
    t.wMonth = 2;
    time.SetServerTime(&t);
    EXPECT_EQ(time.GetMonthDayCount(), 29);
}

TEST(TimeSystem, ClockWrap) {
    EXPECT_EQ(tTimeSystem::CalSubTime(0xFFFFFFF0u, 0x10u), 31u);
    EXPECT_EQ(tTimeSystem::CalSubTime(5, 9), 4u);
}

TEST_F(FakeTime, SmoothingWindows) {
    Frame(16);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 16.0f);
    EXPECT_FLOAT_EQ(time.GetLoopTime(), 0.0f);  // window A holds 16 ms, not yet above 20
    Frame(17);
    EXPECT_FLOAT_EQ(time.GetLoopTime(), 0.0165f);
    Frame(16);
    EXPECT_FLOAT_EQ(time.GetLoopTime(), 0.0165f);  // a fresh window of 16 ms changes nothing
    EXPECT_EQ(time.GetTickCount(), 3u);
    EXPECT_FLOAT_EQ(time.GetRealTime(), 0.033f);

    // A wrap of the 32-bit clock between two ticks.
    g_now = 0x1FFFFFFF0ull;
    time.Tick();
    g_now = 0x200000010ull;
    time.Tick();
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 31.0f);

    tTimeSystem::ResetWindows();
    const float fpsBefore = time.GetFPS();
    for (int i = 0; i < 62; ++i) Frame(16);
    EXPECT_EQ(time.GetFPS(), fpsBefore);  // 992 ms: the second is not complete
    Frame(16);
    EXPECT_FLOAT_EQ(time.GetFPS(), 62.5f);  // 63 frames over 1008 ms
}

namespace {
std::vector<std::string> g_seen;
int g_reenter = 0;

void RecordArgs(const EVENT* event, long owner) {
    std::string s = std::to_string(owner) + ":";
    for (const auto& a : event->vArg) s += a + ",";
    g_seen.push_back(s);
}

void PushAgain(const EVENT* event, long) {
    ++g_reenter;
    CEventSystem::s_pMe->PushEvent(GE_PLAYER_ENTER_WORLD, event->vArg[0].c_str());
}
}  // namespace

TEST_F(FakeTime, EventsRunOncePerFrameWithoutRepeats) {
    CEventSystem events;
    events.PushEvent(GE_LOADSCENE, 5);  // before Initial: ignored
    events.Initial(nullptr);
    EXPECT_EQ(events.GetPendingCount(), 0u);

    auto countListeners = [] {
        size_t n = 0;
        for (int i = 0; i < g_GlobalEventCount; ++i) n += g_GlobalEvent[i].listFuncNotify.size();
        return n;
    };
    events.RegisterEventHandle("LOADSCENE", &RecordArgs, 7);
    const size_t listeners = countListeners();
    events.RegisterEventHandle("NO_SUCH_EVENT", &RecordArgs, 8);
    EXPECT_EQ(countListeners(), listeners);
    events.RegisterEventHandle("LOADSCENE", nullptr, 9);
    g_seen.clear();
    events.PushEvent(GE_LOADSCENE, 5);
    events.PushEvent(GE_LOADSCENE, 5);
    events.PushEvent(GE_LOADSCENE, 6);
    events.PushEvent((GAME_EVENT_ID)102);  // not in the table
    events.PushEvent(GE_LOADSCENE, 1.5f);
    EXPECT_EQ(events.GetPendingCount(), 4u);
    events.ProcessAllEvent();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"7:5,", "7:6,", "7:1.500000,"}));
    EXPECT_EQ(events.GetPendingCount(), 0u);

    // A listener pushing an equal event: delivered once, and the queue empties.
    events.RegisterEventHandle("PLAYER_ENTER_WORLD", &PushAgain, 0);
    g_reenter = 0;
    events.PushEvent(GE_PLAYER_ENTER_WORLD, "me");
    events.ProcessAllEvent();
    EXPECT_EQ(g_reenter, 1);
    EXPECT_EQ(events.GetPendingCount(), 0u);
}

TEST_F(FakeTime, DelayedEventsRunOneAtATimeTwoTicksApart) {
    CEventSystem events;
    events.Initial(nullptr);
    events.RegisterEventHandle("VARIABLE_CHANGED", &RecordArgs, 1);
    g_seen.clear();
    Frame(16);
    Frame(16);  // tick count 2
    for (int i = 0; i < 3; ++i) events.PushEvent(GE_VARIABLE_CHANGED, "same", "value");
    EXPECT_EQ(events.GetDelayedCount(), 3u);  // equal delayed events are not merged

    std::vector<unsigned> ranAt;
    for (int frame = 0; frame < 8; ++frame) {
        const size_t before = g_seen.size();
        events.ProcessAllEvent();
        if (g_seen.size() > before) ranAt.push_back(time.GetTickCount());
        EXPECT_LE(g_seen.size() - before, 1u);
        Frame(16);
    }
    ASSERT_EQ(ranAt.size(), 3u);
    EXPECT_EQ(ranAt[1] - ranAt[0], 2u);
    EXPECT_EQ(ranAt[2] - ranAt[1], 2u);

    // Without ticks of the time system the delayed queue waits.
    events.PushEvent(GE_VARIABLE_CHANGED, "x", "y");
    events.PushEvent(GE_VARIABLE_CHANGED, "x", "z");
    events.ProcessAllEvent();
    EXPECT_EQ(events.GetDelayedCount(), 1u);
    events.ProcessAllEvent();
    events.ProcessAllEvent();
    EXPECT_EQ(events.GetDelayedCount(), 1u);
}
