// The generated art, sounds and packed images of the resource tree: every index line matches its
// picture, sheets hold all five drawn directions, map tiles form a full grid of 256-pixel JPEGs,
// label atlases cover their characters, sounds are playable WAV, and the client's decoder reads
// the packed images as their sources. Each check walks the tree, so new recipes are checked too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content_checks.h"
#include "res/MyImage.h"

using namespace content;

namespace {

const std::string kRes = RPG_RES_DIR;

std::vector<std::vector<std::string>> TabLines(const std::string& path) { return TabCells(path, false); }

// Header facts of a file as the client's decoder reports them (scrambled files included).
bool Info(const std::string& rel, ImageParam& param) {
    std::string bytes = ReadFile(kRes + "/" + rel);
    if (bytes.empty()) return false;
    return GetImageInfo(reinterpret_cast<unsigned char*>(&bytes[0]), (int)bytes.size(), param);
}

struct Decoded {
    bool ok = false;
    int w = 0, h = 0;
    bool alpha = false;
    std::vector<unsigned char> rgba;
};

Decoded Decode(const std::string& rel, cocos2d::CCImage::EImageFormat format) {
    Decoded d;
    std::string bytes = ReadFile(kRes + "/" + rel);
    if (bytes.empty()) return d;
    CMyImage* image = new CMyImage();
    d.ok = image->InitWithMyFile(reinterpret_cast<unsigned char*>(&bytes[0]), (int)bytes.size(), format);
    if (d.ok) {
        d.w = image->getWidth();
        d.h = image->getHeight();
        d.alpha = image->hasAlpha();
        d.rgba.assign(image->getData(), image->getData() + image->getDataLen());
    }
    image->release();
    return d;
}

TEST(GeneratedArt, EveryImageIndexLineMatchesItsPicture) {
    const auto lines = TabLines(kRes + "/imageinfo.txt");
    ASSERT_FALSE(lines.empty());
    std::set<std::string> seen;
    for (const auto& cells : lines) {
        ASSERT_EQ(cells.size(), 7u) << cells[0];
        EXPECT_TRUE(seen.insert(cells[0]).second) << "indexed twice: " << cells[0];
        ImageParam param;
        ASSERT_TRUE(Info(cells[0], param)) << "no picture for " << cells[0];
        EXPECT_EQ(std::to_string(param.nWidth), cells[1]) << cells[0];
        EXPECT_EQ(std::to_string(param.nHeight), cells[2]) << cells[0];
        EXPECT_EQ(cells[3], "8");
        EXPECT_EQ(cells[4], cells[0].find(".jpg") == std::string::npos ? "1" : "0") << cells[0];
        EXPECT_NE(cells[0].compare(0, 4, "map/"), 0) << "map tiles are not indexed: " << cells[0];
    }
}

TEST(GeneratedArt, EverySheetFrameLiesInItsIndexedAtlas) {
    std::map<std::string, std::pair<int, int>> sizes;
    for (const auto& cells : TabLines(kRes + "/imageinfo.txt"))
        if (cells.size() == 7) sizes[cells[0]] = {atoi(cells[1].c_str()), atoi(cells[2].c_str())};
    const auto lines = TabLines(kRes + "/plistinfo.txt");
    ASSERT_FALSE(lines.empty());
    for (const auto& cells : lines) {
        ASSERT_EQ(cells.size(), 11u) << cells[0];
        const std::string plist = ReadFile(kRes + "/" + cells[0]);
        EXPECT_NE(plist.find("<key>" + cells[2] + "</key>"), std::string::npos) << cells[2] << " not in " << cells[0];
        ASSERT_TRUE(sizes.count(cells[1])) << cells[1] << " is not indexed";
        const int x = atoi(cells[3].c_str()), y = atoi(cells[4].c_str());
        const int w = atoi(cells[5].c_str()), h = atoi(cells[6].c_str());
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= sizes[cells[1]].first &&
                    y + h <= sizes[cells[1]].second)
            << cells[2] << " outside " << cells[1];
    }
}

