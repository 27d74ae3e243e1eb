// The game's caches on the headless engine: a folder of resource files searched first, a fresh
// texture and sprite-frame cache per test, plenty of free memory unless a test says otherwise,
// and the image loaders without pauses.
#pragma once

#include "CCFileUtils.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "engine/engine_fixture.h"
#include "res/AsyncLoadMgr.h"
#include "res/MyTextureCache.h"
#include "res_test_util.h"

namespace res_test {

class CacheFixture : public engine_test::EngineFixture {
protected:
    static std::uint64_t& FreeBytes() {
        static std::uint64_t bytes = 0;
        return bytes;
    }
    static std::uint64_t ReadFree() { return FreeBytes(); }

    void SetUp() override {
        EngineFixture::SetUp();
        files = cocos2d::CCFileUtils::sharedFileUtils();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({dir.path()});
        FreeBytes() = 4ull << 30;
        CMyTextureCache::SetFreeMemoryQuery(&ReadFree);
        CMyTextureCache::m_isAsyncLoad = false;
        CMyTextureCache::s_nMemoryLimit = 35;
        CAsyncLoadMgr* loader = CAsyncLoadMgr::GetMe();
        loader->SetUIInterValTime(0);
        loader->SetResInterValTime(0);
        loader->SetMapInterValtime(0);
        // Leftovers of earlier tests find no texture and are dropped.
        for (int i = 0; i < 3; ++i) PumpHandOver();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }
    void TearDown() override {
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        CMyTextureCache::SetFreeMemoryQuery(nullptr);
        CMyTextureCache::m_isAsyncLoad = false;
        files->setSearchPaths(savedPaths);
        EngineFixture::TearDown();
    }

    CMyTextureCache* cache() {
        return dynamic_cast<CMyTextureCache*>(cocos2d::CCTextureCache::sharedTextureCache());
    }
    // A file under the resource folder.
    void Put(const std::string& path, const std::vector<unsigned char>& bytes) {
        ASSERT_TRUE(WriteBytes(dir.file(path), bytes));
    }
    // An index entry, as the asset index would hold it.
    static void Index(const std::string& path, int w, int h, bool alpha = true) {
        ImageParam p;
        p.strName = path;
        p.nWidth = (short)w;
        p.nHeight = (short)h;
        p.bHasAlpha = alpha;
        CAssetsMgr::GetMe()->addImageInfo(p);
    }
    // Pumps the hand-over until count images have reached their textures (or 10 s pass).
    static bool PumpUntil(const std::function<bool()>& done) {
        return WaitFor([&] {
            PumpHandOver();
            return done();
        });
    }

    TempDir dir;
    cocos2d::CCFileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
};

}  // namespace res_test
