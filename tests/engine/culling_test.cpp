// Geometry wholly outside what can show is not sent to SDL: off the window, outside a clip
// rectangle, outside a render target. Whatever shows even by a pixel is sent, and nodes that are
// not drawn keep running their actions.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "CCActionInterval.h"
#include "CCLayer.h"
#include "CCRenderTexture.h"
#include "CCRenderer.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCTexture2D.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

CCTexture2D* solid(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> px(8 * 8 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
    tex->autorelease();
    return tex;
}

// A 20 x 20 sprite centred at (x, y).
CCSprite* square(CCTexture2D* tex, float x, float y) {
    CCSprite* s = CCSprite::createWithTexture(tex);
    s->setScale(2.5f);
    s->setPosition(ccp(x, y));
    return s;
}

class CullingTest : public engine_test::EngineFixture {
protected:
    CCRenderer* renderer() { return CCRenderer::sharedRenderer(); }
};

TEST_F(CullingTest, OnlyWhatReachesTheWindowIsSent) {
    // The design area is 160 x 120; a 20 x 20 square reaches 10 past its centre.
    struct Case {
        const char* name;
        float x, y;
        bool sent;
        float seeX, seeY;  // a design point the square covers when it is sent
    };
    const Case cases[] = {
        {"inside", 80, 60, true, 80, 60},
        {"past the left edge", -12, 60, false, 0, 0},
        {"past the right edge", 172, 60, false, 0, 0},
        {"below the bottom", 80, -12, false, 0, 0},
        {"above the top", 80, 132, false, 0, 0},
        {"far away", 5000, -4000, false, 0, 0},
        {"two points over the left edge", -8, 60, true, 1, 60},
        {"two points over the top edge", 80, 128, true, 80, 119},
        {"over a corner", 165, 125, true, 158, 118},
    };
    CCTexture2D* red = solid(255, 0, 0);
    red->retain();  // frames drain the autorelease pool
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene()->removeAllChildrenWithCleanup(true);
        scene()->addChild(square(red, c.x, c.y));
        render();
        EXPECT_EQ(c.sent ? 1 : 0, renderer()->getSubmittedQuadCount());
        EXPECT_EQ(c.sent ? 0 : 1, renderer()->getCulledQuadCount());
        EXPECT_EQ(c.sent ? 1 : 0, renderer()->getDrawCallCount());
        if (c.sent) {
            const engine_test::Pixel p = pixelAt(c.seeX, c.seeY);
            EXPECT_TRUE(engine_test::near(p, 255, 0, 0)) << p;
        }
    }
    red->release();
}

TEST_F(CullingTest, TurnedAndScaledNodesAreJudgedByWhereTheyLand) {
    // A child far outside its parent's own rectangle, brought back by the parent's transform: the
    // test is on the final place, not the node's local numbers.
    CCTexture2D* green = solid(0, 255, 0);
    CCNode* holder = CCNode::create();
    holder->setPosition(ccp(80, 60));
    holder->setRotation(180);
    holder->setScale(0.5f);
    scene()->addChild(holder);
    CCSprite* s = square(green, -100, -80);  // lands at (80 + 50, 60 + 40)
    holder->addChild(s);
    render();
    EXPECT_EQ(1, renderer()->getSubmittedQuadCount());
    EXPECT_TRUE(engine_test::near(pixelAt(130, 100), 0, 255, 0)) << pixelAt(130, 100);

    holder->setRotation(0);  // now at (30, 20): still inside
    render();
    EXPECT_EQ(1, renderer()->getSubmittedQuadCount());
    holder->setScale(2);  // now at (-120, -100): gone
    render();
    EXPECT_EQ(0, renderer()->getSubmittedQuadCount());
    EXPECT_EQ(1, renderer()->getCulledQuadCount());
}

TEST_F(CullingTest, ABatchSendsOnlyItsVisibleSprites) {
    CCTexture2D* blue = solid(0, 0, 255);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(blue, 8);
    scene()->addChild(batch);
    const float xs[] = {-300, 20, -40, 80, 400, 140, 1000, 2000};
    for (float x : xs) batch->addChild(square(blue, x, 60));
    render();
    EXPECT_EQ(3, renderer()->getSubmittedQuadCount());
    EXPECT_EQ(5, renderer()->getCulledQuadCount());
    EXPECT_EQ(1, renderer()->getDrawCallCount());
    for (float x : {20.f, 80.f, 140.f}) EXPECT_TRUE(engine_test::near(pixelAt(x, 60), 0, 0, 255)) << x;
}

