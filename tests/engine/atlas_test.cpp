// Atlases: both key forms of the property list, trimmed and rotated frames, the caches' sweeps
// and factories, and clean failures (missing frame, malformed list, missing image).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "CCAnimation.h"
#include "CCAutoreleasePool.h"
#include "CCDictionary.h"
#include "CCFileUtils.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "test_images.h"
#include "test_support.h"

using namespace cocos2d;
using image_test::LogCapture;
using image_test::RGBA;
using image_test::TempDir;
using image_test::writeSolidPng;
using image_test::writeText;
using engine_test::fixture;

namespace {

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

void drainPool() {
    CCPoolManager::sharedPoolManager()->pop();
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCaches();
        CCFileUtils::purgeFileUtils();
        CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(dir.path());
        copyFile(fixture("atlas_flat.plist"), dir.file("atlas_flat.plist"));
        copyFile(fixture("atlas_strings.plist"), dir.file("atlas_strings.plist"));
        ASSERT_TRUE(writeSolidPng(dir.file("atlas_flat.png"), 32, 16, RGBA{255, 0, 0, 255}));
        ASSERT_TRUE(writeSolidPng(dir.file("sheet_pixels.png"), 64, 64, RGBA{0, 255, 0, 255}));
        cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    }
    void TearDown() override {
        resetCaches();
        CCFileUtils::purgeFileUtils();
    }
    static void resetCaches() {
        drainPool();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        drainPool();
    }

    TempDir dir;
    CCSpriteFrameCache* cache = nullptr;
};

struct FrameCase {
    const char* name;
    CCRect rect;
    CCPoint offset;
    CCSize original;
    bool rotated;
};

void expectFrame(CCSpriteFrameCache* cache, const FrameCase& c) {
    SCOPED_TRACE(c.name);
    CCSpriteFrame* f = cache->spriteFrameByName(c.name);
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->getRect().equals(c.rect)) << f->getRect().origin.x << "," << f->getRect().origin.y << " "
                                             << f->getRect().size.width << "x" << f->getRect().size.height;
    EXPECT_TRUE(f->getOffset().equals(c.offset)) << f->getOffset().x << "," << f->getOffset().y;
    EXPECT_TRUE(f->getOriginalSize().equals(c.original))
        << f->getOriginalSize().width << "x" << f->getOriginalSize().height;
    EXPECT_EQ(c.rotated, f->isRotated());
    ASSERT_NE(nullptr, f->getTexture());
}

TEST_F(AtlasTest, FlatKeysGiveRectOffsetAndOriginalSize) {
    cache->addSpriteFramesWithFile("atlas_flat.plist");
    EXPECT_EQ(2u, cache->count());
    const FrameCase cases[] = {
        {"flat_a.png", CCRect(0, 0, 16, 8), CCPoint(2, -1), CCSize(20, 12),
         false},  // negative height: absolute
        {"flat_b.png", CCRect(16, 8, 8, 8), CCPoint(0, 0), CCSize(8, 8), false},
    };
    for (const FrameCase& c : cases) expectFrame(cache, c);
    // The image is the list's name with .png.
    CCTexture2D* tex = cache->GetTexture2DByListName("atlas_flat.plist");
    ASSERT_NE(nullptr, tex);
    EXPECT_EQ(32u, tex->getPixelsWide());
    EXPECT_EQ(tex, cache->spriteFrameByName("flat_a.png")->getTexture());
}

TEST_F(AtlasTest, StringKeysGiveTrimmedAndRotatedFrames) {
    cache->addSpriteFramesWithFile("atlas_strings.plist");
    EXPECT_EQ(3u, cache->count());
    const FrameCase cases[] = {
        {"hero_0.png", CCRect(0, 0, 16, 24), CCPoint(0, 0), CCSize(16, 24), false},
        {"hero_1.png", CCRect(16, 0, 10, 12), CCPoint(3, -2), CCSize(16, 24), false},
        {"hero_2.png", CCRect(32, 0, 12, 20), CCPoint(0, 0), CCSize(12, 20), true},
    };
    for (const FrameCase& c : cases) expectFrame(cache, c);
    // The image named by metadata/textureFileName, next to the list.
    CCTexture2D* tex = cache->GetTexture2DByListName("atlas_strings.plist");
    ASSERT_NE(nullptr, tex);
    EXPECT_EQ(64u, tex->getPixelsWide());
    EXPECT_EQ(tex, CCTextureCache::sharedTextureCache()->textureForKey("sheet_pixels.png"));
}

