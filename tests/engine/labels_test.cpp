#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCLabelAtlas.h"
#include "CCLabelBMFont.h"
#include "engine_fixture.h"
#include "test_support.h"

USING_NS_CC;
using engine_test::near;
using engine_test::captureLog;
using engine_test::fixture;

namespace {

std::vector<std::string>& g_log = engine_test::capturedLog();

class LabelTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        engine_test::EngineFixture::SetUp();
        g_log.clear();
    }
    void TearDown() override {
        CCSetLogSink(nullptr);
        CCLabelBMFont::purgeCachedData();
        engine_test::EngineFixture::TearDown();
    }
};

TEST_F(LabelTest, FntFileIsParsed) {
    CCBMFontConfiguration* cfg = FNTConfigLoadFile(fixture("labels_font.fnt").c_str());
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->charCount(), 4u);
    EXPECT_EQ(cfg->getCommonHeight(), 16);
    EXPECT_EQ(cfg->kerningAmount('A', 'V'), -2);
    EXPECT_EQ(cfg->kerningAmount('V', 'A'), 0);
    ASSERT_NE(cfg->fontDef('B'), nullptr);
    EXPECT_TRUE(cfg->fontDef('B')->rect.equals(CCRect(8, 0, 8, 16)));
    EXPECT_EQ(cfg->fontDef('B')->xAdvance, 9);
    EXPECT_EQ(cfg->fontDef('Z'), nullptr);
    EXPECT_EQ(cfg->getAtlasName(), fixture("labels_font.png"));
    EXPECT_EQ(FNTConfigLoadFile(fixture("labels_font.fnt").c_str()), cfg);  // cached
}

TEST_F(LabelTest, BMFontLayoutSizes) {
    struct Case {
        const char* text;
        float width;
        float wantW, wantH;
    } cases[] = {
        {"AB", kCCLabelAutomaticWidth, 18, 16},
        {"AV", kCCLabelAutomaticWidth, 16, 16},  // kerning pulls V 2 points closer
        {"AB\nB", kCCLabelAutomaticWidth, 18, 32},
        {"AB AB", 20, 20, 32},   // wraps at the space
        {"ABABAB", 20, 20, 48},  // no space: breaks where the width ends
        {"", kCCLabelAutomaticWidth, 0, 16},
        {"A?", kCCLabelAutomaticWidth, 9, 16},  // a character the font lacks takes no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCLabelBMFont* label = CCLabelBMFont::create(c.text, fixture("labels_font.fnt").c_str(), c.width);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.wantW);
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.wantH);
    }
}

TEST_F(LabelTest, BMFontDrawsItsGlyphsWhereTheLayoutPutsThem) {
    CCLabelBMFont* label = CCLabelBMFont::create("AV\nB", fixture("labels_font.fnt").c_str(),
                                                 kCCLabelAutomaticWidth, kCCTextAlignmentRight);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(10, 10);
    scene()->addChild(label);
    render();
    // Top line "AV" (width 16) from y 26 to 42: A red at x 10..18, V blue at 17..25 (kerning -2).
    EXPECT_TRUE(near(pixelAt(13, 34), 255, 0, 0)) << pixelAt(13, 34);
    EXPECT_TRUE(near(pixelAt(22, 34), 0, 0, 255)) << pixelAt(22, 34);
    // Bottom line "B" (width 9) aligned right: x 17..25, y 10..26.
    EXPECT_TRUE(near(pixelAt(22, 18), 0, 255, 0)) << pixelAt(22, 18);
    EXPECT_TRUE(near(pixelAt(13, 18), 0, 0, 0)) << pixelAt(13, 18);
    // Colour tints the glyphs.
    label->setColor(ccc3(255, 0, 0));
    render();
    EXPECT_TRUE(near(pixelAt(22, 18), 0, 0, 0)) << pixelAt(22, 18);
    EXPECT_TRUE(near(pixelAt(13, 34), 255, 0, 0)) << pixelAt(13, 34);
}

TEST_F(LabelTest, AtlasLabelFromItsPropertyList) {
    CCLabelAtlas* label = CCLabelAtlas::create("0193", fixture("labels_digits.plist").c_str());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemWidth(), 8u);
    EXPECT_EQ(label->getItemHeight(), 12u);
    EXPECT_EQ(label->getStartChar(), 48u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 32);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 12);
    // Centred on its position, as damage numbers are.
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setPosition(80, 60);
    scene()->addChild(label);
    render();
    const int digits[] = {0, 1, 9, 3};
    for (int i = 0; i < 4; ++i) {
        int k = digits[i];
        engine_test::Pixel p = pixelAt(64 + i * 8 + 4, 60);
        EXPECT_TRUE(near(p, k * 25, 255 - k * 25, 128)) << "digit " << k << ": " << p;
    }
    // A character outside the map leaves its cell empty; the size still counts it.
    label->setString("5x5");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 24);
    render();
    EXPECT_TRUE(near(pixelAt(80, 60), 0, 0, 0)) << pixelAt(80, 60);
    EXPECT_TRUE(near(pixelAt(72, 60), 125, 130, 128)) << pixelAt(72, 60);
    EXPECT_STREQ(label->getString(), "5x5");
}

TEST_F(LabelTest, AtlasLabelWithExplicitCells) {
    CCLabelAtlas* label = CCLabelAtlas::create("98", fixture("labels_digits.png").c_str(), 8, 12, '0');
    ASSERT_NE(label, nullptr);
    label->setPosition(0, 0);
    scene()->addChild(label);
    label->setOpacity(0);
    render();
    EXPECT_TRUE(near(pixelAt(4, 6), 0, 0, 0));
    label->setOpacity(255);
    render();
    EXPECT_TRUE(near(pixelAt(4, 6), 225, 30, 128)) << pixelAt(4, 6);
    EXPECT_TRUE(near(pixelAt(12, 6), 200, 55, 128)) << pixelAt(12, 6);
}

TEST_F(LabelTest, MalformedFilesGiveALogLineAndNoLabel) {
    CCSetLogSink(captureLog);
    struct Case {
        const char* file;
        bool bmfont;
        const char* logHas;
    } cases[] = {
        {"labels_missing.fnt", true, "labels_missing.fnt"},
        {"labels_nopage.fnt", true, "no page"},
        {"labels_nocommon.fnt", true, "no common"},
        {"labels_badchars.fnt", true, "no characters"},
        {"labels_binary.fnt", true, "binary"},
        {"labels_nokey.plist", false, "itemHeight"},
        {"labels_missing.plist", false, "labels_missing.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g_log.clear();
        std::string path = fixture(c.file);
        if (c.bmfont)
            EXPECT_EQ(CCLabelBMFont::create("AB", path.c_str()), nullptr);
        else
            EXPECT_EQ(CCLabelAtlas::create("12", path.c_str()), nullptr);
        ASSERT_FALSE(g_log.empty());
        bool found = false;
        for (const std::string& line : g_log) found = found || line.find(c.logHas) != std::string::npos;
        EXPECT_TRUE(found) << g_log.back();
    }
    g_log.clear();
    EXPECT_EQ(CCLabelAtlas::create("1", fixture("labels_digits.png").c_str(), 0, 12, '0'), nullptr);
    EXPECT_EQ(g_log.size(), 1u);
}

}  // namespace
