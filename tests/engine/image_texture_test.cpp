// Decoding images, texture pixel formats and uploads-before-pixels, the texture cache, and text
// measured with the same font registry the labels draw with.
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <algorithm>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCFontRegistry.h"
#include "CCImage.h"
#include "CCLabelTTF.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "test_images.h"

using namespace cocos2d;
using image_test::LogCapture;
using image_test::readBytes;
using image_test::RGBA;
using image_test::TempDir;
using image_test::writeJpg;
using image_test::writePng;
using image_test::writeText;

namespace {

// A small picture with every kind of pixel: opaque colours, half and fully transparent.
RGBA samplePixel(int x, int y) {
    static const RGBA px[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
                                  {{10, 20, 30, 255}, {255, 255, 255, 255}, {200, 100, 50, 64}}};
    return px[y][x];
}

std::vector<unsigned char> samplePixels() {
    std::vector<unsigned char> v;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            RGBA c = samplePixel(x, y);
            v.insert(v.end(), {c.r, c.g, c.b, c.a});
        }
    return v;
}

// Reaches the per-format decoders as a client decoder would.
class ClientImage : public CCImageEx {
public:
    bool png(std::vector<unsigned char>& b) { return _initWithPngData(b.data(), (int)b.size()); }
    bool jpg(std::vector<unsigned char>& b) { return _initWithJpgData(b.data(), (int)b.size()); }
    bool webp(std::vector<unsigned char>& b) { return _initWithWebpData(b.data(), (int)b.size()); }
    bool raw(std::vector<unsigned char>& b, int w, int h) {
        return _initWithRawData(b.data(), (int)b.size(), w, h, 8, false);
    }
    void markPremultiplied() { m_bPreMulti = true; }
};

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCFileUtils::purgeFileUtils();
        CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(dir.path());
        ASSERT_TRUE(writePng(dir.file("sample.png"), 3, 2, samplePixel));
        ASSERT_TRUE(writeJpg(dir.file("photo.jpg"), 16, 16, [](int x, int) {
            return x < 8 ? RGBA{250, 10, 10, 255} : RGBA{10, 10, 250, 255};
        }));
    }
    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        CCTextureCache::purgeSharedTextureCache();
        CCFileUtils::purgeFileUtils();
    }
    TempDir dir;
};

TEST_F(ImageTest, PngDecodesToExactStraightRGBA) {
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile("sample.png"));
    EXPECT_EQ(3, img->getWidth());
    EXPECT_EQ(2, img->getHeight());
    EXPECT_EQ(8, img->getBitsPerComponent());
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_FALSE(img->isPremultipliedAlpha());
    ASSERT_EQ(24, img->getDataLen());
    EXPECT_EQ(samplePixels(), std::vector<unsigned char>(img->getData(), img->getData() + 24));
    img->release();
}

TEST_F(ImageTest, JpegHasNoAlpha) {
    std::vector<unsigned char> bytes = readBytes(dir.file("photo.jpg"));
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageData(bytes.data(), (int)bytes.size()));
    EXPECT_FALSE(img->hasAlpha());
    EXPECT_EQ(16, img->getWidth());
    const unsigned char* left = img->getData() + (8 * 16 + 2) * 4;
    const unsigned char* right = img->getData() + (8 * 16 + 13) * 4;
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 60);
    EXPECT_GT(right[2], 200);
    EXPECT_EQ(255, left[3]);
    img->release();
}

