// The main-thread callback queue: the frame budget of worker results (on a fake clock), posts
// from several threads, and the merged image-completion records.
#include <gtest/gtest.h>

#include <string>

#include <atomic>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "core/TimeSystem.h"
#include "res/CallBackFunctionMgr.h"
#include "res_test_util.h"

namespace {

using res_test::FakeClock;

class CallBackQueue : public ::testing::Test {
protected:
    void SetUp() override { tTimeSystem::SetClock(&FakeClock::Read); }
    void TearDown() override { tTimeSystem::SetClock(nullptr); }
};

// Each record advances the fake clock by its cost and notes that it ran.
struct CostRecord {
    int cost;
    std::vector<int>* ran;
    int id;
};

void RunCost(long long, void* data) {
    CostRecord* record = static_cast<CostRecord*>(data);
    FakeClock::Now() += record->cost;
    record->ran->push_back(record->id);
}

struct BudgetCase {
    const char* what;
    int count;
    int cost;       // ms per record
    int firstCost;  // ms of the first record
    int expectFirstFrame;
};

TEST_F(CallBackQueue, AsyncBudgetAtLeastThirtyThenFiftyMs) {
    const BudgetCase cases[] = {
        {"quick records all run", 100, 0, 0, 100},
        {"slow records: 30, then the budget stops", 100, 10, 10, 30},
        {"one slow first record: 30 however quick the rest", 40, 0, 60, 30},
        {"a short slow list empties", 3, 20, 20, 3},
        {"1 ms each: past 30 until 50 ms have gone", 60, 1, 1, 50},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCallBackFucntionMgr queue;
        std::vector<int> ran;
        std::vector<CostRecord> records;
        records.reserve(c.count);
        for (int i = 0; i < c.count; ++i) records.push_back({i == 0 ? c.firstCost : c.cost, &ran, i});
        for (CostRecord& r : records) {
            CallBackInfoEx info;
            info.pFunc = &RunCost;
            info.pUserData = &r;
            queue.AddCallBackInfo(info);
        }
        queue.TickAysn();
        EXPECT_EQ((int)ran.size(), c.expectFirstFrame);
        // Later frames run the rest in order.
        for (int frame = 0; frame < 10 && queue.PendingAsync(); ++frame) queue.TickAysn();
        ASSERT_EQ((int)ran.size(), c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(ran[i], i);
    }
}

TEST_F(CallBackQueue, NullFunctionEndsTheFrameAndIsDropped) {
    CCallBackFucntionMgr queue;
    std::vector<int> ran;
    std::vector<CostRecord> records = {{0, &ran, 0}, {0, &ran, 1}, {0, &ran, 2}, {0, &ran, 3}};
    for (int i = 0; i < 5; ++i) {
        CallBackInfoEx info;
        if (i != 2) {  // the third record has no function
            info.pFunc = &RunCost;
            info.pUserData = &records[i < 2 ? i : i - 1];
        }
        queue.AddCallBackInfo(info);
    }
    queue.TickAysn();
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_EQ(queue.PendingAsync(), 2u);
    queue.TickAysn();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
}

// A record whose function posts another: the new one runs in the same frame.
struct Chain {
    CCallBackFucntionMgr* queue;
    int left;
    std::vector<int>* ran;
};

void RunChain(long long depth, void* data) {
    Chain* chain = static_cast<Chain*>(data);
    chain->ran->push_back((int)depth);
    if (chain->left-- > 0) {
        CallBackInfoEx next;
        next.pFunc = &RunChain;
        next.pUserData = chain;
        next.nParam = depth + 1;
        chain->queue->AddCallBackInfo(next);
    }
}

TEST_F(CallBackQueue, RecordsPostedDuringTheRunRunInTheSameFrame) {
    CCallBackFucntionMgr queue;
    std::vector<int> ran;
    Chain chain{&queue, 4, &ran};
    CallBackInfoEx first;
    first.pFunc = &RunChain;
    first.pUserData = &chain;
    queue.AddCallBackInfo(first);
    queue.TickAysn();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Posts from several threads reach the main thread once each, in each thread's order.
struct Posted {
    int thread;
    int seq;
    std::vector<std::pair<int, int>>* ran;
    std::thread::id* runner;
};

void RunPosted(long long, void* data) {
    Posted* p = static_cast<Posted*>(data);
    p->ran->emplace_back(p->thread, p->seq);
    *p->runner = std::this_thread::get_id();
    delete p;  // the function owns its data
}

TEST_F(CallBackQueue, PostsFromSeveralThreads) {
    tTimeSystem::SetClock(nullptr);  // real time: the workers run meanwhile
    CCallBackFucntionMgr queue;
    const int kThreads = 4, kEach = 500;
    std::vector<std::pair<int, int>> ran;
    std::thread::id runner;
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                CallBackInfoEx info;
                info.pFunc = &RunPosted;
                info.pUserData = new Posted{t, i, &ran, &runner};
                queue.AddCallBackInfo(info);
            }
        });
    go = true;
    // The main thread drains while the workers post.
    while (ran.size() < (size_t)(kThreads * kEach)) {
        queue.TickAysn();
        std::this_thread::yield();
    }
    for (std::thread& w : workers) w.join();
    queue.TickAysn();
    ASSERT_EQ(ran.size(), (size_t)(kThreads * kEach));
    EXPECT_EQ(runner, std::this_thread::get_id());
    std::vector<int> next(kThreads, 0);
    for (const auto& r : ran) {
        ASSERT_EQ(r.second, next[r.first]) << "thread " << r.first;
        ++next[r.first];
    }
}