TEST_F(AtlasTest, FormatOneIgnoresTheRotatedKey) {
    writeText(dir.file("f1.plist"),
              "<plist><dict><key>frames</key><dict>"
              "<key>one.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
              "<key>offset</key><string>{0.5,-0.5}</string><key>rotated</key><true/>"
              "<key>sourceSize</key><string>{5,6}</string></dict>"
              "</dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict></dict></plist>");
    writeSolidPng(dir.file("f1.png"), 8, 8, RGBA{1, 2, 3, 255});
    cache->addSpriteFramesWithFile("f1.plist");
    expectFrame(cache, {"one.png", CCRect(1, 2, 3, 4), CCPoint(0.5f, -0.5f), CCSize(5, 6), false});
}

TEST_F(AtlasTest, AddingTwiceKeepsFramesAndASweepLetsThemComeBack) {
    cache->addSpriteFramesWithFile("atlas_strings.plist");
    CCSpriteFrame* f0 = cache->spriteFrameByName("hero_0.png");
    CCSpriteFrame* f1 = cache->spriteFrameByName("hero_1.png");
    cache->addSpriteFramesWithFile("atlas_strings.plist");
    EXPECT_EQ(f0, cache->spriteFrameByName("hero_0.png")) << "a second add creates nothing";

    drainPool();
    f0->retain();  // in use
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(1u, cache->count());
    EXPECT_EQ(nullptr, cache->GetTexture2DByListName("atlas_strings.plist"))
        << "the atlas must be read again";

    cache->addSpriteFramesWithFile("atlas_strings.plist");
    EXPECT_EQ(3u, cache->count());
    EXPECT_EQ(f0, cache->spriteFrameByName("hero_0.png")) << "a frame in use keeps its object";
    EXPECT_NE(nullptr, cache->spriteFrameByName("hero_1.png"));
    (void)f1;
    f0->release();
}

TEST_F(AtlasTest, RemovingFramesByNameAndByFile) {
    cache->addSpriteFramesWithFile("atlas_strings.plist");
    cache->addSpriteFramesWithFile("atlas_flat.plist");
    EXPECT_EQ(5u, cache->count());
    cache->removeSpriteFramesFromFile("atlas_flat.plist");
    EXPECT_EQ(3u, cache->count());
    EXPECT_EQ(nullptr, cache->GetTexture2DByListName("atlas_flat.plist"));
    cache->removeSpriteFrameByName("hero_1.png");
    EXPECT_EQ(2u, cache->count());
    cache->removeSpriteFrames();
    EXPECT_EQ(0u, cache->count());
}

TEST_F(AtlasTest, AMissingFrameLogsAndGivesNull) {
    cache->addSpriteFramesWithFile("atlas_strings.plist");
    LogCapture log;
    EXPECT_EQ(nullptr, cache->spriteFrameByName("hero_9.png"));
    EXPECT_TRUE(log.has({"hero_9.png", "not found"})) << log.dump();
    EXPECT_EQ(nullptr, CCSprite::createWithSpriteFrameName("hero_9.png"));
    EXPECT_EQ(nullptr, CCSprite::createWithSpriteFrame(nullptr));
}

