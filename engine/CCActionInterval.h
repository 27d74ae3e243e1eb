// Actions that run over a time: moves, scales, fades, rotations, delays, and the combinators
// (sequence, spawn, repeat, repeat forever), plus the sprite-frame animation.
#pragma once

#include <cstddef>
#include <vector>

#include "CCAction.h"
#include "CCGeometry.h"

#if defined(__GNUC__)
#define CC_REQUIRES_NULL_TERMINATION __attribute__((sentinel))
#else
#define CC_REQUIRES_NULL_TERMINATION
#endif

NS_CC_BEGIN

class CCAnimation;
class CCSpriteFrame;

// Time goes from 0 to 1 over the duration. The first step after the start shows time 0; each
// later step adds its dt (so a run ends one frame after its duration has passed, as the engine
// family does).
class CCActionInterval : public CCFiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return m_elapsed; }
    bool isDone() override;
    void step(float dt) override;
    void startWithTarget(CCNode* target) override;

protected:
    float m_elapsed = 0;
    bool m_bFirstTick = true;
};

// The actions one after the other; instant actions at a boundary run when the time reaches it.
class CCSequence : public CCActionInterval {
public:
    ~CCSequence();
    // Null-terminated list.
    static CCSequence* create(CCFiniteTimeAction* action1, ...) CC_REQUIRES_NULL_TERMINATION;
    static CCSequence* create(const std::vector<CCFiniteTimeAction*>& actions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);

    CCAction* copy() override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<CCFiniteTimeAction*> m_actions;  // retained
    std::vector<float> m_ends;                   // end time of each action, seconds from the start
    size_t m_current = 0;                        // the first action not yet finished
    bool m_bCurrentStarted = false;
};

// The actions at the same time; the spawn lasts as long as the longest.
class CCSpawn : public CCActionInterval {
public:
    ~CCSpawn();
    static CCSpawn* create(CCFiniteTimeAction* action1, ...) CC_REQUIRES_NULL_TERMINATION;
    static CCSpawn* create(const std::vector<CCFiniteTimeAction*>& actions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);

    CCAction* copy() override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<CCFiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_finished;
};

// The action a number of times in a row.
class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat();
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);
    CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

    CCAction* copy() override;
    bool isDone() override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

protected:
    CCFiniteTimeAction* m_pInnerAction = nullptr;  // retained
    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;  // runs completed
};

// The action again and again until it is stopped; time left over at the end of a run carries
// into the next.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever();
    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);
    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

    CCAction* copy() override;
    bool isDone() override { return false; }
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    CCActionInterval* m_pInnerAction = nullptr;  // retained
};

class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float duration);
    CCAction* copy() override;
    void update(float) override {}
};

// Moves by an offset. Several moves on one node add up: each step applies only its own share.
class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& delta);
    bool initWithDuration(float duration, const CCPoint& delta);
    CCAction* copy() override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

// Moves to a position (the offset is taken when the action starts).
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);
    CCAction* copy() override;
    void startWithTarget(CCNode* target) override;

protected:
    CCPoint m_endPosition;
};

class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float scale);
    static CCScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    CCAction* copy() override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_fStartScaleX = 1, m_fStartScaleY = 1;
    float m_fEndScaleX = 1, m_fEndScaleY = 1;
    float m_fDeltaX = 0, m_fDeltaY = 0;
};

// Rotates by an angle in degrees, clockwise.
class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float duration, float deltaAngle);
    static CCRotateBy* create(float duration, float deltaAngleX, float deltaAngleY);
    bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);
    CCAction* copy() override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_fAngleX = 0, m_fAngleY = 0;
    float m_fStartAngleX = 0, m_fStartAngleY = 0;
};

// Opacity 0 to 255.
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float duration);
    CCAction* copy() override;
    void update(float t) override;
};

// Opacity 255 to 0.
class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float duration);
    CCAction* copy() override;
    void update(float t) override;
};

// Shows an animation's frames on a sprite, each for its delay units, over the animation's loops.
// With the animation's restore flag the sprite gets its original frame back when the action stops.
class CCAnimate : public CCActionInterval {
public:
    ~CCAnimate();
    static CCAnimate* create(CCAnimation* animation);
    bool initWithAnimation(CCAnimation* animation);
    CCAnimation* getAnimation() const { return m_pAnimation; }
    void setAnimation(CCAnimation* animation);

    CCAction* copy() override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

protected:
    CCAnimation* m_pAnimation = nullptr;  // retained
    std::vector<float> m_splitTimes;      // where each frame starts, as a share of one loop
    size_t m_nextFrame = 0;
    unsigned int m_executedLoops = 0;
    CCSpriteFrame* m_pOrigFrame = nullptr;  // retained while running with restore
};

NS_CC_END
