// Unpacking downloaded packages: hostile entries are refused and nothing lands outside the
// storage folder; sizes are limited; a bad CRC fails; images and sprite sheets are indexed; unpack
// progress is reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include "download_fixture.h"

using dl_test::Exists;
using dl_test::ListTree;
using dl_test::MakeZip;
using dl_test::Read;
using dl_test::ZipEntry;

namespace {

class ZipTest : public dl_test::DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        // The package's messages are read here, not handled.
        getAssetsManager()->GetHelper()->update(0);
        store = data.path() + "area/store/";
        std::system(("mkdir -p '" + store + "'").c_str());
        savedUnpack = AssetsManager::GetUnpackLimits();
    }
    void TearDown() override {
        AssetsManager::SetUnpackLimits(savedUnpack);
        DownloadFixture::TearDown();
    }
    std::string store;
    AssetsManager::UnpackLimits savedUnpack;
};

struct Recorder : AssetsManagerDelegateProtocol {
    std::vector<int> unzip;
    void onError(AssetsManager::ErrorCode) override {}
    void onProgress(int) override {}
    void onSuccess() override {}
    void onFail() override {}
    void onUnZipProgress(int percent) override { unzip.push_back(percent); }
};

}  // namespace

TEST_F(ZipTest, HostileEntriesAreRefusedAndNothingLandsOutside) {
    // A link out of the storage folder that a later entry would write through.
    ASSERT_EQ(symlink("/tmp", (store + "out").c_str()), 0);
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
    } cases[] = {
        {"parent segment", {{"ok.txt", "fine"}, {"../x.txt", "escaped"}}},
        {"deep parent segment", {{"a/../../x.txt", "escaped"}}},
        // Names a folder that does not exist yet: nothing may be made before the refusal.
        {"parent segment to a new folder", {{"../made/x.txt", "escaped"}}},
        {"absolute name", {{(data.path() + "abs.txt").c_str(), "escaped"}}},
        {"backslash", {{"..\\x.txt", "escaped"}}},
        {"NUL in the name", {{"x.txt#.png", "escaped"}}},
        {"link entry", {{"link", "/etc/passwd", ZipEntry::Link}}},
        {"through a link", {{"out/rpg_dl_escape_test.txt", "escaped"}}},
        {"bad CRC", {{"crc.txt", "the bytes the checksum does not match", ZipEntry::BadCrc}}},
    };
    for (const Case& c : cases) {
        const std::string zip = data.path() + "hostile.zip";
        ASSERT_TRUE(MakeZip(zip, c.entries)) << c.what;
        for (bool index : {false, true}) {
            EXPECT_FALSE(getAssetsManager()->Unpack(zip, store, index)) << c.what << (index ? " (indexing)" : "");
            for (const std::string& file : ListTree(data.path() + "area"))
                EXPECT_EQ(file.compare(0, 5, "store"), 0) << c.what << ": " << file;
            EXPECT_FALSE(Exists(data.path() + "area/x.txt")) << c.what;
            EXPECT_FALSE(Exists(data.path() + "x.txt")) << c.what;
            EXPECT_FALSE(Exists(data.path() + "area/made")) << c.what;
            EXPECT_FALSE(Exists(data.path() + "abs.txt") && Read(data.path() + "abs.txt") == "escaped") << c.what;
            EXPECT_FALSE(Exists("/tmp/rpg_dl_escape_test.txt")) << c.what;
            EXPECT_FALSE(Exists(store + "crc.txt")) << c.what << ": a broken entry is not left behind";
            EXPECT_FALSE(Exists(store + "link")) << c.what;
        }
        unlink(zip.c_str());
    }
    // The ordinary entry before the hostile one was written, inside.
    EXPECT_EQ(Read(store + "ok.txt"), "fine");
    getAssetsManager()->GetHelper()->update(0);
}

