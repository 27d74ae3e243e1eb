#include "CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>

#include "CCAnimation.h"
#include "CCCreate.h"
#include "CCNode.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"

NS_CC_BEGIN

// --- CCActionInterval ---

bool CCActionInterval::initWithDuration(float duration) {
    // A zero duration would divide by zero; the smallest one makes it end on its second step.
    m_fDuration = duration > FLT_EPSILON ? duration : FLT_EPSILON;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

bool CCActionInterval::isDone() {
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    update(std::max(0.0f, std::min(1.0f, m_elapsed / std::max(m_fDuration, FLT_EPSILON))));
}

void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_bFirstTick = true;
}

// A null-terminated argument list into a vector.
static std::vector<CCFiniteTimeAction*> collect(CCFiniteTimeAction* first, va_list args) {
    std::vector<CCFiniteTimeAction*> v;
    for (CCFiniteTimeAction* a = first; a; a = va_arg(args, CCFiniteTimeAction*)) v.push_back(a);
    return v;
}

// Sequence and spawn copy the same way: a new list made of copies of each action.
template <class T>
static T* copyList(const std::vector<CCFiniteTimeAction*>& actions) {
    std::vector<CCFiniteTimeAction*> v;
    for (CCFiniteTimeAction* a : actions) {
        CCFiniteTimeAction* c = static_cast<CCFiniteTimeAction*>(a->copy());
        if (c) c->autorelease();
        v.push_back(c);
    }
    T* list = new T();
    list->initWithActions(v);
    return list;
}

// A list with a null in it is refused whole; otherwise every action is retained into `into`.
static bool retainList(const std::vector<CCFiniteTimeAction*>& actions, std::vector<CCFiniteTimeAction*>& into) {
    if (actions.empty()) return false;
    for (CCFiniteTimeAction* a : actions)
        if (!a) return false;
    for (CCFiniteTimeAction* a : actions) {
        a->retain();
        into.push_back(a);
    }
    return true;
}

// --- CCSequence ---

CCSequence::~CCSequence() {
    for (CCFiniteTimeAction* a : m_actions) a->release();
}

CCSequence* CCSequence::create(CCFiniteTimeAction* action1, ...) {
    va_list args;
    va_start(args, action1);
    std::vector<CCFiniteTimeAction*> v = collect(action1, args);
    va_end(args);
    return create(v);
}

CCSequence* CCSequence::create(const std::vector<CCFiniteTimeAction*>& actions) {
    CCSequence* s = new CCSequence();
    return ccAutoreleased(s, s->initWithActions(actions));
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    return create(std::vector<CCFiniteTimeAction*>{one, two});
}

bool CCSequence::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
    if (!retainList(actions, m_actions)) return false;
    float total = 0;
    for (CCFiniteTimeAction* a : m_actions) {
        total += a->getDuration();
        m_ends.push_back(total);
    }
    return initWithDuration(total);
}

CCAction* CCSequence::copy() {
    return copyList<CCSequence>(m_actions);
}

void CCSequence::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_current = 0;
    m_bCurrentStarted = false;
}

void CCSequence::stop() {
    if (m_current < m_actions.size() && m_bCurrentStarted) m_actions[m_current]->stop();
    m_bCurrentStarted = false;
    CCActionInterval::stop();
}

void CCSequence::update(float t) {
    CCNode* target = m_pTarget;
    if (!target) return;
    float total = m_ends.back();
    float now = t >= 1 ? total : t * total;
    // Finish every action whose end has been reached, instant ones at the boundary included.
    while (m_current < m_actions.size() && (t >= 1 || now >= m_ends[m_current])) {
        CCFiniteTimeAction* a = m_actions[m_current];
        if (!m_bCurrentStarted) a->startWithTarget(target);
        m_bCurrentStarted = true;
        a->update(1);
        a->stop();
        ++m_current;
        m_bCurrentStarted = false;
        if (!m_pTarget) return;  // a callback stopped the sequence
    }
    if (m_current >= m_actions.size()) return;
    CCFiniteTimeAction* a = m_actions[m_current];
    if (!m_bCurrentStarted) {
        a->startWithTarget(target);
        m_bCurrentStarted = true;
    }
    float begin = m_current ? m_ends[m_current - 1] : 0;
    float d = a->getDuration();
    a->update(d > 0 ? std::max(0.0f, std::min(1.0f, (now - begin) / d)) : 1);
}

// --- CCSpawn ---

CCSpawn::~CCSpawn() {
    for (CCFiniteTimeAction* a : m_actions) a->release();
}

CCSpawn* CCSpawn::create(CCFiniteTimeAction* action1, ...) {
    va_list args;
    va_start(args, action1);
    std::vector<CCFiniteTimeAction*> v = collect(action1, args);
    va_end(args);
    return create(v);
}

CCSpawn* CCSpawn::create(const std::vector<CCFiniteTimeAction*>& actions) {
    CCSpawn* s = new CCSpawn();
    return ccAutoreleased(s, s->initWithActions(actions));
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    return create(std::vector<CCFiniteTimeAction*>{one, two});
}

