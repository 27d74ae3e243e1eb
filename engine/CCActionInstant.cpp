#include "CCActionInstant.h"

#include "CCNode.h"

NS_CC_BEGIN

void CCActionInstant::step(float) {
    update(1);
}

CCShow* CCShow::create() {
    CCShow* a = new CCShow();
    a->autorelease();
    return a;
}

void CCShow::update(float) {
    if (m_pTarget) m_pTarget->setVisible(true);
}

CCHide* CCHide::create() {
    CCHide* a = new CCHide();
    a->autorelease();
    return a;
}

void CCHide::update(float) {
    if (m_pTarget) m_pTarget->setVisible(false);
}

// --- calls ---

CCCallFunc::~CCCallFunc() {
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* selectorTarget, SEL_CallFunc selector) {
    CCCallFunc* a = new CCCallFunc();
    a->initWithTarget(selectorTarget);
    a->m_pCallFunc = selector;
    a->autorelease();
    return a;
}

bool CCCallFunc::initWithTarget(CCObject* selectorTarget) {
    setTargetCallback(selectorTarget);
    return true;
}

void CCCallFunc::setTargetCallback(CCObject* selectorTarget) {
    if (selectorTarget == m_pSelectorTarget) return;
    CC_SAFE_RETAIN(selectorTarget);
    CC_SAFE_RELEASE(m_pSelectorTarget);
    m_pSelectorTarget = selectorTarget;
}

CCAction* CCCallFunc::copy() {
    CCCallFunc* a = new CCCallFunc();
    a->initWithTarget(m_pSelectorTarget);
    a->m_pCallFunc = m_pCallFunc;
    return a;
}

void CCCallFunc::update(float) {
    // The call may release this action (its node leaving the stage): hold it and its target.
    retain();
    CCObject* target = m_pSelectorTarget;
    CC_SAFE_RETAIN(target);
    execute();
    CC_SAFE_RELEASE(target);
    release();
}

// Calls go through locals: the compiler's type-check instrumentation misreads member-pointer calls
// made straight on data members.
void CCCallFunc::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFunc selector = m_pCallFunc;
    if (target && selector) (target->*selector)();
}

CCCallFuncN* CCCallFuncN::create(CCObject* selectorTarget, SEL_CallFuncN selector) {
    CCCallFuncN* a = new CCCallFuncN();
    a->initWithTarget(selectorTarget);
    a->m_pCallFuncN = selector;
    a->autorelease();
    return a;
}

CCAction* CCCallFuncN::copy() {
    CCCallFuncN* a = new CCCallFuncN();
    a->initWithTarget(m_pSelectorTarget);
    a->m_pCallFuncN = m_pCallFuncN;
    return a;
}

void CCCallFuncN::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncN selector = m_pCallFuncN;
    if (target && selector) (target->*selector)(m_pTarget);
}

CCCallFuncND* CCCallFuncND::create(CCObject* selectorTarget, SEL_CallFuncND selector, void* data) {
    CCCallFuncND* a = new CCCallFuncND();
    a->initWithTarget(selectorTarget);
    a->m_pCallFuncND = selector;
    a->m_pData = data;
    a->autorelease();
    return a;
}

CCAction* CCCallFuncND::copy() {
    CCCallFuncND* a = new CCCallFuncND();
    a->initWithTarget(m_pSelectorTarget);
    a->m_pCallFuncND = m_pCallFuncND;
    a->m_pData = m_pData;
    return a;
}

void CCCallFuncND::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncND selector = m_pCallFuncND;
    if (target && selector) (target->*selector)(m_pTarget, m_pData);
}

NS_CC_END
