// Data tables: loading a 5,000-row, 40-column table in text and in binary form, each beside
// reading the same bytes from disk in the same run (counter "load_over_read" is the ratio of
// read + parse to read alone), and key lookups per second.
// The allocator keeps what a round frees for the next round: otherwise whether it hands freed
// megabytes back to the system (and every round pays first-touch page faults, in the read as
// much as in the load) depends on how fragmented the heap happens to be, not on the reader.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/DBCFile.h"

namespace {

const bool g_keepFreedMemory = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return true;
}();

const int kRows = 5000;
const int kColumns = 40;

// Column c: STRING every fifth, FLOAT every seventh, INT otherwise; column 0 is the key.
int ColumnType(int c) {
    if (c == 0) return DBC::T_INT;
    if (c % 5 == 0) return DBC::T_STRING;
    if (c % 7 == 0) return DBC::T_FLOAT;
    return DBC::T_INT;
}

std::string TextTable() {
    static const char* kNames[] = {"INT", "FLOAT", "STRING", "INT64"};
    std::string out;
    for (int c = 0; c < kColumns; ++c) out += std::string(c ? "\t" : "") + kNames[ColumnType(c)];
    out += "\r\n";
    for (int c = 0; c < kColumns; ++c) out += std::string(c ? "\t" : "") + "col" + std::to_string(c);
    out += "\r\n";
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c) out += '\t';
            switch (ColumnType(c)) {
                case DBC::T_STRING: out += "text_" + std::to_string(r * 31 + c); break;
                case DBC::T_FLOAT: out += std::to_string(r * 0.25 + c); break;
                default: out += std::to_string(c == 0 ? r * 3 + 1 : r * c); break;
            }
        }
        out += "\r\n";
    }
    return out;
}

std::string BinaryTable() {
    std::string cells, strings;
    auto put = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            switch (ColumnType(c)) {
                case DBC::T_STRING:
                    put(cells, (std::uint32_t)strings.size());
                    strings += "text_" + std::to_string(r * 31 + c);
                    strings.push_back('\0');
                    break;
                case DBC::T_FLOAT: {
                    float f = float(r * 0.25 + c);
                    std::uint32_t u;
                    memcpy(&u, &f, 4);
                    put(cells, u);
                    break;
                }
                default: put(cells, (std::uint32_t)(c == 0 ? r * 3 + 1 : r * c)); break;
            }
        }
    }
    std::string out;
    put(out, 0xDDBBCC00u);
    put(out, kColumns);
    put(out, kRows);
    put(out, (std::uint32_t)strings.size());
    for (int c = 0; c < kColumns; ++c) put(out, (std::uint32_t)ColumnType(c));
    return out + cells + strings;
}

std::string WriteTemp(const char* name, const std::string& bytes) {
    std::string path = std::string("/tmp/rpg_bench_") + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// The file's bytes plus the zero byte the registry appends for text tables.
std::vector<char> ReadFile(const std::string& path) {
    std::vector<char> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    bytes.resize((size_t)size + 1);
    size_t got = std::fread(bytes.data(), 1, (size_t)size, f);
    std::fclose(f);
    bytes.resize(got + 1);
    bytes[got] = 0;
    return bytes;
}

void LoadBeside(benchmark::State& state, const std::string& path) {
    using Clock = std::chrono::steady_clock;
    double readSeconds = 0, totalSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<char> bytes = ReadFile(path);
        const auto t1 = Clock::now();
        DBC::DBCFile table(1);
        bool ok = table.OpenFromMemory(bytes.data(), bytes.data() + bytes.size(), path.c_str());
        const auto t2 = Clock::now();
        if (!ok || table.GetRecordsNum() != kRows) state.SkipWithError("table did not load");
        benchmark::DoNotOptimize(table.Search_Index_EQU(1));
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        totalSeconds += std::chrono::duration<double>(t2 - t0).count();
    }
    state.counters["load_over_read"] = readSeconds > 0 ? totalSeconds / readSeconds : 0;
    state.counters["read_ms"] = benchmark::Counter(readSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["load_ms"] = benchmark::Counter(totalSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void BM_TextTable(benchmark::State& state) {
    static const std::string path = WriteTemp("table.txt", TextTable());
    LoadBeside(state, path);
}
BENCHMARK(BM_TextTable)->Unit(benchmark::kMillisecond);

void BM_BinaryTable(benchmark::State& state) {
    static const std::string path = WriteTemp("table.bin", BinaryTable());
    LoadBeside(state, path);
}
BENCHMARK(BM_BinaryTable)->Unit(benchmark::kMillisecond);

void BM_Search_Index_EQU(benchmark::State& state) {
    const std::string bytes = BinaryTable();
    DBC::DBCFile table(1);
    if (!table.OpenFromMemory(bytes.data(), bytes.data() + bytes.size())) state.SkipWithError("table did not load");
    std::mt19937 rng(7);
    std::vector<int> keys(4096);
    for (int& k : keys) k = (int)(rng() % (kRows * 3)) + 1;  // about a third of them hit
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Search_Index_EQU(keys[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Search_Index_EQU);

}  // namespace

BENCHMARK_MAIN();
