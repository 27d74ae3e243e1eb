// Update packages and sprite sheets from other tools or an attacker: folders checked before any is
// made, unpacker refusals that name their cause, both sprite-sheet key forms indexed (or left to
// the engine's reader with a log line), and never a sheet of frames without a size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include "CCSpriteFrameCache.h"
#include "download_fixture.h"
#include "res/FileInterFace.h"
#include "res/MySpriteFrameCache.h"
#include "res/ResPath.h"
#include "res_cache_fixture.h"

using dl_test::Exists;
using dl_test::ListTree;
using dl_test::MakeZip;
using dl_test::ZipEntry;

namespace {

class PackageTest : public dl_test::DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        getAssetsManager()->GetHelper()->update(0);
        area = data.path() + "area/";
        store = area + "store/";
        std::system(("mkdir -p '" + store + "' '" + data.path() + "outside'").c_str());
        savedUnpack = AssetsManager::GetUnpackLimits();
    }
    void TearDown() override {
        AssetsManager::SetUnpackLimits(savedUnpack);
        getAssetsManager()->GetHelper()->update(0);
        DownloadFixture::TearDown();
    }
    // Whether anything exists in the area beside the storage folder.
    ::testing::AssertionResult OnlyTheStoreInArea() {
        for (const std::string& file : ListTree(area))
            if (file.compare(0, 5, "store") != 0) return ::testing::AssertionFailure() << file << " outside";
        if (!ListTree(data.path() + "outside").empty()) return ::testing::AssertionFailure() << "made through a link";
        return ::testing::AssertionSuccess();
    }
    std::string area, store;
    AssetsManager::UnpackLimits savedUnpack;
};