bool CCSpawn::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
    if (!retainList(actions, m_actions)) return false;
    float longest = 0;
    for (CCFiniteTimeAction* a : m_actions) longest = std::max(longest, a->getDuration());
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

CCAction* CCSpawn::copy() {
    return copyList<CCSpawn>(m_actions);
}

void CCSpawn::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (CCFiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void CCSpawn::stop() {
    for (CCFiniteTimeAction* a : m_actions) a->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    if (!m_pTarget) return;
    float now = t * m_fDuration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        float d = m_actions[i]->getDuration();
        float local = (t >= 1 || d <= 0) ? 1 : std::min(1.0f, now / d);
        if (local >= 1) m_finished[i] = true;
        m_actions[i]->update(local);
        if (!m_pTarget) return;  // a callback stopped the spawn
    }
}

// --- CCRepeat ---

CCRepeat::~CCRepeat() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
    CCRepeat* r = new CCRepeat();
    return ccAutoreleased(r, r->initWithAction(action, times));
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    m_uTimes = times;
    m_uTotal = 0;
    return initWithDuration(action->getDuration() * times);
}

CCAction* CCRepeat::copy() {
    CCRepeat* r = new CCRepeat();
    CCFiniteTimeAction* inner = static_cast<CCFiniteTimeAction*>(m_pInnerAction->copy());
    r->initWithAction(inner, m_uTimes);
    CC_SAFE_RELEASE(inner);
    return r;
}

bool CCRepeat::isDone() {
    return m_uTotal >= m_uTimes;
}

void CCRepeat::startWithTarget(CCNode* target) {
    m_uTotal = 0;
    CCActionInterval::startWithTarget(target);
    if (m_uTimes > 0) m_pInnerAction->startWithTarget(target);
}

void CCRepeat::stop() {
    if (m_uTotal < m_uTimes && m_pInnerAction->getTarget()) m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float t) {
    CCNode* target = m_pTarget;
    if (!target || m_uTotal >= m_uTimes) return;
    float runs = t >= 1 ? (float)m_uTimes : t * m_uTimes;
    while (m_uTotal < m_uTimes && runs >= m_uTotal + 1) {
        m_pInnerAction->update(1);
        m_pInnerAction->stop();
        ++m_uTotal;
        if (!m_pTarget) return;  // a callback stopped the repeat
        if (m_uTotal < m_uTimes) m_pInnerAction->startWithTarget(target);
    }
    // An instant action only runs whole: no partial updates.
    if (m_uTotal < m_uTimes && m_pInnerAction->getDuration() > 0) m_pInnerAction->update(runs - m_uTotal);
}

// --- CCRepeatForever ---

CCRepeatForever::~CCRepeatForever() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
    CCRepeatForever* r = new CCRepeatForever();
    return ccAutoreleased(r, r->initWithAction(action));
}

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
    if (!action) return false;
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    return true;
}

CCAction* CCRepeatForever::copy() {
    CCRepeatForever* r = new CCRepeatForever();
    CCActionInterval* inner = static_cast<CCActionInterval*>(m_pInnerAction->copy());
    r->initWithAction(inner);
    CC_SAFE_RELEASE(inner);
    return r;
}

void CCRepeatForever::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::stop() {
    if (m_pInnerAction->getTarget()) m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeatForever::step(float dt) {
    CCNode* target = m_pTarget;
    if (!target) return;
    m_pInnerAction->step(dt);
    if (!m_pTarget || !m_pInnerAction->isDone()) return;
    float over = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
    m_pInnerAction->startWithTarget(target);
    m_pInnerAction->step(0);
    m_pInnerAction->step(over);
}

// --- CCDelayTime ---

CCDelayTime* CCDelayTime::create(float duration) {
    CCDelayTime* d = new CCDelayTime();
    return ccAutoreleased(d, d->initWithDuration(duration));
}

CCAction* CCDelayTime::copy() {
    CCDelayTime* d = new CCDelayTime();
    d->initWithDuration(m_fDuration);
    return d;
}

// --- CCMoveBy / CCMoveTo ---

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& delta) {
    CCMoveBy* m = new CCMoveBy();
    return ccAutoreleased(m, m->initWithDuration(duration, delta));
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& delta) {
    m_positionDelta = delta;
    return CCActionInterval::initWithDuration(duration);
}

CCAction* CCMoveBy::copy() {
    CCMoveBy* m = new CCMoveBy();
    m->initWithDuration(m_fDuration, m_positionDelta);
    return m;
}

void CCMoveBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_previousPosition = m_startPosition = target->getPosition();
}

void CCMoveBy::update(float t) {
    if (!m_pTarget) return;
    // Whatever moved the node since the last step (another move) is kept.
    CCPoint current = m_pTarget->getPosition();
    m_startPosition = m_startPosition + (current - m_previousPosition);
    CCPoint next = m_startPosition + m_positionDelta * t;
    m_pTarget->setPosition(next);
    m_previousPosition = next;
}

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    CCMoveTo* m = new CCMoveTo();
    return ccAutoreleased(m, m->initWithDuration(duration, position));
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    m_endPosition = position;
    return CCActionInterval::initWithDuration(duration);
}