TEST_F(AtlasTest, MalformedListsLogAndAddNothing) {
    struct Case {
        const char* what;
        const char* content;
        const char* logged;
    } cases[] = {
        {"truncated", "<plist><dict><key>frames</key><dict><key>a.png</key><dict>", "malformed"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>", "key without value"},
        {"not a property list", "hello", "malformed"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>", "expected <key>"},
        {"frames is an array", "<plist><dict><key>frames</key><array/></dict></plist>", "no frames"},
        {"unknown format",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>7</integer>"
         "</dict></dict></plist>",
         "unsupported format"},
        {"empty file", "", "bad.plist"},
    };
    writeSolidPng(dir.file("bad.png"), 4, 4, RGBA{0, 0, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(dir.file("bad.plist"), c.content);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        LogCapture log;
        cache->addSpriteFramesWithFile("bad.plist");
        EXPECT_EQ(0u, cache->count());
        EXPECT_TRUE(log.has({c.logged})) << log.dump();
        cache->removeSpriteFrames();
    }
    LogCapture log;
    cache->addSpriteFramesWithFile("no_such.plist");
    EXPECT_EQ(0u, cache->count());
    EXPECT_TRUE(log.has({"no_such.plist"})) << log.dump();
}

TEST_F(AtlasTest, ABadFrameIsSkippedAndTheRestLoad) {
    writeText(dir.file("mixed.plist"),
              "<plist><dict><key>frames</key><dict>"
              "<key>good.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>"
              "<key>garbled.png</key><dict><key>frame</key><string>{{a,b},{c}}</string></dict>"
              "<key>scalar.png</key><string>oops</string>"
              "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
    writeSolidPng(dir.file("mixed.png"), 4, 4, RGBA{0, 0, 0, 255});
    LogCapture log;
    cache->addSpriteFramesWithFile("mixed.plist");
    EXPECT_EQ(1u, cache->count());
    EXPECT_TRUE(log.has({"garbled.png", "malformed"})) << log.dump();
    EXPECT_TRUE(log.has({"scalar.png"})) << log.dump();
    expectFrame(cache, {"good.png", CCRect(0, 0, 2, 2), CCPoint(0, 0), CCSize(2, 2), false});
}

TEST_F(AtlasTest, AMissingImageAddsNothingUntilItArrives) {
    unlink(dir.file("sheet_pixels.png").c_str());
    {
        LogCapture log;
        cache->addSpriteFramesWithFile("atlas_strings.plist");
        EXPECT_EQ(0u, cache->count());
        EXPECT_EQ(nullptr, cache->GetTexture2DByListName("atlas_strings.plist"));
        EXPECT_TRUE(log.has({"sheet_pixels.png", "atlas_strings.plist"})) << log.dump();
        EXPECT_EQ(nullptr, CCSprite::createWithSpriteFrameName("hero_0.png"));
    }
    // The image arrives (a download): the next add reads the atlas.
    writeSolidPng(dir.file("sheet_pixels.png"), 64, 64, RGBA{0, 255, 0, 255});
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    cache->addSpriteFramesWithFile("atlas_strings.plist");
    EXPECT_EQ(3u, cache->count());
}

TEST_F(AtlasTest, AnExplicitTextureFileIsUsed) {
    writeSolidPng(dir.file("other.png"), 64, 64, RGBA{9, 9, 9, 255});
    cache->addSpriteFramesWithFile("atlas_strings.plist", "other.png");
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->textureForKey("other.png");
    ASSERT_NE(nullptr, tex);
    EXPECT_EQ(tex, cache->spriteFrameByName("hero_1.png")->getTexture());
    EXPECT_EQ(nullptr, CCTextureCache::sharedTextureCache()->textureForKey("sheet_pixels.png"));
}

TEST_F(AtlasTest, SpritesPlaceTrimmedAndRotatedFrames) {
    cache->addSpriteFramesWithFile("atlas_strings.plist");

    // Trimmed: 10 x 12 kept out of 16 x 24, its centre 3 right and 2 down of the original's.
    CCSprite* trimmed = CCSprite::createWithSpriteFrameName("hero_1.png");
    ASSERT_NE(nullptr, trimmed);
    EXPECT_TRUE(trimmed->getContentSize().equals(CCSize(16, 24)));
    EXPECT_TRUE(trimmed->getOffsetPosition().equals(CCPoint(6, 4)));
    const ccV3F_C4B_T2F_Quad& q = trimmed->getQuad();
    EXPECT_FLOAT_EQ(6, q.bl.vertices.x);
    EXPECT_FLOAT_EQ(4, q.bl.vertices.y);
    EXPECT_FLOAT_EQ(16, q.tr.vertices.x);
    EXPECT_FLOAT_EQ(16, q.tr.vertices.y);
    EXPECT_FLOAT_EQ(16.f / 64, q.bl.texCoords.u);
    EXPECT_FLOAT_EQ(12.f / 64, q.bl.texCoords.v);  // bottom of the region in the image
    EXPECT_FLOAT_EQ(26.f / 64, q.tr.texCoords.u);
    EXPECT_FLOAT_EQ(0.f, q.tr.texCoords.v);

    // Flipped, the kept part mirrors to the other side.
    trimmed->setFlipX(true);
    EXPECT_TRUE(trimmed->getOffsetPosition().equals(CCPoint(0, 4)));
    EXPECT_FLOAT_EQ(26.f / 64, trimmed->getQuad().bl.texCoords.u);

    // Rotated: the 12 x 20 picture lies as 20 x 12 at (32, 0), its top at the right.
    CCSprite* rotated = CCSprite::createWithSpriteFrameName("hero_2.png");
    ASSERT_NE(nullptr, rotated);
    EXPECT_TRUE(rotated->getContentSize().equals(CCSize(12, 20)));
    const ccV3F_C4B_T2F_Quad& r = rotated->getQuad();
    EXPECT_FLOAT_EQ(12, r.br.vertices.x);
    EXPECT_FLOAT_EQ(20, r.tl.vertices.y);
    EXPECT_FLOAT_EQ(32.f / 64, r.bl.texCoords.u);  // bottom-left of the picture: region's top-left
    EXPECT_FLOAT_EQ(0.f, r.bl.texCoords.v);
    EXPECT_FLOAT_EQ(52.f / 64, r.tl.texCoords.u);  // top-left of the picture: region's top-right
    EXPECT_FLOAT_EQ(0.f, r.tl.texCoords.v);
    EXPECT_FLOAT_EQ(32.f / 64, r.br.texCoords.u);  // bottom-right: region's bottom-left
    EXPECT_FLOAT_EQ(12.f / 64, r.br.texCoords.v);

    // Showing another frame of the same sheet.
    rotated->setDisplayFrame(cache->spriteFrameByName("hero_0.png"));
    EXPECT_TRUE(rotated->isFrameDisplayed(cache->spriteFrameByName("hero_0.png")));
    EXPECT_FALSE(rotated->isFrameDisplayed(cache->spriteFrameByName("hero_1.png")));
    EXPECT_FALSE(rotated->isTextureRectRotated());
    EXPECT_TRUE(rotated->getContentSize().equals(CCSize(16, 24)));
}

TEST_F(AtlasTest, AnimationFromAtlasFrames) {
    cache->addSpriteFramesWithFile("atlas_strings.plist");
    CCArray* frames = CCArray::create();
    for (int i = 0; i < 3; ++i) {
        char name[32];
        snprintf(name, sizeof(name), "hero_%d.png", i);
        frames->addObject(cache->spriteFrameByName(name));
    }
    CCAnimation* anim = CCAnimation::createWithSpriteFrames(frames, 0.1f);
    ASSERT_EQ(3u, anim->getFrames()->count());
    EXPECT_FLOAT_EQ(0.3f, anim->getDuration());
    CCAnimationFrame* second = static_cast<CCAnimationFrame*>(anim->getFrames()->objectAtIndex(1));
    EXPECT_EQ(cache->spriteFrameByName("hero_1.png"), second->getSpriteFrame());
    anim->addSpriteFrame(cache->spriteFrameByName("hero_0.png"));
    EXPECT_FLOAT_EQ(0.4f, anim->getDuration());

    CCAnimationCache::sharedAnimationCache()->addAnimation(anim, "walk");
    EXPECT_EQ(anim, CCAnimationCache::sharedAnimationCache()->animationByName("walk"));
    EXPECT_EQ(nullptr, CCAnimationCache::sharedAnimationCache()->animationByName("run"));
    CCAnimationCache::purgeSharedAnimationCache();
}

TEST(PropertyListTest, ReadsNestedValuesFromMemory) {
    const char* text =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>name</key><string>你好</string>"
        "<key>count</key><integer>42</integer>"
        "<key>ratio</key><real>0.25</real>"
        "<key>on</key><true/><key>off</key><false/>"
        "<key>list</key><array><string>a</string><dict><key>k</key><string>v</string></dict></array>"
        "</dict></plist>";
    CCDictMaker maker;
    CCDictionary* d = maker.dictionaryWithData(text, strlen(text));
    ASSERT_NE(nullptr, d) << maker.lastError();
    EXPECT_STREQ("你好", d->valueForKey("name")->getCString());
    EXPECT_EQ(42, d->valueForKey("count")->intValue());
    EXPECT_FLOAT_EQ(0.25f, d->valueForKey("ratio")->floatValue());
    EXPECT_TRUE(d->valueForKey("on")->boolValue());
    EXPECT_FALSE(d->valueForKey("off")->boolValue());
    EXPECT_STREQ("", d->valueForKey("missing")->getCString());
    CCArray* list = dynamic_cast<CCArray*>(d->objectForKey("list"));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2u, list->count());
    CCDictionary* inner = dynamic_cast<CCDictionary*>(list->objectAtIndex(1));
    ASSERT_NE(nullptr, inner);
    EXPECT_STREQ("v", inner->valueForKey("k")->getCString());
    EXPECT_STREQ("", d->valueForKey("list")->getCString()) << "not text: empty";
    d->release();

    EXPECT_EQ(nullptr, maker.dictionaryWithData("<plist><array/></plist>", 23));
    EXPECT_NE(std::string::npos, maker.lastError().find("dict"));
}

TEST(GeometryStringsTest, ParseBraces) {
    EXPECT_TRUE(CCRectFromString("{{1.5,-2},{3,4}}").equals(CCRect(1.5f, -2, 3, 4)));
    EXPECT_TRUE(CCPointFromString("{ 7 , 8 }").equals(CCPoint(7, 8)));
    EXPECT_TRUE(CCSizeFromString("{10,20}").equals(CCSize(10, 20)));
    EXPECT_TRUE(CCRectFromString("{{1,2},{3}}").equals(CCRectZero));
    EXPECT_TRUE(CCPointFromString(nullptr).equals(CCPointZero));
    EXPECT_TRUE(CCSizeFromString("{x,y}").equals(CCSizeZero));
}

// ---- replaceable factories ----

bool g_frameFactoryDestroyed = false;

// A client cache: unknown names give a 1 x 1 frame instead of null.
class PlaceholderFrameCache : public CCSpriteFrameCache {
public:
    CCSpriteFrame* spriteFrameByName(const char* name) override {
        CCSpriteFrame* f = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(name ? name : ""));
        if (f) return f;
        CCTexture2D* tex = new CCTexture2D();
        tex->initWithSize(1, 1);
        f = CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, 1, 1));
        tex->release();
        return f;
    }
};

