// Scheduler: update priorities, interval timers (once a frame, real dt), repeat and delay, pausing,
// unscheduling from callbacks; and node timers and actions pausing while off the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCAction.h"
#include "CCActionManager.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "CCScheduler.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

std::vector<std::string>* g_order = nullptr;

class UpdateTarget : public CCObject {
public:
    explicit UpdateTarget(std::string n) : name(std::move(n)) {}
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (g_order) g_order->push_back(name);
        if (onUpdate) onUpdate();
    }
    void tick(float dt) {
        ticks.push_back(dt);
        if (onTick) onTick();
    }
    std::string name;
    int updates = 0;
    float lastDt = -1;
    std::vector<float> ticks;
    std::function<void()> onUpdate, onTick;
};

// Heap targets owned by the autorelease pool: the scheduler may keep them past the test's scope.
UpdateTarget& makeTarget(const std::string& name) {
    UpdateTarget* t = new UpdateTarget(name);
    t->autorelease();
    return *t;
}

class SchedulerTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->finalize(); }
    CCScheduler* scheduler = new CCScheduler();
    ~SchedulerTest() override { scheduler->release(); }
};

}  // namespace

TEST_F(SchedulerTest, ShortIntervalFiresOncePerFrameWithTheRealDt) {
    UpdateTarget& t = makeTarget("t");
    scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), &t, 0.01f, false);
    const float frame = 1.0f / 60;
    for (int i = 0; i < 10; ++i) scheduler->update(frame);
    ASSERT_EQ(t.ticks.size(), 10u);
    for (float dt : t.ticks) EXPECT_FLOAT_EQ(dt, frame);
    // A long stall is one call with the whole elapsed time, not a burst of catch-up calls.
    scheduler->update(0.5f);
    ASSERT_EQ(t.ticks.size(), 11u);
    EXPECT_FLOAT_EQ(t.ticks.back(), 0.5f);
    scheduler->unscheduleAllForTarget(&t);
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    struct Case {
        const char* what;
        float interval;
        unsigned int repeat;
        float delay;
        float dt;
        int frames;
        std::vector<float> fired;
    };
    // dt values are exact in binary so the accumulated time compares exactly.
    const Case cases[] = {
        {"every third frame", 0.375f, kCCRepeatForever, 0, 0.125f, 7, {0.375f, 0.375f}},
        {"interval 0 is every frame", 0, kCCRepeatForever, 0, 0.25f, 3, {0.25f, 0.25f, 0.25f}},
        {"delay then two repeats", 0.25f, 2, 0.5f, 0.125f, 12, {0.5f, 0.25f, 0.25f}},
        {"once after a delay", 0, 0, 0.25f, 0.125f, 6, {0.25f}},
        {"no repeat, no delay", 0.25f, 0, 0, 0.125f, 8, {0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateTarget& t = makeTarget("t");
        scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), &t, c.interval, c.repeat, c.delay,
                                    false);
        for (int i = 0; i < c.frames; ++i) scheduler->update(c.dt);
        EXPECT_EQ(t.ticks, c.fired);
        scheduler->unscheduleAllForTarget(&t);
    }
}

TEST_F(SchedulerTest, SchedulingTheSameTimerAgainKeepsOneTimerWithTheNewInterval) {
    struct Case {
        const char* what;
        float first, second;
        std::vector<float> fired;  // over four frames of 0.125 s
    };
    const Case cases[] = {
        {"same interval twice", 0, 0, {0.125f, 0.125f, 0.125f, 0.125f}},
        {"slower the second time", 0, 0.25f, {0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateTarget& t = makeTarget("t");
        scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), &t, c.first, false);
        scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), &t, c.second, false);
        for (int i = 0; i < 4; ++i) scheduler->update(0.125f);
        EXPECT_EQ(t.ticks, c.fired);
        // One unschedule removes it: there was only one timer.
        scheduler->unscheduleSelector(schedule_selector(UpdateTarget::tick), &t);
        EXPECT_FALSE(scheduler->isScheduled(schedule_selector(UpdateTarget::tick), &t));
        const size_t before = t.ticks.size();
        scheduler->update(0.125f);
        EXPECT_EQ(t.ticks.size(), before);
        scheduler->unscheduleAllForTarget(&t);
    }

    // The same for a function timer scheduled twice under one key.
    int calls = 0;
    int owner;
    scheduler->schedule([&](float) { ++calls; }, &owner, "k", 0, false);
    scheduler->schedule([&](float) { ++calls; }, &owner, "k", 0, false);
    scheduler->update(0.125f);
    EXPECT_EQ(calls, 1);
    scheduler->unschedule("k", &owner);
    scheduler->update(0.125f);
    EXPECT_EQ(calls, 1);
    scheduler->unscheduleAllForTarget(&owner);
}

