#include "CCAction.h"

#include "CCNode.h"

NS_CC_BEGIN

CCAction::CCAction() {}
CCAction::~CCAction() {}

bool CCAction::isDone() { return true; }

void CCAction::startWithTarget(CCNode* target) {
    m_pOriginalTarget = m_pTarget = target;
}

void CCAction::stop() { m_pTarget = nullptr; }

void CCAction::step(float) {}

void CCAction::update(float) {}

NS_CC_END