// ---------------------------------------------------------------- image-completion records

struct Calls {
    std::vector<std::pair<long long, long long>> list;
    cocos2d::SEL_CallFuncNLL Callback() {
        return [this](cocos2d::CCNode* node, long long key, long long value) {
            EXPECT_EQ(node, nullptr);
            list.emplace_back(key, value);
        };
    }
};

TEST_F(CallBackQueue, RequestsForOneFileMergeAndRunNextFrame) {
    CCallBackFucntionMgr queue;
    Calls a, other;
    queue.AddCallBackInfoEx("ArtRes/Role/1.png", a.Callback(), 7, 1);
    queue.AddCallBackInfoEx("ArtRes/Role/1.png", a.Callback(), 5, 1);
    // A later request names another callback: the record keeps its own.
    queue.AddCallBackInfoEx("ArtRes/Role/1.png", other.Callback(), 9, 4);
    EXPECT_EQ(queue.PendingSync(), 1u);
    EXPECT_TRUE(a.list.empty());  // never inside the requesting call
    queue.Tick();
    EXPECT_EQ(a.list, (std::vector<std::pair<long long, long long>>{{5, 1}, {7, 1}, {9, 4}}));
    EXPECT_TRUE(other.list.empty());
    EXPECT_EQ(queue.PendingSync(), 0u);
}

TEST_F(CallBackQueue, SameKeyKeepsTheLastValueAndFilesRunInRequestOrder) {
    CCallBackFucntionMgr queue;
    std::vector<std::string> order;
    auto tag = [&order](const char* file) {
        return cocos2d::SEL_CallFuncNLL([&order, file](cocos2d::CCNode*, long long key, long long value) {
            order.push_back(std::string(file) + ":" + std::to_string(key) + "=" + std::to_string(value));
        });
    };
    queue.AddCallBackInfoEx("A.png", tag("A"), 1, 1);
    queue.AddCallBackInfoEx("B.png", tag("B"), 1, 2);
    queue.AddCallBackInfoEx("A.png", tag("A"), 1, 3);
    queue.Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"A:1=3", "B:1=2"}));
}

TEST_F(CallBackQueue, ARequestMadeByACallbackRunsNextFrameAndIsNotLost) {
    CCallBackFucntionMgr queue;
    int runs = 0;
    cocos2d::SEL_CallFuncNLL again = [&](cocos2d::CCNode*, long long key, long long) {
        ++runs;
        if (key == 1) queue.AddCallBackInfoEx("X.png", again, 2, 0);
    };
    queue.AddCallBackInfoEx("X.png", again, 1, 0);
    queue.Tick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.PendingSync(), 1u);
    queue.Tick();
    EXPECT_EQ(runs, 2);
}

TEST_F(CallBackQueue, PendingRecordsAreFreedWithoutRunning) {
    int runs = 0;
    {
        CCallBackFucntionMgr queue;
        queue.AddCallBackInfoEx(
            "X.png", [&](cocos2d::CCNode*, long long, long long) { ++runs; }, 1, 0);
        CallBackInfoEx info;
        info.pFunc = [](long long, void* data) { ++*static_cast<int*>(data); };
        info.pUserData = &runs;
        queue.AddCallBackInfo(info);
    }
    EXPECT_EQ(runs, 0);
}

// A worker's reply left in the queue at exit is released by its record, not leaked; one that
// runs belongs to its callback and is not released twice.
TEST_F(CallBackQueue, DroppedRecordsReleaseTheirDataOnce) {
    static int released = 0;
    released = 0;
    auto release = [](void* data) {
        ++released;
        delete static_cast<std::string*>(data);
    };
    {
        CCallBackFucntionMgr queue;
        CallBackInfoEx ran;
        ran.pFunc = [](long long, void* data) { delete static_cast<std::string*>(data); };
        ran.pUserData = new std::string("ran");
        ran.pRelease = release;
        queue.AddCallBackInfo(ran);
        queue.Tick();
        ASSERT_EQ(queue.PendingAsync(), 0u);
        CallBackInfoEx dropped = ran;
        dropped.pUserData = new std::string("dropped");
        queue.AddCallBackInfo(dropped);
    }
    EXPECT_EQ(released, 1);
}

TEST(CallBackInfoRecord, CopiesLeaveTheTimeStampBehind) {
    CallBackInfo stamped;
    stamped.nAddTime = 1234;
    stamped.strName = "a.png";
    stamped.mapParam[3] = 2;
    CallBackInfo copy(stamped);
    EXPECT_EQ(copy.nAddTime, 0);
    EXPECT_EQ(copy.strName, "a.png");
    CallBackInfo assigned;
    assigned.nAddTime = 99;
    assigned = stamped;
    EXPECT_EQ(assigned.nAddTime, 99);
    EXPECT_EQ(assigned.mapParam, stamped.mapParam);
}

}  // namespace
