// The image loaders: formats by name, which queue a path goes to, the pause between loads on the
// game clock, and results that reach the textures only through the main thread, in queue order.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <thread>

#include "core/TimeSystem.h"
#include "res/AsyncLoadMgr.h"
#include "res_cache_fixture.h"

namespace {

using res_test::RGBA;

TEST(ImageFormat, BySubstringOfThePath) {
    struct Case {
        const char* path;
        cocos2d::CCImage::EImageFormat format;
    };
    const Case cases[] = {
        {"a/b.jpg", cocos2d::CCImage::kFmtJpg},     {"a/b.jpeg", cocos2d::CCImage::kFmtJpg},
        {"a/b.png", cocos2d::CCImage::kFmtPng},     {"a/b.PNG", cocos2d::CCImage::kFmtPng},
        {"a/b.JPG", cocos2d::CCImage::kFmtUnKnown}, {"a/b.tiff", cocos2d::CCImage::kFmtTiff},
        {"a/b.TIFF", cocos2d::CCImage::kFmtTiff},   {"a/b.webp", cocos2d::CCImage::kFmtWebp},
        {"a/b.WEBP", cocos2d::CCImage::kFmtWebp},   {"a/b.gif", cocos2d::CCImage::kFmtUnKnown},
        {"a.png/b.txt", cocos2d::CCImage::kFmtPng},  // anywhere in the path
        {"", cocos2d::CCImage::kFmtUnKnown},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(ComputeImageFormatType(path), c.format) << c.path;
    }
}

TEST(ImageLoader, IntervalSetting) {
    CAsyncLoadMgr* loader = CAsyncLoadMgr::GetMe();
    loader->SetMapInterValtime(250);
    loader->SetMapInterValtime(-1);
    EXPECT_EQ(loader->MapQueue()->GetInterval(), 250);
    loader->SetMapInterValtime(0);
    EXPECT_EQ(loader->MapQueue()->GetInterval(), 0);
    loader->SetUIInterValTime(7);
    loader->SetResInterValTime(9);
    EXPECT_EQ(loader->UIQueue()->GetInterval(), 7);
    EXPECT_EQ(loader->ModelQueue()->GetInterval(), 9);
    loader->SetUIInterValTime(0);
    loader->SetResInterValTime(0);
}

class ImageLoading : public res_test::CacheFixture {
protected:
    // Makes every queue hold what it is given: one load of a missing file, then a long pause.
    void HoldQueues() {
        res_test::LogCapture log;
        CAsyncLoadMgr* loader = CAsyncLoadMgr::GetMe();
        loader->UIQueue()->LoadFile("hold/ui.png", nullptr);
        loader->ModelQueue()->LoadFile("hold/model.png", nullptr);
        loader->MapQueue()->LoadFile("hold/map.jpg", nullptr);
        ASSERT_TRUE(res_test::WaitFor([&] {
            return log.Has({"can not find", "hold/ui.png"}) && log.Has({"can not find", "hold/model.png"}) &&
                   log.Has({"can not find", "hold/map.jpg"});
        }));
        loader->SetUIInterValTime(600000);
        loader->SetResInterValTime(600000);
        loader->SetMapInterValtime(600000);
    }
    static std::vector<size_t> Pending() {
        CAsyncLoadMgr* loader = CAsyncLoadMgr::GetMe();
        return {loader->UIQueue()->Pending(), loader->ModelQueue()->Pending(), loader->MapQueue()->Pending()};
    }
};

TEST_F(ImageLoading, EachKindOfPathGoesToItsQueue) {
    HoldQueues();
    CMyTextureCache::m_isAsyncLoad = true;
    Index("ArtRes/UI/bag.png", 4, 4);
    Index("ArtRes/uibulk/panel.png", 4, 4);
    Index("ArtRes/Role/1001.png", 4, 4);
    CMyTextureCache* c = cache();
    ASSERT_NE(c->addImage("ArtRes/UI/bag.png", nullptr, 0, 0), nullptr);
    EXPECT_EQ(Pending(), (std::vector<size_t>{1, 0, 0}));
    ASSERT_NE(c->addImage("ArtRes/uibulk/panel.png", nullptr, 0, 0), nullptr);
    EXPECT_EQ(Pending(), (std::vector<size_t>{2, 0, 0}));
    ASSERT_NE(c->addImage("ArtRes/Role/1001.png", nullptr, 0, 0), nullptr);
    EXPECT_EQ(Pending(), (std::vector<size_t>{2, 1, 0}));
    ASSERT_NE(c->addImage("map/1001/1001_0000_0003.jpg", nullptr, 0, 0), nullptr);
    EXPECT_EQ(Pending(), (std::vector<size_t>{2, 1, 1}));
    // A second request for a cached path queues nothing.
    c->addImage("ArtRes/Role/1001.png", nullptr, 0, 0);
    EXPECT_EQ(Pending(), (std::vector<size_t>{2, 1, 1}));
    // Without the pause the queues empty.
    CAsyncLoadMgr::GetMe()->SetUIInterValTime(0);
    CAsyncLoadMgr::GetMe()->SetResInterValTime(0);
    CAsyncLoadMgr::GetMe()->SetMapInterValtime(0);
    EXPECT_TRUE(res_test::WaitFor([] { return Pending() == std::vector<size_t>{0, 0, 0}; }));
}

TEST_F(ImageLoading, ResultsReachTexturesOnlyOnTheMainThreadInQueueOrder) {
    CMyTextureCache::m_isAsyncLoad = true;
    const int kCount = 6;
    std::vector<CMyTexture2D*> textures;
    std::vector<long long> order;
    std::vector<std::thread::id> threads;
    cocos2d::SEL_CallFuncNLL arrived = [&](cocos2d::CCNode*, long long key, long long value) {
        EXPECT_EQ(value, 2);
        order.push_back(key);
        threads.push_back(std::this_thread::get_id());
    };
    for (int i = 0; i < kCount; ++i) {
        const std::string path = "ArtRes/Role/order" + std::to_string(i) + ".png";
        Put(path, res_test::SolidPng(8 + i, 8, RGBA{(unsigned char)(i * 30), 0, 0, 255}));
        Index(path, 8 + i, 8);
        // Registered as a download callback: the hand-over runs it when the image arrives.
        CAssetsMgr::GetMe()->AddDownLoadInfo(path.c_str(), arrived, i, 0);
        textures.push_back(dynamic_cast<CMyTexture2D*>(cache()->addImage(path.c_str(), nullptr, 0, 0)));
        ASSERT_NE(textures.back(), nullptr);
    }
    // Every image decoded and posted; none has reached its texture.
    ASSERT_TRUE(
        res_test::WaitFor([&] { return getAssetsManager()->GetHelper()->Pending() == (size_t)kCount; }));
    for (CMyTexture2D* t : textures) EXPECT_FALSE(t->m_bLoaded);
    EXPECT_TRUE(order.empty());
    res_test::PumpHandOver();
    ASSERT_EQ(order.size(), (size_t)kCount);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], std::this_thread::get_id());
        EXPECT_TRUE(textures[i]->m_bLoaded);
        EXPECT_EQ(textures[i]->getPixelsWide(), (unsigned)(8 + i));
    }
}

