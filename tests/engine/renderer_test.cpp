// Renderer, headless: what lands on screen under transforms, clips, blend modes, render targets and
// the show-all view mapping, and how many SDL draw calls a frame takes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "CCDirector.h"
#include "CCLayer.h"
#include "CCRenderer.h"
#include "engine_fixture.h"

USING_NS_CC;
using engine_test::near;

namespace {

const ccColor4B kRed = {255, 0, 0, 255};
const ccColor4B kBlue = {0, 0, 255, 255};
const ccColor4B kGreen = {0, 255, 0, 255};

// Clips its children to a stack of world rectangles pushed in order.
class ClipNode : public CCNode {
public:
    static ClipNode* create(std::vector<CCRect> rects) {
        ClipNode* n = new ClipNode();
        n->rects = std::move(rects);
        n->autorelease();
        return n;
    }
    void visit() override {
        CCRenderer* r = CCRenderer::sharedRenderer();
        for (const CCRect& rect : rects) r->pushClipRect(rect);
        CCNode::visit();
        for (size_t i = 0; i < rects.size(); ++i) r->popClipRect();
    }
    std::vector<CCRect> rects;
};

// Draws a solid rectangle in its own space.
class RectNode : public CCNode {
public:
    static RectNode* create(const CCRect& rect, const ccColor4B& color) {
        RectNode* n = new RectNode();
        n->rect = rect;
        n->color = color;
        n->autorelease();
        return n;
    }
    void draw() override { CCRenderer::sharedRenderer()->drawSolidRect(rect, color); }
    CCRect rect;
    ccColor4B color;
};

class RendererTest : public engine_test::EngineFixture {};

}  // namespace

TEST_F(RendererTest, SolidRectUnderARotatedParentLandsWhereTheTransformSays) {
    CCNode* parent = CCNode::create();
    parent->setPosition(80, 60);
    parent->setRotation(90);  // clockwise: the child's +x points down, +y points right
    parent->addChild(CCLayerColor::create(kRed, 40, 20));
    scene()->addChild(parent);
    render();
    // The 40 x 20 rectangle covers x 80..100 and y 20..60 in the scene.
    EXPECT_TRUE(near(pixelAt(90, 40), 255, 0, 0)) << pixelAt(90, 40);
    EXPECT_TRUE(near(pixelAt(81, 21), 255, 0, 0)) << pixelAt(81, 21);
    EXPECT_TRUE(near(pixelAt(99, 59), 255, 0, 0)) << pixelAt(99, 59);
    for (CCPoint outside : {ccp(90, 65), ccp(90, 15), ccp(75, 40), ccp(105, 40), ccp(110, 70)})
        EXPECT_TRUE(near(pixelAt(outside.x, outside.y), 0, 0, 0)) << outside.x << "," << outside.y;
}

TEST_F(RendererTest, NestedClipRectanglesIntersect) {
    ClipNode* clip = ClipNode::create({CCRect(10, 10, 60, 60), CCRect(40, 40, 60, 60)});
    clip->addChild(CCLayerColor::create(kBlue, 160, 120));
    scene()->addChild(clip);
    // Drawn after the clips are popped: not clipped.
    scene()->addChild(RectNode::create(CCRect(120, 0, 40, 20), kGreen), 1);
    render();
    EXPECT_TRUE(near(pixelAt(55, 55), 0, 0, 255)) << pixelAt(55, 55);  // inside both
    EXPECT_TRUE(near(pixelAt(41, 69), 0, 0, 255)) << pixelAt(41, 69);
    EXPECT_TRUE(near(pixelAt(20, 20), 0, 0, 0)) << pixelAt(20, 20);  // only in the outer one
    EXPECT_TRUE(near(pixelAt(90, 90), 0, 0, 0)) << pixelAt(90, 90);  // only in the inner one
    EXPECT_TRUE(near(pixelAt(75, 55), 0, 0, 0)) << pixelAt(75, 55);  // right of the overlap
    EXPECT_TRUE(near(pixelAt(140, 10), 0, 255, 0)) << pixelAt(140, 10);

    // Clips that do not overlap show nothing at all.
    clip->rects = {CCRect(0, 0, 20, 20), CCRect(50, 50, 20, 20)};
    render();
    for (CCPoint p : {ccp(10, 10), ccp(60, 60), ccp(100, 100)})
        EXPECT_TRUE(near(pixelAt(p.x, p.y), 0, 0, 0)) << p.x << "," << p.y;
    EXPECT_TRUE(near(pixelAt(140, 10), 0, 255, 0));
}

