// The resource index files: the path key, the line rules of the four lists, and the writer and
// reader round trip, two paths with one key included.
#include <gtest/gtest.h>

#include "download_fixture.h"
#include "res/ImageAndPlistInfo.h"

using dl_test::Read;
using dl_test::TempFolder;
using dl_test::Write;

namespace {

// Two paths of one 31-bit key, and two map folders of another.
const char* const kCollideA = "ArtRes/npc/97905.png";
const char* const kCollideB = "ArtRes/npc/125978.png";
const char* const kCollideMapA = "map/65979";
const char* const kCollideMapB = "map/113850";

// Loads an index over the folder and waits for its four lists.
void Load(CImageAndPlistInfo& index, const std::string& dir) {
    index.SetDir(dir);
    index.WaitImageLoaded();
    index.WaitPlistLoaded();
    index.WaitResLoaded();
    index.WaitMapResLoaded();
}

}  // namespace

TEST(IndexPathKey, KnownValues) {
    struct Case {
        std::string path;
        unsigned int key;
    } cases[] = {
        {"abc", 822160044u},
        {"", 0u},
        {"a", 97u},
        {std::string(1, '\xB5'), 2147483573u},  // the byte counts as -75
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPathKey(c.path), c.key) << c.path;
        EXPECT_EQ(GetPathKey(c.path.c_str()), c.key) << c.path;
    }
    EXPECT_EQ(GetPathKey((const char*)nullptr), 0u);
    // The pairs the collision tests rely on really share a key.
    EXPECT_EQ(GetPathKey(kCollideA), GetPathKey(kCollideB));
    EXPECT_EQ(GetPathKey(kCollideMapA), GetPathKey(kCollideMapB));
}

TEST(IndexPathKey, FullColourByFolder) {
    struct Case {
        const char* path;
        bool full;
    } cases[] = {{"ArtRes/UI/a.png", true},
                 {"ArtRes/uibulk/bg.png", true},
                 {"ArtRes/uibulk/icon/x.png", false},
                 {"ArtRes/npc/a.png", false}};
    for (const Case& c : cases) {
        ImageParam p;
        p.strName = c.path;
        p.SetDefaultPixel();
        EXPECT_EQ(p.bFullColor, c.full) << c.path;
    }
}

TEST(IndexFiles, LineRulesOfTheFourLists) {
    TempFolder dir;
    Write(dir["imageinfo.txt"],
          "ArtRes/UI/a.png\t64\t32\t8\t1\t0\t1122334455667788\n"
          "ArtRes/UI/a.png\t1\t1\t8\t0\t0\t1122334455667788\n"  // a second line of one path: ignored
          "ArtRes/npc/b.png\t10\t20\t8\t2\t1\tTAGTAGTAGTAGTAGTAGTAG\n"
          "ArtRes/npc/last.png\t5\t6\t8\t1\t1\tnoLineFeed");
    Write(dir["plistinfo.txt"],
          "fx.plist\tfx.png\tf0\t1\t2\t3\t4\t0.5\t-1.25\t30\t-24\n"
          "fx.plist\tfx.png\tf0\t9\t9\t9\t9\t9\t9\t9\t9\n"  // the same frame again: the second counts
          "fx.plist\tfx.png\tf1\t1\t1\t1\t1\t0\t0\t1\t1\n"
          "cut.plist\tcut.png\tc0\t7\t8");  // cut short: the frame exists with what was read
    Write(dir["local_resimageinfo.txt"], "ArtRes/npc/b.png\t3\nArtRes/npc/b.png\t9\nArtRes/npc/c.png\t4");
    Write(dir["local_mapimageinfo.txt"], "map/1/1_0000_0000.jpg\tx\n");

    CImageAndPlistInfo index;
    Load(index, dir.path());

    ImageParam a;
    ASSERT_TRUE(index.GetImageImfo("ArtRes/UI/a.png", a));
    EXPECT_EQ(a.nWidth, 64);
    EXPECT_EQ(a.nHeight, 32);
    EXPECT_TRUE(a.bHasAlpha);
    EXPECT_FALSE(a.bPremultipliedAlpha);
    EXPECT_TRUE(a.bFullColor);
    EXPECT_STREQ(a.szTag, "1122334455667788");
    ImageParam b;
    ASSERT_TRUE(index.GetImageImfo("ArtRes/npc/b.png", b));
    EXPECT_FALSE(b.bHasAlpha);  // 2 is not 1
    EXPECT_TRUE(b.bPremultipliedAlpha);
    EXPECT_EQ(std::string(b.szTag), "TAGTAGTAGTAGTAGT");  // at most 16 characters
    ImageParam last;
    EXPECT_TRUE(index.GetImageImfo("ArtRes/npc/last.png", last)) << "the image index keeps a last line without line feed";

    PlistParam* fx = index.GetPlistParam("fx.plist");
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->mapFrame.size(), 2u);
    EXPECT_FLOAT_EQ(fx->mapFrame["f0"].fX, 9);
    PlistParam* cut = index.GetPlistParam("cut.plist");
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->mapFrame.count("c0"), 1u);
    EXPECT_FLOAT_EQ(cut->mapFrame["c0"].fX, 7);
    EXPECT_FLOAT_EQ(cut->mapFrame["c0"].fY, 0) << "a field without its tab is not read";

    ResImageParam r;
    ASSERT_TRUE(index.GetResVersion("ArtRes/npc/b.png", r));
    EXPECT_EQ(r.nVersion, 3) << "the first line of a path counts";
    EXPECT_EQ(r.nCheck, 0);
    EXPECT_FALSE(index.GetResVersion("ArtRes/npc/c.png", r)) << "a version list loses a last line without line feed";
    MapResImageParam m;
    ASSERT_TRUE(index.GetMapResVersion("map/1/1_0000_0000.jpg", m));
    EXPECT_EQ(m.nVersion, 0) << "a field that is no number reads as 0";
}

