// Every way a sprite's picture can map onto an upright rectangle on screen: plain, mirrored on
// either axis, stored turned in its atlas, and turned by the node in quarter steps. On the software
// renderer most of these go through SDL's rectangle copy and the quarter-turned ones round it; each
// must put every quadrant of the picture where the mapping sends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCLayer.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

struct Rgb {
    int r, g, b;
};

// The picture: top-left red, top-right green, bottom-left blue, bottom-right white.
// Quadrants are named by signs (x right, y up).
Rgb pictureColour(int sx, int sy) {
    if (sx < 0 && sy > 0) return {255, 0, 0};
    if (sx > 0 && sy > 0) return {0, 255, 0};
    if (sx < 0 && sy < 0) return {0, 0, 255};
    return {255, 255, 255};
}

// The 16 x 16 picture's pixel (x, y), y down from its top row.
void picturePixel(int x, int y, unsigned char* p) {
    const Rgb c = pictureColour(x < 8 ? -1 : 1, y < 8 ? 1 : -1);
    p[0] = (unsigned char)c.r, p[1] = (unsigned char)c.g, p[2] = (unsigned char)c.b, p[3] = 255;
}

// A 32 x 32 atlas: the picture upright at (0, 0) and stored turned a quarter clockwise (its top at
// the region's right) at (16, 16); the rest transparent.
CCTexture2D* atlas() {
    std::vector<unsigned char> px(32 * 32 * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            picturePixel(x, y, &px[(y * 32 + x) * 4]);
            // Region pixel (rx, ry) shows picture pixel (ry, 15 - rx).
            const int rx = x, ry = y;
            picturePixel(ry, 15 - rx, &px[((16 + ry) * 32 + 16 + rx) * 4]);
        }
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 32, 32, CCSize(32, 32));
    tex->autorelease();
    return tex;
}

CCSpriteFrame* frame(CCTexture2D* tex, bool storedTurned) {
    return storedTurned ? CCSpriteFrame::createWithTexture(tex, CCRect(16, 16, 16, 16), true, CCPointZero, CCSize(16, 16))
                        : CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, 16, 16), false, CCPointZero, CCSize(16, 16));
}

struct Mapping {
    const char* name;
    bool storedTurned, flipX, flipY;
    int quarterTurns;  // node rotation, clockwise
};

const Mapping kMappings[] = {
    {"plain", false, false, false, 0},
    {"mirrored x", false, true, false, 0},
    {"mirrored y", false, false, true, 0},
    {"mirrored both", false, true, true, 0},
    {"half turn", false, false, false, 2},
    {"node turned 90", false, false, false, 1},
    {"node turned 270", false, false, false, 3},
    {"node turned 90, mirrored x", false, true, false, 1},
    {"node turned 270, mirrored y", false, false, true, 3},
    {"stored turned", true, false, false, 0},
    {"stored turned, mirrored x", true, true, false, 0},
    {"stored turned, mirrored y", true, false, true, 0},
    {"stored turned, node turned 90", true, false, false, 1},
    {"stored turned, node turned 270, mirrored both", true, true, true, 3},
};

// Where the picture's quadrant (sx, sy) shows after the mapping: mirrors first, then the turns.
void screenQuadrant(const Mapping& m, int sx, int sy, int& rx, int& ry) {
    rx = m.flipX ? -sx : sx;
    ry = m.flipY ? -sy : sy;
    for (int k = 0; k < m.quarterTurns; ++k) {
        const int t = rx;  // clockwise: (x, y) -> (y, -x)
        rx = ry;
        ry = -t;
    }
}

CCSprite* mappedSprite(CCTexture2D* tex, const Mapping& m) {
    CCSprite* s = CCSprite::createWithSpriteFrame(frame(tex, m.storedTurned));
    s->setFlipX(m.flipX);
    s->setFlipY(m.flipY);
    s->setRotation(90.0f * m.quarterTurns);
    return s;
}

class QuadMappingTest : public engine_test::EngineFixture {
protected:
    // Checks the four quadrant centres of a 64 x 64 sprite centred at (cx, cy), and that nothing
    // spills past its edges.
    void expectMapped(const Mapping& m, float cx, float cy) {
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) {
                int rx = 0, ry = 0;
                screenQuadrant(m, sx, sy, rx, ry);
                const Rgb want = pictureColour(sx, sy);
                const engine_test::Pixel p = pixelAt(cx + rx * 16.f, cy + ry * 16.f);
                EXPECT_TRUE(engine_test::near(p, want.r, want.g, want.b, 8))
                    << m.name << ": picture quadrant (" << sx << "," << sy << ") drawn at (" << rx << "," << ry
                    << ") is " << p;
                // Two pixels inside the corner it shows the same quadrant; two outside, the background (edges
                // may move by a pixel between the rectangle copy and triangle filling).
                const engine_test::Pixel in = pixelAt(cx + rx * 30.f, cy + ry * 30.f);
                EXPECT_TRUE(engine_test::near(in, want.r, want.g, want.b, 8)) << m.name << ": corner " << in;
                const engine_test::Pixel out = pixelAt(cx + rx * 34.f, cy + ry * 34.f);
                EXPECT_TRUE(engine_test::near(out, 0, 0, 0, 8)) << m.name << ": outside a corner " << out;
            }
    }
};

TEST_F(QuadMappingTest, EachMappingPutsEveryQuadrantWhereItBelongs) {
    CCTexture2D* tex = atlas();
    tex->retain();  // frames drain the autorelease pool
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.name);
        scene()->removeAllChildrenWithCleanup(true);
        CCSprite* s = mappedSprite(tex, m);
        s->setPosition(ccp(80, 60));
        s->setScale(4);
        scene()->addChild(s);
        render();
        expectMapped(m, 80, 60);
    }
    tex->release();
}