TEST_F(ImageLoading, HandOverBudgetAndRemovedTextures) {
    // Eleven images land at once on a clock where each takes 10 ms: ten this frame, one next.
    CMyTextureCache::m_isAsyncLoad = true;
    std::vector<CMyTexture2D*> textures;
    for (int i = 0; i < 11; ++i) {
        const std::string path = "ArtRes/Role/burst" + std::to_string(i) + ".png";
        Put(path, res_test::SolidPng(4, 4, RGBA{1, 1, 1, 255}));
        Index(path, 4, 4);
        textures.push_back(dynamic_cast<CMyTexture2D*>(cache()->addImage(path.c_str(), nullptr, 0, 0)));
    }
    ASSERT_TRUE(res_test::WaitFor([] { return getAssetsManager()->GetHelper()->Pending() == 11u; }));
    getAssetsManager()->GetHelper()->update(0);
    static std::atomic<std::uint64_t> now{0};
    now = tTimeSystem::millisecondNow();
    tTimeSystem::SetClock([] { return now += 10; });
    CAssetsMgr::GetMe()->Tick(0);
    tTimeSystem::SetClock(nullptr);
    int loaded = 0;
    for (CMyTexture2D* t : textures) loaded += t->m_bLoaded ? 1 : 0;
    EXPECT_EQ(loaded, 10);
    EXPECT_EQ(CAssetsMgr::GetMe()->PendingImages(), 1u);
    CAssetsMgr::GetMe()->Tick(0);
    EXPECT_TRUE(textures[10]->m_bLoaded);

    // An image whose texture left the cache: its callbacks run, it is dropped, and the images
    // behind it wait for the next frame.
    std::vector<CMyTexture2D*> more;
    for (int i = 0; i < 2; ++i) {
        const std::string path = "ArtRes/Role/late" + std::to_string(i) + ".png";
        Put(path, res_test::SolidPng(4, 4, RGBA{1, 1, 1, 255}));
        Index(path, 4, 4);
        more.push_back(dynamic_cast<CMyTexture2D*>(cache()->addImage(path.c_str(), nullptr, 0, 0)));
        more.back()->retain();
    }
    int called = 0;
    CAssetsMgr::GetMe()->AddDownLoadInfo(
        "ArtRes/Role/late0.png", [&](cocos2d::CCNode*, long long, long long) { ++called; }, 1, 0);
    cache()->removeTextureForKey("ArtRes/Role/late0.png");
    ASSERT_TRUE(res_test::WaitFor([] { return getAssetsManager()->GetHelper()->Pending() == 2u; }));
    res_test::PumpHandOver();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(more[0]->m_bLoaded);
    EXPECT_FALSE(more[1]->m_bLoaded);
    res_test::PumpHandOver();
    EXPECT_TRUE(more[1]->m_bLoaded);
    for (CMyTexture2D* t : more) t->release();
}

