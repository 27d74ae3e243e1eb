// Sprites, batch nodes and labels on the headless renderer: what a player would see, read back
// at chosen pixels. Test images are drawn into a temporary folder.
#include <gtest/gtest.h>

#include <ctime>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCLabelTTF.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "engine_fixture.h"
#include "test_images.h"
#include "test_support.h"

using namespace cocos2d;
using engine_test::near;
using engine_test::Pixel;
using image_test::LogCapture;
using image_test::RGBA;
using image_test::TempDir;
using image_test::writePng;
using image_test::writeSolidPng;
using engine_test::fixture;

namespace {

const RGBA kRed = {255, 0, 0, 255}, kBlue = {0, 0, 255, 255}, kGreen = {0, 255, 0, 255},
           kYellow = {255, 255, 0, 255}, kWhite = {255, 255, 255, 255}, kMagenta = {255, 0, 255, 255};

class SpritePixelTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        CCFileUtils::purgeFileUtils();
        CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(dir.path());
        ASSERT_TRUE(writeSolidPng(dir.file("red.png"), 20, 10, kRed));
        ASSERT_TRUE(writeSolidPng(dir.file("blue.png"), 6, 6, kBlue));
        ASSERT_TRUE(writeSolidPng(dir.file("white.png"), 10, 10, kWhite));
        // Left half green, right half yellow.
        ASSERT_TRUE(
            writePng(dir.file("sheet.png"), 32, 16, [](int x, int) { return x < 16 ? kGreen : kYellow; }));
        // Left half red, right half blue.
        ASSERT_TRUE(
            writePng(dir.file("halves.png"), 10, 10, [](int x, int) { return x < 5 ? kRed : kBlue; }));
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        CCPoolManager::sharedPoolManager()->pop();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCFileUtils::purgeFileUtils();
    }
    CCSprite* sprite(const char* file, float x, float y) {
        CCSprite* s = CCSprite::create(file);
        EXPECT_NE(nullptr, s) << file;
        if (s) s->setPosition(CCPoint(x, y));
        return s;
    }

    TempDir dir;
};

TEST_F(SpritePixelTest, RotatedParentCarriesItsChild) {
    // 20 x 10 red, turned a quarter clockwise around its centre: it stands 10 wide and 20 high.
    CCSprite* parent = sprite("red.png", 40, 60);
    parent->setRotation(90);
    // The child sits at the parent's right edge, which the turn brings below the centre.
    CCSprite* child = sprite("blue.png", 20, 5);
    parent->addChild(child);
    scene()->addChild(parent);
    render();

    EXPECT_TRUE(near(pixelAt(40, 66), 255, 0, 0)) << pixelAt(40, 66);  // upper part of the turned parent
    EXPECT_TRUE(near(pixelAt(36, 60), 255, 0, 0)) << pixelAt(36, 60);
    EXPECT_TRUE(near(pixelAt(48, 62), 0, 0, 0)) << pixelAt(48, 62);  // where it lay before turning
    EXPECT_TRUE(near(pixelAt(31, 58), 0, 0, 0)) << pixelAt(31, 58);
    EXPECT_TRUE(near(pixelAt(40, 48), 0, 0, 255)) << pixelAt(40, 48);  // child below the parent
    EXPECT_TRUE(near(pixelAt(40, 52), 0, 0, 255)) << pixelAt(40, 52);  // child drawn over the parent
    EXPECT_TRUE(near(pixelAt(40, 45), 0, 0, 0)) << pixelAt(40, 45);
    EXPECT_TRUE(near(pixelAt(60, 50), 0, 0, 0)) << pixelAt(60, 50);  // where an unturned child would be
}

