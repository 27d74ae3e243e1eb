// Base of actions: something that changes a target node over time.
#pragma once

#include "CCObject.h"

NS_CC_BEGIN

class CCNode;

enum {
    kCCActionTagInvalid = -1,
};

class CCAction : public CCObject {
public:
    CCAction();
    virtual ~CCAction();
    virtual CCAction* copy() { return nullptr; }

    virtual bool isDone();
    // Called by the action manager before the first step.
    virtual void startWithTarget(CCNode* target);
    // Called when the action finishes or is removed; afterwards the target is unset.
    virtual void stop();
    // One frame: dt seconds passed.
    virtual void step(float dt);
    // time goes 0 to 1.
    virtual void update(float time) override;

    CCNode* getTarget() const { return m_pTarget; }
    void setTarget(CCNode* target) { m_pTarget = target; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* target) { m_pOriginalTarget = target; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;
    CCNode* m_pTarget = nullptr;  // not retained: the action manager holds the target
    int m_nTag = kCCActionTagInvalid;
};

// An action with a duration.
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    virtual CCFiniteTimeAction* reverse() { return nullptr; }

protected:
    float m_fDuration = 0;
};

NS_CC_END