TEST_F(ImageLoading, PauseBetweenLoadsRunsOnTheGameClock) {
    const int kFiles = 5;
    for (int i = 0; i < kFiles; ++i)
        Put("ArtRes/Role/paced" + std::to_string(i) + ".png", res_test::SolidPng(2, 2, RGBA{1, 1, 1, 255}));
    static std::atomic<std::uint64_t> clock{0};
    timeval tv;
    gettimeofday(&tv, nullptr);
    clock = (std::uint64_t)tv.tv_sec * 1000 + (std::uint64_t)tv.tv_usec / 1000 + 1000;
    tTimeSystem::SetClock([] { return clock.load(); });
    CAsyncLoadQueue* queue = CAsyncLoadMgr::GetMe()->ModelQueue();
    CAsyncLoadMgr::GetMe()->SetResInterValTime(100);
    for (int i = 0; i < kFiles; ++i)
        queue->LoadFile(("ArtRes/Role/paced" + std::to_string(i) + ".png").c_str(), nullptr);
    auto posted = [] { return getAssetsManager()->GetHelper()->Pending(); };
    // The first load is past any earlier pause.
    ASSERT_TRUE(res_test::WaitFor([&] { return posted() == 1u; }));
    for (int i = 2; i <= kFiles; ++i) {
        // 99 ms after the last load the next one still waits ...
        clock += 99;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(posted(), (size_t)(i - 1));
        // ... and at 100 ms it starts.
        clock += 1;
        EXPECT_TRUE(res_test::WaitFor([&] { return posted() == (size_t)i; })) << i;
    }
    tTimeSystem::SetClock(nullptr);
    CAsyncLoadMgr::GetMe()->SetResInterValTime(0);
    res_test::PumpHandOver();
}

TEST_F(ImageLoading, MissingAndUndecodableFilesAreLoggedAndSkipped) {
    res_test::LogCapture log;
    Put("ArtRes/Role/bad.png", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    CAsyncLoadQueue* queue = CAsyncLoadMgr::GetMe()->ModelQueue();
    queue->LoadFile("ArtRes/Role/none.png", nullptr);
    queue->LoadFile("ArtRes/Role/bad.png", nullptr);
    queue->LoadFile("ArtRes/Role/x.JPG", nullptr);
    ASSERT_TRUE(res_test::WaitFor([&] {
        return log.Has({"can not find", "ArtRes/Role/none.png"}) &&
               log.Has({"can not load", dir.path().c_str()}) && log.Has({"unsupported format", "x.JPG"});
    }));
    EXPECT_EQ(getAssetsManager()->GetHelper()->Pending(), 0u);
}

}  // namespace