TEST_F(SpritePixelTest, BatchDrawsItsSpritesInZOrderInOneSubmission) {
    CCSpriteBatchNode* batch = CCSpriteBatchNode::create("sheet.png", 8);
    ASSERT_NE(nullptr, batch);
    CCTexture2D* tex = batch->getTexture();
    CCSprite* green = CCSprite::createWithTexture(tex, CCRect(0, 0, 16, 16));
    CCSprite* yellow = CCSprite::createWithTexture(tex, CCRect(16, 0, 16, 16));
    CCSprite* back = CCSprite::createWithTexture(tex, CCRect(16, 0, 16, 16));
    CCSprite* backChild = CCSprite::createWithTexture(tex, CCRect(0, 0, 16, 16));
    green->setPosition(CCPoint(100, 30));   // covers x 92..108
    yellow->setPosition(CCPoint(108, 30));  // covers x 100..116, over green
    back->setPosition(CCPoint(130, 80));
    backChild->setPosition(CCPoint(16, 16));  // the parent's top-right corner, child drawn on top
    backChild->setScale(0.5f);
    back->addChild(backChild);
    batch->addChild(green, 0);
    batch->addChild(yellow, 1);
    batch->addChild(back, -1);
    EXPECT_TRUE(green->isBatched());
    EXPECT_TRUE(backChild->isBatched()) << "a sprite child of a batched sprite is batched too";
    batch->setPosition(CCPoint(-10, 0));  // the batch's own transform applies to all
    scene()->addChild(batch);
    render();

    EXPECT_EQ(4u, batch->getLastQuadCount());
    EXPECT_TRUE(near(pixelAt(85, 30), 0, 255, 0)) << pixelAt(85, 30);
    EXPECT_TRUE(near(pixelAt(94, 30), 255, 255, 0)) << pixelAt(94, 30);  // overlap: higher z on top
    EXPECT_TRUE(near(pixelAt(104, 30), 255, 255, 0)) << pixelAt(104, 30);
    EXPECT_TRUE(near(pixelAt(108, 30), 0, 0, 0)) << pixelAt(108, 30);
    EXPECT_TRUE(near(pixelAt(118, 75), 255, 255, 0)) << pixelAt(118, 75);
    EXPECT_TRUE(near(pixelAt(127, 88), 0, 255, 0))
        << pixelAt(127, 88);  // the scaled child (8 x 8 at 124..132)
    EXPECT_TRUE(near(pixelAt(134, 84), 0, 0, 0)) << pixelAt(134, 84);

    // A re-sort puts green on top; an invisible sprite leaves.
    batch->reorderChild(green, 2);
    back->setVisible(false);
    render();
    EXPECT_EQ(2u, batch->getLastQuadCount());
    EXPECT_TRUE(near(pixelAt(94, 30), 0, 255, 0)) << pixelAt(94, 30);
    EXPECT_TRUE(near(pixelAt(118, 75), 0, 0, 0)) << pixelAt(118, 75);
}

TEST_F(SpritePixelTest, CJKLabelHasInkWhereItStands) {
    CCLabelTTF* label = CCLabelTTF::create("你好", "Helvetica", 24);
    ASSERT_NE(nullptr, label);
    label->setColor(ccc3(255, 255, 0));
    label->setPosition(CCPoint(80, 90));
    scene()->addChild(label);
    render();

    CCSize s = label->getContentSize();
    int ink = 0, stray = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            Pixel p = pixelAt(x + 0.5f, y + 0.5f);
            bool lit = p.r > 128 && p.g > 128;
            bool inside = x >= 80 - s.width / 2 - 1 && x <= 80 + s.width / 2 + 1 &&
                          y >= 90 - s.height / 2 - 1 && y <= 90 + s.height / 2 + 1;
            if (lit && inside) {
                ++ink;
                EXPECT_LT(p.b, 64) << "tinted yellow at " << x << "," << y;
            }
            if (p.r || p.g || p.b) stray += !inside;
        }
    EXPECT_GT(ink, 40) << "two CJK glyphs of size 24 have ink";
    EXPECT_EQ(0, stray) << "nothing outside the label";
}

