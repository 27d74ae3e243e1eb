// Packet codec and loopback throughput. Each codec benchmark also times memcpy of the
// same bytes in the same run and reports the ratio as "x_memcpy".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "game/StandinServer.h"
#include "net/CmdRegistry.h"
#include "net/FlashMsg.h"
#include "net/ServerNet.h"

namespace {

// An item row: 19 values of the kinds a bag or shop row carries.
const char* kRowFormat = "%l%d%d%d%d%d%d%d%d%d%d%d%d%b%t%s%d%d%f";
const char* kGroupFormat = "%[%l%d%d%d%d%d%d%d%d%d%d%d%d%b%t%s%d%d%f]";
const unsigned short kCmd = 0x7F01;

unsigned char g_byte = 3;
short g_short = 12;

int PackRow(FLASH_MSG& m, int i) {
    return m.SetCMD(kCmd, kRowFormat, 1234567890123LL + i, i, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, &g_byte, &g_short,
                    "Dragon Sword", 100, 200, 1.5f);
}

void FillGroup(CJSON& t, int rows) {
    for (int r = 0; r < rows; ++r) {
        CJSON_ARRAY* row = JSON_ARRAY();
        row->Append(1234567890123LL + r);
        for (int k = 0; k < 12; ++k) row->Append(r * 13 + k);
        row->Append((unsigned char)3);
        row->Append((short)12);
        row->Append("Dragon Sword");
        row->Append(100);
        row->Append(200);
        row->Append(1.5f);
        t.AddArray(row);
    }
}

// Nanoseconds per memcpy of n bytes, measured now.
double MemcpyNs(size_t n) {
    std::vector<char> src(n, 'a'), dst(n);
    const int reps = 20000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        src[i % n] = (char)i;
        std::memcpy(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / reps;
}

void Report(benchmark::State& state, size_t bytes, double nsPerOp) {
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes);
    state.counters["bytes"] = (double)bytes;
    state.counters["x_memcpy"] = nsPerOp / MemcpyNs(bytes);
}

template <class F>
double TimeLoop(benchmark::State& state, F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        f();
        ++n;
    }
    auto t1 = std::chrono::steady_clock::now();
    return n ? std::chrono::duration<double, std::nano>(t1 - t0).count() / (double)n : 0;
}

void BM_SetCMD_ItemRow(benchmark::State& state) {
    FLASH_MSG probe;
    PackRow(probe, 0);
    int i = 0;
    double ns = TimeLoop(state, [&] {
        FLASH_MSG m;
        benchmark::DoNotOptimize(PackRow(m, i++));
    });
    Report(state, (size_t)probe.PayloadSize(), ns);
}
BENCHMARK(BM_SetCMD_ItemRow);

void BM_GetCMD_ItemRow(benchmark::State& state) {
    FLASH_MSG m;
    PackRow(m, 0);
    long long l;
    int d[16];
    unsigned char b;
    short t;
    char name[32];
    float f;
    double ns = TimeLoop(state, [&] {
        benchmark::DoNotOptimize(m.GetCMD(kRowFormat, &l, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7],
                                          &d[8], &d[9], &d[10], &d[11], &b, &t, name, &d[12], &d[13], &f));
    });
    Report(state, (size_t)m.PayloadSize(), ns);
}
BENCHMARK(BM_GetCMD_ItemRow);

void BM_SetCMD_Group100(benchmark::State& state) {
    CJSON t;
    FillGroup(t, 100);
    FLASH_MSG probe;
    probe.SetCMD(kCmd, kGroupFormat, &t);
    double ns = TimeLoop(state, [&] {
        FLASH_MSG m;
        benchmark::DoNotOptimize(m.SetCMD(kCmd, kGroupFormat, &t));
    });
    Report(state, (size_t)probe.PayloadSize(), ns);
}
BENCHMARK(BM_SetCMD_Group100);

void BM_GetCMD_Group100(benchmark::State& state) {
    CJSON src;
    FillGroup(src, 100);
    FLASH_MSG m;
    m.SetCMD(kCmd, kGroupFormat, &src);
    double ns = TimeLoop(state, [&] {
        CJSON t;
        benchmark::DoNotOptimize(m.GetCMD(kGroupFormat, &t));
    });
    Report(state, (size_t)m.PayloadSize(), ns);
}
BENCHMARK(BM_GetCMD_Group100);

// A burst of frames pushed by the stand-in, received, reassembled and queued by the
// client's connection. Reported per burst; the aim is a burst of 10,000 under 50 ms.
void LoopbackBurst(benchmark::State& state, bool itemRows) {
    static standin::CStandinServer server;
    static bool started = false;
    if (!started) {
        started = true;
        server.Start(0);
        Net()->Begin(0, 0x4C00, 2, 1000, 0x4C00, 0x4C00, 0);
    }
    Net()->ShutDown((unsigned)-1);
    BaseModuleMgr()->ClearQueue();
    if (Net()->Connect("127.0.0.1", (unsigned long)server.Port()) < 0 || !server.WaitConnections(1, 3000)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const int frames = (int)state.range(0);
    std::vector<char> burst;
    for (int i = 0; i < frames; ++i) {
        FLASH_MSG m;
        if (itemRows)
            PackRow(m, i);
        else
            m.SetCMD(kCmd, "%d%d", i, 7);
        burst.insert(burst.end(), m.Data()->block, m.Data()->block + m.FrameSize());
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        server.PushFrame(burst.data(), burst.size());
        auto limit = t0 + std::chrono::seconds(10);
        while (BaseModuleMgr()->GetFlagMsgCount() < frames && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (BaseModuleMgr()->GetFlagMsgCount() < frames) {
            state.SkipWithError("burst not received");
            break;
        }
        BaseModuleMgr()->ClearQueue();
    }
    state.counters["frames_per_s"] = benchmark::Counter((double)frames * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["frame_bytes"] = (double)burst.size() / frames;
    server.CloseAll();
    server.WaitConnections(0, 3000);
}

void BM_Loopback_SmallFrames(benchmark::State& state) { LoopbackBurst(state, false); }
void BM_Loopback_ItemRowFrames(benchmark::State& state) { LoopbackBurst(state, true); }
BENCHMARK(BM_Loopback_SmallFrames)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Loopback_ItemRowFrames)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
