// A busy town frame, headless on the software renderer, through the render system and its render
// objects: 300 NPC actors, 100 player actors with weapon and wings, 200 item boxes and 500 frame
// effects. Each frame the game clock moves, a tenth of the actors step, every actor runs its
// logic, the render system re-sorts the entity layers and runs the camera, and the director draws.
// The baseline is the backend's fast path for the same pictures: every sprite the town would draw,
// taken once the town has run (so they show its mix of frames, sizes and places) and copied with
// SDL_RenderCopyF in drawing order (copy_baseline.h). Two layouts: all in one screen, and spread
// over four screens of map with the view on one of them, where culling shows. Counters: town_ms,
// copy_ms, ratio, and the quads sent and culled in the town's last frame.
//
// Only the Town constructor knows how the town is made; the baseline is taken from the scene,
// whatever built it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCLayer.h"
#include "CCRenderer.h"
#include "CCActionInterval.h"
#include "CCAnimation.h"
#include "CCArray.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "core/RFObj_Actor.h"
#include "core/RenderSystem.h"
#include "core/TimeSystem.h"
#include "copy_baseline.h"
#include "town_art.h"
#include "res/AssetsMgr.h"
#include "res/MySpriteFrameCache.h"
#include "res/MyTextureCache.h"

USING_NS_CC;

namespace {

const int kNpcs = 300, kPlayers = 100, kBoxes = 200, kEffects = 500;
const float kViewW = 800, kViewH = 533;
const char* const kDirs[5] = {"up", "right_up", "right", "right_down", "down"};
// Facing to drawn direction and mirroring, as the owners choose them.
const int kDrawn[8] = {0, 1, 2, 3, 4, 3, 2, 1};

std::uint64_t g_clock = 1000000000ull;
std::uint64_t Clock() { return g_clock; }
std::uint64_t PlentyOfMemory() { return 8ull << 30; }

using town_art::Sheet;
using town_art::WritePng;

std::vector<std::string> Prefixes(const std::string& file, const std::string& action) {
    std::vector<std::string> p;
    for (const char* d : kDirs) p.push_back(file + "_" + action + "_" + d);
    return p;
}

struct Town {
    tTimeSystem time;
    CRenderSystem* gfx = nullptr;
    CCScene* scene = nullptr;
    std::vector<CRFObj_Actor*> actors;
    std::vector<tEntityNode*> others;
    std::vector<fVector3> places;       // of the actors, as they walk
    std::vector<fVector3> otherPlaces;  // of the boxes and effects
    float spread = 1;                   // screens of map per side
    unsigned int seed = 4242;

    int rnd(int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (unsigned int)n);
    }
    fVector3 place() { return fVector3((float)rnd((int)kViewW), (float)rnd((int)kViewH), 0); }

    Town() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(kViewW, kViewH, kResolutionShowAll);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(view);

        char tmpl[] = "/tmp/town_frame_XXXXXX";
        const std::string root = std::string(mkdtemp(tmpl)) + "/";
        for (const char* d : {"ArtRes/npc", "ArtRes/role", "ArtRes/weapon", "ArtRes/wing", "ArtRes/item", "ArtRes/effect"})
            std::system(("mkdir -p '" + root + d + "'").c_str());
        CCFileUtils::sharedFileUtils()->addSearchPath(root.c_str());
        CMyTextureCache::SetFreeMemoryQuery(&PlentyOfMemory);
        CMyTextureCache::m_isAsyncLoad = false;
        (void)CMySpriteFrameCache::kAlphaFrameImage;
        Sheet(root, "ArtRes/npc/npc.png", Prefixes("npc", "idle"), 4, 48, 64, 40);
        Sheet(root, "ArtRes/role/hero.png", Prefixes("hero", "run"), 4, 48, 64, 90);
        Sheet(root, "ArtRes/weapon/sword.png", Prefixes("sword", "run"), 4, 48, 64, 140);
        Sheet(root, "ArtRes/wing/wing.png", Prefixes("wing", "run"), 4, 64, 48, 190);
        Sheet(root, "ArtRes/effect/fx.png", {"fx_"}, 8, 32, 32, 230);
        WritePng(root + "ArtRes/item/box.png", 32, 32, 200, 150, 40);

        tTimeSystem::SetClock(&Clock);
        time.Initial(nullptr);
        CGameProcedure::s_pTimeSystem = &time;
        gfx = new CRenderSystem();
        CGameProcedure::s_pGfxSystem = gfx;
        scene = CCScene::create();
        CRenderSystem::InitSenceLayer(scene);
        director->runWithScene(scene);

