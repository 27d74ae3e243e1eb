// Frame cost of the engine against the backend's fast path for the same pictures, headless software
// renderer. Scene: 2,000 sprites over 16 layers; the first 8 layers hold plain sprites, the last 8
// one batch node each. The baseline copies the same pictures (same textures, rectangles and order)
// with SDL_RenderCopyF, which SDL's software renderer draws as scaled blits. The counter "ratio" is
// engine time over baseline time, measured in the same loop. The argument is the sprite size in
// pixels: at 32 filling pixels dominates both sides; at 2 the engine's own work (visit, transforms,
// sorting, batching) shows.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLayer.h"
#include "CCRenderer.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCTexture2D.h"
#include "copy_baseline.h"

USING_NS_CC;

namespace {

const int kSprites = 2000;
const int kLayers = 16;
const int kTextures = 4;
const int kTextureSize = 32;

struct Fixture {
    std::vector<CCTexture2D*> textures;
    std::vector<bench_copy::Picture> pictures;
    int missed = 0;
    int builtSize = 0;

    void build(int spriteSize) {
        if (builtSize == spriteSize) return;
        pictures.clear();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(800, 533.33f, kResolutionShowAll);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(view);

        for (CCTexture2D* tex : textures) tex->release();
        textures.clear();
        for (int t = 0; t < kTextures; ++t) {
            std::vector<unsigned char> rgba(kTextureSize * kTextureSize * 4);
            for (int i = 0; i < kTextureSize * kTextureSize; ++i) {
                rgba[i * 4 + 0] = (unsigned char)(60 * t + 40);
                rgba[i * 4 + 1] = (unsigned char)(i % 251);
                rgba[i * 4 + 2] = (unsigned char)(200 - 40 * t);
                rgba[i * 4 + 3] = (i % 7) ? 255 : 128;  // some translucency, as real art has
            }
            CCTexture2D* tex = new CCTexture2D();
            tex->initWithData(rgba.data(), kCCTexture2DPixelFormat_RGBA8888, kTextureSize, kTextureSize,
                              CCSize(kTextureSize, kTextureSize));
            textures.push_back(tex);
        }

        CCScene* scene = CCScene::create();
        unsigned int seed = 12345;
        auto rnd = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return (int)((seed >> 16) % (unsigned int)n);
        };
        std::vector<CCSprite*> sprites;
        const int perLayer = kSprites / kLayers;
        for (int l = 0; l < kLayers; ++l) {
            CCLayer* layer = CCLayer::create();
            scene->addChild(layer, l);
            CCTexture2D* tex = textures[l % kTextures];
            CCNode* parent = layer;
            if (l >= kLayers / 2) {
                CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(tex, perLayer);
                layer->addChild(batch);
                parent = batch;
            }
            for (int i = 0; i < perLayer; ++i) {
                CCSprite* s = CCSprite::createWithTexture(tex);
                s->setPosition(ccp((float)rnd(800), (float)rnd(533)));
                s->setScale((float)spriteSize / kTextureSize);
                // Depth by height, as the game sorts actors.
                parent->addChild(s, -(int)s->getPositionY());
                sprites.push_back(s);
            }
        }
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->drawSceneWithDelta(0);

        // The same pictures, in drawing order, as copies.
        missed = bench_copy::capture(scene, pictures);
        builtSize = spriteSize;
    }

    void engineFrame() { CCDirector::sharedDirector()->drawSceneWithDelta(1.0f / 60); }

    void copyFrame() { bench_copy::copyFrame(pictures); }
};

Fixture& fixture(int spriteSize) {
    static Fixture f;
    f.build(spriteSize);
    return f;
}

void BM_EngineFrame(benchmark::State& state) {
    Fixture& f = fixture((int)state.range(0));
    for (auto _ : state) f.engineFrame();
    state.counters["draw_calls"] = CCRenderer::sharedRenderer()->getDrawCallCount();
}
BENCHMARK(BM_EngineFrame)->Arg(32)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CopySameSprites(benchmark::State& state) {
    Fixture& f = fixture((int)state.range(0));
    for (auto _ : state) f.copyFrame();
    state.counters["copies"] = (double)f.pictures.size();
    state.counters["not_copied"] = f.missed;
}
BENCHMARK(BM_CopySameSprites)->Arg(32)->Arg(2)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares like with like on a busy machine.
void BM_EngineOverCopy(benchmark::State& state) {
    Fixture& f = fixture((int)state.range(0));
    using clock = std::chrono::steady_clock;
    double engine = 0, copy = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        f.engineFrame();
        auto t1 = clock::now();
        f.copyFrame();
        auto t2 = clock::now();
        engine += std::chrono::duration<double>(t1 - t0).count();
        copy += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = (double)state.iterations();
    state.counters["engine_ms"] = engine / n * 1000;
    state.counters["copy_ms"] = copy / n * 1000;
    state.counters["ratio"] = copy > 0 ? engine / copy : 0;
    state.counters["not_copied"] = f.missed;
}
BENCHMARK(BM_EngineOverCopy)->Arg(32)->Arg(2)->Unit(benchmark::kMillisecond);

// The render system's per-frame depth sort: every actor stores z = -y without re-sorting, one
// reorderChild marks the layer, and the next visit sorts it. Baseline: std::stable_sort of the
// same pointers by z. A few percent of the actors move each frame.
void BM_DepthResort(benchmark::State& state) {
    const int n = (int)state.range(0);
    CCNode* layer = new CCNode();
    std::vector<CCNode*> actors;
    unsigned int seed = 777;
    auto rnd = [&seed](int m) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (unsigned int)m);
    };
    for (int i = 0; i < n; ++i) {
        CCNode* a = CCNode::create();
        a->setPositionY((float)rnd(2000));
        layer->addChild(a, -(int)a->getPositionY());
        actors.push_back(a);
    }
    layer->sortAllChildren();
    std::vector<CCNode*> baseline = layer->getChildren();
    using clock = std::chrono::steady_clock;
    double engine = 0, raw = 0;
    for (auto _ : state) {
        for (int k = 0; k < n / 20; ++k) {
            CCNode* a = actors[rnd(n)];
            a->setPositionY(a->getPositionY() + (float)(rnd(9) - 4));
            a->_setZOrder(-(int)a->getPositionY());
        }
        auto t0 = clock::now();
        layer->reorderChild(layer, 0);
        layer->sortAllChildren();
        auto t1 = clock::now();
        std::stable_sort(baseline.begin(), baseline.end(),
                         [](const CCNode* x, const CCNode* y) { return x->getZOrder() < y->getZOrder(); });
        auto t2 = clock::now();
        benchmark::DoNotOptimize(layer->getChildren().data());
        engine += std::chrono::duration<double>(t1 - t0).count();
        raw += std::chrono::duration<double>(t2 - t1).count();
    }
    double iters = (double)state.iterations();
    state.counters["engine_us"] = engine / iters * 1e6;
    state.counters["stable_sort_us"] = raw / iters * 1e6;
    state.counters["ratio"] = raw > 0 ? engine / raw : 0;
    layer->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_DepthResort)->Arg(3000);

}  // namespace

BENCHMARK_MAIN();
