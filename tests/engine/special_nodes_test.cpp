// Special nodes drawn headless on the software renderer and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CCClippingNode.h"
#include "CCCommon.h"
#include "CCLayer.h"
#include "CCMotionStreak.h"
#include "CCParticleSystemQuad.h"
#include "CCProgressTimer.h"
#include "CCRenderTexture.h"
#include "CCRenderer.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "engine_fixture.h"
#include "test_support.h"

USING_NS_CC;
using engine_test::near;
using engine_test::Pixel;
using engine_test::captureLog;
using engine_test::fixture;

namespace {

std::vector<std::string>& g_log = engine_test::capturedLog();

CCTexture2D* solidTexture(int w, int h, ccColor4B c) {
    std::vector<unsigned char> px((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    CCTexture2D* t = new CCTexture2D();
    t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSize((float)w, (float)h));
    t->autorelease();
    return t;
}

CCSprite* solidSprite(int w, int h, ccColor4B c) {
    return CCSprite::createWithTexture(solidTexture(w, h, c));
}

// A node of a given box, used as a stencil.
CCNode* box(float x, float y, float w, float h) {
    CCNode* n = CCNode::create();
    n->setPosition(x, y);
    n->setContentSize(CCSize(w, h));
    return n;
}

class SpecialNodeTest : public engine_test::EngineFixture {
protected:
    void TearDown() override {
        CCSetLogSink(nullptr);
        engine_test::EngineFixture::TearDown();
    }
    bool white(float x, float y) { return near(pixelAt(x, y), 255, 255, 255); }
    bool black(float x, float y) { return near(pixelAt(x, y), 0, 0, 0); }
};

// --- progress timer ---

TEST_F(SpecialNodeTest, RadialProgressFillsClockwiseFromTwelve) {
    CCProgressTimer* timer = CCProgressTimer::create(solidSprite(40, 40, ccc4(255, 255, 255, 255)));
    ASSERT_NE(timer, nullptr);
    timer->setType(kCCProgressTimerTypeRadial);
    timer->setPosition(80, 60);  // anchor (0.5, 0.5): the square spans 60..100 x 40..80
    scene()->addChild(timer);
    struct Case {
        float percent;
        bool reverse;
        bool topRight, bottomRight, bottomLeft, topLeft;
    } cases[] = {
        {25, false, true, false, false, false}, {75, false, true, true, true, false},
        {25, true, false, false, false, true},  {75, true, false, true, true, true},
        {100, false, true, true, true, true},   {0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% reverse " << c.reverse);
        timer->setPercentage(c.percent);
        timer->setReverseProgress(c.reverse);
        render();
        EXPECT_EQ(white(90, 70), c.topRight) << pixelAt(90, 70);
        EXPECT_EQ(white(90, 50), c.bottomRight) << pixelAt(90, 50);
        EXPECT_EQ(white(70, 50), c.bottomLeft) << pixelAt(70, 50);
        EXPECT_EQ(white(70, 70), c.topLeft) << pixelAt(70, 70);
        EXPECT_TRUE(black(110, 60));  // never outside the sprite
    }
    // Within a quadrant the wipe stops at its angle: at 12.5 % only the part right of twelve, up
    // to half past one, shows.
    timer->setReverseProgress(false);
    timer->setPercentage(12.5f);
    render();
    EXPECT_TRUE(white(82, 78)) << pixelAt(82, 78);
    EXPECT_TRUE(black(98, 62)) << pixelAt(98, 62);
}

TEST_F(SpecialNodeTest, BarProgressGrowsFromItsMidpoint) {
    CCProgressTimer* timer = CCProgressTimer::create(solidSprite(100, 20, ccc4(255, 255, 255, 255)));
    timer->setType(kCCProgressTimerTypeBar);
    timer->setAnchorPoint(CCPointZero);
    timer->setPosition(30, 50);
    scene()->addChild(timer);
    struct Case {
        CCPoint midpoint, rate;
        bool reverse;
        float percent;
        float from, to;  // the x range (design points) that shows
    } cases[] = {
        {ccp(0, 0.5f), ccp(1, 0), false, 30, 30, 60},      // from the left
        {ccp(1, 0.5f), ccp(1, 0), false, 30, 100, 130},    // from the right
        {ccp(0.5f, 0.5f), ccp(1, 0), false, 50, 55, 105},  // from the middle
        {ccp(0, 0.5f), ccp(1, 0), true, 30, 60, 130},      // reversed: the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        render();
        for (float x = 32; x < 130; x += 4) {
            bool inside = x > c.from + 1 && x < c.to - 1;
            bool outside = x < c.from - 1 || x > c.to + 1;
            if (inside) {
                EXPECT_TRUE(white(x, 60)) << "x " << x << " " << pixelAt(x, 60);
            }
            if (outside) {
                EXPECT_TRUE(black(x, 60)) << "x " << x << " " << pixelAt(x, 60);
            }
        }
    }
    // Percentages are clamped.
    timer->setPercentage(140);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

// --- clipping ---

TEST_F(SpecialNodeTest, NestedClippingNodesShowOnlyTheOverlap) {
    CCClippingNode* outer = CCClippingNode::create(box(20, 0, 80, 120));
    CCClippingNode* inner = CCClippingNode::create(box(60, 0, 80, 120));
    CCLayerColor* content = CCLayerColor::create(ccc4(255, 0, 0, 255), 160, 120);
    inner->addChild(content);
    outer->addChild(inner);
    scene()->addChild(outer);
    render();
    EXPECT_TRUE(black(40, 60)) << pixelAt(40, 60);  // outer only
    EXPECT_TRUE(near(pixelAt(80, 60), 255, 0, 0)) << pixelAt(80, 60);
    EXPECT_TRUE(black(120, 60)) << pixelAt(120, 60);  // inner only
    // The clip stack is back to nothing after the frame's drawing.
    EXPECT_FALSE(CCRenderer::sharedRenderer()->isClipping());
}

TEST_F(SpecialNodeTest, ClientVisitCanNestItsOwnClipRectangles) {
    // As the scroll view's own visit does: push, draw, push a smaller one, draw, pop, pop.
    struct Clipper : public CCNode {
        void visit() override {
            CCRenderer* r = CCRenderer::sharedRenderer();
            r->pushClipRect(CCRect(10, 10, 100, 100));
            r->drawSolidRect(CCRect(0, 0, 160, 120), ccc4(0, 0, 255, 255));
            r->pushClipRect(CCRect(50, 50, 100, 100));
            r->drawSolidRect(CCRect(0, 0, 160, 120), ccc4(0, 255, 0, 255));
            r->popClipRect();
            r->popClipRect();
        }
    };
    Clipper* c = new Clipper();
    c->autorelease();
    scene()->addChild(c);
    render();
    EXPECT_TRUE(near(pixelAt(30, 30), 0, 0, 255)) << pixelAt(30, 30);
    EXPECT_TRUE(near(pixelAt(80, 80), 0, 255, 0)) << pixelAt(80, 80);
    EXPECT_TRUE(black(130, 80)) << pixelAt(130, 80);
    EXPECT_TRUE(black(5, 5)) << pixelAt(5, 5);
}

TEST_F(SpecialNodeTest, InvertedClippingLeavesAHole) {
    CCNode* stencil = box(60, 40, 40, 40);
    CCClippingNode* clip = CCClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), 160, 120));
    scene()->addChild(clip);
    render();
    EXPECT_TRUE(black(80, 60)) << pixelAt(80, 60);  // the hole
    const float around[][2] = {{10, 10}, {80, 20}, {80, 100}, {30, 60}, {130, 60}, {150, 110}};
    for (const auto& p : around) EXPECT_TRUE(near(pixelAt(p[0], p[1]), 255, 0, 0)) << p[0] << "," << p[1];
    // The hole follows the stencil.
    stencil->setPosition(0, 0);
    render();
    EXPECT_TRUE(near(pixelAt(80, 60), 255, 0, 0));
    EXPECT_TRUE(black(20, 20));
    // No stencil: an inverted node shows everything, a plain one nothing.
    clip->setStencil(nullptr);
    render();
    EXPECT_TRUE(near(pixelAt(20, 20), 255, 0, 0));
    clip->setInverted(false);
    render();
    EXPECT_TRUE(black(20, 20));
}

// --- render texture ---

TEST_F(SpecialNodeTest, RenderTextureKeepsWhatWasDrawnIntoIt) {
    CCRenderTexture* rt = CCRenderTexture::create(40, 30);
    ASSERT_NE(rt, nullptr);
    CCLayerColor* square = CCLayerColor::create(ccc4(0, 255, 0, 255), 20, 30);
    square->setPosition(20, 0);  // the right half of the texture
    rt->beginWithClear(1, 0, 0, 1);
    square->visit();
    rt->end();
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    ASSERT_TRUE(rt->readPixels(px, w, h));
    ASSERT_EQ(w, 40);
    ASSERT_EQ(h, 30);
    EXPECT_EQ(px[(15 * 40 + 5) * 4 + 0], 255);   // left: the clear colour
    EXPECT_EQ(px[(15 * 40 + 30) * 4 + 1], 255);  // right: the square
    EXPECT_EQ(px[(15 * 40 + 30) * 4 + 0], 0);

    // Its sprite shows the texture centred on the node.
    rt->setPosition(80, 60);
    scene()->addChild(rt);
    render();
    EXPECT_TRUE(near(pixelAt(65, 60), 255, 0, 0)) << pixelAt(65, 60);
    EXPECT_TRUE(near(pixelAt(95, 60), 0, 255, 0)) << pixelAt(95, 60);
    EXPECT_TRUE(black(105, 60));
    // Drawing into it during a frame leaves the screen's drawing as it was.
    rt->clear(0, 0, 1, 1);
    render();
    EXPECT_TRUE(near(pixelAt(65, 60), 0, 0, 255)) << pixelAt(65, 60);
}

TEST_F(SpecialNodeTest, RenderTextureMisuseIsLoggedNotFatal) {
    CCSetLogSink(captureLog);
    CCRenderTexture* rt = CCRenderTexture::create(8, 8);
    rt->end();
    EXPECT_EQ(g_log.size(), 1u);
    EXPECT_EQ(CCRenderTexture::create(0, 8), nullptr);
}

// --- motion streak ---

TEST_F(SpecialNodeTest, MotionStreakDrawsATrailThatFades) {
    CCMotionStreak* streak = CCMotionStreak::create(0.5f, 3, 10, ccc3(255, 255, 255), (const char*)nullptr);
    ASSERT_NE(streak, nullptr);
    scene()->addChild(streak);
    for (int i = 0; i <= 10; ++i) {
        streak->setPosition(ccp(20 + i * 10.0f, 60));
        step(1, 1.0f / 60);
    }
    EXPECT_EQ(streak->getPointCount(), 11u);
    render();
    EXPECT_GT(pixelAt(100, 60).r, 150) << pixelAt(100, 60);  // the young end
    EXPECT_TRUE(black(100, 75));                             // beyond half the stroke
    // Points closer than the minimum segment add nothing.
    streak->setPosition(ccp(121, 60));
    step(1, 1.0f / 60);
    EXPECT_EQ(streak->getPointCount(), 11u);
    // After the fade time every point is gone.
    step(40, 1.0f / 60);
    EXPECT_LE(streak->getPointCount(), 1u);
    render();
    EXPECT_TRUE(black(100, 60));
}

// --- particles ---

TEST_F(SpecialNodeTest, GravityParticlesFromAPropertyListWithAnEmbeddedTexture) {
    CCParticleSystemQuad* ps = CCParticleSystemQuad::create(fixture("special_gravity.plist").c_str());
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTotalParticles(), 50u);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 50);
    EXPECT_TRUE(ps->isBlendAdditive());
    ps->setPosition(80, 20);
    scene()->addChild(ps);
    step(30, 1.0f / 60);  // half a second: about 25 particles, rising at 40 points a second
    EXPECT_NEAR((int)ps->getParticleCount(), 25, 2);
    for (unsigned int i = 0; i < ps->getParticleCount(); ++i) {
        const tCCParticle& p = ps->getParticles()[i];
        EXPECT_NEAR(p.pos.x, 0, 1e-3);
        EXPECT_GE(p.pos.y, 0);
        EXPECT_LE(p.pos.y, 21);
    }
    render();
    // The column of particles above the emitter shows; the side stays dark.
    EXPECT_GT(pixelAt(80, 30).r, 200) << pixelAt(80, 30);
    EXPECT_TRUE(black(120, 30));
    // Stopped: no more particles come, the live ones die out.
    ps->stopSystem();
    step(70, 1.0f / 60);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(SpecialNodeTest, AllParticlesGoOutInOneDrawCall) {
    CCParticleSystemQuad* ps = CCParticleSystemQuad::create(fixture("special_gravity.plist").c_str());
    ASSERT_NE(ps, nullptr);
    scene()->addChild(ps);
    step(40, 1.0f / 60);
    ASSERT_GT(ps->getParticleCount(), 20u);
    render();
    int withParticles = CCRenderer::sharedRenderer()->getDrawCallCount();
    ps->setVisible(false);
    render();
    EXPECT_EQ(withParticles - CCRenderer::sharedRenderer()->getDrawCallCount(), 1);
}

