// The busy town with real game objects, headless on the software renderer: 300 NPCs and 100 other
// players made by the object manager from their template and actor rows, 200 dropped item boxes
// and 500 frame effects carried by the characters' surface managers. Each frame the game clock
// moves, a tenth of the characters are sent on a short walk, the object manager ticks every object
// (commands, walks, effects), the render system runs and the director draws.
// The baseline is the same pictures drawn as plain sprites: every sprite the town draws, taken once
// the town has run, copied with SDL_RenderCopyF in drawing order (copy_baseline.h). Counters:
// town_ms, copy_ms and their ratio.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "copy_baseline.h"
#include "town_art.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "core/TimeSystem.h"
#include "object/ObjectManager.h"
#include "object/Object_ItemBox.h"
#include "object/Object_PlayerMySelf.h"
#include "object/Object_SpecialNPC.h"
#include "object/Object_TelePort.h"
#include "res/AssetsMgr.h"
#include "res/DataBaseSystem.h"
#include "res/MySpriteFrameCache.h"
#include "res/MyTextureCache.h"
#include "world/WorldManager.h"

USING_NS_CC;

namespace {

const int kNpcs = 300, kPlayers = 100, kBoxes = 200, kEffects = 500;
const float kViewW = 800, kViewH = 533;
const char* const kDirs[5] = {"up", "right_up", "right", "right_down", "down"};

std::uint64_t g_clock = 1000000000ull;
std::uint64_t Clock() { return g_clock; }
std::uint64_t PlentyOfMemory() { return 8ull << 30; }

class Tables : public CDataBaseSystem {
public:
    void Put(int id, const std::string& text) {
        CDataBase* table = new CDataBase(id);
        std::string data = text;
        data.push_back('\0');
        if (!table->GetDBCFile()->OpenFromMemory(data.data(), data.data() + data.size())) {
            delete table;
            return;
        }
        delete m_mapDataBaseBuf[id];
        m_mapDataBaseBuf[id] = table;
    }
};

using town_art::Sheet;
using town_art::WritePng;

std::vector<std::string> Prefixes(const std::string& file, const std::vector<std::string>& actions) {
    std::vector<std::string> p;
    for (const std::string& a : actions)
        for (const char* d : kDirs) p.push_back(file + "_" + a + "_" + d);
    return p;
}

// An actor row of "npcactor.txt": folder, then (model, frames, speed) for idle, run, attack, magic
// and dead, then scale and layer.
std::string ActorRow(int id, const char* folder, const char* model, int speed) {
    std::string row = std::to_string(id) + "\t0\t-1\t" + folder + "\t-1";
    for (int k = 0; k < 5; ++k) row += std::string("\t") + model + "\t4\t" + std::to_string(speed);
    return row + "\t1\t4\n";
}

struct Town {
    tTimeSystem time;
    CRenderSystem* gfx = nullptr;
    Tables* tables = nullptr;
    CObjectManager* objects = nullptr;
    CCScene* scene = nullptr;
    std::vector<CObject_PlayerNPC*> walkers;
    std::vector<WORLD_POS> step{WORLD_POS()};
    unsigned int seed = 4242;
    int logic = 1;

    int rnd(int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (unsigned int)n);
    }
    // A map point inside the view (map y grows downwards from the map's top).
    fVector3 place() { return fVector3((float)(40 + rnd((int)kViewW - 80)), (float)(40 + rnd((int)kViewH - 80)), 0); }

    Town() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(kViewW, kViewH, kResolutionShowAll);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(view);

        char tmpl[] = "/tmp/town_objects_XXXXXX";
        const std::string root = std::string(mkdtemp(tmpl)) + "/";
        for (const char* d : {"ArtRes/npc", "ArtRes/role", "ArtRes/icon", "ArtRes/effect"})
            std::system(("mkdir -p '" + root + d + "'").c_str());
        CCFileUtils::sharedFileUtils()->addSearchPath(root.c_str());
        CMyTextureCache::SetFreeMemoryQuery(&PlentyOfMemory);
        CMyTextureCache::m_isAsyncLoad = false;
        (void)CMySpriteFrameCache::kAlphaFrameImage;
        const std::vector<std::string> actions = {"idle", "run", "attack", "magic"};
        Sheet(root, "ArtRes/npc/npc.png", Prefixes("npc", actions), 4, 48, 64, 40);
        Sheet(root, "ArtRes/role/hero.png", Prefixes("hero", actions), 4, 48, 64, 90);
        Sheet(root, "ArtRes/icon/item.png", {"sword", "potion"}, 1, 32, 32, 200);
        Sheet(root, "ArtRes/effect/fx.png", {"fx_"}, 8, 32, 32, 230);

        tTimeSystem::SetClock(&Clock);
        time.Initial(nullptr);
        CGameProcedure::s_pTimeSystem = &time;
        gfx = new CRenderSystem();
        CGameProcedure::s_pGfxSystem = gfx;
        tables = new Tables();
        CGameProcedure::s_pDataBaseSystem = tables;
        scene = CCScene::create();
        CRenderSystem::InitSenceLayer(scene);
        director->runWithScene(scene);
        CWorldManager::m_nCurMapWidthPix = (int)kViewW;
        CWorldManager::m_nCurMapHeightPix = (int)kViewH;
        CWorldManager::m_nViewLeftX = 0;
        CWorldManager::m_nViewRightY = (int)kViewH;

