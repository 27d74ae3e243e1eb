// Actions that happen at once: show, hide, and calls of a member function.
#pragma once

#include "CCAction.h"

NS_CC_BEGIN

class CCActionInstant : public CCFiniteTimeAction {
public:
    bool isDone() override { return true; }
    // One step runs the action whole.
    void step(float dt) override;
};

class CCShow : public CCActionInstant {
public:
    static CCShow* create();
    CCAction* copy() override { return new CCShow(); }
    void update(float t) override;
};

class CCHide : public CCActionInstant {
public:
    static CCHide* create();
    CCAction* copy() override { return new CCHide(); }
    void update(float t) override;
};

// Calls selector on the selector target. The target is retained by the action and kept alive for
// the length of the call, so a callback that drops the last reference to it (or to the node it
// runs on) returns into a live object. Callbacks that are members of another class are called
// with the selector target as `this`; such callbacks use only their arguments.
class CCCallFunc : public CCActionInstant {
public:
    ~CCCallFunc();
    static CCCallFunc* create(CCObject* selectorTarget, SEL_CallFunc selector);
    bool initWithTarget(CCObject* selectorTarget);
    CCObject* getTargetCallback() const { return m_pSelectorTarget; }
    void setTargetCallback(CCObject* selectorTarget);

    CCAction* copy() override;
    void update(float t) override;
    // Makes the call.
    virtual void execute();

protected:
    CCObject* m_pSelectorTarget = nullptr;  // retained
    SEL_CallFunc m_pCallFunc = nullptr;
};

// Calls selector(node the action runs on).
class CCCallFuncN : public CCCallFunc {
public:
    static CCCallFuncN* create(CCObject* selectorTarget, SEL_CallFuncN selector);
    CCAction* copy() override;
    void execute() override;

protected:
    SEL_CallFuncN m_pCallFuncN = nullptr;
};

// Calls selector(node the action runs on, data).
class CCCallFuncND : public CCCallFunc {
public:
    static CCCallFuncND* create(CCObject* selectorTarget, SEL_CallFuncND selector, void* data);
    CCAction* copy() override;
    void execute() override;

protected:
    SEL_CallFuncND m_pCallFuncND = nullptr;
    void* m_pData = nullptr;
};

NS_CC_END
