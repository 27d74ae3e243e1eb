// Extension controls: nine-slice sprite, slider and scroll view, headless.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCLayer.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTouch.h"
#include "cocos-ext.h"
#include "engine_fixture.h"

USING_NS_CC;
USING_NS_CC_EXT;
using engine_test::near;
using engine_test::Pixel;

namespace {

// A 30 x 30 picture of nine 10 x 10 blocks, each its own colour (row 0 is the top).
ccColor3B blockColor(int row, int col) {
    return ccc3((GLubyte)(40 + col * 100), (GLubyte)(40 + row * 100), 200);
}

std::string writeGrid() {
    char tmpl[] = "/tmp/ext_testXXXXXX";
    std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect r = {col * 10, row * 10, 10, 10};
            ccColor3B c = blockColor(row, col);
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
        }
    std::string path = dir + "/grid.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

class ExtensionTest : public engine_test::EngineFixture {
protected:
    bool block(float x, float y, int row, int col) {
        ccColor3B c = blockColor(row, col);
        return near(pixelAt(x, y), c.r, c.g, c.b, 4);
    }
    // A touch at a design point (y up).
    CCTouch* touchAt(float x, float y, int id = 0) {
        CCTouch* t = new CCTouch();
        t->autorelease();
        t->setTouchInfo(id, x, designHeight - y);
        return t;
    }
    void moveTouch(CCTouch* t, float x, float y) { t->setTouchInfo(t->getID(), x, designHeight - y); }
};

// --- nine-slice sprite ---

TEST_F(ExtensionTest, NineSliceWithZeroRectAndInsetsStretchesTheCentreThird) {
    std::string grid = writeGrid();
    CCScale9Sprite* s = CCScale9Sprite::create(grid.c_str(), CCRectZero, CCRectZero);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getOriginalSize().equals(CCSize(30, 30)));
    EXPECT_TRUE(s->getContentSize().equals(CCSize(30, 30)));
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 10);
    EXPECT_FLOAT_EQ(s->getInsetBottom(), 10);
    s->setAnchorPoint(CCPointZero);
    s->setPosition(10, 10);
    s->setContentSize(CCSize(90, 60));  // spans x 10..100, y 10..70
    scene()->addChild(s);
    render();
    // Corners keep 10 x 10; edges and centre stretch.
    EXPECT_TRUE(block(15, 65, 0, 0)) << pixelAt(15, 65);
    EXPECT_TRUE(block(95, 65, 0, 2)) << pixelAt(95, 65);
    EXPECT_TRUE(block(15, 15, 2, 0)) << pixelAt(15, 15);
    EXPECT_TRUE(block(95, 15, 2, 2)) << pixelAt(95, 15);
    EXPECT_TRUE(block(55, 65, 0, 1)) << pixelAt(55, 65);  // top edge, stretched
    EXPECT_TRUE(block(15, 40, 1, 0)) << pixelAt(15, 40);  // left edge
    EXPECT_TRUE(block(55, 40, 1, 1)) << pixelAt(55, 40);  // centre
    EXPECT_TRUE(block(25, 25, 1, 1)) << pixelAt(25, 25);  // the centre begins right after the corner
    EXPECT_TRUE(near(pixelAt(105, 40), 0, 0, 0));
    // Tint and opacity.
    s->setColor(ccc3(0, 255, 0));
    render();
    EXPECT_TRUE(near(pixelAt(55, 40), 0, 140, 0, 4)) << pixelAt(55, 40);
    s->setOpacity(0);
    render();
    EXPECT_TRUE(near(pixelAt(55, 40), 0, 0, 0));
}

TEST_F(ExtensionTest, NineSliceWithExplicitInsetsAndASmallerSize) {
    std::string grid = writeGrid();
    // Caps as forms give them: x = left, y = top, then the centre's size.
    CCScale9Sprite* s =
        CCScale9Sprite::create(grid.c_str(), CCRectMake(0, 0, 30, 30), CCRectMake(5, 5, 20, 20));
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(CCPointZero);
    s->setPosition(0, 0);
    s->setContentSize(CCSize(100, 40));
    scene()->addChild(s);
    render();
    EXPECT_TRUE(block(2, 38, 0, 0)) << pixelAt(2, 38);    // 5-point corner: the top-left block
    EXPECT_TRUE(block(7, 38, 0, 0)) << pixelAt(7, 38);    // edge: source x 5..25 starts in block 0
    EXPECT_TRUE(block(50, 20, 1, 1)) << pixelAt(50, 20);  // centre
    EXPECT_TRUE(block(98, 2, 2, 2)) << pixelAt(98, 2);
    // Smaller than the two corners: they shrink to fit and nothing spills out.
    s->setContentSize(CCSize(6, 6));
    render();
    EXPECT_TRUE(near(pixelAt(8, 3), 0, 0, 0));
    EXPECT_FALSE(near(pixelAt(2, 2), 0, 0, 0));
}

