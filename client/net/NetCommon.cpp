#include "net/NetCommon.h"

#include <chrono>

#include "CCCommon.h"

std::atomic<bool> SOCKET_BREAK_FLAG{false};

namespace {
std::atomic<NetClockFn> s_clock{nullptr};
std::atomic<NetHandlerFaultFn> s_faultHook{nullptr};

unsigned long long MonotonicMS() {
    using namespace std::chrono;
    // Offset so that the clock never reads 0, which means "not stamped" to the heartbeat.
    return (unsigned long long)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() +
           1000;
}
}  // namespace

void SetNetClock(NetClockFn fn) { s_clock.store(fn); }

unsigned long long NetMSTime() {
    NetClockFn fn = s_clock.load();
    return fn ? fn() : MonotonicMS();
}

void SetNetHandlerFaultHook(NetHandlerFaultFn fn) { s_faultHook.store(fn); }

void NetReportHandlerFault(const char* what) {
    cocos2d::CCLog("packet handler failed: %s", what ? what : "unknown exception");
    NetHandlerFaultFn fn = s_faultHook.load();
    if (fn) fn(what);
}
