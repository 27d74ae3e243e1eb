// Resource loading on the main thread's side.
// 1. 100 JPEG map tiles of 256 x 256 through the background path (texture at once, decode on the
//    map loader, pixels handed over on the main thread), beside decoding and uploading the same
//    files on the main thread in the same run. Counters: "main_ms" is what the main thread spent;
//    "main_over_sync" is that against the synchronous baseline's main-thread time.
// 2. 25 decoded images (512 and 1024 pixels square) landing in one frame: the worst main-thread frame of the
//    budgeted hand-over (at least 10 images a frame, then stop at 50 ms) beside replacing all 25
//    at once. Counters: "worst_frame_ms", "first_frame_images", "frames".
// Every figure is the mean of several iterations, and one-time costs (writing the tiles, the
// image decoders' first use, starting the map loader) are paid by an untimed warm-up first.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCTextureCache.h"
#include "res/AssetsManager.h"
#include "res/AssetsMgr.h"
#include "res/AsyncLoadMgr.h"
#include "res/MyImage.h"
#include "res/MyTextureCache.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

const int kTiles = 100;
const int kLanding = 25;

// The tiles, written once into a folder that the file lookup searches first.
const std::string& TileFolder() {
    static std::string folder = [] {
        char tmpl[] = "/tmp/bench_res_XXXXXX";
        std::string dir = std::string(mkdtemp(tmpl)) + "/";
        std::string cmd = "mkdir -p '" + dir + "map/1001'";
        if (system(cmd.c_str()) != 0) fprintf(stderr, "cannot make %s\n", dir.c_str());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        for (int i = 0; i < kTiles; ++i) {
            SDL_LockSurface(s);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    unsigned char* p = (unsigned char*)s->pixels + y * s->pitch + x * 4;
                    p[0] = (unsigned char)(x + i), p[1] = (unsigned char)(y * 3),
                    p[2] = (unsigned char)(x ^ y), p[3] = 255;
                }
            SDL_UnlockSurface(s);
            IMG_SaveJPG(s, (dir + "map/1001/1001_" + std::to_string(i) + ".jpg").c_str(), 85);
        }
        SDL_FreeSurface(s);
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({dir});
        return dir;
    }();
    return folder;
}

std::string TilePath(int i) {
    return "map/1001/1001_" + std::to_string(i) + ".jpg";
}

