#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCThread.h"

USING_NS_CC;

namespace {

std::atomic<int> g_alive{0};

class Tracked : public CCObject {
public:
    Tracked() { ++g_alive; }
    ~Tracked() override { --g_alive; }
};

TEST(ThreadPoolTest, WorkerPassDrainsItsOwnPoolAtTheEndOfThePass) {
    g_alive = 0;
    size_t mainPoolBefore = CCPoolManager::sharedPoolManager()->getCurReleasePool()->count();
    std::vector<Tracked*> kept;
    std::thread worker([&kept] {
        for (int pass = 0; pass < 3; ++pass) {
            CCThread thread;
            thread.createAutoreleasePool();
            Tracked* survivor = new Tracked();
            survivor->autorelease();
            survivor->retain();
            kept.push_back(survivor);
            for (int i = 0; i < 5; ++i) (new Tracked())->autorelease();
            EXPECT_EQ(g_alive.load(), 6 + pass);
        }
    });
    worker.join();
    // Each pass dropped its five; the retained ones are alive, and the main thread's pool is untouched.
    EXPECT_EQ(g_alive.load(), 3);
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->getCurReleasePool()->count(), mainPoolBefore);
    for (Tracked* t : kept) t->release();
    EXPECT_EQ(g_alive.load(), 0);
}

TEST(ThreadPoolTest, NestedPoolsDrainInnermostFirstAndLeaveTheOuterPool) {
    g_alive = 0;
    CCPoolManager* mgr = CCPoolManager::sharedPoolManager();
    (new Tracked())->autorelease();  // in the thread's bottom pool
    {
        CCThread outer;
        outer.createAutoreleasePool();
        (new Tracked())->autorelease();
        {
            CCThread inner;
            inner.createAutoreleasePool();
            inner.createAutoreleasePool();
            (new Tracked())->autorelease();
            EXPECT_EQ(g_alive.load(), 3);
        }
        EXPECT_EQ(g_alive.load(), 2);
    }
    EXPECT_EQ(g_alive.load(), 1);
    mgr->getCurReleasePool()->clear();
    EXPECT_EQ(g_alive.load(), 0);
}

}  // namespace