TEST_F(SchedulerTest, FunctionTimersByKey) {
    int a = 0, b = 0;
    int owner;
    scheduler->schedule([&](float) { ++a; }, &owner, "a", 0, false);
    scheduler->schedule([&](float) { ++b; }, &owner, "b", 0, false);
    scheduler->update(0.1f);
    EXPECT_TRUE(scheduler->isScheduled("a", &owner));
    scheduler->unschedule("a", &owner);
    EXPECT_FALSE(scheduler->isScheduled("a", &owner));
    scheduler->update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    scheduler->unscheduleAllForTarget(&owner);
    scheduler->update(0.1f);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<std::string> order;
    g_order = &order;
    UpdateTarget &p5 = makeTarget("p5"), &m3a = makeTarget("m3a"), &zero = makeTarget("zero"),
                 &m3b = makeTarget("m3b");
    scheduler->scheduleUpdateForTarget(&p5, 5, false);
    scheduler->scheduleUpdateForTarget(&m3a, -3, false);
    scheduler->scheduleUpdateForTarget(&zero, 0, false);
    scheduler->scheduleUpdateForTarget(&m3b, -3, false);
    scheduler->update(0.1f);
    g_order = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"m3a", "m3b", "zero", "p5"}));
    EXPECT_FLOAT_EQ(zero.lastDt, 0.1f);
    for (UpdateTarget* t : {&p5, &m3a, &zero, &m3b}) scheduler->unscheduleAllForTarget(t);
}

TEST_F(SchedulerTest, UnschedulingFromCallbacksIsSafe) {
    UpdateTarget* first = new UpdateTarget("first");
    UpdateTarget* second = new UpdateTarget("second");
    UpdateTarget* timer = new UpdateTarget("timer");
    scheduler->scheduleUpdateForTarget(first, -1, false);
    scheduler->scheduleUpdateForTarget(second, 0, false);
    scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), timer, 0, false);
    // first drops second (not yet updated this frame) and the other's timer; the timer's owner is
    // released by its creator meanwhile, so only the scheduler keeps it alive.
    bool dropped = false;
    first->onUpdate = [&] {
        if (dropped) return;
        dropped = true;
        scheduler->unscheduleUpdateForTarget(second);
        scheduler->unscheduleAllForTarget(timer);
    };
    timer->release();
    second->release();
    scheduler->update(0.1f);
    EXPECT_EQ(first->updates, 1);
    // The timer unschedules itself from inside its own call.
    UpdateTarget* self = new UpdateTarget("self");
    scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), self, 0, false);
    self->onTick = [&] { scheduler->unscheduleSelector(schedule_selector(UpdateTarget::tick), self); };
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(self->ticks.size(), 1u);
    EXPECT_FALSE(scheduler->isScheduled(schedule_selector(UpdateTarget::tick), self));
    self->release();
    scheduler->unscheduleAllForTarget(first);
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();
}

TEST_F(SchedulerTest, RetainsScheduledTargetsUntilUnscheduled) {
    UpdateTarget* t = new UpdateTarget("t");
    scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), t, 0, false);
    scheduler->scheduleUpdateForTarget(t, 0, false);
    EXPECT_EQ(t->retainCount(), 3u);
    scheduler->unscheduleAllForTarget(t);
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(t->retainCount(), 1u);
    t->release();
}

TEST_F(SchedulerTest, PausedTargetsDoNotRunOrAccumulateTime) {
    UpdateTarget& t = makeTarget("t");
    scheduler->scheduleSelector(schedule_selector(UpdateTarget::tick), &t, 0.25f, false);
    scheduler->scheduleUpdateForTarget(&t, 0, false);
    scheduler->pauseTarget(&t);
    EXPECT_TRUE(scheduler->isTargetPaused(&t));
    for (int i = 0; i < 10; ++i) scheduler->update(0.125f);
    EXPECT_EQ(t.updates, 0);
    EXPECT_TRUE(t.ticks.empty());
    scheduler->resumeTarget(&t);
    scheduler->update(0.125f);
    EXPECT_EQ(t.updates, 1);
    EXPECT_TRUE(t.ticks.empty());  // only 0.125 of the 0.25 interval has passed
    scheduler->update(0.125f);
    EXPECT_EQ(t.ticks.size(), 1u);
    scheduler->unscheduleAllForTarget(&t);
}