TEST_F(ImageTest, FormatsAreDetectedAndEachDecoderRefusesOthers) {
    std::vector<unsigned char> png = readBytes(dir.file("sample.png"));
    std::vector<unsigned char> jpg = readBytes(dir.file("photo.jpg"));
    std::vector<unsigned char> rgba = samplePixels();
    uint8_t* out = nullptr;
    size_t n = WebPEncodeLosslessRGBA(rgba.data(), 3, 2, 12, &out);
    ASSERT_GT(n, 0u);
    std::vector<unsigned char> webp(out, out + n);
    WebPFree(out);
    std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};

    EXPECT_EQ(CCImage::kFmtPng, CCImage::detectFormat(png.data(), (int)png.size()));
    EXPECT_EQ(CCImage::kFmtJpg, CCImage::detectFormat(jpg.data(), (int)jpg.size()));
    EXPECT_EQ(CCImage::kFmtWebp, CCImage::detectFormat(webp.data(), (int)webp.size()));
    EXPECT_EQ(CCImage::kFmtUnKnown, CCImage::detectFormat(junk.data(), (int)junk.size()));

    ClientImage img;
    EXPECT_TRUE(img.webp(webp));
    ASSERT_EQ(24, img.getDataLen());
    for (int i = 0; i < 24; i += 4) {
        // Lossless, except that the encoder may change the colour under alpha 0.
        EXPECT_EQ(rgba[i + 3], img.getData()[i + 3]) << "pixel " << i / 4;
        if (rgba[i + 3]) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(rgba[i + k], img.getData()[i + k]) << "pixel " << i / 4;
        }
    }
    EXPECT_TRUE(img.hasAlpha());
    {
        LogCapture log;
        EXPECT_FALSE(img.jpg(png)) << "a PNG handed to the JPEG decoder fails";
        EXPECT_FALSE(img.png(jpg));
        EXPECT_FALSE(img.webp(png));
        EXPECT_TRUE(log.has({"not JPEG"})) << log.dump();
    }
    EXPECT_TRUE(img.png(png));
    EXPECT_EQ(3, img.getWidth());
    EXPECT_TRUE(img.raw(rgba, 3, 2));
    EXPECT_EQ(rgba, std::vector<unsigned char>(img.getData(), img.getData() + img.getDataLen()));
    std::vector<unsigned char> shortRaw(rgba.begin(), rgba.begin() + 20);
    EXPECT_FALSE(img.raw(shortRaw, 3, 2));

    // kFmtRawData through the public entry; an explicit format is obeyed.
    CCImage pub;
    EXPECT_TRUE(pub.initWithImageData(rgba.data(), (int)rgba.size(), CCImage::kFmtRawData, 3, 2, 8));
    EXPECT_FALSE(pub.initWithImageData(png.data(), (int)png.size(), CCImage::kFmtJpg));
}

TEST_F(ImageTest, BadInputFailsWithALogLine) {
    writeText(dir.file("garbage.png"), "\x89PNG\r\n\x1a\n truncated");
    writeText(dir.file("text.png"), "hello, not an image at all");
    LogCapture log;
    CCImage img;
    EXPECT_FALSE(img.initWithImageFile("garbage.png"));
    EXPECT_FALSE(img.initWithImageFile("text.png"));
    EXPECT_FALSE(img.initWithImageFile("missing.png"));
    EXPECT_FALSE(img.initWithImageFile(nullptr));
    EXPECT_FALSE(img.initWithImageData(nullptr, 10));
    EXPECT_TRUE(log.has({"garbage.png"})) << log.dump();
    EXPECT_TRUE(log.has({"missing.png"})) << log.dump();
    EXPECT_EQ(nullptr, img.getData());
}

TEST_F(ImageTest, SaveToFileRoundTrips) {
    CCImage img;
    ASSERT_TRUE(img.initWithImageFile("sample.png"));
    ASSERT_TRUE(img.saveToFile(dir.file("copy.png").c_str(), false));
    CCImage back;
    ASSERT_TRUE(back.initWithImageFile(dir.file("copy.png").c_str()));
    EXPECT_EQ(samplePixels(), std::vector<unsigned char>(back.getData(), back.getData() + back.getDataLen()));

    ASSERT_TRUE(img.saveToFile(dir.file("copy_rgb.png").c_str()));  // alpha dropped by default
    CCImage rgb;
    ASSERT_TRUE(rgb.initWithImageFile(dir.file("copy_rgb.png").c_str()));
    EXPECT_FALSE(rgb.hasAlpha());
    ASSERT_TRUE(img.saveToFile(dir.file("copy.jpg").c_str()));
    EXPECT_EQ(CCImage::kFmtJpg, CCImage::detectFormat(readBytes(dir.file("copy.jpg")).data(), 4));
    LogCapture log;
    EXPECT_FALSE(img.saveToFile(dir.file("copy.bmp").c_str()));
    EXPECT_EQ(1u, log.count());
}

// ---- textures ----