        for (int i = 0; i < kNpcs + kPlayers; ++i) {
            CRFObj_Actor* a = static_cast<CRFObj_Actor*>(gfx->New_EntityObject(tEntityNode::ETYPE_ACTOR));
            const int facing = rnd(8), drawn = kDrawn[facing];
            const bool flip = facing >= 5;
            a->SetDir(facing);
            const bool npc = i < kNpcs;
            const std::string action = std::string(npc ? "idle_" : "run_") + kDirs[drawn];
            a->Actor_SetFileWithBatchNode(npc ? "ArtRes/npc" : "ArtRes/role", action.c_str(), 4, npc ? "npc" : "hero",
                                          flip, -1, npc ? 200 : 100, false, nullptr, nullptr, SENCELAYER_ENTITY1, 1,
                                          false, 0, 0.5f, 0.5f, -1, nullptr, 0, 0);
            if (!npc) {
                a->Actor_SetWeapon("ArtRes/weapon", action.c_str(), 4, "sword", flip, -1, 100, false, 1, true, -1,
                                   false, nullptr, 0, 0, SENCELAYER_ENTITY1);
                a->Actor_SetSwingModle("ArtRes/wing", action.c_str(), 4, "wing", flip, -1, 100, false, 1, true, -1,
                                       false, nullptr, 0, 0, SENCELAYER_ENTITY1);
            }
            places.push_back(place());
            a->SetPosition(places.back());
            actors.push_back(a);
        }
        for (int i = 0; i < kBoxes; ++i) {
            tEntityNode* box = gfx->New_EntityObject(tEntityNode::ETYPE_STATIC);
            box->StaObj_Defined("ArtRes/item/box.png", 0, 1, nullptr, 0, 12, true, -1);
            otherPlaces.push_back(place());
            box->SetPosition(otherPlaces.back());
            others.push_back(box);
        }
        for (int i = 0; i < kEffects; ++i) {
            tEntityNode* fx = gfx->New_EntityObject(tEntityNode::ETYPE_DUMMY);
            fx->Attach_Effect_Tousle("ArtRes/effect", nullptr, "fx", nullptr, 1, 0, SENCELAYER_ENTITY3, false, 8, 80, -1,
                                     nullptr, nullptr, 1, -1, 50, 50);
            otherPlaces.push_back(place());
            fx->SetPosition(otherPlaces.back());
            others.push_back(fx);
        }
        director->drawSceneWithDelta(0);
        settle();
    }

    // Moves everything to cover `screens` x `screens` screens of map (the view stays on the first),
    // lets the town run a while so that its pictures show a mix of frames, and takes the baseline.
    void layOut(float screens) {
        const float k = screens / spread;
        spread = screens;
        for (size_t i = 0; i < actors.size(); ++i) {
            places[i].x *= k, places[i].y *= k;
            actors[i]->SetPosition(places[i]);
        }
        for (size_t i = 0; i < others.size(); ++i) {
            otherPlaces[i].x *= k, otherPlaces[i].y *= k;
            others[i]->SetPosition(otherPlaces[i]);
        }
        settle();
    }

    void settle() {
        for (int i = 0; i < 30; ++i) townFrame();
        pictures.clear();
        missed = bench_copy::capture(scene, pictures);
        // The baseline must show what the town shows: the share of pixels that differ between the
        // two, drawn from the same moment.
        CCDirector::sharedDirector()->drawSceneWithDelta(0);
        std::vector<unsigned char> town, copy;
        int w = 0, h = 0, w2 = 0, h2 = 0;
        CCRenderer::sharedRenderer()->readPixels(town, w, h);
        copyFrame();
        CCRenderer::sharedRenderer()->readPixels(copy, w2, h2);
        size_t differing = 0;
        for (size_t i = 0; i + 3 < town.size() && town.size() == copy.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs((int)town[i + c] - (int)copy[i + c]) > 24) {
                    ++differing;
                    break;
                }
        differPercent = town.empty() || town.size() != copy.size() ? 100 : 100.0 * differing / (double)(town.size() / 4);
    }

    void townFrame() {
        g_clock += 16;
        time.Tick();
        for (int k = 0; k < (int)actors.size() / 10; ++k) {
            const int i = rnd((int)actors.size());
            places[(size_t)i].x += (float)(rnd(5) - 2);
            places[(size_t)i].y += (float)(rnd(5) - 2);
            actors[(size_t)i]->SetPosition(places[(size_t)i]);
        }
        for (CRFObj_Actor* a : actors) a->Logic();
        gfx->Tick();
        CCDirector::sharedDirector()->drawSceneWithDelta(0.016f);
    }

    void copyFrame() { bench_copy::copyFrame(pictures); }

    std::vector<bench_copy::Picture> pictures;
    int missed = 0;
    double differPercent = 0;
};

Town& town() {
    static Town* t = new Town();
    return *t;
}

// The argument is the screens of map per side the town covers.
Town& townSpread(int screens) {
    Town& t = town();
    if (t.spread != (float)screens) t.layOut((float)screens);
    return t;
}

void BM_TownFrame(benchmark::State& state) {
    Town& t = townSpread((int)state.range(0));
    for (auto _ : state) t.townFrame();
    CCRenderer* r = CCRenderer::sharedRenderer();
    state.counters["quads_sent"] = r->getSubmittedQuadCount();
    state.counters["quads_culled"] = r->getCulledQuadCount();
}
BENCHMARK(BM_TownFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CopySamePictures(benchmark::State& state) {
    Town& t = townSpread((int)state.range(0));
    for (auto _ : state) t.copyFrame();
    state.counters["copies"] = (double)t.pictures.size();
    state.counters["not_copied"] = t.missed;
}
BENCHMARK(BM_CopySamePictures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares like with like on a busy machine.
void BM_TownOverCopy(benchmark::State& state) {
    Town& t = townSpread((int)state.range(0));
    using clock = std::chrono::steady_clock;
    double townTime = 0, copyTime = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        t.townFrame();
        auto t1 = clock::now();
        t.copyFrame();
        auto t2 = clock::now();
        townTime += std::chrono::duration<double>(t1 - t0).count();
        copyTime += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = (double)state.iterations();
    state.counters["town_ms"] = townTime / n * 1000;
    state.counters["copy_ms"] = copyTime / n * 1000;
    state.counters["ratio"] = copyTime > 0 ? townTime / copyTime : 0;
    state.counters["copies"] = (double)t.pictures.size();
    state.counters["not_copied"] = t.missed;
    state.counters["differ_pct"] = t.differPercent;
    // The last frame drawn was the copy frame; the town's counts are of the frame before.
    t.townFrame();
    CCRenderer* r = CCRenderer::sharedRenderer();
    state.counters["quads_sent"] = r->getSubmittedQuadCount();
    state.counters["quads_culled"] = r->getCulledQuadCount();
}
BENCHMARK(BM_TownOverCopy)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