// Frames named <prefix>_<direction><i>.png: each prefix has the same frames 0..n-1 in all five
// drawn directions; a character sheet's prefixes start with its file name.
TEST(GeneratedArt, DirectionalSheetsHoldAllFiveDirections) {
    static const std::regex frame("(.+?)_(right_down|right_up|right|down|up)([0-9]+)\\.png");
    std::map<std::string, std::map<std::string, std::set<int>>> groups;  // sheet|prefix -> dir -> frames
    for (const auto& cells : TabLines(kRes + "/plistinfo.txt")) {
        std::smatch m;
        if (cells.size() < 3 || !std::regex_match(cells[2], m, frame)) continue;
        groups[cells[0] + "|" + m[1].str()][m[2].str()].insert(atoi(m[3].str().c_str()));
        if (cells[0].find("ArtRes/Role/") == 0 || cells[0].find("ArtRes/Monster/") == 0) {
            const size_t slash = cells[0].rfind('/');
            const std::string file = cells[0].substr(slash + 1, cells[0].size() - slash - 1 - 6);  // without ".plist"
            EXPECT_EQ(m[1].str().compare(0, file.size() + 1, file + "_"), 0) << cells[2] << " in " << cells[0];
        }
    }
    ASSERT_FALSE(groups.empty());
    for (const auto& g : groups) {
        ASSERT_EQ(g.second.size(), 5u) << g.first << " lacks a drawn direction";
        const std::set<int>& first = g.second.begin()->second;
        EXPECT_EQ(*first.begin(), 0) << g.first;
        EXPECT_EQ(*first.rbegin(), (int)first.size() - 1) << g.first << " skips a frame";
        for (const auto& dir : g.second) EXPECT_EQ(dir.second, first) << g.first << " " << dir.first;
    }
}

TEST(GeneratedArt, MapTilesFormFullGridsOfTheirSize) {
    static const std::regex tile("([^/]+)/([^/]+)_([0-9]{4})_([0-9]{4})\\.jpg");
    std::map<std::string, std::set<std::pair<int, int>>> maps;
    for (const std::string& rel : FilesBelow(kRes + "/map", ".jpg")) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(rel, m, tile)) << "tile named against the rule: " << rel;
        EXPECT_EQ(m[1].str(), m[2].str()) << rel;
        ImageParam param;
        ASSERT_TRUE(Info("map/" + rel, param)) << rel;
        EXPECT_EQ(param.nWidth, 256) << rel;
        EXPECT_EQ(param.nHeight, 256) << rel;
        maps[m[1].str()].insert({atoi(m[3].str().c_str()), atoi(m[4].str().c_str())});
    }
    ASSERT_FALSE(maps.empty());
    for (const auto& map : maps) {
        int rows = 0, columns = 0;
        for (const auto& rc : map.second) rows = std::max(rows, rc.first + 1), columns = std::max(columns, rc.second + 1);
        EXPECT_EQ(map.second.size(), (size_t)(rows * columns)) << "map " << map.first << " has holes";
    }
}

// The floating numbers show "*" to "Z"; every label atlas covers that range from its first character.
TEST(GeneratedArt, LabelAtlasesCoverTheirCharacters) {
    static const std::regex key("<key>(\\w+)</key>\\s*<(integer|string)>([^<]*)</");
    int atlases = 0;
    for (const std::string& rel : FilesBelow(kRes + "/ArtRes", ".plist")) {
        const std::string text = ReadFile(kRes + "/ArtRes/" + rel);
        if (text.find("<key>itemWidth</key>") == std::string::npos) continue;
        ++atlases;
        std::map<std::string, std::string> values;
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
            values[(*it)[1]] = (*it)[3];
        const std::string dir = rel.substr(0, rel.rfind('/') + 1);
        ImageParam param;
        ASSERT_TRUE(Info("ArtRes/" + dir + values["textureFilename"], param)) << rel;
        const int w = atoi(values["itemWidth"].c_str()), h = atoi(values["itemHeight"].c_str());
        const int first = atoi(values["firstChar"].c_str());
        ASSERT_GT(w, 0);
        EXPECT_EQ(values["version"], "1") << rel;
        EXPECT_EQ(param.nHeight, h) << rel;
        EXPECT_LE(first, '*') << rel;
        EXPECT_GE(param.nWidth / w, 'Z' - first + 1) << rel << " does not reach Z";
    }
    EXPECT_GE(atlases, 2);
}

uint32_t LE(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | (unsigned char)b[at + i];
    return v;
}