TEST(TextureTest, PixelFormatsConvertToRGBA) {
    struct Case {
        CCTexture2DPixelFormat format;
        std::vector<unsigned char> in;  // one pixel
        RGBA out;
    } cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {kCCTexture2DPixelFormat_RGB888, {10, 20, 30}, {10, 20, 30, 255}},
        {kCCTexture2DPixelFormat_A8, {77}, {255, 255, 255, 77}},
        {kCCTexture2DPixelFormat_I8, {77}, {77, 77, 77, 255}},
        {kCCTexture2DPixelFormat_AI88, {90, 40}, {90, 90, 90, 40}},
        // 16-bit values in memory order (little-endian here).
        {kCCTexture2DPixelFormat_RGB565, {0x1F, 0xF8}, {255, 0, 255, 255}},  // 0xF81F
        {kCCTexture2DPixelFormat_RGBA4444, {0x0F, 0xF0}, {255, 0, 0, 255}},  // 0xF00F
        {kCCTexture2DPixelFormat_RGB5A1, {0xC0, 0x07}, {0, 255, 0, 0}},      // 0x07C0
        {kCCTexture2DPixelFormat_RGB5A1, {0x3F, 0x00}, {0, 0, 255, 255}},    // 0x003F
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CCTexture2D::stringForFormat(c.format));
        CCTexture2D* t = new CCTexture2D();
        ASSERT_TRUE(t->initWithData(c.in.data(), c.format, 1, 1, CCSize(1, 1)));
        ASSERT_EQ(4u, t->getPixelData().size());
        EXPECT_EQ(c.out.r, t->getPixelData()[0]);
        EXPECT_EQ(c.out.g, t->getPixelData()[1]);
        EXPECT_EQ(c.out.b, t->getPixelData()[2]);
        EXPECT_EQ(c.out.a, t->getPixelData()[3]);
        EXPECT_EQ(c.format, t->getPixelFormat());
        t->release();
    }
    LogCapture log;
    CCTexture2D t;
    unsigned char pvr[8] = {0};
    EXPECT_FALSE(t.initWithData(pvr, kCCTexture2DPixelFormat_PVRTC4, 4, 4, CCSize(4, 4)));
    EXPECT_TRUE(log.has({"PVRTC4"})) << log.dump();
}

TEST(TextureTest, ATextureExistsAtItsSizeBeforeItsPixels) {
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithSize(64, 32, kCCTexture2DPixelFormat_RGBA4444));
    EXPECT_TRUE(t->getContentSize().equals(CCSize(64, 32)));
    EXPECT_EQ(64u, t->getPixelsWide());
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(nullptr, t->getSDLTexture()) << "nothing to draw yet";

    std::vector<unsigned char> block(2 * 2 * 4, 200);
    ASSERT_TRUE(t->updateWithData(block.data(), 62, 30, 2, 2));
    EXPECT_TRUE(t->hasPixels());
    const std::vector<unsigned char>& px = t->getPixelData();
    EXPECT_EQ(200, px[((31 * 64) + 63) * 4]);
    EXPECT_EQ(0, px[((31 * 64) + 61) * 4 + 3]) << "the rest starts transparent";
    {
        LogCapture log;
        EXPECT_FALSE(t->updateWithData(block.data(), 63, 0, 2, 2));
        EXPECT_EQ(1u, log.count());
    }

    // A decoded image replaces the pixels later (the loader hand-over).
    CCImage img;
    std::vector<unsigned char> rgba = samplePixels();
    ASSERT_TRUE(img.initWithImageData(rgba.data(), (int)rgba.size(), CCImage::kFmtRawData, 3, 2));
    ASSERT_TRUE(t->initWithImage(&img));
    EXPECT_EQ(3u, t->getPixelsWide());
    EXPECT_EQ(rgba, t->getPixelData());
    t->release();
}

