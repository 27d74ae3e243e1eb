// Content files written by other tools or by an attacker: particle counts that would take the
// memory, bitmap fonts whose numbers do not fit, glyphs off their page, and property lists nested
// deep enough to exhaust the stack of a recursive reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCDictionary.h"
#include "CCLabelBMFont.h"
#include "CCParticleSystemQuad.h"
#include "CCSAXParser.h"
#include "CCString.h"
#include "engine_fixture.h"
#include "test_support.h"

USING_NS_CC;
using engine_test::captureLog;
using engine_test::fixture;
using engine_test::near;

namespace {

std::vector<std::string>& g_log = engine_test::capturedLog();

bool logHas(const std::string& text) {
    for (const std::string& line : g_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string logText() {
    std::string s;
    for (const std::string& line : g_log) s += line + "\n";
    return s;
}

class HostileFileTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        engine_test::EngineFixture::SetUp();
        g_log.clear();
        CCSetLogSink(captureLog);
    }
    void TearDown() override {
        CCSetLogSink(nullptr);
        CCParticleSystem::setMaxParticlesLimit(CCParticleSystem::kDefaultMaxParticlesLimit);
        CCLabelBMFont::purgeCachedData();
        engine_test::EngineFixture::TearDown();
    }
    // The radius-mode fixture with maxParticles replaced; whether a system takes it.
    bool initWithCount(const char* count, unsigned int* total = nullptr) {
        CCDictionary* dict = CCDictionary::createWithContentsOfFile(fixture("special_radius.plist").c_str());
        if (!dict) return false;
        dict->setObject(CCString::create(count), "maxParticles");
        CCParticleSystemQuad* ps = new CCParticleSystemQuad();
        bool ok = ps->initWithDictionary(dict, "");
        if (ok && total) *total = (unsigned int)ps->getParticles().size();
        ps->release();
        return ok;
    }
};

TEST_F(HostileFileTest, AParticleFileAskingForMillionsIsRefusedWithoutTheMemory) {
    EXPECT_EQ(CCParticleSystemQuad::create(fixture("hostile_particles.plist").c_str()), nullptr);
    EXPECT_TRUE(logHas("asks for 2000000000 particles, more than the limit of 5000; refused")) << logText();

    struct Case {
        const char* count;
        bool taken;
    } cases[] = {
        {"20000000", false}, {"99999999999999999999", false}, {"4294967296", false}, {"1e30", false},
        {"inf", false},      {"5001", false},                 {"nan", false},        {"-1", false},
        {"0", false},        {"5000", true},                  {"1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        g_log.clear();
        unsigned int total = 0;
        EXPECT_EQ(initWithCount(c.count, &total), c.taken);
        if (c.taken)
            EXPECT_EQ(total, (unsigned int)atoi(c.count));
        else
            EXPECT_FALSE(g_log.empty());
    }
}

TEST_F(HostileFileTest, TheParticleLimitIsASetting) {
    CCParticleSystem::setMaxParticlesLimit(100);
    EXPECT_TRUE(initWithCount("50"));
    EXPECT_FALSE(initWithCount("101"));
    EXPECT_TRUE(logHas("more than the limit of 100")) << logText();
    EXPECT_EQ(CCParticleSystemQuad::createWithTotalParticles(101), nullptr);
    CCParticleSystemQuad* ps = CCParticleSystemQuad::createWithTotalParticles(10);
    ASSERT_NE(ps, nullptr);
    ps->setTotalParticles(1000);
    EXPECT_EQ(ps->getTotalParticles(), 100u);
    EXPECT_EQ(ps->getParticles().size(), 100u);
}

TEST_F(HostileFileTest, GlyphIdsPastUnicodeAreRefusedInsteadOfWrappingOntoOthers) {
    CCBMFontConfiguration* cfg = FNTConfigLoadFile(fixture("hostile_wideid.fnt").c_str());
    ASSERT_NE(cfg, nullptr);
    // 4294967361 is 'A' plus 2^32: it must not replace 'A'.
    ASSERT_NE(cfg->fontDef('A'), nullptr);
    EXPECT_EQ(cfg->fontDef('A')->rect.origin.x, 0);
    EXPECT_EQ(cfg->charCount(), 2u);
    EXPECT_EQ(cfg->kerningAmount('A', 'B'), 0);
    EXPECT_TRUE(logHas("char id '4294967361' is not a Unicode code point")) << logText();
    EXPECT_TRUE(logHas("char id '1114112' is not a Unicode code point")) << logText();

    CCLabelBMFont* label = CCLabelBMFont::create("AB", fixture("hostile_wideid.fnt").c_str());
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(10, 10);
    scene()->addChild(label);
    render();
    EXPECT_TRUE(near(pixelAt(13, 18), 255, 0, 0)) << pixelAt(13, 18);  // 'A' is red, not the blue 'V'
    EXPECT_TRUE(near(pixelAt(22, 18), 0, 255, 0)) << pixelAt(22, 18);
}

TEST_F(HostileFileTest, NumbersOutOfRangeAreRefusedNotNarrowed) {
    CCBMFontConfiguration* cfg = FNTConfigLoadFile(fixture("hostile_wideadvance.fnt").c_str());
    ASSERT_NE(cfg, nullptr);
    struct Case {
        unsigned int id;
        const char* what;
        bool kept;
    } cases[] = {
        {'A', "ordinary", true},
        {'B', "advance 70000 (was cut to 4464)", false},
        {'V', "offset -40000", false},
        {'C', "x past the int range", false},
        {'D', "advance 32767, the largest that fits", true},
    };
    for (const Case& c : cases) EXPECT_EQ(cfg->fontDef(c.id) != nullptr, c.kept) << c.what;
    ASSERT_NE(cfg->fontDef('D'), nullptr);
    EXPECT_EQ(cfg->fontDef('D')->xAdvance, 32767);
    EXPECT_EQ(cfg->kerningAmount('A', 'D'), 0) << "kerning 40000 is refused";
    EXPECT_TRUE(logHas("offset or advance of char 66 out of range")) << logText();
    EXPECT_TRUE(logHas("offset or advance of char 86 out of range")) << logText();
    EXPECT_TRUE(logHas("bad kerning line skipped")) << logText();
}

TEST_F(HostileFileTest, AGlyphOffItsPageIsDroppedAndTheRestOfTheLabelDraws) {
    CCLabelBMFont* label = CCLabelBMFont::create("AVB", fixture("hostile_offpage.fnt").c_str());
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(10, 10);
    scene()->addChild(label);
    render();
    EXPECT_TRUE(near(pixelAt(13, 18), 255, 0, 0)) << pixelAt(13, 18);  // 'A'
    EXPECT_TRUE(near(pixelAt(23, 18), 0, 0, 0)) << pixelAt(23, 18);    // 'V' dropped, its room kept
    EXPECT_TRUE(near(pixelAt(31, 18), 0, 255, 0)) << pixelAt(31, 18);  // 'B'
    EXPECT_TRUE(logHas("glyph 86 lies outside its 32x16 page; not drawn")) << logText();
    // Once per label layout, not once per frame.
    g_log.clear();
    render();
    EXPECT_FALSE(logHas("lies outside")) << logText();
}

struct CountingDelegate : CCSAXDelegator {
    int open = 0, deepest = 0;
    void startElement(void*, const char*, const char**) override { deepest = std::max(deepest, ++open); }
    void endElement(void*, const char*) override { --open; }
    void textHandler(void*, const char*, int) override {}
};

TEST_F(HostileFileTest, PropertyListsNestedFiftyThousandDeepAreRefusedWithoutRecursing) {
    const int levels = 50000;
    std::string arrays, dicts;
    for (int i = 0; i < levels; ++i) arrays += "<array>", dicts += "<dict><key>k</key>";
    dicts += "<string>x</string>";
    for (int i = 0; i < levels; ++i) arrays += "</array>", dicts += "</dict>";
    struct Case {
        const char* what;
        std::string text;
        bool wantDict;
    } cases[] = {
        {"arrays", "<plist>" + arrays + "</plist>", false},
        {"dictionaries", "<plist>" + dicts + "</plist>", true},
        {"arrays under a dictionary", "<plist><dict><key>frames</key>" + arrays + "</dict></plist>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCDictMaker maker;
        CCObject* o = c.wantDict ? (CCObject*)maker.dictionaryWithData(c.text.data(), c.text.size())
                                 : (CCObject*)maker.arrayWithData(c.text.data(), c.text.size());
        EXPECT_EQ(o, nullptr);
        EXPECT_NE(maker.lastError().find("XML error"), std::string::npos) << maker.lastError();
        if (o) o->release();
    }
    // The event reader keeps its open elements in a list of its own: any depth is read.
    CountingDelegate counter;
    CCSAXParser sax;
    sax.setDelegator(&counter);
    const std::string xml = "<plist>" + arrays + "</plist>";
    EXPECT_TRUE(sax.parse(xml.data(), (unsigned int)xml.size()));
    EXPECT_EQ(counter.deepest, levels + 1);
    EXPECT_EQ(counter.open, 0);
}

}  // namespace
