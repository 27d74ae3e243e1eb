// Shared sprite batches and the memory sweeps, and the game's sprite-frame cache.
#include <gtest/gtest.h>

#include <ctime>

#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "core/GameProcedure.h"
#include "core/TimeSystem.h"
#include "res/DataBaseSystem.h"
#include "res/MySpriteFrameCache.h"
#include "res/SpriteBatchProcess.h"
#include "res_cache_fixture.h"

namespace {

using res_test::RGBA;

// A registry holding only the global-parameter table.
class ParamTables : public CDataBaseSystem {
public:
    void SetParam1(int value) {
        CDataBase* table = new CDataBase(5242);
        std::string text = "INT\tINT\nid\tvalue\n1\t" + std::to_string(value) + "\n";
        text.push_back('\0');
        ASSERT_TRUE(table->GetDBCFile()->OpenFromMemory(text.data(), text.data() + text.size()));
        delete m_mapDataBaseBuf[5242];
        m_mapDataBaseBuf[5242] = table;
    }
};

class SpriteBatches : public res_test::CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        Put("ArtRes/Role/body.png", res_test::SolidPng(8, 8, RGBA{0, 200, 0, 255}));
        Put("ArtRes/Role/head.png", res_test::SolidPng(8, 8, RGBA{0, 0, 200, 255}));
        savedTables = CGameProcedure::s_pDataBaseSystem;
        tables = new ParamTables();
        CGameProcedure::s_pDataBaseSystem = tables;
        tTimeSystem::SetClock(&res_test::FakeClock::Read);
    }
    void TearDown() override {
        // The shared batches' warnings end with their minute.
        res_test::FakeClock::Now() += 120000;
        SpriteBatchProcess()->Tick();
        tTimeSystem::SetClock(nullptr);
        CGameProcedure::s_pDataBaseSystem = savedTables;
        delete tables;
        CacheFixture::TearDown();
    }

    ParamTables* tables = nullptr;
    CDataBaseSystem* savedTables = nullptr;
};

