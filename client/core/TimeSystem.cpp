#include "TimeSystem.h"

#include <sys/time.h>

#include <atomic>

KL_IMPLEMENT_DYNAMIC(tTimeSystem, &tNode::m_classtNode)

namespace {
// One set for the process, as there is one time system.
unsigned int s_dwPrevNow = 0;
unsigned int s_nWindowAFrames = 0, s_nWindowASum = 0;
unsigned int s_nWindowBFrames = 0, s_nWindowBSum = 0;
std::atomic<tTimeSystem::ClockFunc> s_clock{nullptr};
}  // namespace

std::uint64_t tTimeSystem::millisecondNow() {
    if (ClockFunc clock = s_clock.load()) return clock();
    timeval tv;
    gettimeofday(&tv, nullptr);
    return std::uint64_t(tv.tv_sec) * 1000u + std::uint64_t(tv.tv_usec) / 1000u;
}

unsigned int tTimeSystem::ReadClock() { return (unsigned int)millisecondNow(); }

void tTimeSystem::SetClock(ClockFunc clock) { s_clock = clock; }

void tTimeSystem::ResetWindows() {
    s_nWindowAFrames = s_nWindowASum = 0;
    s_nWindowBFrames = s_nWindowBSum = 0;
}

unsigned int tTimeSystem::CalSubTime(unsigned int a, unsigned int b) {
    return b >= a ? b - a : (0xFFFFFFFFu - a) + b;
}

void tTimeSystem::Initial(void*) {
    m_dwTickCount = 0;
    m_nOpenDay = 0;
    m_fLoopTime = 0;
    m_fDeltaTime = 0;
    m_fRealTime = 0;
    m_fFPS = 0;
    m_dwTimeNow = ReadClock();
    s_dwPrevNow = m_dwTimeNow;
}

void tTimeSystem::Tick() {
    ++m_dwTickCount;
    m_dwTimeNow = ReadClock();
    const unsigned int d = CalSubTime(s_dwPrevNow, m_dwTimeNow);
    m_fDeltaTime = (float)d;

    ++s_nWindowAFrames;
    s_nWindowASum += d;
    if (s_nWindowASum > 20) {
        m_fLoopTime = (float)s_nWindowASum / (float)s_nWindowAFrames / 1000.0f;
        s_nWindowAFrames = s_nWindowASum = 0;
    }
    ++s_nWindowBFrames;
    s_nWindowBSum += d;
    if (s_nWindowBSum > 1000) {
        m_fFPS = (float)s_nWindowBFrames * 1000.0f / (float)s_nWindowBSum;
        s_nWindowBFrames = s_nWindowBSum = 0;
    }
    s_dwPrevNow = m_dwTimeNow;
    m_fRealTime += m_fLoopTime;
}

void tTimeSystem::SetServerTime(SYSTEMTIME_EX* time) {
    if (time) m_ServerTime = *time;
}

void tTimeSystem::SetNowServerTime(SYSTEMTIME_EX* time) {
    if (time) m_NowServerTime = *time;
}

int tTimeSystem::GetMonthDayCount() { return GetMonthDayCount(m_ServerTime.wYear, m_ServerTime.wMonth); }

int tTimeSystem::GetMonthDayCount(int year, int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2: {
            const bool leap = (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0);
            return leap ? 29 : 28;
        }
        default:
            return 31;
    }
}
