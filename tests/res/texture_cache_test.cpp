// The game's texture cache: installed through the engine's factory, the placeholder, memory
// limits, map tiles, synchronous and background loading, and damaged files.
#include <gtest/gtest.h>

#include "CCScheduler.h"
#include "CCSprite.h"
#include "core/TimeSystem.h"
#include "res/AsyncLoadMgr.h"
#include "res/CallBackFunctionMgr.h"
#include "res/MySpriteFrameCache.h"
#include "res/ResScramble.h"
#include "res_cache_fixture.h"

namespace {

using res_test::RGBA;

class TextureCache : public res_test::CacheFixture {};

TEST_F(TextureCache, TheEngineHandsOutTheGameCaches) {
    EXPECT_NE(cache(), nullptr);
    EXPECT_NE(dynamic_cast<CMySpriteFrameCache*>(cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()),
              nullptr);
}

TEST_F(TextureCache, PlaceholderForEmptyPathsAndMisses) {
    CMyTextureCache* c = cache();
    cocos2d::CCTexture2D* alpha = c->GetAlphaTexture();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->getPixelsWide(), 1u);
    ASSERT_TRUE(alpha->hasPixels());
    EXPECT_EQ(alpha->getPixelData()[3], 0);  // transparent
    EXPECT_EQ(c->addImage("", nullptr, 0, 0), alpha);
    EXPECT_EQ(c->addImage(nullptr, nullptr, 0, 0), alpha);
    EXPECT_EQ(c->textureForKey("ArtRes/never.png"), alpha);
    EXPECT_EQ(c->textureForKeyEx("ArtRes/never.png"), nullptr);
    EXPECT_EQ(c->textureForKey(nullptr), nullptr);
}

TEST_F(TextureCache, SynchronousLoadKeyedByThePathAsGiven) {
    Put("ArtRes/npc/a.png", res_test::SolidPng(6, 4, RGBA{200, 10, 20, 255}));
    CMyTextureCache* c = cache();
    cocos2d::CCTexture2D* t = c->addImage("ArtRes/npc/a.png", nullptr, 0, 0);
    CMyTexture2D* mine = dynamic_cast<CMyTexture2D*>(t);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->m_bLoaded);
    EXPECT_EQ(t->getPixelsWide(), 6u);
    EXPECT_EQ(c->addImage("ArtRes/npc/a.png", nullptr, 0, 0), t);
    EXPECT_EQ(c->textureForKeyEx("ArtRes/npc/a.png"), t);
    // Not under its resolved full path.
    EXPECT_EQ(c->textureForKeyEx(dir.file("ArtRes/npc/a.png").c_str()), nullptr);
    // A scrambled file loads the same way.
    Put("ArtRes/npc/b.png", [] {
        std::vector<unsigned char> plain = res_test::SolidPng(3, 3, RGBA{1, 2, 3, 255});
        return ScrambleResFile(plain.data(), plain.size(), GetResScrambleSetting());
    }());
    cocos2d::CCTexture2D* b = c->addImage("ArtRes/npc/b.png", nullptr, 0, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->hasPixels());
    EXPECT_EQ(b->getPixelData()[0], 1);
}