TEST_F(SpriteBatches, OneNodePerFileAndFacingPart) {
    CSpriteBatchProcess batches;
    cocos2d::CCSpriteBatchNode* a = batches.GetBatchNodeWithFile("ArtRes/Role/body.png", 30, nullptr, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(batches.GetBatchNodeWithFile("ArtRes/Role/body.png", 5, nullptr, 0), a);
    EXPECT_EQ(a->getKeepTime(), 30);
    EXPECT_EQ(a->getCapacity(), 40u);
    EXPECT_EQ(a->getPosition().x, 0);
    EXPECT_EQ(a->getAnchorPoint().x, 0);
    EXPECT_EQ(a->getAnchorPoint().y, 0);
    cocos2d::CCSpriteBatchNode* up1 =
        batches.GetBatchNodeWithFileDirEx("ArtRes/Role/body.png", 1, 30, nullptr, 0, 0, 0);
    cocos2d::CCSpriteBatchNode* up7 =
        batches.GetBatchNodeWithFileDirEx("ArtRes/Role/body.png", 7, 30, nullptr, 0, 0, 0);
    cocos2d::CCSpriteBatchNode* face =
        batches.GetBatchNodeWithFileDirEx("ArtRes/Role/body.png", 0, 30, nullptr, 0, 0, 0);
    EXPECT_EQ(up1, up7);
    EXPECT_NE(up1, face);
    EXPECT_NE(up1, a);
    EXPECT_EQ(batches.GetBatchNodeWithFileDirEx("ArtRes/Role/body.png", -1, 30, nullptr, 0, 0, 0), a);
    // All share the file's one texture.
    EXPECT_EQ(up1->getTexture(), a->getTexture());
    struct Case {
        int dir;
        const char* key;
    };
    const Case keys[] = {{0, "FACE_UP_f"},    {1, "OTHER_UP_f"},  {7, "OTHER_UP_f"}, {3, "OTHER_DOWN_f"},
                         {5, "OTHER_DOWN_f"}, {4, "FACE_DOWN_f"}, {-1, "f"},         {2, "OTHER_f"},
                         {6, "OTHER_f"},      {9, "OTHER_f"}};
    for (const Case& k : keys) EXPECT_EQ(CSpriteBatchProcess::DirKey("f", k.dir), k.key) << k.dir;
}

TEST_F(SpriteBatches, ANodeWithoutImageIsNotStored) {
    CSpriteBatchProcess batches;
    EXPECT_EQ(batches.GetBatchNodeWithFile("ArtRes/Role/late.png", 30, nullptr, 0), nullptr);
    EXPECT_EQ(batches.BatchCount(), 0u);
    Put("ArtRes/Role/late.png", res_test::SolidPng(2, 2, RGBA{1, 1, 1, 255}));
    EXPECT_NE(batches.GetBatchNodeWithFile("ArtRes/Role/late.png", 30, nullptr, 0), nullptr);
    EXPECT_EQ(batches.BatchCount(), 1u);
}

TEST_F(SpriteBatches, EmptyNodesGoAfterTheirKeepTime) {
    CSpriteBatchProcess batches;
    const long long now = (long long)time(nullptr);
    auto make = [&](const char* key, int dir, int keep) {
        cocos2d::CCSpriteBatchNode* n =
            batches.GetBatchNodeWithFileDirEx("ArtRes/Role/body.png", dir, keep, nullptr, 0, 0, 0);
        EXPECT_NE(n, nullptr) << key;
        return n;
    };
    cocos2d::CCSpriteBatchNode* old = make("old", 0, 30);
    cocos2d::CCSpriteBatchNode* recent = make("recent", 1, 30);
    cocos2d::CCSpriteBatchNode* forever = make("forever", 3, -1);
    cocos2d::CCSpriteBatchNode* never = make("never", 4, 5);
    cocos2d::CCSpriteBatchNode* busy = make("busy", 2, 0);
    // Removing the last sprite one at a time stamps the node.
    cocos2d::CCSprite* s = cocos2d::CCSprite::createWithTexture(old->getTexture());
    old->addChild(s);
    old->removeChild(s, true);
    EXPECT_GE(old->getLastRemoveTime(), now);
    old->setLastRemoveTime(now - 31);
    recent->setLastRemoveTime(now - 29);
    busy->addChild(cocos2d::CCSprite::createWithTexture(busy->getTexture()));
    scene()->addChild(old);
    step();  // the autorelease pool lets go
    batches.removeUnusedBatchNode();
    EXPECT_FALSE(batches.HasBatch("FACE_UP_ArtRes/Role/body.png"));  // 31 s > 30 s
    EXPECT_EQ(scene()->getChildrenCount(), 0u);                      // taken off its parent
    EXPECT_TRUE(batches.HasBatch("OTHER_UP_ArtRes/Role/body.png"));  // 29 s
    EXPECT_TRUE(batches.HasBatch("OTHER_DOWN_ArtRes/Role/body.png"));
    EXPECT_FALSE(batches.HasBatch("FACE_DOWN_ArtRes/Role/body.png"));  // empty since time 0
    EXPECT_TRUE(batches.HasBatch("OTHER_ArtRes/Role/body.png"));
    (void)forever, (void)never;
    // A memory warning frees every empty node, whatever its keep time.
    batches.SetMemoryWarning(true);
    EXPECT_FALSE(batches.HasBatch("OTHER_UP_ArtRes/Role/body.png"));
    EXPECT_FALSE(batches.HasBatch("OTHER_DOWN_ArtRes/Role/body.png"));
    EXPECT_TRUE(batches.HasBatch("OTHER_ArtRes/Role/body.png"));
    EXPECT_EQ(batches.BatchCount(), 1u);
}

TEST_F(SpriteBatches, MemoryWarningsWithinAMinute) {
    CSpriteBatchProcess batches;
    tables->SetParam1(1);
    batches.Tick();  // the minute starts now
    batches.SetMemoryWarning(true);
    EXPECT_FALSE(batches.IsCheckMemoryLimitWarning());
    batches.SetMemoryWarning(true);
    EXPECT_TRUE(batches.IsCheckMemoryLimitWarning());
    tables->SetParam1(0);
    EXPECT_FALSE(batches.IsCheckMemoryLimitWarning());
    tables->SetParam1(1);
    res_test::FakeClock::Now() += 60000;
    batches.Tick();
    EXPECT_TRUE(batches.IsCheckMemoryLimitWarning());
    res_test::FakeClock::Now() += 1;
    batches.Tick();
    EXPECT_FALSE(batches.IsCheckMemoryLimitWarning());
    batches.SetMemoryWarning(true);
    EXPECT_FALSE(batches.IsCheckMemoryLimitWarning());
}

TEST_F(SpriteBatches, TheTextureCacheRefusesCheckedArtWhileWarningsLast) {
    Index("ArtRes/Role/body.png", 8, 8);
    tables->SetParam1(1);
    SpriteBatchProcess()->Tick();
    SpriteBatchProcess()->SetMemoryWarning(true);
    SpriteBatchProcess()->SetMemoryWarning(true);
    EXPECT_FALSE(cache()->IsCanNewMemory(1));
    EXPECT_EQ(cache()->addImage("ArtRes/Role/body.png", nullptr, 1, 0), nullptr);
    res_test::FakeClock::Now() += 60001;
    SpriteBatchProcess()->Tick();
    EXPECT_TRUE(cache()->IsCanNewMemory(1));
    EXPECT_NE(cache()->addImage("ArtRes/Role/body.png", nullptr, 1, 0), nullptr);
}

TEST_F(SpriteBatches, TheSecondlySweepFreesANodeAndThenItsTexture) {
    CSpriteBatchProcess* batches = SpriteBatchProcess();
    batches->Tick();  // a sweep now; the next one in a second
    cocos2d::CCSpriteBatchNode* node = batches->GetBatchNodeWithFile("ArtRes/Role/head.png", 0, nullptr, 0);
    ASSERT_NE(node, nullptr);
    node->setLastRemoveTime((long long)time(nullptr) - 2);
    step();  // the autorelease pool lets go
    ASSERT_NE(cache()->textureForKeyEx("ArtRes/Role/head.png"), nullptr);
    res_test::FakeClock::Now() += 1000;
    batches->Tick();
    EXPECT_TRUE(batches->HasBatch("ArtRes/Role/head.png"));
    res_test::FakeClock::Now() += 1;
    batches->Tick();
    EXPECT_FALSE(batches->HasBatch("ArtRes/Role/head.png"));
    EXPECT_EQ(cache()->textureForKeyEx("ArtRes/Role/head.png"), nullptr);
}

// ---------------------------------------------------------------- sprite frames

class SpriteFrames : public res_test::CacheFixture {
protected:
    CMySpriteFrameCache* frames() {
        return dynamic_cast<CMySpriteFrameCache*>(cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache());
    }
    static void IndexSheet(const std::string& plist, const std::string& image) {
        PlistParam sheet;
        sheet.strPlist = plist;
        sheet.strTexture = image;
        PlistItem a;
        a.fWidth = a.fHeight = 4;
        a.fOffsetX = 0.5f;
        a.nOriginalWidth = -6;
        a.nOriginalHeight = 5;
        PlistItem b = a;
        b.fX = 4;
        sheet.mapFrame["fx_0.png"] = a;
        sheet.mapFrame["fx_1.png"] = b;
        CAssetsMgr::GetMe()->CreateOReplacePlistParam("", sheet);
    }
};

TEST_F(SpriteFrames, IndexedSheetsLoadTheirFramesOnce) {
    Put("ArtRes/effect/fx.png", res_test::SolidPng(8, 4, RGBA{10, 20, 30, 255}));
    IndexSheet("ArtRes/effect/fx.plist", "ArtRes/effect/fx.png");
    CMySpriteFrameCache* f = frames();
    ASSERT_NE(f, nullptr);
    f->addSpriteFramesWithFile("ArtRes/effect/fx.plist");
    cocos2d::CCSpriteFrame* first = f->spriteFrameByName("fx_1.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRect().origin.x, 4);
    EXPECT_EQ(first->getRect().size.width, 4);
    EXPECT_EQ(first->getOffset().x, 0.5f);
    EXPECT_EQ(first->getOriginalSize().width, 6);  // absolute value
    EXPECT_FALSE(first->isRotated());
    cocos2d::CCTexture2D* texture = f->GetTexture2DByListName("ArtRes/effect/fx.plist");
    EXPECT_EQ(texture, cache()->textureForKeyEx("ArtRes/effect/fx.png"));
    f->addSpriteFramesWithFile("ArtRes/effect/fx.plist");
    EXPECT_EQ(f->spriteFrameByName("fx_1.png"), first);

    // A sweep drops the frames nobody holds and forgets the sheets.
    cocos2d::CCSpriteFrame* kept = f->spriteFrameByName("fx_0.png");
    kept->retain();
    step();  // the autorelease pool lets go
    f->removeUnusedSpriteFramesEx();
    EXPECT_EQ(f->GetTexture2DByListName("ArtRes/effect/fx.plist"), nullptr);
    EXPECT_EQ(f->spriteFrameByName("fx_1.png")->getRect().size.width, 1);  // gone: the transparent frame
    f->addSpriteFramesWithFile("ArtRes/effect/fx.plist");
    EXPECT_EQ(f->spriteFrameByName("fx_0.png"), kept);  // kept as it was
    EXPECT_EQ(f->spriteFrameByName("fx_1.png")->getRect().origin.x, 4);
    EXPECT_NE(f->GetTexture2DByListName("ArtRes/effect/fx.plist"), nullptr);
    kept->release();
}

TEST_F(SpriteFrames, SheetIndexedWithoutExtension) {
    Put("ArtRes/effect/noext.png", res_test::SolidPng(8, 4, RGBA{1, 1, 1, 255}));
    IndexSheet("ArtRes/effect/noext", "ArtRes/effect/noext.png");
    frames()->addSpriteFramesWithFile("ArtRes/effect/noext.plist");
    EXPECT_NE(frames()->GetTexture2DByListName("ArtRes/effect/noext.plist"), nullptr);
    EXPECT_EQ(frames()->spriteFrameByName("fx_0.png")->getRect().size.width, 4);
}

TEST_F(SpriteFrames, UnindexedSheetsAreReadFromTheirPropertyList) {
    Put("ArtRes/ui/u.png", res_test::SolidPng(4, 2, RGBA{1, 1, 1, 255}));
    ASSERT_TRUE(res_test::WriteText(
        dir.file("ArtRes/ui/u.plist"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>frames</key><dict><key>u_0.png</key><dict>"
        "<key>frame</key><string>{{2,0},{2,2}}</string><key>offset</key><string>{0,0}</string>"
        "<key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>u.png</string></dict></dict></plist>\n"));
    frames()->addSpriteFramesWithFile("ArtRes/ui/u.plist");
    cocos2d::CCSpriteFrame* frame = frames()->spriteFrameByName("u_0.png");
    EXPECT_EQ(frame->getRect().origin.x, 2);
    EXPECT_EQ(frame->getRect().size.width, 2);
}

TEST_F(SpriteFrames, MissingFramesShareOneTransparentFrame) {
    CMySpriteFrameCache* f = frames();
    cocos2d::CCSpriteFrame* a = f->spriteFrameByName("nothing.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect().size.width, 1);
    EXPECT_EQ(a->getRect().size.height, 1);
    step();
    const unsigned int refs = a->retainCount();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(f->spriteFrameByName(("miss" + std::to_string(i)).c_str()), a);
    step();
    EXPECT_EQ(a->retainCount(), refs);
    EXPECT_EQ(f->count(), 0u);  // not stored by name
    // A sprite made from it draws nothing.
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithSpriteFrame(a);
    sprite->setScale(40);
    sprite->setPosition(cocos2d::CCPoint(80, 60));
    scene()->addChild(sprite);
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(80, 60), 0, 0, 0));
}

}  // namespace