TEST_F(CullingTest, CulledQuadsDoNotSplitABatch) {
    // Red, then a green one off screen, then red again: the two reds still go in one call.
    CCTexture2D* red = solid(255, 0, 0);
    CCTexture2D* green = solid(0, 255, 0);
    scene()->addChild(square(red, 40, 60), 0);
    scene()->addChild(square(green, -500, 60), 1);
    scene()->addChild(square(red, 120, 60), 2);
    render();
    EXPECT_EQ(1, renderer()->getDrawCallCount());
    EXPECT_EQ(2, renderer()->getSubmittedQuadCount());
    EXPECT_TRUE(engine_test::near(pixelAt(40, 60), 255, 0, 0));
    EXPECT_TRUE(engine_test::near(pixelAt(120, 60), 255, 0, 0));
}

TEST_F(CullingTest, NodesOffScreenKeepRunningTheirActions) {
    CCTexture2D* red = solid(255, 0, 0);
    CCSprite* s = square(red, -200, 60);
    scene()->addChild(s);
    s->runAction(CCMoveBy::create(1.0f, ccp(280, 0)));  // ends at (80, 60)
    step(1, 0);
    EXPECT_EQ(0, renderer()->getSubmittedQuadCount());
    step(30, 1.0f / 60);  // half way: (-60, 60), still off
    EXPECT_NEAR(-60, s->getPositionX(), 1.0);
    EXPECT_EQ(0, renderer()->getSubmittedQuadCount());
    step(31, 1.0f / 60);
    EXPECT_NEAR(80, s->getPositionX(), 0.01);
    render();
    EXPECT_EQ(1, renderer()->getSubmittedQuadCount());
    EXPECT_TRUE(engine_test::near(pixelAt(80, 60), 255, 0, 0)) << pixelAt(80, 60);
}

TEST_F(CullingTest, AClipRectangleNarrowsWhatIsSent) {
    CCTexture2D* red = solid(255, 0, 0);
    CCRenderer* r = renderer();
    r->beginFrame(ccc4(0, 0, 0, 255));
    r->pushClipRect(CCRect(0, 0, 60, 120));  // the left part only
    CCSprite* inside = square(red, 30, 60);
    CCSprite* outside = square(red, 100, 60);
    CCSprite* across = square(red, 65, 60);
    inside->visit();
    outside->visit();
    across->visit();
    r->popClipRect();
    r->endFrame();
    EXPECT_EQ(2, r->getSubmittedQuadCount());
    EXPECT_EQ(1, r->getCulledQuadCount());
    // Out of the clip, the same square is sent.
    outside->visit();
    r->endFrame();
    EXPECT_EQ(3, r->getSubmittedQuadCount());
}

TEST_F(CullingTest, ARenderTargetLargerThanTheWindowGetsItsWholeArea) {
    // A 400 x 300 target drawn with the window's mapping (160 x 120, y flipped at row 120): a square
    // at design (300, -100) lands at pixel (300, 220), off the window but inside the target.
    CCTexture2D* green = solid(0, 255, 0);
    CCRenderer* r = renderer();
    SDL_Texture* target =
        SDL_CreateTexture(r->getSDLRenderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 400, 300);
    ASSERT_NE(nullptr, target) << SDL_GetError();
    r->beginFrame(ccc4(0, 0, 0, 255));
    r->pushRenderTarget(target);
    r->clear(ccc4(0, 0, 0, 255));
    CCSprite* inside = square(green, 300, -100);
    CCSprite* beyond = square(green, 420, -100);  // pixel x 420: past the target's right edge
    inside->visit();
    beyond->visit();
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(px, w, h));
    r->popRenderTarget();
    r->endFrame();
    SDL_DestroyTexture(target);
    EXPECT_EQ(1, r->getSubmittedQuadCount());
    EXPECT_EQ(1, r->getCulledQuadCount());
    ASSERT_EQ(400, w);
    ASSERT_EQ(300, h);
    const size_t at = ((size_t)220 * 400 + 300) * 4;
    EXPECT_EQ(0, px[at + 0]);
    EXPECT_EQ(255, px[at + 1]);

    // Through a render texture too (its own mapping, one texel per point).
    CCRenderTexture* rt = CCRenderTexture::create(400, 300);
    ASSERT_NE(nullptr, rt);
    r->beginFrame(ccc4(0, 0, 0, 255));
    CCSprite* far = square(green, 350, 250);
    rt->beginWithClear(0, 0, 0, 1);
    far->visit();
    rt->end();
    EXPECT_EQ(1, r->getSubmittedQuadCount());
    ASSERT_TRUE(rt->readPixels(px, w, h));
    const size_t at2 = ((size_t)(300 - 250) * 400 + 350) * 4;  // rows run top down
    EXPECT_EQ(255, px[at2 + 1]);
}

}  // namespace
