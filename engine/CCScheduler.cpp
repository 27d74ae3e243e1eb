#include "CCScheduler.h"

#include <algorithm>

NS_CC_BEGIN

struct CCScheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    CCObject* object = nullptr;
    ccSchedulerFunc func;
    std::string key;
    float interval = 0;
    float delay = 0;
    float elapsed = 0;
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    bool runForever = true;
    bool useDelay = false;
    bool alive = true;
    TimerElement* element = nullptr;

    void configure(float aInterval, unsigned int aRepeat, float aDelay) {
        interval = aInterval;
        repeat = aRepeat;
        delay = aDelay;
        runForever = aRepeat == kCCRepeatForever;
        useDelay = aDelay > 0;
    }
};

struct CCScheduler::TimerElement {
    const void* target = nullptr;
    CCObject* retained = nullptr;
    std::vector<Timer*> timers;
    bool paused = false;
    bool alive = true;
};

struct CCScheduler::UpdateEntry {
    const void* target = nullptr;
    CCObject* object = nullptr;
    int priority = 0;
    bool paused = false;
    bool alive = true;
};

// Outside a tick the last reference may belong to the caller's own object, so let it go at the
// end of the frame instead of in the middle of the caller's method.
static void releaseLater(CCObject* obj) {
    if (obj) obj->autorelease();
}

CCScheduler::CCScheduler() {}

CCScheduler::~CCScheduler() {
    for (UpdateEntry* e : m_updates) {
        if (e->object) e->object->release();
        delete e;
    }
    for (TimerElement* el : m_elements) {
        for (Timer* t : el->timers) delete t;
        if (el->retained) el->retained->release();
        delete el;
    }
    purge();
}

CCScheduler::TimerElement* CCScheduler::timerElementFor(void* target, CCObject* object, bool paused) {
    auto it = m_elementByTarget.find(target);
    TimerElement* el;
    if (it == m_elementByTarget.end()) {
        el = new TimerElement();
        el->target = target;
        el->paused = paused;
        m_elements.push_back(el);
        m_elementByTarget[target] = el;
    } else {
        el = it->second;
    }
    if (object && !el->retained) {
        el->retained = object;
        object->retain();
    }
    return el;
}

void CCScheduler::addTimer(TimerElement* el, Timer* t) {
    t->element = el;
    el->timers.push_back(t);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                                   unsigned int repeat, float delay, bool paused) {
    if (!selector || !target) return;
    TimerElement* el = timerElementFor(target, target, paused);
    for (Timer* t : el->timers) {
        if (t->alive && t->selector == selector && t->object == target) {
            t->interval = interval;
            return;
        }
    }
    Timer* t = new Timer();
    t->selector = selector;
    t->object = target;
    t->configure(interval, repeat, delay);
    addTimer(el, t);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::schedule(const ccSchedulerFunc& callback, void* target, const std::string& key,
                           float interval, bool paused) {
    schedule(callback, target, key, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::schedule(const ccSchedulerFunc& callback, void* target, const std::string& key,
                           float interval, unsigned int repeat, float delay, bool paused) {
    if (!callback || !target) return;
    TimerElement* el = timerElementFor(target, nullptr, paused);
    for (Timer* t : el->timers) {
        if (t->alive && !t->selector && t->key == key) {
            t->interval = interval;
            return;
        }
    }
    Timer* t = new Timer();
    t->func = callback;
    t->key = key;
    t->configure(interval, repeat, delay);
    addTimer(el, t);
}

void CCScheduler::removeTimer(TimerElement* el, Timer* t) {
    t->alive = false;
    el->timers.erase(std::remove(el->timers.begin(), el->timers.end(), t), el->timers.end());
    if (m_bUpdating)
        m_deadTimers.push_back(t);
    else
        delete t;
    if (el->timers.empty()) removeTimerElement(el);
}

void CCScheduler::removeTimerElement(TimerElement* el) {
    el->alive = false;
    m_elements.erase(std::remove(m_elements.begin(), m_elements.end(), el), m_elements.end());
    m_elementByTarget.erase(el->target);
    for (Timer* t : el->timers) {
        t->alive = false;
        if (m_bUpdating)
            m_deadTimers.push_back(t);
        else
            delete t;
    }
    el->timers.clear();
    if (m_bUpdating) {
        m_deadElements.push_back(el);
    } else {
        releaseLater(el->retained);
        delete el;
    }
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    if (!selector || !target) return;
    auto it = m_elementByTarget.find(target);
    if (it == m_elementByTarget.end()) return;
    TimerElement* el = it->second;
    for (Timer* t : el->timers) {
        if (t->selector == selector && t->object == target) {
            removeTimer(el, t);
            return;
        }
    }
}

bool CCScheduler::isScheduled(SEL_SCHEDULE selector, CCObject* target) const {
    auto it = m_elementByTarget.find(target);
    if (it == m_elementByTarget.end()) return false;
    for (Timer* t : it->second->timers)
        if (t->alive && t->selector == selector && t->object == target) return true;
    return false;
}

void CCScheduler::unschedule(const std::string& key, void* target) {
    auto it = m_elementByTarget.find(target);
    if (it == m_elementByTarget.end()) return;
    TimerElement* el = it->second;
    for (Timer* t : el->timers) {
        if (!t->selector && t->key == key) {
            removeTimer(el, t);
            return;
        }
    }
}

bool CCScheduler::isScheduled(const std::string& key, void* target) const {
    auto it = m_elementByTarget.find(target);
    if (it == m_elementByTarget.end()) return false;
    for (Timer* t : it->second->timers)
        if (t->alive && !t->selector && t->key == key) return true;
    return false;
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    if (!target) return;
    if (m_updateByTarget.count(target)) return;
    UpdateEntry* e = new UpdateEntry();
    e->target = target;
    e->object = target;
    e->priority = priority;
    e->paused = paused;
    target->retain();
    // After every entry of the same or lower priority: equal priorities keep their scheduling order.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const UpdateEntry* u) { return p < u->priority; });
    m_updates.insert(pos, e);
    m_updateByTarget[target] = e;
}

void CCScheduler::removeUpdateEntry(UpdateEntry* e) {
    e->alive = false;
    m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), e), m_updates.end());
    m_updateByTarget.erase(e->target);
    if (m_bUpdating) {
        m_deadUpdates.push_back(e);
    } else {
        releaseLater(e->object);
        delete e;
    }
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
    auto it = m_updateByTarget.find(target);
    if (it != m_updateByTarget.end()) removeUpdateEntry(it->second);
}