class PlaceholderFrameFactory : public CCSpriteFrameCacheFactory {
public:
    ~PlaceholderFrameFactory() override { g_frameFactoryDestroyed = true; }
    CCSpriteFrameCache* getSpriteFrameCache() override { return new PlaceholderFrameCache(); }
};

TEST_F(AtlasTest, AFrameCacheFactoryReplacesTheCache) {
    EXPECT_EQ(nullptr, CCSprite::createWithSpriteFrameName("anything.png"));

    g_frameFactoryDestroyed = false;
    PlaceholderFrameFactory* mine = new PlaceholderFrameFactory();
    mine->registerFactory();
    mine->release();  // the registry holds it
    EXPECT_EQ(mine, CCSpriteFrameCacheFactory::sharedSpriteFrameCacheFactory());
    CCSpriteFrameCache* c = CCSpriteFrameCache::sharedSpriteFrameCache();
    EXPECT_NE(nullptr, dynamic_cast<PlaceholderFrameCache*>(c)) << "the old shared cache was purged";
    CCSprite* s = CCSprite::createWithSpriteFrameName("anything.png");
    ASSERT_NE(nullptr, s);
    EXPECT_TRUE(s->getContentSize().equals(CCSize(1, 1)));

    mine->registerFactory();  // again: nothing happens
    EXPECT_FALSE(g_frameFactoryDestroyed);
    EXPECT_EQ(c, CCSpriteFrameCache::sharedSpriteFrameCache());

    CCSpriteFrameCacheFactory* plain = new CCSpriteFrameCacheFactory();
    plain->registerFactory();
    plain->release();
    EXPECT_TRUE(g_frameFactoryDestroyed) << "the replaced factory is destroyed";
    EXPECT_EQ(nullptr, dynamic_cast<PlaceholderFrameCache*>(CCSpriteFrameCache::sharedSpriteFrameCache()));
}