        std::string actorTable = "INT\tINT\tINT\tSTRING\tINT";
        for (int k = 0; k < 5; ++k) actorTable += "\tSTRING\tINT\tINT";
        actorTable += "\tINT\tINT\nid\tlink\tbatch\tfolder\tdir";
        for (int k = 0; k < 5; ++k) actorTable += "\tm" + std::to_string(k) + "\tf" + std::to_string(k) + "\ts" + std::to_string(k);
        actorTable += "\tscale\tlayer\n";
        actorTable += ActorRow(1, "ArtRes/npc", "npc", 200) + ActorRow(2, "ArtRes/role", "hero", 100);
        tables->Put(1002, actorTable);
        std::string monsters = "INT\tINT\tINT\tSTRING", names = "id\tactor\tperson\tname";
        for (int c = 4; c < 24; ++c) monsters += "\tINT", names += "\tc" + std::to_string(c);
        std::string row = "101\t1\t0\tWolf";
        for (int c = 4; c < 24; ++c) row += c == 9 ? "\t100" : c == 7 ? "\t5" : "\t0";
        tables->Put(205, monsters + "\n" + names + "\n" + row + "\n");
        tables->Put(1004, "INT\tINT\tINT\tINT\tINT\tINT\tSTRING\nid\ta\tb\tc\td\te\tframe\n1\t0\t0\t0\t0\t0\tsword0.png\n"
                          "2\t0\t0\t0\t0\t0\tpotion0.png\n");

        tKernel* kernel = theKernel();
        for (tClass* c : {&CObject::m_classCObject, &CObject_Map::m_classCObject_Map,
                          &CObject_Dynamic::m_classCObject_Dynamic, &CObject_Character::m_classCObject_Character,
                          &CObject_PlayerMySelf::m_classCObject_PlayerMySelf,
                          &CObject_PlayerNPC::m_classCObject_PlayerNPC, &CObject_TelePort::m_classCObject_TelePort,
                          &CObject_PlayerOther::m_classCObject_PlayerOther, &CObject_ItemBox::m_classCObject_ItemBox,
                          &CObject_SpecialNPC::m_classCObject_SpecialNPC})
            kernel->ReisgerClass(c);
        objects = new CObjectManager();
        objects->Initial(nullptr);
        CObject_PlayerMySelf* hero = dynamic_cast<CObject_PlayerMySelf*>(objects->NewObject("CObject_PlayerMySelf", 1));
        hero->SetMaxHp(100);
        hero->SetHp(100);
        hero->SetPosition(fVector3(kViewW / 2, kViewH / 2, 0));

        long long id = 1000;
        for (int i = 0; i < kNpcs; ++i) {
            CObject_PlayerNPC* npc = objects->NewPlayerNPC(id++, 101, 205, rnd(8), 1, SENCELAYER_ENTITY, 100);
            npc->SetSpeed(300);
            npc->SetPosition(place());
            walkers.push_back(npc);
        }
        for (int i = 0; i < kPlayers; ++i) {
            CObject_PlayerOther* player = objects->NewPlayerOther(id++);
            player->SetActorID(2);
            player->Initial(nullptr);
            player->SetMaxHp(100);
            player->SetHp(100);
            player->SetSpeed(200);
            player->SetPosition(place());
            walkers.push_back(player);
        }
        for (int i = 0; i < kBoxes; ++i) {
            CObject_ItemBox* box = objects->NewItemBox(id++, 3001);
            box->SetResID(1 + i % 2);
            box->SetName("Sword");
            box->SetPosition(place());
        }
        for (int i = 0; i < kEffects; ++i) {
            CObject_PlayerNPC* owner = walkers[(size_t)rnd((int)walkers.size())];
            const fVector3 at = place();
            owner->GetSurfaceMgr()->AddTousleEffect("ArtRes/effect", "", "fx", "", 8, 80, 600000000, SENCELAYER_ENTITY3,
                                                    1, 0, false, nullptr, nullptr,
                                                    fVector3(at.x, kViewH - at.y, 0), false, -1, 1, 50, 50);
        }
        director->drawSceneWithDelta(0);
        for (int i = 0; i < 30; ++i) townFrame();
        missed = bench_copy::capture(scene, pictures);
    }

    void townFrame() {
        g_clock += 16;
        time.Tick();
        // A tenth of the characters set off on a short walk.
        for (int k = 0; k < (int)walkers.size() / 10; ++k) {
            CObject_PlayerNPC* who = walkers[(size_t)rnd((int)walkers.size())];
            const fVector3& p = who->GetPosition();
            float x = p.x + (float)(rnd(61) - 30), y = p.y + (float)(rnd(61) - 30);
            if (x < 20 || x > kViewW - 20) x = p.x;
            if (y < 20 || y > kViewH - 20) y = p.y;
            step[0] = WORLD_POS(x, y);
            SCommand_Object cmd;
            cmd.m_wID = OC_MOVE;
            cmd.SetInt(1, logic++);
            cmd.SetInt(2, 1);
            cmd.SetPtr(3, step.data());
            cmd.m_nTrail = 1;
            who->PushCommand(&cmd);
        }
        objects->Tick();
        gfx->Tick();
        CCDirector::sharedDirector()->drawSceneWithDelta(0.016f);
    }

    void copyFrame() { bench_copy::copyFrame(pictures); }

    std::vector<bench_copy::Picture> pictures;
    int missed = 0;
};

Town& town() {
    static Town* t = new Town();
    return *t;
}

void BM_TownObjectsFrame(benchmark::State& state) {
    Town& t = town();
    for (auto _ : state) t.townFrame();
    state.counters["objects"] = (double)t.objects->ObjectCount();
}
BENCHMARK(BM_TownObjectsFrame)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares like with like on a busy machine.
void BM_TownObjectsOverCopy(benchmark::State& state) {
    Town& t = town();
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
}
BENCHMARK(BM_TownObjectsOverCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
