// A busy town frame, headless on the software renderer, through the render system and its render
// objects: 300 NPC actors, 100 player actors with weapon and wings, 200 item boxes and 500 frame
// effects, all in view. Each frame the game clock moves, a tenth of the actors step, every actor
// runs its logic, the render system re-sorts the entity layers and runs the camera, and the
// director draws. The baseline is the same 1,300 pictures as plain sprites in one layer (taken
// once the town has run, so they show the same mix of frames, sizes and places), each running the
// same frame loop. Counters: town_ms, plain_ms, ratio.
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

bool WritePng(const std::string& path, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* d = (unsigned char*)s->pixels + y * s->pitch + x * 4;
            // A figure with transparent corners, as art has.
            const bool inside = (x - w / 2) * (x - w / 2) * 4 / (w * w + 1) + (y - h / 2) * (y - h / 2) * 4 / (h * h + 1) < 1;
            d[0] = (unsigned char)(r + x % 16), d[1] = (unsigned char)(g + y % 16), d[2] = b, d[3] = inside ? 255 : 0;
        }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A sheet of frames (one row per prefix) written as an image and put into the asset index.
void Sheet(const std::string& root, const std::string& image, const std::vector<std::string>& prefixes, int frames, int w,
           int h, unsigned char tint) {
    const int rows = (int)prefixes.size();
    WritePng(root + image, frames * w, rows * h, tint, (unsigned char)(255 - tint), 120);
    PlistParam sheet;
    sheet.strPlist = image.substr(0, image.size() - 4) + ".plist";
    sheet.strTexture = image;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < frames; ++c) {
            PlistItem item;
            item.fX = (float)(c * w), item.fY = (float)(r * h), item.fWidth = (float)w, item.fHeight = (float)h;
            item.nOriginalWidth = w, item.nOriginalHeight = h;
            sheet.mapFrame[prefixes[(size_t)r] + std::to_string(c) + ".png"] = item;
        }
    CAssetsMgr::GetMe()->CreateOReplacePlistParam("", sheet);
}

std::vector<std::string> Prefixes(const std::string& file, const std::string& action) {
    std::vector<std::string> p;
    for (const char* d : kDirs) p.push_back(file + "_" + action + "_" + d);
    return p;
}

struct Town {
    tTimeSystem time;
    CRenderSystem* gfx = nullptr;
    CCScene* scene = nullptr;
    CCScene* plain = nullptr;
    std::vector<CRFObj_Actor*> actors;
    std::vector<tEntityNode*> others;
    std::vector<fVector3> places;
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
            box->SetPosition(place());
            others.push_back(box);
        }
        for (int i = 0; i < kEffects; ++i) {
            tEntityNode* fx = gfx->New_EntityObject(tEntityNode::ETYPE_DUMMY);
            fx->Attach_Effect_Tousle("ArtRes/effect", nullptr, "fx", nullptr, 1, 0, SENCELAYER_ENTITY3, false, 8, 80, -1,
                                     nullptr, nullptr, 1, -1, 50, 50);
            fx->SetPosition(place());
            others.push_back(fx);
        }
        director->drawSceneWithDelta(0);

        // The town runs a while, so that its pictures show a mix of frames.
        for (int i = 0; i < 30; ++i) townFrame();
        buildPlain();
    }

    void buildPlain() {
        // The same pictures as plain sprites, each where its town twin stands.
        plain = CCScene::create();
        plain->retain();
        CCLayer* layer = CCLayer::create();
        plain->addChild(layer);
        for (int l = 0; l < SENCELAYER_NUM; ++l) {
            CCLayer* source = CRenderSystem::GetSenceLayer(l);
            for (CCNode* child : source->getChildren())
                for (CCNode* s : child->getChildren().empty() ? std::vector<CCNode*>{child} : child->getChildren()) {
                    CCSprite* sprite = dynamic_cast<CCSprite*>(s);
                    if (!sprite) continue;
                    CCSprite* twin = CCSprite::createWithSpriteFrame(sprite->displayFrame());
                    twin->setPosition(sprite->getPosition());
                    twin->setFlipX(sprite->isFlipX());
                    twin->setAnchorPoint(sprite->getAnchorPoint());
                    twin->setScale(sprite->getScale());
                    layer->addChild(twin, sprite->getZOrder());
                    // The same loop of frames: the row of the sheet the picture comes from.
                    CCTexture2D* tex = sprite->getTexture();
                    const CCRect r = sprite->getTextureRect();
                    if (!tex || r.size.width <= 0) continue;
                    CCArray* frames = CCArray::create();
                    const int columns = (int)(tex->getContentSize().width / r.size.width);
                    for (int c = 0; c < columns; ++c)
                        frames->addObject(CCSpriteFrame::createWithTexture(
                            tex, CCRect(c * r.size.width, r.origin.y, r.size.width, r.size.height)));
                    twin->runAction(CCRepeatForever::create(CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, 0.1f))));
                }
        }
        plainCount = (int)layer->getChildrenCount();
        plain->onEnter();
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

    // The scheduler runs the frame loops (the town's too, which costs little), then the twins draw.
    void plainFrame() {
        CCDirector::sharedDirector()->getScheduler()->update(0.016f);
        CCRenderer* renderer = CCRenderer::sharedRenderer();
        renderer->beginFrame(ccc4(0, 0, 0, 255));
        plain->visit();
        renderer->endFrame();
        CCEGLView::sharedOpenGLView()->swapBuffers();
        CCPoolManager::sharedPoolManager()->pop();
    }

    int plainCount = 0;
};

Town& town() {
    static Town* t = new Town();
    return *t;
}

void BM_TownFrame(benchmark::State& state) {
    Town& t = town();
    for (auto _ : state) t.townFrame();
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSprites(benchmark::State& state) {
    Town& t = town();
    for (auto _ : state) t.plainFrame();
    state.counters["sprites"] = t.plainCount;
}
BENCHMARK(BM_PlainSprites)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares like with like on a busy machine.
void BM_TownOverPlain(benchmark::State& state) {
    Town& t = town();
    using clock = std::chrono::steady_clock;
    double townTime = 0, plainTime = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        t.townFrame();
        auto t1 = clock::now();
        t.plainFrame();
        auto t2 = clock::now();
        townTime += std::chrono::duration<double>(t1 - t0).count();
        plainTime += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = (double)state.iterations();
    state.counters["town_ms"] = townTime / n * 1000;
    state.counters["plain_ms"] = plainTime / n * 1000;
    state.counters["ratio"] = plainTime > 0 ? townTime / plainTime : 0;
    state.counters["sprites"] = t.plainCount;
}
BENCHMARK(BM_TownOverPlain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