TEST(IndexFiles, MissingFilesLoadEmpty) {
    TempFolder dir;
    CImageAndPlistInfo index;
    EXPECT_FALSE(index.IsUsed());
    Load(index, dir.path());
    EXPECT_TRUE(index.IsAllLoaded());
    EXPECT_EQ(index.ImageCount(), 0u);
    EXPECT_EQ(index.PlistCount(), 0u);
    ImageParam p;
    EXPECT_FALSE(index.GetImageImfo("anything.png", p));
}

TEST(IndexFiles, WriterAndReaderRoundTripWithACollision) {
    TempFolder dir;
    CImageAndPlistInfo written;
    Load(written, dir.path());

    ImageParam a;
    a.strName = kCollideA;
    a.nWidth = 11;
    a.nHeight = 12;
    a.bHasAlpha = true;
    ImageParam b = a;
    b.strName = kCollideB;
    b.nWidth = 21;
    b.bPremultipliedAlpha = true;
    written.SetImageParam(a);
    written.SetImageParam(b);

    PlistParam sheet;
    sheet.strPlist = "ArtRes/effect/fx.plist";
    sheet.strTexture = "ArtRes/effect/fx.png";
    PlistItem item;
    item.fX = 2;
    item.fWidth = 30.75f;
    item.fOffsetX = 0.5f;
    item.fOffsetY = -1.25f;
    item.nOriginalWidth = -32;
    item.nOriginalHeight = 24;
    sheet.mapFrame["fx_0.png"] = item;
    written.SetPlistParam(sheet);
    PlistParam empty;
    empty.strPlist = "ArtRes/effect/none.plist";
    written.SetPlistParam(empty);  // no frames: no line, so gone after the next load

    written.SetResVersion(kCollideA, 7);
    written.SetResVersion(kCollideB, 8);
    written.SetMapResVersion(std::string(kCollideMapA) + "/t.jpg", 1);
    written.SetMapResVersion(std::string(kCollideMapB) + "/t.jpg", 2);
    written.SaveToFile();

    CImageAndPlistInfo read;
    Load(read, dir.path());
    ImageParam ra, rb;
    ASSERT_TRUE(read.GetImageImfo(kCollideA, ra));
    ASSERT_TRUE(read.GetImageImfo(kCollideB, rb));
    EXPECT_EQ(ra.nWidth, 11);
    EXPECT_EQ(rb.nWidth, 21);
    EXPECT_FALSE(ra.bPremultipliedAlpha);
    EXPECT_TRUE(rb.bPremultipliedAlpha);
    EXPECT_EQ(ra.nBitDepth, 8);
    EXPECT_EQ(read.ImageCount(), 2u);

    PlistParam* fx = read.GetPlistParam("ArtRes/effect/fx.plist");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->strTexture, "ArtRes/effect/fx.png");
    const PlistItem& f = fx->mapFrame["fx_0.png"];
    EXPECT_FLOAT_EQ(f.fWidth, 30.75f);
    EXPECT_FLOAT_EQ(f.fOffsetX, 0.5f) << "offsets keep their fractions through the file";
    EXPECT_FLOAT_EQ(f.fOffsetY, -1.25f);
    EXPECT_EQ(f.nOriginalWidth, -32);
    EXPECT_EQ(read.GetPlistParam("ArtRes/effect/none.plist"), nullptr);

    ResImageParam v;
    ASSERT_TRUE(read.GetResVersion(kCollideA, v));
    EXPECT_EQ(v.nVersion, 7);
    ASSERT_TRUE(read.GetResVersion(kCollideB, v));
    EXPECT_EQ(v.nVersion, 8);
    MapResImageParam mv;
    ASSERT_TRUE(read.GetMapResVersion(std::string(kCollideMapB) + "/t.jpg", mv));
    EXPECT_EQ(mv.nVersion, 2);

    // The file lists entries in key order, one per line, tab-separated.
    EXPECT_EQ(Read(dir["local_resimageinfo.txt"]),
              std::string(kCollideB) + "\t8\n" + kCollideA + "\t7\n");
}

TEST(IndexFiles, UnchangedOrEmptyListsWriteNothing) {
    TempFolder dir;
    CImageAndPlistInfo index;
    Load(index, dir.path());
    index.SetResVersion("ArtRes/a.png", 1);  // changed and not empty: written
    PlistParam empty;
    empty.strPlist = "x.plist";
    index.SetPlistParam(empty);  // changed, but without a frame
    index.SaveToFile();
    EXPECT_TRUE(dl_test::Exists(dir["local_resimageinfo.txt"]));
    EXPECT_FALSE(dl_test::Exists(dir["imageinfo.txt"])) << "an unchanged list writes no file";
    EXPECT_FALSE(dl_test::Exists(dir["local_mapimageinfo.txt"]));
    EXPECT_EQ(Read(dir["plistinfo.txt"]), "") << "a sheet without frames writes no line";
}
