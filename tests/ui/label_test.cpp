// Stroked labels: the outline image and when it is rendered again; shared batch nodes of the
// plain labels, keyed by text, font and size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCSpriteBatchNode.h"
#include "CCTexture2D.h"
#include "ui/CCLabelTTFStroke.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

// Counts the pixels of an RGBA image near a colour (alpha above half).
int CountNear(const std::vector<unsigned char>& rgba, int r, int g, int b, int tolerance = 40) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 3] > 128 && abs(rgba[i] - r) <= tolerance && abs(rgba[i + 1] - g) <= tolerance &&
            abs(rgba[i + 2] - b) <= tolerance)
            ++n;
    return n;
}

}  // namespace

class LabelTest : public ui_test::UIFixture {};

TEST_F(LabelTest, WithoutStrokeItIsAPlainLabel) {
    CCLabelTTFStroke* l =
        CCLabelTTFStroke::create("abc", "Helvetica-Bold", 20, ccc3(255, 255, 255), CCSize(0, 0), 0,
                                 ccc3(255, 0, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(nullptr, l->getStrokeSprite());
    EXPECT_EQ(0u, l->getChildrenCount());
    l->setString("abcd");
    l->setFontColor(ccc3(0, 255, 0));
    EXPECT_EQ(0, l->getStrokeRenderCount());
    EXPECT_GT(l->getContentSize().width, 0);
}

TEST_F(LabelTest, OutlineImageHoldsTheTextOverItsStroke) {
    CCLabelTTFStroke* l = CCLabelTTFStroke::create("\xe2\x96\x88\xe4\xb8\xad", "Helvetica-Bold", 24,
                                                   ccc3(255, 255, 255), CCSize(0, 0), 2, ccc3(255, 0, 0),
                                                   kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    ASSERT_NE(nullptr, l);
    ASSERT_NE(nullptr, l->getStrokeSprite());
    EXPECT_EQ(1, l->getStrokeRenderCount());
    CCTexture2D* tex = l->getStrokeSprite()->getTexture();
    ASSERT_NE(nullptr, tex);
    // Larger than the label by the stroke on each side, placed at the label's origin.
    EXPECT_EQ(l->getContentSize().width + 4, tex->getContentSize().width);
    EXPECT_EQ(l->getContentSize().height + 4, tex->getContentSize().height);
    EXPECT_TRUE(l->getStrokeSprite()->getPosition().equals(CCPoint(0, 0)));
    const std::vector<unsigned char>& px = tex->getPixelData();
    int white = CountNear(px, 255, 255, 255), red = CountNear(px, 255, 0, 0);
    EXPECT_GT(white, 50);
    EXPECT_GT(red, 50);
    // The stroke surrounds the block glyph: its centre row starts red before it turns white.
    int w = (int)tex->getPixelsWide(), h = (int)tex->getPixelsHigh();
    int row = h / 2;
    int firstOpaque = -1;
    for (int x = 0; x < w && firstOpaque < 0; ++x)
        if (px[((size_t)row * w + x) * 4 + 3] > 200) firstOpaque = x;
    ASSERT_GE(firstOpaque, 0);
    const unsigned char* edge = &px[((size_t)row * w + firstOpaque) * 4];
    EXPECT_GT(edge[0], 200);
    EXPECT_LT(edge[1], 80);
}

TEST_F(LabelTest, OutlineIsRenderedAgainOnlyWhenSomethingChanged) {
    CCLabelTTFStroke* l =
        CCLabelTTFStroke::create("x", "Helvetica-Bold", 18, ccc3(10, 20, 30), CCSize(0, 0), 1, ccc3(0, 0, 0),
                                 kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(1, l->getStrokeRenderCount());
    l->setFontColor(ccc3(10, 20, 30));
    EXPECT_EQ(1, l->getStrokeRenderCount());
    l->setFontColor(ccc3(200, 20, 30));
    EXPECT_EQ(2, l->getStrokeRenderCount());
    l->setString("y");
    EXPECT_EQ(3, l->getStrokeRenderCount());
    EXPECT_EQ(1u, l->getChildrenCount()) << "the old outline image is gone";
    l->setString("");
    EXPECT_EQ(nullptr, l->getStrokeSprite());
}

TEST_F(LabelTest, SharedLabelsShareOneNodePerTextFontAndSize) {
    CStringBatchNodeMgr* mgr = StringBatchNodeMgr();
    size_t before = mgr->Count();
    auto make = [](const char* text, const char* font, float size) {
        return CCLabelTTFStrokeEx::createWithBatchNode(text, font, size, ccc3(255, 255, 255), CCSize(0, 0), 1,
                                                       ccc3(0, 0, 0), kCCTextAlignmentLeft,
                                                       kCCVerticalTextAlignmentTop);
    };
    CCLabelTTFStrokeEx* a = make("共享名字", "Helvetica-Bold", 14);
    CCLabelTTFStrokeEx* b = make("共享名字", "Helvetica-Bold", 14);
    ASSERT_TRUE(a && b);
    ASSERT_NE(nullptr, a->getParent());
    EXPECT_EQ(a->getParent(), b->getParent());
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(before + 1, mgr->Count()) << "the second label made no texture";
    b->setFontColor(ccc3(255, 0, 0));
    EXPECT_EQ(a->getTexture(), b->getTexture()) << "colour tints, it does not render";

    // Another font or size is another texture.
    CCLabelTTFStrokeEx* c = make("共享名字", "Courier", 14);
    CCLabelTTFStrokeEx* d = make("共享名字", "Helvetica-Bold", 20);
    ASSERT_TRUE(c && d);
    EXPECT_NE(a->getParent(), c->getParent());
    EXPECT_NE(a->getParent(), d->getParent());
    EXPECT_NE(c->getParent(), d->getParent());
    EXPECT_EQ(before + 3, mgr->Count());

    // Text changed and back: the node first made for the text, and out of the other one.
    CCNode* first = a->getParent();
    a->setString("别的名字");
    CCNode* other = a->getParent();
    ASSERT_NE(first, other);
    a->setString("共享名字");
    EXPECT_EQ(first, a->getParent());
    for (CCNode* child : other->getChildren()) EXPECT_NE((CCNode*)a, child);

    // An empty text shows nothing.
    CCLabelTTFStrokeEx* e = make("", "Helvetica-Bold", 14);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(nullptr, e->getParent());
    EXPECT_EQ(0, mgr->AddBatchNodeByString("", static_cast<CCSpriteBatchNode*>(first)));
    EXPECT_EQ(0, mgr->AddBatchNodeByString("k", nullptr));
    EXPECT_EQ(0, mgr->AddBatchNodeByString(a->batchKey(), static_cast<CCSpriteBatchNode*>(first)));
    EXPECT_EQ(nullptr, mgr->GetBatchNodeByString(""));
}
