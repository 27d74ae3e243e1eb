// Package downloads from the loopback stand-in service: fetching a zip, unpacking it with the
// indexing of its images and sprite sheets and handing the index records to the asset manager,
// beside a plain copy of the same zip's bytes from disk to disk in the same run. Both report
// bytes per second of the zip; the counter "download_over_copy" of the package run is its time
// per byte over the copy's.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "http/StandinHttp.h"
#include "res/AssetsManager.h"
#include "res/AssetsMgr.h"

namespace {

const int kImages = 64;
const size_t kImageBytes = 64 * 1024;

struct Served {
    std::string root, store, zipPath, url;
    size_t zipBytes = 0;
    std::unique_ptr<standin::HttpService> service;
    double copyNsPerByte = 0;  // measured by the copy run, which goes first

    Served() {
        char pattern[] = "/tmp/rpg_bench_dl_XXXXXX";
        root = mkdtemp(pattern);
        store = root + "/store/";
        const std::string folder = root + "/served/pkg.zip.d";
        std::system(("mkdir -p '" + folder + "/ArtRes/npc' '" + store + "'").c_str());
        // Images that do not compress (as real art), each with a readable PNG header.
        std::mt19937 random(7);
        for (int i = 0; i < kImages; ++i) {
            std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40\x08\x06\0\0\0", 29);
            while (bytes.size() < kImageBytes) bytes.push_back((char)(random() & 0xFF));
            FILE* f = fopen((folder + "/ArtRes/npc/" + std::to_string(i) + ".png").c_str(), "wb");
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
        FILE* f = fopen((folder + "/ArtRes/npc/npc.plist").c_str(), "wb");
        fputs("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
              "<key>x</key><real>0</real><key>width</key><real>64</real></dict></dict></dict></plist>",
              f);
        fclose(f);
        standin::PackZipFolders(root + "/served");
        zipPath = root + "/served/pkg.zip";
        struct stat st;
        stat(zipPath.c_str(), &st);
        zipBytes = (size_t)st.st_size;
        service.reset(new standin::HttpService(root + "/served"));
        service->Start(0);
        url = service->BaseUrl() + "pkg.zip";
        // The records go to an index over the storage folder, as for a downloaded sub-package.
        CAssetsMgr::GetMe()->InitImageAndPlistInfo(store);
    }
    ~Served() {
        service->Stop();
        std::system(("rm -rf '" + root + "'").c_str());
    }
};

Served& Fixture() {
    static Served served;
    return served;
}

void BM_FileCopy(benchmark::State& state) {
    Served& s = Fixture();
    std::string buffer(65536, '\0');
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        FILE* in = fopen(s.zipPath.c_str(), "rb");
        FILE* out = fopen((s.store + "copy.zip").c_str(), "wb");
        size_t n;
        while ((n = fread(&buffer[0], 1, buffer.size(), in)) > 0) fwrite(buffer.data(), 1, n, out);
        fclose(in);
        fclose(out);
    }
    const double ns = (double)std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    state.SetBytesProcessed((int64_t)(state.iterations() * s.zipBytes));
    if (state.iterations()) s.copyNsPerByte = ns / ((double)state.iterations() * (double)s.zipBytes);
}

void BM_PackageDownloadUnpackIndex(benchmark::State& state) {
    Served& s = Fixture();
    AssetsManager* manager = getAssetsManager();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!manager->requestPackageFile(s.url, s.store + "pkg.zip", 0) ||
            !manager->Unpack(s.store + "pkg.zip", s.store, true)) {
            state.SkipWithError("download or unpack failed");
            break;
        }
        // The index records reach the asset manager on the main thread.
        manager->GetHelper()->update(0);
    }
    const double ns = (double)std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    state.SetBytesProcessed((int64_t)(state.iterations() * s.zipBytes));
    if (state.iterations() && s.copyNsPerByte > 0)
        state.counters["download_over_copy"] = ns / ((double)state.iterations() * (double)s.zipBytes) / s.copyNsPerByte;
}

}  // namespace

BENCHMARK(BM_FileCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackageDownloadUnpackIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