TEST_F(TextureCache, BadFilesGiveThePlaceholderOrNothing) {
    std::vector<unsigned char> png = res_test::SolidPng(8, 8, RGBA{9, 9, 9, 255});
    Put("ArtRes/npc/cut.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2));
    Put("ArtRes/npc/anim.gif", png);
    Put("ArtRes/npc/empty.png", {});
    CMyTextureCache* c = cache();
    res_test::LogCapture log;
    EXPECT_EQ(c->addImage("ArtRes/npc/cut.png", nullptr, 0, 0), c->GetAlphaTexture());
    EXPECT_TRUE(log.Has({"can not load", "ArtRes/npc/cut.png"}));
    EXPECT_EQ(c->textureForKeyEx("ArtRes/npc/cut.png"), nullptr);
    EXPECT_EQ(c->addImage("ArtRes/npc/anim.gif", nullptr, 0, 0), c->GetAlphaTexture());
    EXPECT_TRUE(log.Has({"unsupported format", "anim.gif"}));
    EXPECT_EQ(c->addImage("ArtRes/npc/x.pvr.ccz", nullptr, 0, 0), c->GetAlphaTexture());
    EXPECT_EQ(c->addImage("ArtRes/npc/missing.png", nullptr, 0, 0), nullptr);
    EXPECT_EQ(c->addImage("ArtRes/npc/empty.png", nullptr, 0, 0), nullptr);
    // The map folder of the resource tree is a resource image, not a tile.
    EXPECT_EQ(c->addImage("ArtRes/map/x.png", nullptr, 0, 0), nullptr);
}

TEST_F(TextureCache, MemoryFloorRefusesCheckedArtAndCallsBack) {
    Put("ArtRes/Role/1001.png", res_test::SolidPng(4, 4, RGBA{5, 5, 5, 255}));
    Put("ArtRes/Monster/7.png", res_test::SolidPng(4, 4, RGBA{5, 5, 5, 255}));
    Index("ArtRes/Role/1001.png", 4, 4);
    Index("ArtRes/Monster/7.png", 4, 4);
    FreeBytes() = 30ull << 20;
    CMyTextureCache* c = cache();
    std::vector<std::pair<long long, long long>> calls;
    cocos2d::SEL_CallFuncNLL cb = [&](cocos2d::CCNode* node, long long key, long long value) {
        EXPECT_EQ(node, nullptr);
        calls.emplace_back(key, value);
    };
    EXPECT_EQ(c->addImage("ArtRes/Role/1001.png", cb, 42, 1), nullptr);
    EXPECT_TRUE(c->m_bMemWarnShown);
    EXPECT_TRUE(calls.empty());
    GetCallBackFunctionMgr()->Tick();
    EXPECT_EQ(calls, (std::vector<std::pair<long long, long long>>{{42, 3}}));
    // The bypass key and the exempt folders load all the same.
    EXPECT_NE(c->addImage("ArtRes/Monster/7.png", cb, 42, 1), nullptr);
    EXPECT_NE(c->addImage("ArtRes/Role/1001.png", nullptr, CMyTextureCache::kNoMemoryCheck, 0), nullptr);
    // Memory back above the floor ends the episode.
    FreeBytes() = 36ull << 20;
    EXPECT_TRUE(c->IsCanNewMemory(1));
    EXPECT_FALSE(c->m_bMemWarnShown);
    FreeBytes() = 10ull << 20;
    EXPECT_FALSE(c->IsCanNewMemory(1));
    EXPECT_TRUE(c->m_bMemWarnShown);
    // A missing limit parameter (-1) lets everything pass.
    CMyTextureCache::s_nMemoryLimit = -1;
    FreeBytes() = 0;
    EXPECT_TRUE(c->IsCanNewMemory(1));
}

TEST_F(TextureCache, ExemptFolders) {
    struct Case {
        const char* path;
        bool checked;
    };
    const Case cases[] = {{"ArtRes/UI/main/bg.png", false},     {"ArtRes/uibulk/icon/a.png", false},
                          {"ArtRes/MiniMap/1.jpg", false},      {"ArtRes/icon/item/3.png", false},
                          {"ArtRes/show/a.png", false},         {"ArtRes/NPC/1.png", false},
                          {"ArtRes/specialother/1.png", false}, {"ArtRes/effect/Other/1.png", false},
                          {"ArtRes/Monster/1.png", false},      {"ArtRes/Role/1.png", true},
                          {"ArtRes/effect/skill/1.png", true},  {"ArtRes/npc/1.png", true}};
    for (const Case& c : cases) EXPECT_EQ(CMyTextureCache::IsPathCheckMemory(c.path), c.checked) << c.path;
}

TEST_F(TextureCache, MapTilesGetTheirSizeAtOnceAndPixelsLater) {
    Put("map/1001/1001_0_0.jpg", res_test::Jpeg(256, 256, [](int, int) { return RGBA{250, 250, 250, 255}; }));
    CMyTextureCache* c = cache();
    CMyTexture2D* tile = dynamic_cast<CMyTexture2D*>(c->addImage("map/1001/1001_0_0.jpg", nullptr, 0, 0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getContentSize().width, 256);
    EXPECT_EQ(tile->getPixelFormat(), cocos2d::kCCTexture2DPixelFormat_RGB565);
    CMyTexture2D* fuzzy =
        dynamic_cast<CMyTexture2D*>(c->addImage("fuzzy_map/1001/1001_0_0.jpg", nullptr, 0, 0));
    ASSERT_NE(fuzzy, nullptr);
    EXPECT_EQ(fuzzy->getPixelsWide(), 1024u);
    EXPECT_TRUE(PumpUntil([&] { return tile->m_bLoaded; }));
    EXPECT_TRUE(tile->hasPixels());
    // The fuzzy tile's file is missing: it stays without pixels.
    EXPECT_FALSE(fuzzy->m_bLoaded);

    // 20 MB free or less: no tile, the requester hears next frame.
    FreeBytes() = 20971520;
    std::vector<long long> values;
    EXPECT_EQ(c->addImage(
                  "map/1002/1002_0_0.jpg",
                  [&](cocos2d::CCNode*, long long, long long v) { values.push_back(v); }, 8, 5),
              nullptr);
    GetCallBackFunctionMgr()->Tick();
    EXPECT_EQ(values, (std::vector<long long>{5}));
}

TEST_F(TextureCache, BackgroundLoadDrawsTransparentUntilThePixelsArrive) {
    Put("ArtRes/Role/red.png", res_test::SolidPng(20, 10, RGBA{255, 0, 0, 255}));
    Index("ArtRes/Role/red.png", 20, 10, true);
    Put("ArtRes/Role/other.png", res_test::SolidPng(2, 2, RGBA{0, 0, 255, 255}));
    CMyTextureCache::m_isAsyncLoad = true;
    CMyTextureCache* c = cache();
    cocos2d::CCTexture2D* t = c->addImage("ArtRes/Role/red.png", nullptr, 0, 0);
    CMyTexture2D* mine = dynamic_cast<CMyTexture2D*>(t);
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->m_bLoaded);
    EXPECT_EQ(t->getContentSize().width, 20);
    EXPECT_EQ(t->getContentSize().height, 10);
    EXPECT_EQ(c->addImage("ArtRes/Role/red.png", nullptr, 0, 0), t);  // one texture per file
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(t);
    sprite->setPosition(cocos2d::CCPoint(80, 60));
    scene()->addChild(sprite);
    // A frame drawn while the hand-over waits (held back here, since a fast decode would
    // otherwise be handed over by this very frame): transparent.
    cocos2d::CCScheduler* scheduler = director->getScheduler();
    scheduler->pauseTarget(getAssetsManager()->GetHelper());
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(80, 60), 0, 0, 0)) << pixelAt(80, 60);
    // Only one decode went to the loaders.
    ASSERT_TRUE(res_test::WaitFor([] { return getAssetsManager()->GetHelper()->Pending() >= 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(getAssetsManager()->GetHelper()->Pending(), 1u);
    // Decoded, but nothing reaches the texture before the main thread's frame.
    EXPECT_FALSE(mine->m_bLoaded);
    scheduler->resumeTarget(getAssetsManager()->GetHelper());
    res_test::PumpHandOver();
    EXPECT_TRUE(mine->m_bLoaded);
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(80, 60), 255, 0, 0)) << pixelAt(80, 60);
    // An image the index does not list is decoded at once, background loading or not.
    CMyTexture2D* other = dynamic_cast<CMyTexture2D*>(c->addImage("ArtRes/Role/other.png", nullptr, 0, 0));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->m_bLoaded);
}