void CCScheduler::unscheduleAllForTarget(void* target) {
    if (!target) return;
    auto it = m_elementByTarget.find(target);
    if (it != m_elementByTarget.end()) removeTimerElement(it->second);
    auto u = m_updateByTarget.find(target);
    if (u != m_updateByTarget.end()) removeUpdateEntry(u->second);
}

void CCScheduler::unscheduleAll() {
    unscheduleAllWithMinPriority(kCCPriorityNonSystemMin);
}

void CCScheduler::unscheduleAllWithMinPriority(int minPriority) {
    std::vector<TimerElement*> elements = m_elements;
    for (TimerElement* el : elements) removeTimerElement(el);
    std::vector<UpdateEntry*> updates = m_updates;
    for (UpdateEntry* e : updates)
        if (e->priority >= minPriority) removeUpdateEntry(e);
}

void CCScheduler::pauseTarget(void* target) {
    auto it = m_elementByTarget.find(target);
    if (it != m_elementByTarget.end()) it->second->paused = true;
    auto u = m_updateByTarget.find(target);
    if (u != m_updateByTarget.end()) u->second->paused = true;
}

void CCScheduler::resumeTarget(void* target) {
    auto it = m_elementByTarget.find(target);
    if (it != m_elementByTarget.end()) it->second->paused = false;
    auto u = m_updateByTarget.find(target);
    if (u != m_updateByTarget.end()) u->second->paused = false;
}

bool CCScheduler::isTargetPaused(void* target) const {
    auto it = m_elementByTarget.find(target);
    if (it != m_elementByTarget.end()) return it->second->paused;
    auto u = m_updateByTarget.find(target);
    if (u != m_updateByTarget.end()) return u->second->paused;
    return false;
}

std::vector<void*> CCScheduler::pauseAllTargets() {
    return pauseAllTargetsWithMinPriority(kCCPrioritySystem);
}

std::vector<void*> CCScheduler::pauseAllTargetsWithMinPriority(int minPriority) {
    std::vector<void*> paused;
    auto note = [&paused](const void* t) {
        if (std::find(paused.begin(), paused.end(), t) == paused.end())
            paused.push_back(const_cast<void*>(t));
    };
    for (TimerElement* el : m_elements) {
        el->paused = true;
        note(el->target);
    }
    for (UpdateEntry* e : m_updates) {
        if (e->priority < minPriority) continue;
        e->paused = true;
        note(e->target);
    }
    return paused;
}

void CCScheduler::resumeTargets(const std::vector<void*>& targets) {
    for (void* t : targets) resumeTarget(t);
}

void CCScheduler::fireTimer(Timer* t, float dt) {
    t->elapsed += dt;
    float fired;
    if (t->useDelay) {
        if (t->elapsed < t->delay) return;
        fired = t->elapsed;
        t->elapsed -= t->delay;
        t->useDelay = false;
    } else {
        if (t->elapsed < t->interval) return;
        // One call with all the time since the last one: a short interval never means catch-up calls.
        fired = t->elapsed;
        t->elapsed = 0;
    }
    ++t->timesExecuted;
    if (t->selector)
        (t->object->*t->selector)(fired);
    else
        t->func(fired);
    if (t->alive && !t->runForever && t->timesExecuted > t->repeat) removeTimer(t->element, t);
}

void CCScheduler::update(float dt) {
    m_bUpdating = true;
    if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;

    // Entries and timers removed during callbacks stay allocated (marked dead) until purge().
    std::vector<UpdateEntry*> updates = m_updates;
    for (UpdateEntry* e : updates)
        if (e->alive && !e->paused) e->object->update(dt);

    std::vector<TimerElement*> elements = m_elements;
    std::vector<Timer*> timers;
    for (TimerElement* el : elements) {
        if (!el->alive || el->paused) continue;
        timers = el->timers;
        for (Timer* t : timers) {
            if (!el->alive || el->paused) break;
            if (t->alive) fireTimer(t, dt);
        }
    }

    m_bUpdating = false;
    purge();
}

void CCScheduler::purge() {
    std::vector<Timer*> timers;
    timers.swap(m_deadTimers);
    for (Timer* t : timers) delete t;
    std::vector<UpdateEntry*> updates;
    updates.swap(m_deadUpdates);
    std::vector<TimerElement*> elements;
    elements.swap(m_deadElements);
    for (UpdateEntry* e : updates) {
        if (e->object) e->object->release();
        delete e;
    }
    for (TimerElement* el : elements) {
        if (el->retained) el->retained->release();
        delete el;
    }
}

NS_CC_END
