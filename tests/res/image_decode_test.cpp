// Decoding of resource images: plain PNG and JPEG, files scrambled by our packer, JPEG colour and
// mask pairs, header probes, and damaged variants of each (a log line and a failure, never a crash).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "res/MyImage.h"
#include "res/ResScramble.h"
#include "res_test_util.h"

namespace {

using res_test::RGBA;

std::vector<unsigned char> Gradient(bool png, int w, int h) {
    return res_test::Encode(png, w, h, [](int x, int y) {
        return RGBA{(unsigned char)(x * 7), (unsigned char)(y * 5), (unsigned char)(x + y),
                    (unsigned char)(255 - x)};
    });
}

std::vector<unsigned char> Pack(const std::vector<unsigned char>& plain,
                                const ResScrambleSetting& setting = ResScrambleSetting()) {
    return ScrambleResFile(plain.data(), plain.size(), setting);
}

// Decodes a copy (the decoder works in place); the image is empty when it failed.
bool Decode(std::vector<unsigned char> bytes, cocos2d::CCImage::EImageFormat format, CMyImage& image) {
    return image.InitWithMyFile(bytes.empty() ? nullptr : bytes.data(), (int)bytes.size(), format);
}

std::vector<unsigned char> Pixels(CMyImage& image) {
    return std::vector<unsigned char>(image.getData(), image.getData() + image.getDataLen());
}

// A colour JPEG followed by a mask JPEG whose first channel is the alpha.
std::vector<unsigned char> JpegPair(int w, int h, int maskW = -1, int maskH = -1) {
    std::vector<unsigned char> colour = res_test::Jpeg(w, h, [](int x, int y) {
        return RGBA{(unsigned char)(40 + x), 90, (unsigned char)(y * 3), 255};
    });
    std::vector<unsigned char> mask =
        res_test::Jpeg(maskW < 0 ? w : maskW, maskH < 0 ? h : maskH, [](int x, int) {
            const unsigned char v = (unsigned char)(x < 8 ? 0 : x < 16 ? 128 : 255);
            return RGBA{v, v, v, 255};
        });
    colour.insert(colour.end(), mask.begin(), mask.end());
    return colour;
}

TEST(ResScramble, RoundTripsEveryUnitMix) {
    std::mt19937 random(7);
    const ResScrambleSetting setting;
    for (size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        std::vector<unsigned char> plain(length);
        for (unsigned char& b : plain) b = (unsigned char)random();
        std::vector<unsigned char> packed = Pack(plain);
        ASSERT_EQ(packed.size(), length + 22);
        EXPECT_EQ(std::string(packed.begin(), packed.begin() + 21), "quietmarshalcopyright");
        EXPECT_EQ(packed[21], 0);
        if (length >= 4) {
            EXPECT_NE(std::vector<unsigned char>(packed.begin() + 22, packed.end()), plain);
        }
        unsigned char* data = packed.data();
        int size = (int)packed.size();
        EXPECT_EQ(DeEncryptMyFile(data, size), 1);
        EXPECT_EQ(data, packed.data() + 22);
        ASSERT_EQ(size, (int)length);
        EXPECT_EQ(std::vector<unsigned char>(data, data + size), plain);
    }
}

TEST(ResScramble, UnmarkedAndShortDataPassUnchanged) {
    std::vector<unsigned char> plain = Gradient(true, 8, 8);
    const std::vector<unsigned char> before = plain;
    unsigned char* data = plain.data();
    int size = (int)plain.size();
    DeEncryptMyFile(data, size);
    EXPECT_EQ(data, plain.data());
    EXPECT_EQ(plain, before);
    // The marker without its zero, shorter than the header.
    std::string shortMarker = "quietmarshalcopyrigh";
    std::vector<unsigned char> cut(shortMarker.begin(), shortMarker.end());
    data = cut.data();
    size = (int)cut.size();
    DeEncryptMyFile(data, size);
    EXPECT_EQ(size, (int)shortMarker.size());
}

TEST(ResScramble, PackerToolMatchesTheLibrary) {
    res_test::TempDir dir;
    const std::vector<unsigned char> plain = Gradient(true, 16, 9);
    ASSERT_TRUE(res_test::WriteBytes(dir.file("plain.png"), plain));
    const std::string cmd =
        std::string(PACK_IMAGE_BIN) + " '" + dir.file("plain.png") + "' '" + dir.file("packed.png") + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
    const std::vector<unsigned char> packed = res_test::ReadBytes(dir.file("packed.png"));
    EXPECT_EQ(packed, Pack(plain));
    CMyImage fromPacked, fromPlain;
    ASSERT_TRUE(Decode(packed, cocos2d::CCImage::kFmtPng, fromPacked));
    ASSERT_TRUE(Decode(plain, cocos2d::CCImage::kFmtPng, fromPlain));
    EXPECT_EQ(Pixels(fromPacked), Pixels(fromPlain));
    // A missing input is refused.
    EXPECT_NE(system((std::string(PACK_IMAGE_BIN) + " /nonexistent/x.png '" + dir.file("y") + "' 2>/dev/null")
                         .c_str()),
              0);
}

TEST(MyImage, PlainAndPackedFilesDecodeToTheSamePixels) {
    struct Case {
        const char* what;
        bool png;
        cocos2d::CCImage::EImageFormat format;
        bool alpha;
    };
    const Case cases[] = {{"PNG", true, cocos2d::CCImage::kFmtPng, true},
                          {"JPEG", false, cocos2d::CCImage::kFmtJpg, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> plain = Gradient(c.png, 24, 10);
        CMyImage a, b;
        ASSERT_TRUE(Decode(plain, c.format, a));
        EXPECT_EQ(a.getWidth(), 24);
        EXPECT_EQ(a.getHeight(), 10);
        EXPECT_EQ(a.hasAlpha(), c.alpha);
        ASSERT_TRUE(Decode(Pack(plain), c.format, b));
        EXPECT_EQ(Pixels(a), Pixels(b));
    }
    // PNG pixels are exact.
    CMyImage png;
    ASSERT_TRUE(Decode(Gradient(true, 24, 10), cocos2d::CCImage::kFmtPng, png));
    const unsigned char* p = png.getData() + (3 * 24 + 5) * 4;  // (5, 3)
    EXPECT_EQ(p[0], 35);
    EXPECT_EQ(p[1], 15);
    EXPECT_EQ(p[2], 8);
    EXPECT_EQ(p[3], 250);
}

TEST(MyImage, JpegPairTakesItsAlphaFromTheMask) {
    const std::vector<unsigned char> pair = JpegPair(24, 6);
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        CMyImage image;
        ASSERT_TRUE(Decode(packed ? Pack(pair) : pair, cocos2d::CCImage::kFmtPng, image));
        EXPECT_EQ(image.getWidth(), 24);
        EXPECT_EQ(image.getHeight(), 6);
        EXPECT_TRUE(image.hasAlpha());
        EXPECT_TRUE(image.isPremultipliedAlpha());
        EXPECT_EQ(image.getBitsPerComponent(), 8);
        // The alpha equals the decoded mask's first channel.
        CMyImage mask;
        const size_t colourEnd = res_test::Jpeg(24, 6, [](int x, int y) {
                                     return RGBA{(unsigned char)(40 + x), 90, (unsigned char)(y * 3), 255};
                                 }).size();
        std::vector<unsigned char> maskBytes(pair.begin() + colourEnd, pair.end());
        ASSERT_TRUE(Decode(maskBytes, cocos2d::CCImage::kFmtJpg, mask));
        for (int i = 0; i < 24 * 6; ++i) ASSERT_EQ(image.getData()[i * 4 + 3], mask.getData()[i * 4]) << i;
        EXPECT_LT(image.getData()[3], 20);                       // x = 0: transparent
        EXPECT_GT(image.getData()[(5 * 24 + 20) * 4 + 3], 235);  // x = 20: opaque
    }
}

TEST(MyImage, DamagedFilesFailWithALogLine) {
    const std::vector<unsigned char> png = Gradient(true, 32, 32);
    const std::vector<unsigned char> jpeg = Gradient(false, 32, 32);
    const std::vector<unsigned char> pair = JpegPair(24, 6);
    ResScrambleSetting otherMarker;
    otherMarker.strMarker = "someoneelsesmarker";
    ResScrambleSetting otherSeed;
    otherSeed.nSeed ^= 1;
    auto cut = [](const std::vector<unsigned char>& v, size_t keep) {
        return std::vector<unsigned char>(v.begin(), v.begin() + keep);
    };
    std::vector<unsigned char> corruptPng = png;
    for (size_t i = 40; i < corruptPng.size() - 12; ++i) corruptPng[i] ^= 0x5A;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        cocos2d::CCImage::EImageFormat format;
    };
    const Case cases[] = {
        {"empty", {}, cocos2d::CCImage::kFmtPng},
        {"two bytes", {0x89, 0x50}, cocos2d::CCImage::kFmtPng},
        {"truncated PNG", cut(png, png.size() / 2), cocos2d::CCImage::kFmtPng},
        {"corrupt PNG data", corruptPng, cocos2d::CCImage::kFmtPng},
        {"truncated JPEG", cut(jpeg, jpeg.size() * 2 / 3), cocos2d::CCImage::kFmtJpg},
        {"PNG bytes under a JPEG name", png, cocos2d::CCImage::kFmtJpg},
        {"a single JPEG under a PNG name", jpeg, cocos2d::CCImage::kFmtPng},
        {"JPEG pair with its mask cut", cut(pair, pair.size() - 40), cocos2d::CCImage::kFmtPng},
        {"JPEG pair of different sizes", JpegPair(24, 6, 16, 6), cocos2d::CCImage::kFmtPng},
        {"scrambled with another marker", Pack(png, otherMarker), cocos2d::CCImage::kFmtPng},
        {"scrambled with another key", Pack(png, otherSeed), cocos2d::CCImage::kFmtPng},
        {"truncated scrambled PNG", cut(Pack(png), Pack(png).size() - 30), cocos2d::CCImage::kFmtPng},
        {"WebP format refused", png, cocos2d::CCImage::kFmtWebp},
        {"unknown format", png, cocos2d::CCImage::kFmtUnKnown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        res_test::LogCapture log;
        CMyImage image;
        EXPECT_FALSE(Decode(c.bytes, c.format, image));
        EXPECT_GE(log.All().size(), 1u);
    }
}

TEST(ImageInfo, HeadersWithoutDecoding) {
    ImageParam png;
    std::vector<unsigned char> bytes = res_test::SolidPng(300, 200, RGBA{1, 2, 3, 4});
    ASSERT_TRUE(GetImageInfo(bytes.data(), (int)bytes.size(), png));
    EXPECT_EQ(png.nWidth, 300);
    EXPECT_EQ(png.nHeight, 200);
    EXPECT_TRUE(png.bHasAlpha);
    EXPECT_TRUE(png.bPremultipliedAlpha);
    EXPECT_EQ(png.nBitDepth, 8);

    ImageParam jpeg;
    std::vector<unsigned char> packed = Pack(Gradient(false, 40, 30));
    ASSERT_TRUE(GetImageInfo(packed.data(), (int)packed.size(), jpeg));
    EXPECT_EQ(jpeg.nWidth, 40);
    EXPECT_EQ(jpeg.nHeight, 30);
    EXPECT_EQ(jpeg.nBitDepth, 8);
    EXPECT_FALSE(jpeg.bHasAlpha);

    ImageParam pairInfo;
    std::vector<unsigned char> pair = JpegPair(24, 6);
    ASSERT_TRUE(GetImageInfo(pair.data(), (int)pair.size(), pairInfo));
    EXPECT_EQ(pairInfo.nWidth, 24);
    EXPECT_FALSE(pairInfo.bHasAlpha);

    ImageParam none;
    std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(GetImageInfo(text.data(), (int)text.size(), none));
    std::vector<unsigned char> shortPng(bytes.begin(), bytes.begin() + 20);
    EXPECT_FALSE(GetImageInfo(shortPng.data(), (int)shortPng.size(), none));
    std::vector<unsigned char> noFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02};
    EXPECT_FALSE(GetImageInfo(noFrame.data(), (int)noFrame.size(), none));
}

}  // namespace