TEST_F(SpecialNodeTest, RadiusModeParticlesCircleTheEmitter) {
    CCParticleSystemQuad* ps = CCParticleSystemQuad::create(fixture("special_radius.plist").c_str());
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getEmitterMode(), kCCParticleModeRadius);
    ps->setPosition(80, 60);
    scene()->addChild(ps);
    step(20, 1.0f / 60);
    ASSERT_GT(ps->getParticleCount(), 5u);
    for (unsigned int i = 0; i < ps->getParticleCount(); ++i) {
        const tCCParticle& p = ps->getParticles()[i];
        EXPECT_NEAR(std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y), 30, 1e-2);
    }
}

TEST_F(SpecialNodeTest, BrokenParticleFilesAreLogged) {
    CCSetLogSink(captureLog);
    EXPECT_EQ(CCParticleSystemQuad::create(fixture("special_missing.plist").c_str()), nullptr);
    EXPECT_FALSE(g_log.empty());
    g_log.clear();
    // Unreadable embedded picture: the system runs and draws nothing, with a log line.
    CCParticleSystemQuad* ps = CCParticleSystemQuad::create(fixture("special_badtexture.plist").c_str());
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTexture(), nullptr);
    EXPECT_FALSE(g_log.empty());
    scene()->addChild(ps);
    step(10, 1.0f / 60);
    render();
}

}  // namespace