TEST(TextureTest, DefaultAlphaPixelFormatIsRecorded) {
    CCTexture2DPixelFormat saved = CCTexture2D::defaultAlphaPixelFormat();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(kCCTexture2DPixelFormat_RGBA4444, CCTexture2D::defaultAlphaPixelFormat());

    std::vector<unsigned char> rgba = samplePixels();
    CCImage withAlpha;
    ASSERT_TRUE(withAlpha.initWithImageData(rgba.data(), (int)rgba.size(), CCImage::kFmtRawData, 3, 2));
    CCTexture2D a;
    ASSERT_TRUE(a.initWithImage(&withAlpha));
    EXPECT_EQ(kCCTexture2DPixelFormat_RGBA4444, a.getPixelFormat());
    EXPECT_EQ(rgba, a.getPixelData()) << "the pixels keep full precision";
    EXPECT_FALSE(a.hasPremultipliedAlpha());

    ClientImage premul;
    ASSERT_TRUE(premul.raw(rgba, 3, 2));
    premul.markPremultiplied();
    CCTexture2D p;
    ASSERT_TRUE(p.initWithImage(&premul));
    EXPECT_TRUE(p.hasPremultipliedAlpha());

    CCTexture2D::setDefaultAlphaPixelFormat(saved);
    EXPECT_TRUE(a.isAntiAlias());
    a.setAliasTexParameters();
    EXPECT_FALSE(a.isAntiAlias());
}

// ---- texture cache ----

TEST_F(ImageTest, TheCacheReturnsOneTexturePerFile) {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* a = cache->addImage("sample.png");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1u, a->retainCount()) << "only the cache holds it";
    EXPECT_EQ(a, cache->addImage("sample.png"));
    EXPECT_EQ(a, cache->addImage(dir.file("sample.png").c_str())) << "keyed by the full path";
    EXPECT_EQ(a, cache->textureForKey("sample.png"));
    EXPECT_EQ(a, cache->textureForKeyEx("sample.png"));
    EXPECT_EQ(nullptr, cache->textureForKey("photo.jpg"));
    EXPECT_EQ(nullptr, cache->textureForKey(nullptr));
    EXPECT_TRUE(a->getContentSize().equals(CCSize(3, 2)));

    writeText(dir.file("broken.png"), "not a png");
    LogCapture log;
    EXPECT_EQ(nullptr, cache->addImage("missing.png"));
    EXPECT_EQ(nullptr, cache->addImage("broken.png"));
    EXPECT_EQ(nullptr, cache->addImage(""));
    EXPECT_TRUE(log.has({"CCTextureCache", "missing.png"})) << log.dump();
    EXPECT_TRUE(log.has({"CCTextureCache", "broken.png"})) << log.dump();
    EXPECT_EQ(1u, cache->count());
}

TEST_F(ImageTest, RemovalAndTheUnusedSweep) {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* kept = cache->addImage("sample.png");
    CCTexture2D* dropped = cache->addImage("photo.jpg");
    ASSERT_TRUE(kept && dropped);
    kept->retain();  // a sprite uses it
    cache->removeUnusedTextures();
    EXPECT_EQ(1u, cache->count());
    EXPECT_EQ(kept, cache->textureForKey("sample.png"));
    EXPECT_EQ(nullptr, cache->textureForKey("photo.jpg"));

    cache->removeTexture(kept);
    EXPECT_EQ(0u, cache->count());
    EXPECT_EQ(1u, kept->retainCount()) << "the user's reference is untouched";
    kept->release();

    CCImage img;
    ASSERT_TRUE(img.initWithImageFile("sample.png"));
    CCTexture2D* ui = cache->addUIImage(&img, "ui_key");
    ASSERT_NE(nullptr, ui);
    EXPECT_EQ(ui, cache->textureForKey("ui_key"));
    EXPECT_EQ(ui, cache->addUIImage(nullptr, "ui_key")) << "a cached key needs no image";
    cache->addImage("photo.jpg");
    {
        LogCapture log;
        cache->dumpCachedTextureInfo();
        EXPECT_TRUE(log.has({"ui_key", "3 x 2"})) << log.dump();
        EXPECT_TRUE(log.has({"2 textures"})) << log.dump();
    }
    cache->removeTextureForKey("ui_key");
    EXPECT_EQ(1u, cache->count());
    cache->removeAllTextures();
    EXPECT_EQ(0u, cache->count());
}

// ---- text ----

