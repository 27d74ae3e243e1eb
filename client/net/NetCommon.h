// Shared pieces of the network layer: the lock type, the clock and the hooks
// through which the layer reaches services that live elsewhere in the client.
#pragma once

#include <atomic>
#include <mutex>

// One mutex; the queue, the socket tables and the send buffers each own one.
class CGLock {
public:
    CGLock() = default;
    virtual ~CGLock() = default;
    CGLock(const CGLock&) = delete;
    CGLock& operator=(const CGLock&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    std::mutex& Mutex() { return m_mutex; }

private:
    std::mutex m_mutex;
};

// Raised whenever the game-server connection breaks; the main procedure and the
// character screens watch it and start the re-login.
extern std::atomic<bool> SOCKET_BREAK_FLAG;

// Milliseconds of the game clock. The main loop points this at the time system
// (GetMSTime); until then a monotonic clock stands in.
typedef unsigned long long (*NetClockFn)();
void SetNetClock(NetClockFn fn);  // null restores the monotonic clock
unsigned long long NetMSTime();

// Called on the main thread when a packet handler throws; the start-up code points
// it at the execution-time recorder (stop it, print it, write "dump.txt").
typedef void (*NetHandlerFaultFn)(const char* what);
void SetNetHandlerFaultHook(NetHandlerFaultFn fn);
void NetReportHandlerFault(const char* what);

// Little-endian helpers for the wire format.
inline unsigned int NetReadU32(const void* p) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    return (unsigned int)b[0] | ((unsigned int)b[1] << 8) | ((unsigned int)b[2] << 16) |
           ((unsigned int)b[3] << 24);
}
inline void NetWriteU32(void* p, unsigned int v) {
    unsigned char* b = static_cast<unsigned char*>(p);
    b[0] = (unsigned char)v;
    b[1] = (unsigned char)(v >> 8);
    b[2] = (unsigned char)(v >> 16);
    b[3] = (unsigned char)(v >> 24);
}