TEST_F(RendererTest, BlendFunctionsMapToSDLBlendModes) {
    scene()->addChild(CCLayerColor::create(kBlue, 160, 120));
    struct Case {
        ccBlendFunc blend;
        int r, g, b;
    };
    // Half-transparent red over blue.
    const Case cases[] = {
        {{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, 128, 0, 127},  // normal
        {{GL_SRC_ALPHA, GL_ONE}, 128, 0, 255},                  // additive
        {{GL_ONE, GL_ZERO}, 255, 0, 0},                         // replace
    };
    for (const Case& c : cases) {
        CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 40, 40);
        layer->setBlendFunc(c.blend);
        scene()->addChild(layer, 1);
        render();
        engine_test::Pixel p = pixelAt(20, 20);
        EXPECT_TRUE(near(p, c.r, c.g, c.b, 4)) << c.blend.src << "/" << c.blend.dst << " gave " << p;
        layer->removeFromParent();
    }
}

TEST_F(RendererTest, QuadsWithTheSameStateShareOneDrawCall) {
    for (int i = 0; i < 50; ++i) scene()->addChild(CCLayerColor::create(ccc4(10, 20, 30, 255), 2, 2));
    render();
    EXPECT_EQ(CCRenderer::sharedRenderer()->getDrawCallCount(), 1);
    // A different blend mode in the middle splits the batch in three.
    CCLayerColor* additive = CCLayerColor::create(ccc4(10, 20, 30, 255), 2, 2);
    additive->setBlendFunc(kCCBlendFuncAdditive);
    scene()->addChild(additive);
    scene()->addChild(CCLayerColor::create(ccc4(10, 20, 30, 255), 2, 2));
    render();
    EXPECT_EQ(CCRenderer::sharedRenderer()->getDrawCallCount(), 3);
}

TEST_F(RendererTest, RenderTargetReceivesDrawingAndTheWindowIsRestored) {
    CCRenderer* r = CCRenderer::sharedRenderer();
    SDL_Texture* target =
        SDL_CreateTexture(r->getSDLRenderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 32, 16);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    scene()->addChild(CCLayerColor::create(kBlue, 160, 120));
    render();

    r->pushRenderTarget(target);
    EXPECT_EQ(r->currentRenderTarget(), target);
    r->clear(ccc4(0, 255, 0, 255));
    r->pushClipRect(CCRect(0, 0, 4, 4));
    r->popRenderTarget();
    EXPECT_EQ(r->currentRenderTarget(), nullptr);
    EXPECT_FALSE(r->isClipping());  // the target's clip went with it

    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    r->pushRenderTarget(target);
    ASSERT_TRUE(r->readPixels(rgba, w, h));
    r->popRenderTarget();
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(rgba[1], 255);  // green
    EXPECT_EQ(rgba[2], 0);

    pixels.clear();
    EXPECT_TRUE(near(pixelAt(80, 60), 0, 0, 255));  // the window still shows the blue frame
    SDL_DestroyTexture(target);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame) {
    scene()->addChild(CCLayerColor::create(kRed, 80, 120));
    render();
    char path[] = "/tmp/renderer_shotXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string png = std::string(path) + ".png";
    ASSERT_TRUE(CCRenderer::sharedRenderer()->saveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 160);
    EXPECT_EQ(loaded->h, 120);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    const unsigned char* px = static_cast<const unsigned char*>(rgba->pixels);
    const unsigned char* left = px + (60 * rgba->pitch) + 10 * 4;
    const unsigned char* right = px + (60 * rgba->pitch) + 150 * 4;
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::remove(png.c_str());
    std::remove(path);
}

namespace {
class ShowAllTest : public engine_test::BarredWindowFixture {};
}  // namespace

TEST_F(ShowAllTest, DesignAreaIsScaledAndCentredWithBars) {
    EXPECT_FLOAT_EQ(view->getScaleX(), 2);
    EXPECT_EQ(director->getWinSize(), CCSize(160, 120));
    scene()->addChild(CCLayerColor::create(kRed, 160, 120));
    render();
    ASSERT_EQ(width, 400);
    EXPECT_TRUE(near(pixelAtPixel(20, 120), 0, 0, 0));   // left bar
    EXPECT_TRUE(near(pixelAtPixel(380, 120), 0, 0, 0));  // right bar
    EXPECT_TRUE(near(pixelAtPixel(41, 1), 255, 0, 0));   // design area corner
    EXPECT_TRUE(near(pixelAtPixel(358, 238), 255, 0, 0));
    // A 10 x 10 point square at design (0, 0) is 20 x 20 pixels at the bottom-left of the area.
    scene()->removeAllChildren();
    scene()->addChild(RectNode::create(CCRect(0, 0, 10, 10), kGreen));
    render();
    EXPECT_TRUE(near(pixelAtPixel(41, 238), 0, 255, 0));
    EXPECT_TRUE(near(pixelAtPixel(59, 221), 0, 255, 0));
    EXPECT_TRUE(near(pixelAtPixel(61, 238), 0, 0, 0));
    EXPECT_TRUE(near(pixelAtPixel(41, 218), 0, 0, 0));
}