TEST_F(SchedulerTest, TimeScaleScalesEveryDt) {
    UpdateTarget& t = makeTarget("t");
    scheduler->scheduleUpdateForTarget(&t, 0, false);
    scheduler->setTimeScale(2);
    scheduler->update(0.125f);
    EXPECT_FLOAT_EQ(t.lastDt, 0.25f);
    scheduler->unscheduleAllForTarget(&t);
}

// --- node timers and actions on and off the stage ---

namespace {

class CountingAction : public CCAction {
public:
    static CountingAction* create() {
        CountingAction* a = new CountingAction();
        a->autorelease();
        return a;
    }
    void step(float) override { ++steps; }
    bool isDone() override { return false; }
    int steps = 0;
};

class TimedNode : public CCNode {
public:
    static TimedNode* create() {
        TimedNode* n = new TimedNode();
        n->autorelease();
        return n;
    }
    void tick(float dt) { ticks.push_back(dt); }
    void update(float) override { ++updates; }
    std::vector<float> ticks;
    int updates = 0;
};

class NodeTimerTest : public engine_test::EngineFixture {};

}  // namespace

TEST_F(NodeTimerTest, TimerOfTenMillisecondsAtSixtyFramesFiresOncePerFrame) {
    TimedNode* node = TimedNode::create();
    scene()->addChild(node);
    node->schedule(schedule_selector(TimedNode::tick), 0.01f);
    step(30, 1.0f / 60);
    ASSERT_EQ(node->ticks.size(), 30u);
    for (float dt : node->ticks) EXPECT_FLOAT_EQ(dt, 1.0f / 60);
}

TEST_F(NodeTimerTest, TimersAndActionsPauseOffStageAndResumeOnIt) {
    TimedNode* node = TimedNode::create();
    node->retain();
    CountingAction* action = CountingAction::create();
    // Scheduled before the node is on the stage: nothing runs yet.
    node->schedule(schedule_selector(TimedNode::tick), 0);
    node->scheduleUpdate();
    node->runAction(action);
    step(3);
    EXPECT_TRUE(node->ticks.empty());
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(action->steps, 0);

    scene()->addChild(node);
    step(3);
    EXPECT_EQ(node->ticks.size(), 3u);
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(action->steps, 3);

    // Off the stage without cleanup: held, not dropped.
    node->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_EQ(node->ticks.size(), 3u);
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(action->steps, 3);

    scene()->addChild(node);
    step(2);
    EXPECT_EQ(node->ticks.size(), 5u);
    EXPECT_EQ(action->steps, 5);

    // With cleanup: timers and actions are gone for good.
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled(schedule_selector(TimedNode::tick)));
    scene()->addChild(node);
    step(2);
    EXPECT_EQ(node->ticks.size(), 5u);
    EXPECT_EQ(node->updates, 5);
    node->removeFromParentAndCleanup(true);
    node->release();
}

TEST_F(NodeTimerTest, PausedDirectorStopsTicksAndResumesWithZeroDt) {
    TimedNode* node = TimedNode::create();
    scene()->addChild(node);
    node->schedule(schedule_selector(TimedNode::tick), 0);
    director->pause();
    EXPECT_TRUE(director->isPaused());
    step(3);
    EXPECT_TRUE(node->ticks.empty());
    director->resume();
    director->drawScene();  // the first real frame after a resume has dt 0
    ASSERT_EQ(node->ticks.size(), 1u);
    EXPECT_FLOAT_EQ(node->ticks[0], 0.0f);
}

TEST_F(NodeTimerTest, ScheduleOnceFiresOnceAfterTheDelay) {
    TimedNode* node = TimedNode::create();
    scene()->addChild(node);
    node->scheduleOnce(schedule_selector(TimedNode::tick), 0.25f);
    step(1, 0.125f);
    EXPECT_TRUE(node->ticks.empty());
    step(4, 0.125f);
    ASSERT_EQ(node->ticks.size(), 1u);
    EXPECT_FLOAT_EQ(node->ticks[0], 0.25f);
}