struct Request {
    std::string path;
    bool hasCallback;
    long long key, value;
};
std::vector<Request> g_requests;
std::vector<std::pair<long long, long long>> g_callbacks;
void onLoaded(CCNode*, long long key, long long value) {
    g_callbacks.push_back({key, value});
}

// A client cache that sees every request and answers a callback (here at once).
class RecordingTextureCache : public CCTextureCache {
public:
    CCTexture2D* addImage(const char* path, SEL_CallFuncNLL callback, long long key,
                          long long value) override {
        g_requests.push_back({path ? path : "", (bool)callback, key, value});
        CCTexture2D* t = CCTextureCache::addImage(path, nullptr, 0, 0);
        if (callback) callback(nullptr, key, t ? value : 3);
        return t;
    }
};

class RecordingTextureFactory : public CCTextureCacheFactory {
public:
    CCTextureCache* getTextureCache() override { return new RecordingTextureCache(); }
};

TEST_F(AtlasTest, ATextureCacheFactoryReplacesTheCacheAndSeesEveryLoad) {
    CCTexture2D* before = CCTextureCache::sharedTextureCache()->addImage("atlas_flat.png");
    ASSERT_NE(nullptr, before);

    RecordingTextureFactory* mine = new RecordingTextureFactory();
    mine->registerFactory();
    mine->release();
    g_requests.clear();
    g_callbacks.clear();
    CCTextureCache* c = CCTextureCache::sharedTextureCache();
    ASSERT_NE(nullptr, dynamic_cast<RecordingTextureCache*>(c));
    EXPECT_EQ(nullptr, c->textureForKey("atlas_flat.png")) << "a fresh cache";

    CCSprite* s = CCSprite::create("atlas_flat.png");
    ASSERT_NE(nullptr, s);
    CCSpriteBatchNode* b =
        CCSpriteBatchNode::create("sheet_pixels.png", 40, callfuncNLL_selector(onLoaded), 77, 5);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(nullptr, CCSpriteBatchNode::create("missing.png", 40, callfuncNLL_selector(onLoaded), 78, 0));

    ASSERT_EQ(3u, g_requests.size());
    EXPECT_EQ("atlas_flat.png", g_requests[0].path);
    EXPECT_FALSE(g_requests[0].hasCallback);
    EXPECT_EQ("sheet_pixels.png", g_requests[1].path);
    EXPECT_TRUE(g_requests[1].hasCallback);
    EXPECT_EQ(77, g_requests[1].key);
    EXPECT_EQ(5, g_requests[1].value);
    ASSERT_EQ(2u, g_callbacks.size());
    EXPECT_EQ(std::make_pair(77LL, 5LL), g_callbacks[0]);
    EXPECT_EQ(std::make_pair(78LL, 3LL), g_callbacks[1]);

    // Back to the plain cache for the other tests.
    CCTextureCacheFactory* plain = new CCTextureCacheFactory();
    plain->registerFactory();
    plain->release();
}

}  // namespace