TEST(GeneratedArt, SoundsArePlayablePcmWave) {
    std::vector<std::string> files;
    for (const char* dir : {"sound", "music"})
        for (const std::string& rel : FilesBelow(kRes + "/" + dir, ".wav")) files.push_back(std::string(dir) + "/" + rel);
    ASSERT_FALSE(files.empty());
    for (const std::string& rel : files) {
        const std::string b = ReadFile(kRes + "/" + rel);
        ASSERT_GE(b.size(), 44u) << rel;
        EXPECT_EQ(b.substr(0, 4), "RIFF") << rel;
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << rel;
        EXPECT_EQ(LE(b, 4, 4), b.size() - 8) << rel;
        EXPECT_EQ(LE(b, 20, 2), 1u) << rel << " is not PCM";
        const uint32_t bytesPerFrame = LE(b, 22, 2) * LE(b, 34, 2) / 8;
        EXPECT_EQ(LE(b, 28, 4), LE(b, 24, 4) * bytesPerFrame) << rel;
        EXPECT_EQ(b.substr(36, 4), "data") << rel;
        EXPECT_EQ(LE(b, 40, 4), b.size() - 44) << rel;
        EXPECT_GT(LE(b, 40, 4), 0u) << rel;
        // Not silence: some sample is well away from zero.
        int peak = 0;
        for (size_t at = 44; at + 1 < b.size(); at += 2) peak = std::max(peak, std::abs((int)(int16_t)LE(b, at, 2)));
        EXPECT_GT(peak, 1000) << rel;
    }
}

struct PackedCase {
    const char* packed;
    const char* source;  // decodes to the same pixels; empty for the pair
    cocos2d::CCImage::EImageFormat format;
};

class PackedImages : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedImages, TheClientDecoderReadsThemAsTheirSources) {
    const PackedCase& c = GetParam();
    const std::string raw = ReadFile(kRes + "/" + c.packed);
    ASSERT_FALSE(raw.empty()) << c.packed;
    const Decoded packed = Decode(c.packed, c.format);
    ASSERT_TRUE(packed.ok) << c.packed;
    if (*c.source) {
        EXPECT_NE(raw, ReadFile(kRes + "/" + c.source)) << "not scrambled: " << c.packed;
        const Decoded plain = Decode(c.source, c.format);
        ASSERT_TRUE(plain.ok) << c.source;
        EXPECT_EQ(packed.w, plain.w);
        EXPECT_EQ(packed.h, plain.h);
        EXPECT_EQ(packed.alpha, plain.alpha);
        EXPECT_TRUE(packed.rgba == plain.rgba) << c.packed << " decodes to other pixels than " << c.source;
        return;
    }
    // The pair: red colour stream, mid-grey mask as alpha.
    ImageParam colour;
    ASSERT_TRUE(Info("ArtRes/test/pair_colour.jpg", colour));
    EXPECT_EQ(packed.w, colour.nWidth);
    EXPECT_EQ(packed.h, colour.nHeight);
    EXPECT_TRUE(packed.alpha);
    const size_t mid = ((size_t)packed.h / 2 * packed.w + packed.w / 2) * 4;
    ASSERT_LT(mid + 3, packed.rgba.size());
    EXPECT_NEAR(packed.rgba[mid + 3], 128, 8);
    EXPECT_GT(packed.rgba[mid], packed.rgba[mid + 1] + 40) << "colour stream not red";
}

INSTANTIATE_TEST_SUITE_P(
    Tree, PackedImages,
    ::testing::Values(PackedCase{"ArtRes/test/packed/scrambled.png", "ArtRes/test/plain.png", cocos2d::CCImage::kFmtPng},
                      PackedCase{"ArtRes/test/packed/scrambled.jpg", "ArtRes/test/plain.jpg", cocos2d::CCImage::kFmtJpg},
                      PackedCase{"ArtRes/test/packed/pair.png", "", cocos2d::CCImage::kFmtPng},
                      PackedCase{"ArtRes/test/packed/pair_scrambled.png", "", cocos2d::CCImage::kFmtPng}),
    [](const ::testing::TestParamInfo<PackedCase>& info) {
        std::string name = info.param.packed;
        name = name.substr(name.rfind('/') + 1);
        for (char& ch : name)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return name;
    });

// Every packed file of the tree decodes, so a new packed picture is checked without a test edit.
TEST(PackedImagesAll, EveryPackedFileDecodes) {
    const auto files = FilesBelow(kRes + "/ArtRes/test/packed", "");
    ASSERT_FALSE(files.empty());
    for (const std::string& rel : files) {
        const bool jpg = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".jpg") == 0;
        EXPECT_TRUE(Decode("ArtRes/test/packed/" + rel, jpg ? cocos2d::CCImage::kFmtJpg : cocos2d::CCImage::kFmtPng).ok)
            << rel;
    }
}

}  // namespace