TEST_F(ExtensionTest, EmptyNineSliceHasASizeAndDrawsNothingUntilItGetsAPicture) {
    CCScale9Sprite* s = CCScale9Sprite::create();
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(CCPointZero);
    s->setContentSize(CCSize(50, 50));
    scene()->addChild(s);
    render();
    EXPECT_TRUE(near(pixelAt(25, 25), 0, 0, 0));
    EXPECT_TRUE(s->getContentSize().equals(CCSize(50, 50)));
    std::string grid = writeGrid();
    CCTexture2D* tex = CCSprite::create(grid.c_str())->getTexture();
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(tex, CCRectMake(0, 0, 30, 30));
    s->setSpriteFrame(frame);
    EXPECT_TRUE(s->getContentSize().equals(CCSize(50, 50)));
    render();
    EXPECT_TRUE(block(25, 25, 1, 1)) << pixelAt(25, 25);
    CCSetLogSink([](const char*) {});
    EXPECT_EQ(CCScale9Sprite::create("/no/such/picture.png", CCRectZero, CCRectZero), nullptr);
    CCSetLogSink(nullptr);
}

// --- slider ---

class SliderListener : public CCObject {
public:
    void onChange(CCObject* sender, CCControlEvent event) {
        events.push_back(event);
        values.push_back(static_cast<CCControlSlider*>(sender)->getValue());
    }
    std::vector<CCControlEvent> events;
    std::vector<float> values;
};

CCSprite* bar(int w, int h, GLubyte grey) {
    std::vector<unsigned char> px((size_t)w * h * 4, grey);
    CCTexture2D* t = new CCTexture2D();
    t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSize((float)w, (float)h));
    t->autorelease();
    return CCSprite::createWithTexture(t);
}

TEST_F(ExtensionTest, SliderReportsValuesSetByCodeClampedToItsRange) {
    CCControlSlider* slider = CCControlSlider::create(bar(100, 10, 80), bar(100, 10, 160), bar(10, 20, 255));
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->getContentSize().equals(CCSize(100, 20)));
    SliderListener listener;
    slider->addTargetWithActionForControlEvents(&listener, cccontrol_selector(SliderListener::onChange),
                                                CCControlEventValueChanged);
    slider->setValue(2);  // above the maximum of 1
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0], 256u);
    EXPECT_FLOAT_EQ(listener.values[0], 1);
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(listener.values.back(), 0.25f);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 25);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 25);
    // A new range re-applies the value, which reports again.
    slider->setMinimumValue(0.5f);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->getMinimumAllowedValue(), 0.5f);
    slider->setMaximumValue(0.6f);
    slider->setValue(0.55f);
    EXPECT_FLOAT_EQ(listener.values.back(), 0.55f);
    EXPECT_EQ(listener.events.size(), 5u);
    // Handlers for other events are not called for a value change.
    SliderListener other;
    slider->addTargetWithActionForControlEvents(&other, cccontrol_selector(SliderListener::onChange),
                                                CCControlEventTouchUpInside);
    slider->setValue(0.52f);
    EXPECT_TRUE(other.events.empty());
    slider->removeTargetWithActionForControlEvents(&listener, cccontrol_selector(SliderListener::onChange),
                                                   CCControlEventValueChanged);
    slider->setValue(0.51f);
    EXPECT_EQ(listener.events.size(), 6u);
}

TEST_F(ExtensionTest, SliderTouchPicksValuesWithinTheAllowedRange) {
    CCControlSlider* slider = CCControlSlider::create(bar(100, 10, 80), bar(100, 10, 160), bar(10, 20, 255));
    slider->setAnchorPoint(CCPointZero);
    slider->setPosition(20, 50);  // background x 20..120
    slider->setMinimumValue(0);
    slider->setMaximumValue(10);
    slider->setMaximumAllowedValue(8);
    scene()->addChild(slider);
    SliderListener listener;
    slider->addTargetWithActionForControlEvents(&listener, cccontrol_selector(SliderListener::onChange),
                                                CCControlEventValueChanged);
    CCTouch* t = touchAt(70, 60);
    ASSERT_TRUE(slider->ccTouchBegan(t, nullptr));
    EXPECT_NEAR(slider->getValue(), 5, 1e-4);
    moveTouch(t, 115, 60);
    slider->ccTouchMoved(t, nullptr);
    EXPECT_NEAR(slider->getValue(), 8, 1e-4);  // 9.5 held at the allowed maximum
    slider->ccTouchEnded(t, nullptr);
    EXPECT_NEAR(slider->getValue(), 8, 1e-4);
    EXPECT_GE(listener.events.size(), 3u);
    // Outside the slider, or disabled: not taken.
    EXPECT_FALSE(slider->ccTouchBegan(touchAt(70, 100), nullptr));
    slider->setEnabled(false);
    EXPECT_FALSE(slider->ccTouchBegan(touchAt(70, 60), nullptr));
}