CCAction* CCMoveTo::copy() {
    CCMoveTo* m = new CCMoveTo();
    m->initWithDuration(m_fDuration, m_endPosition);
    return m;
}

void CCMoveTo::startWithTarget(CCNode* target) {
    CCMoveBy::startWithTarget(target);
    m_positionDelta = m_endPosition - target->getPosition();
}

// --- CCScaleTo ---

CCScaleTo* CCScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
    CCScaleTo* s = new CCScaleTo();
    return ccAutoreleased(s, s->initWithDuration(duration, scaleX, scaleY));
}

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    m_fEndScaleX = scaleX;
    m_fEndScaleY = scaleY;
    return CCActionInterval::initWithDuration(duration);
}

CCAction* CCScaleTo::copy() {
    CCScaleTo* s = new CCScaleTo();
    s->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return s;
}

void CCScaleTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * t);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * t);
}

// --- CCRotateBy ---

CCRotateBy* CCRotateBy::create(float duration, float deltaAngle) {
    return create(duration, deltaAngle, deltaAngle);
}

CCRotateBy* CCRotateBy::create(float duration, float deltaAngleX, float deltaAngleY) {
    CCRotateBy* r = new CCRotateBy();
    return ccAutoreleased(r, r->initWithDuration(duration, deltaAngleX, deltaAngleY));
}

bool CCRotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY) {
    m_fAngleX = deltaAngleX;
    m_fAngleY = deltaAngleY;
    return CCActionInterval::initWithDuration(duration);
}

CCAction* CCRotateBy::copy() {
    CCRotateBy* r = new CCRotateBy();
    r->initWithDuration(m_fDuration, m_fAngleX, m_fAngleY);
    return r;
}

void CCRotateBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartAngleX = target->getRotationX();
    m_fStartAngleY = target->getRotationY();
}

void CCRotateBy::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * t);
    m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * t);
}

// --- fades ---

CCFadeIn* CCFadeIn::create(float duration) {
    CCFadeIn* f = new CCFadeIn();
    return ccAutoreleased(f, f->initWithDuration(duration));
}

CCAction* CCFadeIn::copy() {
    CCFadeIn* f = new CCFadeIn();
    f->initWithDuration(m_fDuration);
    return f;
}

void CCFadeIn::update(float t) {
    if (m_pTarget) m_pTarget->setOpacity((GLubyte)(255 * t));
}

CCFadeOut* CCFadeOut::create(float duration) {
    CCFadeOut* f = new CCFadeOut();
    return ccAutoreleased(f, f->initWithDuration(duration));
}

CCAction* CCFadeOut::copy() {
    CCFadeOut* f = new CCFadeOut();
    f->initWithDuration(m_fDuration);
    return f;
}

void CCFadeOut::update(float t) {
    if (m_pTarget) m_pTarget->setOpacity((GLubyte)(255 * (1 - t)));
}

// --- CCAnimate ---

CCAnimate::~CCAnimate() {
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* animation) {
    CCAnimate* a = new CCAnimate();
    return ccAutoreleased(a, a->initWithAnimation(animation));
}

bool CCAnimate::initWithAnimation(CCAnimation* animation) {
    if (!animation) return false;
    float single = animation->getDuration();
    if (!CCActionInterval::initWithDuration(single * animation->getLoops())) return false;
    setAnimation(animation);
    m_splitTimes.clear();
    float units = 0;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(animation->getFrames(), obj) {
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(obj);
        m_splitTimes.push_back(single > 0 ? units * animation->getDelayPerUnit() / single : 0);
        units += frame->getDelayUnits();
    }
    return true;
}

void CCAnimate::setAnimation(CCAnimation* animation) {
    CC_SAFE_RETAIN(animation);
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = animation;
}

CCAction* CCAnimate::copy() {
    CCAnimate* a = new CCAnimate();
    a->initWithAnimation(m_pAnimation);
    return a;
}

void CCAnimate::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    CCSprite* sprite = dynamic_cast<CCSprite*>(target);
    if (sprite && m_pAnimation->getRestoreOriginalFrame()) {
        m_pOrigFrame = sprite->displayFrame();
        CC_SAFE_RETAIN(m_pOrigFrame);
    }
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void CCAnimate::stop() {
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (sprite && m_pOrigFrame && m_pAnimation->getRestoreOriginalFrame())
        sprite->setDisplayFrame(m_pOrigFrame);
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    CCActionInterval::stop();
}

void CCAnimate::update(float t) {
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (!sprite) return;
    if (t < 1) {
        t *= m_pAnimation->getLoops();
        unsigned int loop = (unsigned int)t;
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            ++m_executedLoops;
        }
        t = std::fmod(t, 1.0f);
    }
    CCArray* frames = m_pAnimation->getFrames();
    size_t count = frames ? std::min<size_t>(frames->count(), m_splitTimes.size()) : 0;
    for (size_t i = m_nextFrame; i < count; ++i) {
        if (m_splitTimes[i] > t) break;
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex((unsigned int)i));
        sprite->setDisplayFrame(frame->getSpriteFrame());
        m_nextFrame = i + 1;
    }
}

NS_CC_END
