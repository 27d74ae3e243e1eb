// The engine, headless, for tests: one off-screen window with SDL's software renderer for the whole
// test program, a fresh director with an empty running scene for each test, and frames stepped with a
// chosen dt (no waiting). Pixel checks read the last drawn frame back.
//
//   class SpriteTest : public engine_test::EngineFixture {};
//   TEST_F(SpriteTest, Draws) {
//       scene()->addChild(node);
//       step();                                   // one frame of 1/60 s
//       engine_test::Pixel p = pixelAt(10, 20);   // RGBA at design point (10, 20), y up
//   }
//
// A test that needs another design or window size sets designWidth / designHeight (and frameWidth /
// frameHeight, 0 = same as the design size) in its constructor; the policy is show-all.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCRenderer.h"
#include "CCScene.h"

namespace engine_test {

struct Pixel {
    unsigned char r = 0, g = 0, b = 0, a = 0;
};

// True when each channel of p is within tolerance of (r, g, b).
inline bool near(const Pixel& p, int r, int g, int b, int tolerance = 3) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline ::std::ostream& operator<<(::std::ostream& os, const Pixel& p) {
    return os << "rgba(" << (int)p.r << "," << (int)p.g << "," << (int)p.b << "," << (int)p.a << ")";
}

// Opens the off-screen view (once per program) and sizes it for a test.
inline cocos2d::CCEGLView* startHeadlessView(float designW, float designH, float frameW = 0,
                                             float frameH = 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    if (frameW <= 0) frameW = designW;
    if (frameH <= 0) frameH = designH;
    if (view->getFrameSize().width != frameW || view->getFrameSize().height != frameH)
        view->setFrameSize(frameW, frameH);
    view->setDesignResolutionSize(designW, designH, cocos2d::kResolutionShowAll);
    return view;
}

class EngineFixture : public ::testing::Test {
protected:
    float designWidth = 160, designHeight = 120;
    float frameWidth = 0, frameHeight = 0;

    void SetUp() override {
        cocos2d::CCDirector::resetSharedDirector();
        view = startHeadlessView(designWidth, designHeight, frameWidth, frameHeight);
        ASSERT_TRUE(view->isOpenGLReady()) << "no off-screen window";
        director = cocos2d::CCDirector::sharedDirector();
        director->setOpenGLView(view);
        m_scene = cocos2d::CCScene::create();
        director->runWithScene(m_scene);
        step(1, 0);  // the scene enters the stage
    }

    void TearDown() override { cocos2d::CCDirector::resetSharedDirector(); }

    // Runs frames: scheduler tick with dt, draw, present, drain the autorelease pool.
    void step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) director->drawSceneWithDelta(dt);
        pixels.clear();
    }

    cocos2d::CCScene* scene() { return m_scene; }

    // Reads the last frame back (pixelAt does it on its first use after a step).
    void readBack() { ASSERT_TRUE(cocos2d::CCRenderer::sharedRenderer()->readPixels(pixels, width, height)); }
    // An output pixel, y down from the top row.
    Pixel pixelAtPixel(int x, int y) {
        Pixel p;
        if (pixels.empty()) readBack();
        if (x < 0 || y < 0 || x >= width || y >= height) return p;
        const unsigned char* s = &pixels[((size_t)y * width + x) * 4];
        p.r = s[0], p.g = s[1], p.b = s[2], p.a = s[3];
        return p;
    }
    // The pixel under a design point (y up). Reads the frame back on first use after a step.
    Pixel pixelAt(float x, float y) {
        cocos2d::CCPoint px = cocos2d::CCRenderer::sharedRenderer()->pointToPixel(cocos2d::CCPoint(x, y));
        return pixelAtPixel((int)std::floor(px.x), (int)std::floor(px.y));
    }
    // Draws one frame without advancing time and reads it back.
    void render() {
        step(1, 0);
        readBack();
    }

    cocos2d::CCEGLView* view = nullptr;
    cocos2d::CCDirector* director = nullptr;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;

private:
    cocos2d::CCScene* m_scene = nullptr;
};

// The 160 x 120 design area shown at scale 2 in a 400 x 240 window: 40-pixel bars left and right.
class BarredWindowFixture : public EngineFixture {
protected:
    BarredWindowFixture() {
        frameWidth = 400;
        frameHeight = 240;
    }
};

}  // namespace engine_test