TEST_F(QuadMappingTest, MixedMappingsInOneBatchEachKeepTheirOwn) {
    // One draw call carries plain, mirrored and quarter-turned quads together: a turned quad must
    // not change how its neighbours are drawn, nor they it.
    CCTexture2D* tex = atlas();
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(tex, 4);
    scene()->addChild(batch);
    const Mapping picked[] = {kMappings[0], kMappings[5], kMappings[1], kMappings[10]};
    const float xs[] = {20, 60, 100, 140};
    for (int i = 0; i < 4; ++i) {
        CCSprite* s = mappedSprite(tex, picked[i]);
        s->setPosition(ccp(xs[i], 60));
        s->setScale(2);  // 32 x 32 each, side by side
        batch->addChild(s);
    }
    render();
    EXPECT_EQ(1, CCRenderer::sharedRenderer()->getDrawCallCount());
    for (int i = 0; i < 4; ++i)
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) {
                int rx = 0, ry = 0;
                screenQuadrant(picked[i], sx, sy, rx, ry);
                const Rgb want = pictureColour(sx, sy);
                const engine_test::Pixel p = pixelAt(xs[i] + rx * 8.f, 60 + ry * 8.f);
                EXPECT_TRUE(engine_test::near(p, want.r, want.g, want.b, 8))
                    << picked[i].name << ": quadrant (" << sx << "," << sy << ") is " << p;
            }
}

TEST_F(QuadMappingTest, TintAndOpacityReachTheCopiedRectangle) {
    // A tinted, half-transparent plain sprite over grey: colour and alpha apply on the fast copy too.
    CCLayerColor* grey = CCLayerColor::create(ccc4(100, 100, 100, 255), 160, 120);
    scene()->addChild(grey);
    CCSprite* s = mappedSprite(atlas(), kMappings[0]);
    s->setPosition(ccp(80, 60));
    s->setScale(4);
    s->setColor(ccc3(255, 0, 255));  // green drops out
    s->setOpacity(128);
    scene()->addChild(s);
    render();
    // White quadrant (bottom-right) tinted magenta, half over grey: about (178, 50, 178).
    const engine_test::Pixel p = pixelAt(80 + 16, 60 - 16);
    EXPECT_TRUE(engine_test::near(p, 178, 50, 178, 6)) << p;
    // Green quadrant (top-right) tinted to nothing, half over grey: about (50, 50, 50).
    const engine_test::Pixel g = pixelAt(80 + 16, 60 + 16);
    EXPECT_TRUE(engine_test::near(g, 50, 50, 50, 6)) << g;
}

TEST(QuarterTurnTransform, WholeQuarterTurnsAreExactlyAxisAligned) {
    // Rounding in cos/sin would leave a turned node a hair off the axes, and its quads then miss
    // the rectangle path and fill as triangles.
    struct Case {
        float degrees, a, b, c, d;
    };
    const Case cases[] = {
        {90, 0, -1, 1, 0}, {180, -1, 0, 0, -1}, {270, 0, 1, -1, 0}, {-90, 0, 1, -1, 0}, {450, 0, -1, 1, 0}, {-180, -1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        CCNode* n = CCNode::create();
        n->setRotation(c.degrees);
        const CCAffineTransform t = n->nodeToParentTransform();
        EXPECT_EQ(c.a, t.a) << c.degrees;
        EXPECT_EQ(c.b, t.b) << c.degrees;
        EXPECT_EQ(c.c, t.c) << c.degrees;
        EXPECT_EQ(c.d, t.d) << c.degrees;
    }
    // Other angles are still turned properly.
    CCNode* n = CCNode::create();
    n->setRotation(30);
    const CCAffineTransform t = n->nodeToParentTransform();
    EXPECT_NEAR(0.8660254, t.a, 1e-6);
    EXPECT_NEAR(-0.5, t.b, 1e-6);
    CCPoolManager::sharedPoolManager()->pop();
}

TEST_F(QuadMappingTest, BlendModesHoldOnCopiedAndFilledRectangles) {
    // Half-strength red, textured and solid, over blue: each mode must give its own result, not
    // the plain blend the rectangle shortcut would apply on its own.
    std::vector<unsigned char> px(4 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 1] = 0, px[i + 2] = 0, px[i + 3] = 128;
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    tex->autorelease();
    tex->retain();
    struct Case {
        const char* name;
        ccBlendFunc blend;
        int r, g, b;
    };
    const Case cases[] = {
        {"normal", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, 128, 0, 127},
        {"additive", {GL_SRC_ALPHA, GL_ONE}, 128, 0, 255},
        {"replace", {GL_ONE, GL_ZERO}, 255, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool textured : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (textured ? " textured" : " solid"));
            scene()->removeAllChildrenWithCleanup(true);
            scene()->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), 160, 120));
            if (textured) {
                CCSprite* s = CCSprite::createWithTexture(tex);
                s->setScale(10);
                s->setPosition(ccp(80, 60));
                s->setBlendFunc(c.blend);
                scene()->addChild(s);
            } else {
                CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 40, 40);
                layer->setPosition(ccp(60, 40));
                layer->setBlendFunc(c.blend);
                scene()->addChild(layer);
            }
            render();
            const engine_test::Pixel p = pixelAt(80, 60);
            EXPECT_TRUE(engine_test::near(p, c.r, c.g, c.b, 4)) << p;
        }
    }
    tex->release();
}

}  // namespace