TEST_F(PackageTest, EntryFoldersAreCheckedBeforeAnyIsMade) {
    ASSERT_EQ(symlink((data.path() + "outside").c_str(), (store + "out").c_str()), 0);
    dl_test::Write(store + "plain.txt", "a file, not a folder");
    struct Case {
        const char* entry;
        bool made;
        const char* folder;  // below the store, when made
    } cases[] = {
        {"../made/x.txt", false, nullptr},
        {"a/../../made/x.txt", false, nullptr},
        {"new/../../made/x.txt", false, nullptr},
        {"out/sub/x.txt", false, nullptr},
        {"out/", false, nullptr},
        {"plain.txt/x.txt", false, nullptr},
        {"ok/deeper/x.txt", true, "ok/deeper"},
        {"./dot/x.txt", true, "dot"},
        {"folder/entry/", true, "folder/entry"},
        {"top.txt", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(CreateDirTreeUnder(store, c.entry), c.made);
        EXPECT_TRUE(OnlyTheStoreInArea());
        if (c.folder) {
            struct stat st;
            EXPECT_TRUE(stat((store + c.folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        }
    }
    // "new" was made inside before its ".." was reached; nothing was made outside.
    EXPECT_FALSE(Exists(area + "made"));
}

TEST_F(PackageTest, RefusedEntriesNameTheirCause) {
    AssetsManager::UnpackLimits limits;
    limits.entryBytes = 1000;
    limits.packageBytes = 1500;
    AssetsManager::SetUnpackLimits(limits);
    const std::string text(300, 't');
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* refusal;
        const char* notLeft;  // the refused entry, not left behind
        bool indexingToo;     // indexing unpacks have their own, larger entry limit
    } cases[] = {
        {"over the entry limit", {{"big.bin", std::string(1000, 'b')}}, "big.bin refused: entry too large (1000 > 999)",
         "big.bin", false},
        {"over the package limit",
         {{"c.bin", std::string(800, 'c')}, {"d.bin", std::string(800, 'd')}},
         "d.bin refused: package too large (1600 > 1500)",
         "d.bin", true},
        {"inflates past its size", {{"more.txt", text, ZipEntry::Understated}}, "more.txt refused: more data than declared",
         "more.txt", true},
        {"inflates short of its size", {{"less.txt", text, ZipEntry::Overstated}},
         "less.txt refused: less data than declared", "less.txt", true},
        {"checksum", {{"crc.txt", text, ZipEntry::BadCrc}}, "crc.txt refused: fails its CRC check", "crc.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string zip = data.path() + "refused.zip";
        ASSERT_TRUE(MakeZip(zip, c.entries));
        for (bool index : {false, true}) {
            if (index && !c.indexingToo) continue;
            dl_test::LogCapture log;
            EXPECT_FALSE(getAssetsManager()->Unpack(zip, store, index));
            EXPECT_TRUE(log.Has(c.refusal)) << (index ? "indexing" : "plain");
            EXPECT_FALSE(Exists(store + c.notLeft));
        }
    }
    // A bomb past the entry limit stops at the limit, whatever it declares.
    AssetsManager::SetUnpackLimits(savedUnpack);
    const std::string zip = data.path() + "bomb.zip";
    ASSERT_TRUE(MakeZip(zip, {{"bomb.bin", std::string(20000, 'z'), ZipEntry::Understated}}));
    dl_test::LogCapture log;
    EXPECT_FALSE(getAssetsManager()->Unpack(zip, store, true));
    EXPECT_TRUE(log.Has("bomb.bin refused: more data than declared"));
    EXPECT_FALSE(Exists(store + "bomb.bin"));
}

TEST_F(PackageTest, AVersionFileNestedFiftyThousandDeepIsRefusedWithItsDefault) {
    std::string deep = "<?xml version=\"1.0\"?><version>";
    for (int i = 0; i < 50000; ++i) deep += "<v>";
    for (int i = 0; i < 50000; ++i) deep += "</v>";
    deep += "<resversion>7</resversion></version>";
    const std::string path = store + "version.xml";
    dl_test::Write(path, deep);
    dl_test::LogCapture log;
    EXPECT_EQ(CFileInterFace::getStringForKey(path.c_str(), "resversion", "0"), "0");
    EXPECT_TRUE(log.Has("does not parse"));
    // The same file within the reader's depth is read.
    dl_test::Write(path, "<?xml version=\"1.0\"?><version><v><v/></v><resversion>7</resversion></version>");
    EXPECT_EQ(CFileInterFace::getStringForKey(path.c_str(), "resversion", "0"), "7");
}

// A sheet's property list: frames under their names, then the metadata.
std::string Sheet(const std::string& frames, int format) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>s.png</string></dict></dict></plist>";
}

std::string StringFrame(const char* name, const char* rect, const char* offset, const char* source,
                        bool rotated = false) {
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>";
}

TEST_F(PackageTest, BothSheetKeyFormsAreIndexedWithTheirSizes) {
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    assets->InitImageAndPlistInfo(store);
    const std::string zip = data.path() + "sheets.zip";
    ASSERT_TRUE(MakeZip(
        zip, {{"ui/strings.plist", Sheet(StringFrame("s_0.png", "{{2,4},{6,8}}", "{1,-1}", "{10,12}"), 2)},
              {"ui/format1.plist", Sheet(StringFrame("f_0.png", "{{0,0},{3,5}}", "{0,0}", "{3,5}", true), 1)},
              {"ui/numbers.plist",
               Sheet("<key>n_0.png</key><dict><key>x</key><real>1</real><key>y</key><real>2</real>"
                     "<key>width</key><real>7</real><key>height</key><real>9</real>"
                     "<key>originalWidth</key><integer>7</integer><key>originalHeight</key>"
                     "<integer>9</integer></dict>",
                     0)}}));
    ASSERT_TRUE(getAssetsManager()->Unpack(zip, store, true));
    getAssetsManager()->GetHelper()->update(0);

    struct Case {
        const char* sheet;
        const char* frame;
        float x, y, w, h, ox, oy;
        int ow, oh;
    } cases[] = {
        {"ui/strings.plist", "s_0.png", 2, 4, 6, 8, 1, -1, 10, 12},
        {"ui/format1.plist", "f_0.png", 0, 0, 3, 5, 0, 0, 3, 5},  // format 1 has no rotation
        {"ui/numbers.plist", "n_0.png", 1, 2, 7, 9, 0, 0, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        PlistParam* sheet = nullptr;
        ASSERT_TRUE(assets->GetPlistParam(c.sheet, sheet));
        EXPECT_EQ(sheet->strTexture, "ui/s.png");
        ASSERT_EQ(sheet->mapFrame.count(c.frame), 1u);
        const PlistItem& f = sheet->mapFrame[c.frame];
        EXPECT_EQ(std::vector<float>({f.fX, f.fY, f.fWidth, f.fHeight, f.fOffsetX, f.fOffsetY}),
                  std::vector<float>({c.x, c.y, c.w, c.h, c.ox, c.oy}));
        EXPECT_EQ(f.nOriginalWidth, c.ow);
        EXPECT_EQ(f.nOriginalHeight, c.oh);
    }
}

TEST_F(PackageTest, SheetsTheIndexCannotHoldAreLeftToTheEngineWithALogLine) {
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    assets->InitImageAndPlistInfo(store);
    struct Case {
        const char* name;
        std::string plist;
        const char* why;
    } cases[] = {
        {"ui/rotated.plist",
         Sheet(StringFrame("a.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}") +
                   StringFrame("r.png", "{{4,0},{4,6}}", "{0,0}", "{4,6}", true),
               2),
         "frame r.png is rotated"},
        {"ui/sizeless.plist", Sheet(StringFrame("z.png", "{{0,0},{0,0}}", "{0,0}", "{4,4}"), 2), "frame z.png has no size"},
        {"ui/unreadable.plist", Sheet(StringFrame("u.png", "not a rectangle", "{0,0}", "{4,4}"), 2), "frame u.png has no size"},
        {"ui/format3.plist", Sheet(StringFrame("t.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}"), 3), "format 3 is not indexed"},
        {"ui/broken.plist", "<plist><dict><key>frames</key>", "XML error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string zip = data.path() + "sheet.zip";
        ASSERT_TRUE(MakeZip(zip, {{c.name, c.plist}}));
        dl_test::LogCapture log;
        EXPECT_TRUE(getAssetsManager()->Unpack(zip, store, true));
        getAssetsManager()->GetHelper()->update(0);
        EXPECT_TRUE(log.Has(std::string("sprite sheet ") + c.name + " not indexed")) << log.lines().size();
        EXPECT_TRUE(log.Has(c.why));
        PlistParam* sheet = nullptr;
        EXPECT_FALSE(assets->GetPlistParam(c.name, sheet));
        EXPECT_TRUE(Exists(store + c.name)) << "the file itself is kept for the engine's reader";
    }
}

// ---------------------------------------------------------------- the frame cache

class IndexedFrames : public res_test::CacheFixture {
protected:
    CMySpriteFrameCache* frames() {
        return dynamic_cast<CMySpriteFrameCache*>(cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache());
    }
};

TEST_F(IndexedFrames, AnIndexOfSizelessFramesGivesWayToTheSheetFile) {
    using res_test::RGBA;
    Put("ArtRes/ui/s.png", res_test::SolidPng(8, 4, RGBA{1, 1, 1, 255}));
    ASSERT_TRUE(res_test::WriteText(dir.file("ArtRes/ui/old.plist"),
                                    Sheet(StringFrame("old_0.png", "{{2,0},{4,3}}", "{0,0}", "{4,3}"), 2)));
    // What an earlier index made of the string-key form: the frames, without sizes.
    PlistParam stale;
    stale.strPlist = "ArtRes/ui/old.plist";
    stale.strTexture = "ArtRes/ui/s.png";
    stale.mapFrame["old_0.png"] = PlistItem();
    CAssetsMgr::GetMe()->CreateOReplacePlistParam("", stale);

    test_log::Capture log;
    frames()->addSpriteFramesWithFile("ArtRes/ui/old.plist");
    cocos2d::CCSpriteFrame* frame = frames()->spriteFrameByName("old_0.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().origin.x, 2);
    EXPECT_EQ(frame->getRect().size.width, 4);
    EXPECT_EQ(frame->getRect().size.height, 3);
    EXPECT_EQ(log.Count({"indexed frame old_0.png of ArtRes/ui/old.plist has no size"}), 1u);
}

TEST_F(IndexedFrames, ExtremeOriginalSizesInTheIndexDoNotOverflow) {
    using res_test::RGBA;
    Put("ArtRes/ui/ext.png", res_test::SolidPng(8, 4, RGBA{1, 1, 1, 255}));
    PlistParam sheet;
    sheet.strPlist = "ArtRes/ui/ext.plist";
    sheet.strTexture = "ArtRes/ui/ext.png";
    PlistItem item;
    item.fWidth = 4, item.fHeight = 2;
    item.nOriginalWidth = INT_MIN;
    item.nOriginalHeight = 0;
    sheet.mapFrame["ext_0.png"] = item;
    CAssetsMgr::GetMe()->CreateOReplacePlistParam("", sheet);
    frames()->addSpriteFramesWithFile("ArtRes/ui/ext.plist");
    cocos2d::CCSpriteFrame* frame = frames()->spriteFrameByName("ext_0.png");
    ASSERT_NE(frame, nullptr);
    // No original size: the frame's own, as the engine's reader does.
    EXPECT_EQ(frame->getOriginalSize().width, 4);
    EXPECT_EQ(frame->getOriginalSize().height, 2);
}

}  // namespace
