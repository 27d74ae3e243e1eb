// Quads turned by a quarter on the software renderer: SDL draws plain two-triangle rectangles as a
// scaled blit that gets quarter-turned texture mappings wrong, so the renderer must route them round it.
#include <gtest/gtest.h>

#include <vector>

#include "CCSprite.h"
#include "CCTexture2D.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

// A 16x16 texture in four quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
CCTexture2D* quadrantTexture() {
    std::vector<unsigned char> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &px[(y * 16 + x) * 4];
            const bool left = x < 8, top = y < 8;  // image rows run top to bottom
            p[0] = (top && left) || (!top && !left) ? 255 : 0;
            p[1] = (top && !left) || (!top && !left) ? 255 : 0;
            p[2] = (!top && left) || (!top && !left) ? 255 : 0;
            p[3] = 255;
        }
    }
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 16, 16, CCSize(16, 16));
    tex->autorelease();
    return tex;
}

struct Rgb {
    int r, g, b;
};

class QuarterTurnTest : public engine_test::EngineFixture {};

TEST_F(QuarterTurnTest, EveryQuarterTurnPutsEachQuadrantWhereTheRotationSends) {
    // Quadrant colours by position (x sign, y sign), y up.
    auto colourAt = [](int sx, int sy) -> Rgb {
        if (sx < 0 && sy > 0) return {255, 0, 0};
        if (sx > 0 && sy > 0) return {0, 255, 0};
        if (sx < 0 && sy < 0) return {0, 0, 255};
        return {255, 255, 255};
    };
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(testing::Message() << "rotation " << turns * 90);
        scene()->removeAllChildrenWithCleanup(true);
        CCSprite* sprite = CCSprite::createWithTexture(quadrantTexture());
        sprite->setPosition(ccp(80, 60));
        sprite->setScale(4);
        sprite->setRotation(90.0f * turns);
        scene()->addChild(sprite);
        render();
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sy = -1; sy <= 1; sy += 2) {
                // A clockwise quarter turn sends (x, y) to (y, -x).
                int rx = sx, ry = sy;
                for (int k = 0; k < turns; ++k) {
                    int t = rx;
                    rx = ry;
                    ry = -t;
                }
                const Rgb want = colourAt(sx, sy);
                engine_test::Pixel p = pixelAt(80 + rx * 16.f, 60 + ry * 16.f);
                EXPECT_TRUE(engine_test::near(p, want.r, want.g, want.b, 8))
                    << "texture quadrant (" << sx << "," << sy << ") drawn at (" << rx << "," << ry << ") is " << p;
            }
        }
    }
}

TEST_F(QuarterTurnTest, RotatedAtlasFrameInABatchOfPlainOnesStaysInPlace) {
    // Two sprites in one draw: the turned one must not disturb its plain neighbour.
    CCTexture2D* tex = quadrantTexture();
    CCSprite* plain = CCSprite::createWithTexture(tex);
    plain->setPosition(ccp(40, 60));
    plain->setScale(2);
    CCSprite* turned = CCSprite::createWithTexture(tex);
    turned->setPosition(ccp(120, 60));
    turned->setScale(2);
    turned->setRotation(90);
    scene()->addChild(plain);
    scene()->addChild(turned);
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(40 - 8, 60 + 8), 255, 0, 0, 8)) << pixelAt(40 - 8, 60 + 8);
    EXPECT_TRUE(engine_test::near(pixelAt(40 + 8, 60 - 8), 255, 255, 255, 8)) << pixelAt(40 + 8, 60 - 8);
    // Turned clockwise: red (top-left) now top-right, white (bottom-right) now bottom-left.
    EXPECT_TRUE(engine_test::near(pixelAt(120 + 8, 60 + 8), 255, 0, 0, 8)) << pixelAt(120 + 8, 60 + 8);
    EXPECT_TRUE(engine_test::near(pixelAt(120 - 8, 60 - 8), 255, 255, 255, 8)) << pixelAt(120 - 8, 60 - 8);
}

}  // namespace