// --- scroll view ---

class Watcher : public CCScrollViewDelegate {
public:
    void scrollViewDidScroll(CCScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(CCScrollView*) override { ++zooms; }
    int scrolls = 0, zooms = 0;
};

TEST_F(ExtensionTest, ScrollViewStartsWithTheEngineDefaults) {
    CCScrollView* v = CCScrollView::create(CCSize(100, 60));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isBounceable());
    EXPECT_TRUE(v->isClippingToBounds());
    EXPECT_EQ(v->getDirection(), kCCScrollViewDirectionBoth);
    EXPECT_FLOAT_EQ(v->getZoomScale(), 1);
    EXPECT_FALSE(v->isDragging());
    EXPECT_TRUE(v->getViewSize().equals(CCSize(100, 60)));
    ASSERT_NE(v->getContainer(), nullptr);
    // A container of one's own replaces the default.
    CCLayer* container = CCLayer::create();
    v->setContainer(container);
    EXPECT_EQ(v->getContainer(), container);
    EXPECT_EQ(container->getParent(), v);
    v->setContentSize(CCSize(300, 200));
    EXPECT_TRUE(container->getContentSize().equals(CCSize(300, 200)));
    EXPECT_TRUE(v->minContainerOffset().equals(ccp(-200, -140)));
    v->setDirection(kCCScrollViewDirectionVertical);
    EXPECT_EQ(v->getDirection(), kCCScrollViewDirectionVertical);
    // Zoom is held to 1.
    Watcher w;
    v->setDelegate(&w);
    v->setZoomScale(2);
    EXPECT_FLOAT_EQ(v->getZoomScale(), 1);
}

TEST_F(ExtensionTest, ScrollViewOffsetsAndClipping) {
    CCScrollView* v = CCScrollView::create(CCSize(60, 40));
    v->setPosition(20, 20);  // the view spans 20..80 x 20..60
    v->setContentSize(CCSize(200, 40));
    CCLayerColor* wide = CCLayerColor::create(ccc4(255, 0, 0, 255), 200, 40);
    v->addChild(wide);
    scene()->addChild(v);
    Watcher w;
    v->setDelegate(&w);
    render();
    EXPECT_TRUE(near(pixelAt(50, 40), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(100, 40), 0, 0, 0)) << "clipped to the view";
    v->setContentOffset(ccp(-30, 0));
    EXPECT_EQ(w.scrolls, 1);
    EXPECT_TRUE(v->getContentOffset().equals(ccp(-30, 0)));
    // Animated: the container moves over the bounce time, reporting each frame.
    v->setContentOffset(ccp(-90, 0), true);
    step(20, 1.0f / 60);
    EXPECT_NEAR(v->getContentOffset().x, -90, 1e-3);
    EXPECT_GE(w.scrolls, 5);
    // Without bounce, offsets are held inside the bounds.
    v->setBounceable(false);
    v->setContentOffset(ccp(-500, 10));
    EXPECT_TRUE(v->getContentOffset().equals(ccp(-140, 0)));
    v->setClippingToBounds(false);
    render();
    EXPECT_TRUE(near(pixelAt(10, 40), 255, 0, 0)) << "no clipping";  // the layer now spans -120..80
}

TEST_F(ExtensionTest, ScrollViewDragGlidesAndSettlesInsideItsBounds) {
    CCScrollView* v = CCScrollView::create(CCSize(60, 40));
    v->setPosition(20, 20);
    v->setDirection(kCCScrollViewDirectionHorizontal);
    v->setContentSize(CCSize(200, 40));
    scene()->addChild(v);
    CCTouch* t = touchAt(70, 40);
    ASSERT_TRUE(v->ccTouchBegan(t, nullptr));
    EXPECT_TRUE(v->isDragging());
    moveTouch(t, 50, 45);
    v->ccTouchMoved(t, nullptr);
    EXPECT_TRUE(v->getContentOffset().equals(ccp(-20, 0)));  // horizontal only
    // Pulling past the start stops at the inset (a fifth of the view).
    moveTouch(t, 79, 45);
    v->ccTouchMoved(t, nullptr);
    EXPECT_NEAR(v->getContentOffset().x, 9, 1e-3);
    moveTouch(t, 79.9f, 45);
    v->ccTouchMoved(t, nullptr);
    EXPECT_LE(v->getContentOffset().x, 12 + 1e-3);
    v->ccTouchEnded(t, nullptr);
    EXPECT_FALSE(v->isDragging());
    step(60, 1.0f / 60);
    EXPECT_NEAR(v->getContentOffset().x, 0, 1e-3);  // bounced back to the start
    // A touch outside the view is not taken.
    EXPECT_FALSE(v->ccTouchBegan(touchAt(150, 40, 1), nullptr));
}

}  // namespace