// One tile decoded and uploaded, and the map loader started, outside any timing: the decoder
// libraries and the loader thread are set up once per process, not per figure.
void WarmUp() {
    static bool done = false;
    if (done) return;
    done = true;
    TileFolder();
    const std::string full = cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(TilePath(0).c_str());
    unsigned long size = 0;
    unsigned char* bytes = cocos2d::CCFileUtils::sharedFileUtils()->getFileData(full.c_str(), "rb", &size);
    CMyImage* image = new CMyImage();
    image->InitWithMyFile(bytes, (int)size, cocos2d::CCImage::kFmtJpg);
    delete[] bytes;
    CMyTexture2D* texture = new CMyTexture2D();
    texture->replaceTexture(image);
    texture->release();
    image->release();
    CAsyncLoadMgr::GetMe()->SetMapInterValtime(0);
    CMyTextureCache* cache = static_cast<CMyTextureCache*>(cocos2d::CCTextureCache::sharedTextureCache());
    CMyTexture2D* tile = static_cast<CMyTexture2D*>(cache->addImage(TilePath(0).c_str(), nullptr, 0, 0));
    for (int i = 0; i < 5000 && tile && !tile->m_bLoaded; ++i) {
        getAssetsManager()->GetHelper()->update(0);
        CAssetsMgr::GetMe()->Tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FreshCache() {
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCTextureCache::sharedTextureCache();
}

void HandOver() {
    getAssetsManager()->GetHelper()->update(0);
    CAssetsMgr::GetMe()->Tick(0);
}

double g_syncMainMs = 0;

void BM_TilesDecodedOnTheMainThread(benchmark::State& state) {
    cocos2d::OpenLog(false);
    WarmUp();
    double mainMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshCache();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kTiles; ++i) {
            const std::string full =
                cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(TilePath(i).c_str());
            unsigned long size = 0;
            unsigned char* bytes =
                cocos2d::CCFileUtils::sharedFileUtils()->getFileData(full.c_str(), "rb", &size);
            CMyImage* image = new CMyImage();
            image->InitWithMyFile(bytes, (int)size, cocos2d::CCImage::kFmtJpg);
            delete[] bytes;
            CMyTexture2D* texture = new CMyTexture2D();
            texture->replaceTexture(image);
            benchmark::DoNotOptimize(texture->getPixelData().data());
            texture->release();
            image->release();
        }
        mainMs += Ms(Clock::now() - start);
    }
    g_syncMainMs = mainMs / (double)state.iterations();
    state.counters["main_ms"] = g_syncMainMs;
    state.counters["tiles_per_s"] =
        benchmark::Counter((double)kTiles * (double)state.iterations(), benchmark::Counter::kIsRate);
    cocos2d::OpenLog(true);
}
BENCHMARK(BM_TilesDecodedOnTheMainThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_TilesThroughTheBackgroundPath(benchmark::State& state) {
    cocos2d::OpenLog(false);
    WarmUp();
    CAsyncLoadMgr::GetMe()->SetMapInterValtime(0);
    double mainMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshCache();
        state.ResumeTiming();
        CMyTextureCache* cache = static_cast<CMyTextureCache*>(cocos2d::CCTextureCache::sharedTextureCache());
        std::vector<CMyTexture2D*> tiles;
        Clock::time_point t = Clock::now();
        for (int i = 0; i < kTiles; ++i)
            tiles.push_back(static_cast<CMyTexture2D*>(cache->addImage(TilePath(i).c_str(), nullptr, 0, 0)));
        mainMs += Ms(Clock::now() - t);
        int loaded = 0;
        while (loaded < kTiles) {
            t = Clock::now();
            HandOver();
            mainMs += Ms(Clock::now() - t);
            loaded = 0;
            for (CMyTexture2D* tile : tiles) loaded += tile->m_bLoaded ? 1 : 0;
            // The rest of a 60 Hz frame belongs to the loader.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const double perIteration = mainMs / (double)state.iterations();
    state.counters["main_ms"] = perIteration;
    if (g_syncMainMs > 0) state.counters["main_over_sync"] = perIteration / g_syncMainMs;
    state.counters["tiles_per_s"] =
        benchmark::Counter((double)kTiles * (double)state.iterations(), benchmark::Counter::kIsRate);
    cocos2d::OpenLog(true);
}
BENCHMARK(BM_TilesThroughTheBackgroundPath)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// 25 textures waiting for pixels and their decoded images, ready to land.
struct Landing {
    std::vector<CMyTexture2D*> textures;
    std::vector<CMyImage*> images;
};

Landing PrepareLanding(int side) {
    static bool indexed = false;
    if (!indexed) {
        for (int i = 0; i < kLanding; ++i) {
            ImageParam p;
            p.strName = "ArtRes/Role/land" + std::to_string(i) + ".png";
            p.nWidth = p.nHeight = 512;
            p.bHasAlpha = true;
            CAssetsMgr::GetMe()->addImageInfo(p);
        }
        indexed = true;
    }
    FreshCache();
    CMyTextureCache::m_isAsyncLoad = true;
    Landing landing;
    std::vector<unsigned char> pixels((size_t)side * side * 4, 128);
    for (int i = 0; i < kLanding; ++i) {
        const std::string path = "ArtRes/Role/land" + std::to_string(i) + ".png";
        // The loader finds no file for these and leaves them alone.
        landing.textures.push_back(static_cast<CMyTexture2D*>(
            cocos2d::CCTextureCache::sharedTextureCache()->addImage(path.c_str(), nullptr, 0, 0)));
        CMyImage* image = new CMyImage();
        image->initWithImageData(pixels.data(), (int)pixels.size(), cocos2d::CCImage::kFmtRawData, side,
                                 side);
        landing.images.push_back(image);
    }
    CMyTextureCache::m_isAsyncLoad = false;
    return landing;
}

void BM_LandingAllAtOnce(benchmark::State& state) {
    cocos2d::OpenLog(false);
    for (auto _ : state) {
        state.PauseTiming();
        Landing landing = PrepareLanding((int)state.range(0));
        state.ResumeTiming();
        for (int i = 0; i < kLanding; ++i) {
            landing.textures[i]->replaceTexture(landing.images[i]);
            landing.images[i]->release();
        }
    }
    cocos2d::OpenLog(true);
}
BENCHMARK(BM_LandingAllAtOnce)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LandingAllAtOnce)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LandingBudgetedFrames(benchmark::State& state) {
    cocos2d::OpenLog(false);
    double worst = 0, firstFrame = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Landing landing = PrepareLanding((int)state.range(0));
        for (int i = 0; i < kLanding; ++i)
            CAssetsMgr::GetMe()->pushImage(landing.images[i],
                                           "ArtRes/Role/land" + std::to_string(i) + ".png");
        state.ResumeTiming();
        int frame = 0;
        while (CAssetsMgr::GetMe()->PendingImages() > 0) {
            const size_t before = CAssetsMgr::GetMe()->PendingImages();
            const Clock::time_point t = Clock::now();
            CAssetsMgr::GetMe()->Tick(0);
            const double ms = Ms(Clock::now() - t);
            if (ms > worst) worst = ms;
            if (frame == 0) firstFrame += (double)(before - CAssetsMgr::GetMe()->PendingImages());
            ++frame;
        }
        frames += frame;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["first_frame_images"] = firstFrame / (double)state.iterations();
    state.counters["frames"] = frames / (double)state.iterations();
    cocos2d::OpenLog(true);
}
BENCHMARK(BM_LandingBudgetedFrames)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LandingBudgetedFrames)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