TEST_F(TextureCache, IndexedPixelFormats) {
    struct Case {
        const char* path;
        bool alpha;
        cocos2d::CCTexture2DPixelFormat format;
    };
    const Case cases[] = {
        {"ArtRes/Role/opaque.png", false, cocos2d::kCCTexture2DPixelFormat_RGB565},
        {"ArtRes/UI/full.png", true, cocos2d::kCCTexture2DPixelFormat_RGBA8888},
        {"ArtRes/Role/alpha.png", true, cocos2d::kCCTexture2DPixelFormat_RGBA4444},
    };
    const cocos2d::CCTexture2DPixelFormat saved = cocos2d::CCTexture2D::defaultAlphaPixelFormat();
    cocos2d::CCTexture2D::setDefaultAlphaPixelFormat(cocos2d::kCCTexture2DPixelFormat_RGBA4444);
    CMyTextureCache::m_isAsyncLoad = true;
    for (const Case& k : cases) {
        Index(k.path, 8, 8, k.alpha);
        cocos2d::CCTexture2D* t = cache()->addImage(k.path, nullptr, 0, 0);
        ASSERT_NE(t, nullptr) << k.path;
        EXPECT_EQ(t->getPixelFormat(), k.format) << k.path;
    }
    cocos2d::CCTexture2D::setDefaultAlphaPixelFormat(saved);
}

}  // namespace
