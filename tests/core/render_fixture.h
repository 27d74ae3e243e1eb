// The render system and render objects on the headless engine: the game's caches over a folder of
// generated sheets, a render system with its sixteen layers in the test scene, a time system on a
// fake clock, an object manager and a registry of data tables made from text.
//
// A generated sheet has one row of frames per name prefix; frame i of prefix p is named
// p + i + ".png" and is painted in a colour that tells prefix and frame apart, its left half
// darker than its right half so that mirroring shows.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "CCLayer.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "core/TimeSystem.h"
#include "object/ObjectManager.h"
#include "res/AssetsMgr.h"
#include "res/DataBaseSystem.h"
#include "res/SpriteBatchProcess.h"
#include "res/res_cache_fixture.h"
#include "world/WorldManager.h"

namespace render_test {

// Tables made from tab-separated text ("INT\tSTRING...\nnames\nrows").
class TextTables : public CDataBaseSystem {
public:
    bool Put(int id, const std::string& text) {
        CDataBase* table = new CDataBase(id);
        std::string data = text;
        data.push_back('\0');
        if (!table->GetDBCFile()->OpenFromMemory(data.data(), data.data() + data.size())) {
            delete table;
            return false;
        }
        // The table worker of the login may be filling the registry meanwhile.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        delete m_mapDataBaseBuf[id];
        m_mapDataBaseBuf[id] = table;
        return true;
    }
};

// The colour of frame `frame` of prefix `prefix`; the right half has full blue.
inline res_test::RGBA FrameColour(int prefix, int frame, bool rightHalf) {
    return res_test::RGBA{(unsigned char)(40 + 50 * prefix), (unsigned char)(30 + 40 * frame),
                          (unsigned char)(rightHalf ? 255 : 0), 255};
}

struct SheetLayout {
    std::string image;                  // "ArtRes/role/hero.png"
    std::vector<std::string> prefixes;  // "hero_walk_right", ...
    int frames = 4;
    int width = 16, height = 16;
};

class RenderFixture : public res_test::CacheFixture {
protected:
    RenderFixture() {
        designWidth = 320;
        designHeight = 240;
    }

    void SetUp() override {
        CacheFixture::SetUp();
        res_test::FakeClock::Now() += 100000;
        tTimeSystem::SetClock(&res_test::FakeClock::Read);
        savedTime = CGameProcedure::s_pTimeSystem;
        savedGfx = CGameProcedure::s_pGfxSystem;
        savedTables = CGameProcedure::s_pDataBaseSystem;
        time = new tTimeSystem();
        time->Initial(nullptr);
        CGameProcedure::s_pTimeSystem = time;
        gfx = new CRenderSystem();
        CGameProcedure::s_pGfxSystem = gfx;
        CRenderSystem::InitSenceLayer(scene());
        tables = new TextTables();
        CGameProcedure::s_pDataBaseSystem = tables;
        objects = new CObjectManager();
        CWorldManager::m_nViewLeftX = 0;
        CWorldManager::m_nViewRightY = 0;
        CWorldManager::m_nCurMapHeightPix = 0;
        step(1, 0);
    }

    void TearDown() override {
        delete objects;
        CGameProcedure::s_pDataBaseSystem = savedTables;
        delete tables;
        CGameProcedure::s_pGfxSystem = savedGfx;
        delete gfx;
        CGameProcedure::s_pTimeSystem = savedTime;
        delete time;
        tTimeSystem::SetClock(nullptr);
        // Empty shared batches go, so that the next test starts from none.
        for (int i = 0; i < SENCELAYER_NUM; ++i) CRenderSystem::RemoveSenceLayerAllChild((SENCELAYER)i, true);
        SpriteBatchProcess()->SetMemoryWarning(true);
        SpriteBatchProcess()->SetMemoryWarning(false);
        CacheFixture::TearDown();
    }

    // Writes the sheet image and puts its frames into the asset index, as the game's index has
    // them; returns the frame list's name (the image with ".plist").
    std::string MakeSheet(const SheetLayout& layout) {
        const int columns = layout.frames, rows = (int)layout.prefixes.size();
        const int w = layout.width, h = layout.height;
        Put(layout.image, res_test::Png(columns * w, rows * h, [&](int x, int y) {
            return FrameColour(y / h, x / w, (x % w) >= w / 2);
        }));
        const std::string base = layout.image.substr(0, layout.image.size() - 4);
        PlistParam sheet;
        sheet.strPlist = base + ".plist";
        sheet.strTexture = layout.image;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                PlistItem item;
                item.fX = (float)(c * w);
                item.fY = (float)(r * h);
                item.fWidth = (float)w;
                item.fHeight = (float)h;
                item.nOriginalWidth = w;
                item.nOriginalHeight = h;
                sheet.mapFrame[layout.prefixes[(size_t)r] + std::to_string(c) + ".png"] = item;
            }
        CAssetsMgr::GetMe()->CreateOReplacePlistParam("", sheet);
        return sheet.strPlist;
    }

    static cocos2d::CCSpriteFrame* Frame(const std::string& name) {
        return cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    }
    static bool Shows(cocos2d::CCSprite* sprite, const std::string& frame) {
        return sprite && sprite->isFrameDisplayed(Frame(frame));
    }
    static cocos2d::CCLayer* Layer(int n) { return CRenderSystem::GetSenceLayer(n); }

    // One frame of the game: the clock moves, the time and render systems tick, the engine draws.
    void Advance(int ms) {
        res_test::FakeClock::Now() += (std::uint64_t)ms;
        time->Tick();
        gfx->Tick();
        step(1, (float)ms / 1000.0f);
    }

    tTimeSystem* time = nullptr;
    CRenderSystem* gfx = nullptr;
    TextTables* tables = nullptr;
    CObjectManager* objects = nullptr;

private:
    tTimeSystem* savedTime = nullptr;
    CRenderSystem* savedGfx = nullptr;
    CDataBaseSystem* savedTables = nullptr;
};

}  // namespace render_test