TEST_F(ZipTest, SizeLimitsStopZipBombs) {
    const std::string zip = data.path() + "big.zip";
    // Compresses to almost nothing, unpacks to 8 MiB: the indexing unpack refuses it.
    ASSERT_TRUE(MakeZip(zip, {{"huge.png", std::string(AssetsManager::kIndexEntryLimit, '\0')}}));
    dl_test::LogCapture log;
    EXPECT_FALSE(getAssetsManager()->Unpack(zip, store, true));
    EXPECT_TRUE(log.Has("huge.png refused: entry too large (8388608 > 8388607)"));
    EXPECT_FALSE(Exists(store + "huge.png"));

    AssetsManager::UnpackLimits limits;
    limits.entryBytes = 1000;
    limits.packageBytes = 1500;
    AssetsManager::SetUnpackLimits(limits);
    ASSERT_TRUE(MakeZip(zip, {{"a.bin", std::string(999, 'a')}}));
    EXPECT_TRUE(getAssetsManager()->Unpack(zip, store, false));
    ASSERT_TRUE(MakeZip(zip, {{"b.bin", std::string(1000, 'b')}}));
    EXPECT_FALSE(getAssetsManager()->Unpack(zip, store, false)) << "an entry at the limit";
    ASSERT_TRUE(MakeZip(zip, {{"c.bin", std::string(800, 'c')}, {"d.bin", std::string(800, 'd')}}));
    EXPECT_FALSE(getAssetsManager()->Unpack(zip, store, false)) << "the package over its limit";
    EXPECT_TRUE(Exists(store + "c.bin"));
    EXPECT_FALSE(Exists(store + "d.bin"));
    getAssetsManager()->GetHelper()->update(0);
}

TEST_F(ZipTest, ImagesAndSheetsAreIndexedWithProgress) {
    // The index records land in the bundle slot of the single manager when the storage folder is
    // its root; here they are only observed on the way.
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    assets->InitImageAndPlistInfo(store);
    const std::string plist =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>f.png</key><dict><key>x</key><real>1</real><key>width</key><real>4</real>"
        "<key>height</key><real>3</real><key>offsetX</key><real>0.5</real>"
        "<key>originalWidth</key><integer>-3</integer></dict></dict></dict></plist>";
    const std::string zip = data.path() + "indexed.zip";
    ASSERT_TRUE(MakeZip(zip, {{"ArtRes/UI/a.png", dl_test::PngHeader(40, 30)},
                              {"map/m/b.jpg", "\xFF\xD8 not indexed"},
                              {"ui/x.plist", plist},
                              {"ArtRes/sub/", ""}}));
    Recorder recorder;
    getAssetsManager()->setDelegate(&recorder);
    ASSERT_TRUE(getAssetsManager()->Unpack(zip, store, true));
    getAssetsManager()->GetHelper()->update(0);
    EXPECT_EQ(recorder.unzip, (std::vector<int>{0, 25, 50, 75}));
    EXPECT_TRUE(Exists(store + "ArtRes/sub"));
    EXPECT_EQ(Read(store + "map/m/b.jpg"), "\xFF\xD8 not indexed");

    ImageParam image;
    ASSERT_TRUE(assets->GetImageImfo("ArtRes/UI/a.png", image));
    EXPECT_EQ(image.nWidth, 40);
    EXPECT_EQ(image.nHeight, 30);
    EXPECT_TRUE(image.bHasAlpha);
    EXPECT_TRUE(image.bFullColor);
    EXPECT_FALSE(assets->GetImageImfo("map/m/b.jpg", image));
    PlistParam* sheet = nullptr;
    ASSERT_TRUE(assets->GetPlistParam("ui/x.plist", sheet));
    EXPECT_EQ(sheet->strTexture, "ui/x.png") << "without metadata the sheet's own name with .png";
    ASSERT_EQ(sheet->mapFrame.count("f.png"), 1u);
    EXPECT_FLOAT_EQ(sheet->mapFrame["f.png"].fOffsetX, 0.5f);
    EXPECT_EQ(sheet->mapFrame["f.png"].nOriginalWidth, -3);

    // An empty zip unpacks and reports nothing.
    recorder.unzip.clear();
    ASSERT_TRUE(MakeZip(zip, {}));
    EXPECT_TRUE(getAssetsManager()->Unpack(zip, store, true));
    getAssetsManager()->GetHelper()->update(0);
    EXPECT_TRUE(recorder.unzip.empty());
}