TEST_F(SpritePixelTest, TrimmedAndRotatedAtlasFramesLandUpright) {
    // The atlas of the string-key fixture: hero_1 is magenta at (16,0) 10 x 12; hero_2 is a
    // 12 x 20 picture (top half red, bottom half blue) stored turned clockwise at (32,0).
    ASSERT_TRUE(writePng(dir.file("sheet_pixels.png"), 64, 64, [](int x, int y) {
        if (x >= 16 && x < 26 && y < 12) return kMagenta;
        if (x >= 32 && x < 52 && y < 12) return x - 32 >= 10 ? kRed : kBlue;
        return RGBA{0, 0, 0, 0};
    }));
    image_test::writeText(dir.file("atlas_strings.plist"), "");
    {
        std::ifstream in(fixture("atlas_strings.plist"), std::ios::binary);
        std::ofstream out(dir.file("atlas_strings.plist"), std::ios::binary);
        out << in.rdbuf();
    }
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("atlas_strings.plist");

    CCSprite* trimmed = CCSprite::createWithSpriteFrameName("hero_1.png");
    CCSprite* turned = CCSprite::createWithSpriteFrameName("hero_2.png");
    ASSERT_TRUE(trimmed && turned);
    trimmed->setAnchorPoint(CCPointZero);
    trimmed->setPosition(CCPoint(20, 20));  // 16 x 24 box; ink at x 26..36, y 24..36
    turned->setAnchorPoint(CCPointZero);
    turned->setPosition(CCPoint(100, 20));  // 12 x 20, top half red
    scene()->addChild(trimmed);
    scene()->addChild(turned);
    render();

    EXPECT_TRUE(near(pixelAt(27, 25), 255, 0, 255)) << pixelAt(27, 25);
    EXPECT_TRUE(near(pixelAt(35, 35), 255, 0, 255)) << pixelAt(35, 35);
    EXPECT_TRUE(near(pixelAt(23, 30), 0, 0, 0)) << pixelAt(23, 30);  // trimmed away, left
    EXPECT_TRUE(near(pixelAt(30, 22), 0, 0, 0)) << pixelAt(30, 22);  // trimmed away, bottom
    EXPECT_TRUE(near(pixelAt(30, 40), 0, 0, 0)) << pixelAt(30, 40);  // trimmed away, top

    EXPECT_TRUE(near(pixelAt(106, 37), 255, 0, 0)) << pixelAt(106, 37);  // top half
    EXPECT_TRUE(near(pixelAt(106, 23), 0, 0, 255)) << pixelAt(106, 23);  // bottom half
    EXPECT_TRUE(near(pixelAt(101, 34), 255, 0, 0)) << pixelAt(101, 34);
    EXPECT_TRUE(near(pixelAt(110, 26), 0, 0, 255)) << pixelAt(110, 26);
    EXPECT_TRUE(near(pixelAt(114, 30), 0, 0, 0)) << pixelAt(114, 30);  // 12 wide, not 20
}

TEST_F(SpritePixelTest, FlipTintOpacityAndAdditiveBlending) {
    CCSprite* flipped = sprite("halves.png", 20, 100);  // x 15..25
    flipped->setFlipX(true);
    CCSprite* tinted = sprite("white.png", 50, 100);
    tinted->setColor(ccc3(255, 0, 0));
    CCSprite* hidden = sprite("white.png", 70, 100);
    hidden->setOpacity(0);
    CCSprite* half = sprite("white.png", 90, 100);
    half->setOpacity(128);
    CCSprite* addRed = sprite("white.png", 120, 100);
    addRed->setColor(ccc3(255, 0, 0));
    CCSprite* addGreen = sprite("white.png", 125, 100);  // overlaps x 120..125
    addGreen->setColor(ccc3(0, 255, 0));
    addGreen->setBlendFunc(kCCBlendFuncAdditive);
    for (CCSprite* s : {flipped, tinted, hidden, half, addRed, addGreen}) scene()->addChild(s);
    render();

    EXPECT_TRUE(near(pixelAt(16, 100), 0, 0, 255)) << pixelAt(16, 100);  // right half now on the left
    EXPECT_TRUE(near(pixelAt(24, 100), 255, 0, 0)) << pixelAt(24, 100);
    EXPECT_TRUE(near(pixelAt(50, 100), 255, 0, 0)) << pixelAt(50, 100);
    EXPECT_TRUE(near(pixelAt(70, 100), 0, 0, 0)) << pixelAt(70, 100);
    EXPECT_TRUE(near(pixelAt(90, 100), 128, 128, 128, 4)) << pixelAt(90, 100);
    EXPECT_TRUE(near(pixelAt(117, 100), 255, 0, 0)) << pixelAt(117, 100);
    EXPECT_TRUE(near(pixelAt(122, 100), 255, 255, 0)) << pixelAt(122, 100);  // red + green
    EXPECT_TRUE(near(pixelAt(128, 100), 0, 255, 0)) << pixelAt(128, 100);
}

