// Choosing the SDL render driver: headless runs stay on the software renderer unless asked, a
// named driver is taken when SDL has it, a bad or missing one falls back, and an accelerated
// driver draws the same picture as the software one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCLayer.h"
#include "CCRenderer.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "engine_fixture.h"
#include "test_support.h"

USING_NS_CC;

namespace {

// Puts the preference and the renderer of the view's window back as they were.
class RendererRestore {
public:
    explicit RendererRestore(CCEGLView* view) : m_view(view), m_pref(CCRenderer::getDriverPreference()) {}
    ~RendererRestore() {
        CCRenderer::setDriverPreference(m_pref);
        CCRenderer* r = CCRenderer::sharedRenderer();
        if (r->getWindow() != m_view->getSDLWindow() || r->getDriverName() != "software")
            r->initWithWindow(m_view->getSDLWindow());
        const CCSize d = m_view->getDesignResolutionSize();
        m_view->setDesignResolutionSize(d.width, d.height, kResolutionShowAll);
    }

private:
    CCEGLView* m_view;
    std::string m_pref;
};

class RenderDriverTest : public engine_test::EngineFixture {
protected:
    void TearDown() override {
        CCSetLogSink(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(RenderDriverTest, HeadlessAutoIsTheSoftwareRenderer) {
    if (!CCEGLView::isHeadless()) GTEST_SKIP() << "runs on a display; auto may pick an accelerated driver";
    EXPECT_EQ("auto", CCRenderer::getDriverPreference());
    EXPECT_EQ("software", CCRenderer::sharedRenderer()->getDriverName());
    EXPECT_TRUE(CCRenderer::hasDriver("software"));
    EXPECT_FALSE(CCRenderer::hasDriver("no_such_driver"));
    EXPECT_FALSE(CCRenderer::hasDriver("../software"));
}

TEST_F(RenderDriverTest, PreferencesThatAreNotDriverNamesBecomeAuto) {
    RendererRestore restore(view);
    engine_test::capturedLog().clear();
    CCSetLogSink(engine_test::captureLog);
    struct Case {
        std::string asked, kept;
        bool logged;
    };
    const Case cases[] = {
        {"software", "software", false}, {"opengl", "opengl", false},  {"", "auto", false},
        {"auto", "auto", false},         {"OpenGL", "auto", true},     {"gl;rm -rf", "auto", true},
        {"../x", "auto", true},          {std::string(40, 'a'), "auto", true},
    };
    for (const Case& c : cases) {
        engine_test::capturedLog().clear();
        CCRenderer::setDriverPreference(c.asked);
        EXPECT_EQ(c.kept, CCRenderer::getDriverPreference()) << c.asked;
        EXPECT_EQ(c.logged, !engine_test::capturedLog().empty()) << c.asked;
    }
}

TEST_F(RenderDriverTest, AMissingDriverFallsBackToOneThatDraws) {
    RendererRestore restore(view);
    engine_test::capturedLog().clear();
    CCSetLogSink(engine_test::captureLog);
    CCRenderer::setDriverPreference("no_such_driver");
    CCRenderer* r = CCRenderer::sharedRenderer();
    ASSERT_TRUE(r->initWithWindow(view->getSDLWindow()));
    if (CCEGLView::isHeadless()) EXPECT_EQ("software", r->getDriverName());
    EXPECT_FALSE(r->getDriverName().empty());
    bool told = false;
    for (const std::string& line : engine_test::capturedLog()) told = told || line.find("no_such_driver") != std::string::npos;
    EXPECT_TRUE(told);
    view->setDesignResolutionSize(designWidth, designHeight, kResolutionShowAll);
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 0, 255, 255), 40, 40);
    scene()->addChild(layer);
    render();
    EXPECT_TRUE(engine_test::near(pixelAt(20, 20), 0, 0, 255)) << pixelAt(20, 20);
}

// A scene with what the quad path treats differently: plain, mirrored, turned by a quarter and by
// an odd angle, a frame stored turned, translucency and a solid rectangle.
void buildScene(CCScene* scene) {
    std::vector<unsigned char> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &px[(y * 16 + x) * 4];
            // Smooth, so that sampling half a texel apart stays close, and every way round distinct.
            p[0] = (unsigned char)(x * 16), p[1] = (unsigned char)(y * 16), p[2] = (unsigned char)(255 - x * 8 - y * 8);
            p[3] = 255;
        }
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 16, 16, CCSize(16, 16));
    tex->autorelease();
    scene->addChild(CCLayerColor::create(ccc4(30, 60, 90, 255), 160, 120));
    struct Place {
        float x, y, rotation;
        bool flip, turnedFrame;
        GLubyte opacity;
    };
    const Place places[] = {{25, 25, 0, false, false, 255}, {70, 25, 0, true, false, 255},
                            {115, 25, 90, false, false, 255}, {25, 85, 0, false, true, 255},
                            {70, 85, 30, false, false, 255}, {115, 85, 0, false, false, 128}};
    for (const Place& p : places) {
        CCSprite* s = p.turnedFrame ? CCSprite::createWithSpriteFrame(CCSpriteFrame::createWithTexture(
                                          tex, CCRect(0, 0, 16, 16), true, CCPointZero, CCSize(16, 16)))
                                    : CCSprite::createWithTexture(tex);
        s->setPosition(ccp(p.x, p.y));
        s->setScale(2);
        s->setRotation(p.rotation);
        s->setFlipX(p.flip);
        s->setOpacity(p.opacity);
        scene->addChild(s);
    }
}

TEST_F(RenderDriverTest, AnAcceleratedDriverDrawsTheSamePicture) {
    const char* accelerated = nullptr;
    for (const char* name : {"opengl", "opengles2"})
        if (!accelerated && CCRenderer::hasDriver(name)) accelerated = name;
    if (!accelerated) GTEST_SKIP() << "this SDL build has no OpenGL render driver";

    buildScene(scene());
    render();
    const std::vector<unsigned char> soft = pixels;
    const int w = width, h = height;
    ASSERT_GT(w, 0);

    RendererRestore restore(view);
    CCRenderer::setDriverPreference(accelerated);
    CCRenderer* r = CCRenderer::sharedRenderer();
    ASSERT_TRUE(r->initWithWindow(view->getSDLWindow()));
    if (r->getDriverName() != accelerated)
        GTEST_SKIP() << "the " << accelerated << " renderer cannot start here; got " << r->getDriverName();
    view->setDesignResolutionSize(designWidth, designHeight, kResolutionShowAll);
    render();
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);

    // Rasterisers differ along edges; the insides must match.
    int differing = 0;
    for (size_t i = 0; i + 3 < soft.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs((int)soft[i + c] - (int)pixels[i + c]));
        if (worst > 24) ++differing;
    }
    EXPECT_LT(differing, w * h / 50) << differing << " of " << w * h << " pixels differ";
    // And the sprites are really there: inside the plain one, not the background.
    const size_t at = ((size_t)(h - 20) * w + 20) * 4;
    EXPECT_GT(std::abs((int)soft[at + 2] - 90) + std::abs((int)soft[at] - 30), 40);
    EXPECT_NEAR(soft[at], pixels[at], 24);
    EXPECT_NEAR(soft[at + 2], pixels[at + 2], 24);
}

}  // namespace
