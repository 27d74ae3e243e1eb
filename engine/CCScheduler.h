// Per-frame update targets and interval timers, ticked once a frame by the director.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "CCObject.h"

NS_CC_BEGIN

// Repeat count meaning "until unscheduled".
#define kCCRepeatForever (UINT_MAX - 1)

// Priority of the engine's own update targets (the action manager): before every other target.
enum {
    kCCPrioritySystem = INT_MIN,
    kCCPriorityNonSystemMin = kCCPrioritySystem + 1,
};

typedef std::function<void(float)> ccSchedulerFunc;

class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler();

    // Scales every dt handed to targets and timers (1 = real time).
    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float scale) { m_fTimeScale = scale; }

    // One frame: update targets by priority (lower first), then the timers. dt is the real elapsed time.
    void update(float dt) override;

    // --- selector timers: target->*selector(elapsed) every interval seconds ---
    // A timer fires at most once a frame, with the time elapsed since it last fired; repeat counts the
    // firings after the first (kCCRepeatForever: no end); delay postpones the first one. Scheduling a
    // selector that is already scheduled only changes its interval. The target is retained while scheduled.
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    bool isScheduled(SEL_SCHEDULE selector, CCObject* target) const;

    // --- function timers, identified by (target, key); the target is only a key and is not retained ---
    void schedule(const ccSchedulerFunc& callback, void* target, const std::string& key, float interval,
                  bool paused);
    void schedule(const ccSchedulerFunc& callback, void* target, const std::string& key, float interval,
                  unsigned int repeat, float delay, bool paused);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // --- update targets: target->update(dt) every frame; negative priorities run first ---
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const CCObject* target);

    // Removes the target's timers and its update. The scheduler lets go of a retained target at the
    // end of the tick (or, outside a tick, through the autorelease pool), never in the middle of a call.
    void unscheduleAllForTarget(void* target);
    // Removes everything except the engine's own (system priority) update targets.
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    // Pausing holds the target's timers and update until resumed; time does not accumulate meanwhile.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;
    // Pauses every target (all priorities) and returns them for resumeTargets.
    std::vector<void*> pauseAllTargets();
    std::vector<void*> pauseAllTargetsWithMinPriority(int minPriority);
    void resumeTargets(const std::vector<void*>& targets);

private:
    struct Timer;
    struct TimerElement;
    struct UpdateEntry;

    TimerElement* timerElementFor(void* target, CCObject* object, bool paused);
    void addTimer(TimerElement* element, Timer* timer);
    void removeTimer(TimerElement* element, Timer* timer);
    void removeTimerElement(TimerElement* element);
    void removeUpdateEntry(UpdateEntry* entry);
    void fireTimer(Timer* timer, float dt);
    void purge();

    float m_fTimeScale = 1.0f;
    bool m_bUpdating = false;

    std::vector<UpdateEntry*> m_updates;  // by priority, then order of scheduling
    std::unordered_map<const void*, UpdateEntry*> m_updateByTarget;
    std::vector<TimerElement*> m_elements;  // order of first scheduling
    std::unordered_map<const void*, TimerElement*> m_elementByTarget;

    // Removed while the tick ran; freed once it ends so callbacks can unschedule anything safely.
    std::vector<UpdateEntry*> m_deadUpdates;
    std::vector<TimerElement*> m_deadElements;
    std::vector<Timer*> m_deadTimers;
};

NS_CC_END