TEST_F(SpritePixelTest, ATextureWithoutPixelsShowsNothingUntilTheyArrive) {
    CCTexture2D* tex = new CCTexture2D();
    ASSERT_TRUE(tex->initWithSize(8, 8));
    CCSprite* s = CCSprite::createWithTexture(tex);
    ASSERT_NE(nullptr, s);
    EXPECT_TRUE(s->getContentSize().equals(CCSize(8, 8))) << "final geometry at once";
    s->setPosition(CCPoint(80, 60));
    scene()->addChild(s);
    render();
    EXPECT_TRUE(near(pixelAt(80, 60), 0, 0, 0)) << pixelAt(80, 60);

    std::vector<unsigned char> green(8 * 8 * 4);
    for (size_t i = 0; i < green.size(); i += 4)
        green[i] = 0, green[i + 1] = 255, green[i + 2] = 0, green[i + 3] = 255;
    ASSERT_TRUE(tex->updateWithData(green.data(), 0, 0, 8, 8));
    render();
    EXPECT_TRUE(near(pixelAt(80, 60), 0, 255, 0)) << pixelAt(80, 60);
    tex->release();
}

TEST_F(SpritePixelTest, TexturesSurviveANewRenderer) {
    CCSprite* s = sprite("blue.png", 30, 30);
    scene()->addChild(s);
    render();
    EXPECT_TRUE(near(pixelAt(30, 30), 0, 0, 255)) << pixelAt(30, 30);
    // The renderer is made anew (a new window or view): the texture uploads again.
    CCRenderer* r = CCRenderer::sharedRenderer();
    SDL_Window* w = r->getWindow();
    unsigned int gen = r->getGeneration();
    ASSERT_TRUE(r->initWithWindow(w));
    ASSERT_NE(gen, r->getGeneration());
    view->setDesignResolutionSize(designWidth, designHeight, kResolutionShowAll);
    render();
    EXPECT_TRUE(near(pixelAt(30, 30), 0, 0, 255)) << pixelAt(30, 30);
}

// ---- batch node bookkeeping (no drawing) ----

TEST(SpriteBatchNodeTest, TakesOnlySpritesOfItsTextureAndStampsTheLastRemoval) {
    TempDir dir;
    CCFileUtils::purgeFileUtils();
    CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(dir.path());
    ASSERT_TRUE(writeSolidPng(dir.file("a.png"), 4, 4, kRed));
    ASSERT_TRUE(writeSolidPng(dir.file("b.png"), 4, 4, kBlue));
    {
        CCSpriteBatchNode* batch = CCSpriteBatchNode::create("a.png", 40);
        ASSERT_NE(nullptr, batch);
        EXPECT_EQ(40u, batch->getCapacity());
        EXPECT_EQ(-1, batch->getKeepTime());
        EXPECT_EQ(0, batch->getLastRemoveTime());

        LogCapture log;
        batch->addChild(CCSprite::create("b.png"));
        batch->addChild(CCNode::create());
        EXPECT_EQ(0u, batch->getChildrenCount());
        EXPECT_EQ(2u, log.count()) << log.dump();

        CCSprite* s1 = CCSprite::create("a.png");
        CCSprite* s2 = CCSprite::create("a.png");
        batch->addChild(s1);
        batch->addChild(s2);
        s1->addChild(CCSprite::create("b.png"));  // a batched sprite takes only the batch's texture
        EXPECT_EQ(0u, s1->getChildrenCount());
        EXPECT_EQ(nullptr, CCSpriteBatchNode::create("missing.png"));

        // An empty sprite (its frame set later by an animation) joins and takes the texture.
        CCSprite* empty = CCSprite::create();
        batch->addChild(empty);
        EXPECT_EQ(batch->getTexture(), empty->getTexture());
        EXPECT_TRUE(empty->isBatched());
        batch->removeChild(empty, true);

        batch->removeChild(s1, true);
        EXPECT_EQ(0, batch->getLastRemoveTime()) << "one sprite is left";
        long long before = (long long)time(nullptr);
        s2->removeFromParentAndCleanup(true);
        EXPECT_GE(batch->getLastRemoveTime(), before);
        EXPECT_FALSE(s2->isBatched());

        batch->setLastRemoveTime(0);
        batch->addChild(CCSprite::create("a.png"));
        batch->removeAllChildrenWithCleanup(true);
        EXPECT_EQ(0, batch->getLastRemoveTime()) << "removing all at once does not stamp";
        batch->setKeepTime(30);
        EXPECT_EQ(30, batch->getKeepTime());
    }
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::purgeSharedTextureCache();
    CCFileUtils::purgeFileUtils();
}

}  // namespace
