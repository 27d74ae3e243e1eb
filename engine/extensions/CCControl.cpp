#include "CCControl.h"

#include <algorithm>

#include "CCCreate.h"
#include "CCDirector.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

NS_CC_EXT_BEGIN

CCControl::CCControl() {}
CCControl::~CCControl() {}

CCControl* CCControl::create() {
    CCControl* c = new CCControl();
    return ccAutoreleased(c, c->init());
}

bool CCControl::init() {
    if (!CCLayer::init()) return false;
    m_bEnabled = true;
    m_bSelected = m_bHighlighted = false;
    m_eState = CCControlStateNormal;
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(1);
    return true;
}

void CCControl::updateState() {
    if (!m_bEnabled)
        m_eState = CCControlStateDisabled;
    else if (m_bSelected)
        m_eState = CCControlStateSelected;
    else if (m_bHighlighted)
        m_eState = CCControlStateHighlighted;
    else
        m_eState = CCControlStateNormal;
    needsLayout();
}

void CCControl::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    updateState();
}

void CCControl::setSelected(bool selected) {
    m_bSelected = selected;
    updateState();
}

void CCControl::setHighlighted(bool highlighted) {
    m_bHighlighted = highlighted;
    updateState();
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                    CCControlEvent controlEvents) {
    if (!action) return;
    for (Invocation& inv : m_invocations) {
        if (inv.target == target && inv.action == action) {
            inv.events |= controlEvents;
            return;
        }
    }
    m_invocations.push_back({target, action, controlEvents});
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                       CCControlEvent controlEvents) {
    for (Invocation& inv : m_invocations)
        if (inv.target == target && (!action || inv.action == action)) inv.events &= ~controlEvents;
    m_invocations.erase(std::remove_if(m_invocations.begin(), m_invocations.end(),
                                       [](const Invocation& inv) { return inv.events == 0; }),
                        m_invocations.end());
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents) {
    // A handler may add or remove handlers, or release this control: work on copies.
    std::vector<Invocation> invocations = m_invocations;
    retain();
    for (const Invocation& inv : invocations) {
        if (!(inv.events & controlEvents)) continue;
        CCObject* target = inv.target;
        SEL_CCControlHandler action = inv.action;
        for (unsigned int bit = 1; bit && bit <= CCControlEventValueChanged; bit <<= 1) {
            if ((controlEvents & bit) && (inv.events & bit) && target) (target->*action)(this, bit);
        }
    }
    release();
}

CCPoint CCControl::getTouchLocation(CCTouch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

bool CCControl::isTouchInside(CCTouch* touch) {
    CCPoint p = touch->getLocation();
    if (m_pParent) p = m_pParent->convertToNodeSpace(p);
    return boundingBox().containsPoint(p);
}

void CCControl::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCControl::setColor(const ccColor3B& color) {
    m_tColor = color;
    for (CCNode* child : m_children) child->setColor(color);
}

void CCControl::setOpacity(GLubyte opacity) {
    m_cOpacity = opacity;
    for (CCNode* child : m_children) child->setOpacity(opacity);
}

NS_CC_EXT_END