TEST(FontRegistryTest, NamesMapToInstalledFilesWithTheCJKFallback) {
    CCFontRegistry* reg = CCFontRegistry::shared();
    struct Case {
        const char* name;
        const char* fileEnd;
    } cases[] = {
        {"Helvetica", "DejaVuSans.ttf"},
        {"Arial", "DejaVuSans.ttf"},
        {"Helvetica-Bold", "DejaVuSans-Bold.ttf"},
        {"fonts/Marker Felt.ttf", "DejaVuSans.ttf"},
        {"Courier New", "DejaVuSansMono.ttf"},
        {"STHeitiSC-Medium", "wqy-zenhei.ttc"},
        {"宋体", "wqy-zenhei.ttc"},
        {"", "wqy-zenhei.ttc"},
    };
    for (const Case& c : cases) {
        std::string f = reg->fileForName(c.name);
        std::string end = c.fileEnd;
        // A machine without DejaVu still answers with the fallback.
        bool ok = (f.size() >= end.size() && f.compare(f.size() - end.size(), end.size(), end) == 0) ||
                  f == CCFontRegistry::fallbackFontFile();
        EXPECT_TRUE(ok) << c.name << " -> " << f;
    }
    EXPECT_EQ(std::string(CCFontRegistry::fallbackFontFile()), reg->fileForName("NoSuchFace"));
    reg->registerFont("FormFont", CCFontRegistry::fallbackFontFile());
    EXPECT_EQ(std::string(CCFontRegistry::fallbackFontFile()), reg->fileForName("ui/FormFont.ttf"));
}

TEST(FontRegistryTest, MeasuringMatchesWhatLabelsDraw) {
    const char* texts[] = {"你好", "Lv.10 张三", "Hello", "a\nb"};
    const char* fonts[] = {"Helvetica", "Arial", "Helvetica-Bold", "SomeFormFont"};
    for (const char* text : texts)
        for (const char* font : fonts) {
            SCOPED_TRACE(std::string(text) + " / " + font);
            CCSize measured = CCImage::GetStrSizeWithFont(text, font, 20);
            float w = -1, h = -1;
            CCImage::GetStrSizeWithFont(text, font, 20, w, h);
            EXPECT_EQ(measured.width, w);
            EXPECT_EQ(measured.height, h);
            EXPECT_GT(measured.width, 0);
            CCLabelTTF* label = CCLabelTTF::create(text, font, 20);
            ASSERT_NE(nullptr, label);
            EXPECT_TRUE(label->getContentSize().equals(measured))
                << label->getContentSize().width << "x" << label->getContentSize().height << " vs "
                << measured.width << "x" << measured.height;
        }
    CCPoolManager::sharedPoolManager()->pop();

    // CJK glyphs have ink in every face name (the fallback covers them).
    CCSize cjk = CCImage::GetStrSizeWithFont("你好", "Helvetica", 20);
    EXPECT_GT(cjk.width, 30);
    EXPECT_NEAR(2 * CCImage::GetStrSizeWithFont("你", "Helvetica", 20).width, cjk.width, 1);
    // Bigger size, bigger text; two lines are taller than one.
    EXPECT_GT(CCImage::GetStrSizeWithFont("你好", "Helvetica", 40).width, cjk.width);
    EXPECT_GT(CCImage::GetStrSizeWithFont("a\nb", "Arial", 20).height,
              CCImage::GetStrSizeWithFont("a", "Arial", 20).height);

    EXPECT_TRUE(CCImage::GetStrSizeWithFont(nullptr, "Arial", 20).equals(CCSizeZero));
    EXPECT_TRUE(CCImage::GetStrSizeWithFont("bad \xC3\x28 utf8", "Arial", 20).equals(CCSizeZero));
    EXPECT_TRUE(CCImage::GetStrSizeWithFont("\xED\xA0\x80", "Arial", 20).equals(CCSizeZero)) << "a surrogate";
}

// The columns that have ink in a label's texture.
void inkColumns(CCLabelTTF* l, int& first, int& last) {
    CCTexture2D* t = l->getTexture();
    first = -1, last = -1;
    if (!t) return;
    int w = (int)t->getPixelsWide(), h = (int)t->getPixelsHigh();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (t->getPixelData()[((size_t)y * w + x) * 4 + 3] > 128) {
                if (first < 0) first = x;
                last = x;
            }
}

