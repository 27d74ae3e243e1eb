// The per-frame clock (node "time") and the server's date-time as last received.
#pragma once

#include <cstdint>

#include "Kernel.h"

struct SYSTEMTIME_EX {
    int wYear = 0;
    int wMonth = 0;  // 1 to 12
    int wDayOfWeek = 0;  // 0 to 6
    int wDay = 0;
    int wHour = 0;
    int wMinute = 0;
    int wSecond = 0;
};

class tTimeSystem : public tNode {
    KL_DECLARE_DYNAMIC(tTimeSystem);

public:
    void Initial(void*) override;
    void Tick() override;

    // Wall-clock milliseconds (seconds * 1000 + microseconds / 1000), not cut; any thread.
    static std::uint64_t millisecondNow();
    // Time from a to b on the 32-bit millisecond clock, across its wrap.
    static unsigned int CalSubTime(unsigned int a, unsigned int b);

    void SetServerTime(SYSTEMTIME_EX* time);
    void SetNowServerTime(SYSTEMTIME_EX* time);
    int GetMonthDayCount();
    static int GetMonthDayCount(int year, int month);

    unsigned int GetTimeNow() const { return m_dwTimeNow; }
    float GetLoopTime() const { return m_fLoopTime; }
    float GetDeltaTime() const { return m_fDeltaTime; }
    float GetRealTime() const { return m_fRealTime; }
    float GetFPS() const { return m_fFPS; }
    unsigned int GetTickCount() const { return m_dwTickCount; }

    // The wall clock in milliseconds that millisecondNow and the ticks read; tests replace it
    // (null restores the real clock).
    typedef std::uint64_t (*ClockFunc)();
    static void SetClock(ClockFunc clock);
    // Forgets the frames measured so far (the smoothing windows are shared process-wide).
    static void ResetWindows();

    unsigned int m_dwTimeNow = 0;  // 32-bit milliseconds of the last Initial or Tick
    float m_fLoopTime = 0;         // smoothed frame length, seconds
    float m_fDeltaTime = 0;        // last frame, milliseconds
    float m_fRealTime = 0;         // sum of the smoothed frame lengths, seconds
    float m_fFPS = 0;
    unsigned int m_dwTickCount = 0;
    SYSTEMTIME_EX m_ServerTime;
    SYSTEMTIME_EX m_NowServerTime;
    int m_nOpenDay = 0;     // the server's day count, eighth value of the server-time message
    int m_nSecondDay = 0;   // its ninth value

private:
    static unsigned int ReadClock();
};