TEST(TTFLabelTest, WrapsByCodePointAndAtSpaces) {
    CCSize one = CCImage::GetStrSizeWithFont("你好", "Helvetica", 20);
    float width = one.width + 2;  // room for two CJK characters
    CCLabelTTF* cjk =
        CCLabelTTF::create("你好世界你好世界", "Helvetica", 20, CCSize(width, 0), kCCTextAlignmentLeft);
    ASSERT_NE(nullptr, cjk);
    CCSize fourLines = CCImage::GetStrSizeWithFont("你好\n世界\n你好\n世界", "Helvetica", 20);
    EXPECT_EQ(fourLines.height, cjk->getContentSize().height);
    EXPECT_EQ(width, cjk->getContentSize().width);

    CCSize hello = CCImage::GetStrSizeWithFont("hello", "Arial", 20);
    CCLabelTTF* latin =
        CCLabelTTF::create("hello world", "Arial", 20, CCSize(hello.width + 12, 0), kCCTextAlignmentLeft);
    ASSERT_NE(nullptr, latin);
    EXPECT_EQ(CCImage::GetStrSizeWithFont("hello\nworld", "Arial", 20).height, latin->getContentSize().height)
        << "breaks at the space, not inside a word";

    // A fixed box clips: height 10 keeps the size asked for.
    CCLabelTTF* clipped = CCLabelTTF::create("a\nb\nc", "Arial", 20, CCSize(40, 10), kCCTextAlignmentLeft);
    ASSERT_NE(nullptr, clipped);
    EXPECT_TRUE(clipped->getContentSize().equals(CCSize(40, 10)));
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(TTFLabelTest, AlignmentPlacesTheInk) {
    CCSize box(200, 40);
    CCLabelTTF* left = CCLabelTTF::create("你好", "Arial", 20, box, kCCTextAlignmentLeft);
    CCLabelTTF* centre = CCLabelTTF::create("你好", "Arial", 20, box, kCCTextAlignmentCenter);
    CCLabelTTF* right = CCLabelTTF::create("你好", "Arial", 20, box, kCCTextAlignmentRight);
    ASSERT_TRUE(left && centre && right);
    int lf, ll, cf, cl, rf, rl;
    inkColumns(left, lf, ll);
    inkColumns(centre, cf, cl);
    inkColumns(right, rf, rl);
    ASSERT_GE(lf, 0);
    EXPECT_LT(lf, 5);
    EXPECT_GT(rl, 194);
    EXPECT_NEAR(cf, 200 - 1 - cl, 3) << "equal margins";
    EXPECT_NEAR(cf - lf, (rf - lf) / 2.0, 2);
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(TTFLabelTest, GlyphsAreWhiteOrTheFillColourAndChangesRerender) {
    CCLabelTTF* l = CCLabelTTF::create("你", "Helvetica", 24);
    ASSERT_NE(nullptr, l);
    auto inkColour = [](CCLabelTTF* label) {
        const std::vector<unsigned char>& px = label->getTexture()->getPixelData();
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i + 3] == 255) return RGBA{px[i], px[i + 1], px[i + 2], 255};
        return RGBA{0, 0, 0, 0};
    };
    RGBA c = inkColour(l);
    EXPECT_EQ(255, c.a);
    EXPECT_EQ(255, c.r);
    EXPECT_EQ(255, c.g);
    EXPECT_EQ(255, c.b);
    l->setColor(ccc3(0, 255, 0));
    EXPECT_EQ(0, l->getQuad().bl.colors.r) << "colour tints the quad";
    EXPECT_EQ(255, l->getQuad().bl.colors.g);

    l->setFontFillColor(ccc3(255, 0, 0));
    c = inkColour(l);
    EXPECT_EQ(255, c.r);
    EXPECT_EQ(0, c.g);

    CCTexture2D* before = l->getTexture();
    l->setString("你");
    EXPECT_EQ(before, l->getTexture()) << "the same text is not rendered again";
    l->setString("你好");
    EXPECT_NE(before, l->getTexture());
    EXPECT_STREQ("你好", l->getString());
    l->setString("");
    EXPECT_EQ(nullptr, l->getTexture());
    EXPECT_TRUE(l->getContentSize().equals(CCSizeZero));
    l->setFontSize(30);
    l->setString("x");
    EXPECT_EQ(CCImage::GetStrSizeWithFont("x", "Helvetica", 30).height, l->getContentSize().height);
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace
