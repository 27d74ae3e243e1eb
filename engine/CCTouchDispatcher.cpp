#include "CCTouchDispatcher.h"

#include <algorithm>

#include "CCCommon.h"
#include "CCSet.h"
#include "CCTouch.h"

NS_CC_BEGIN

CCTouchHandler::CCTouchHandler(CCTouchDelegate* delegate, int priority)
    : m_pDelegate(delegate), m_pRetained(dynamic_cast<CCObject*>(delegate)), m_nPriority(priority) {
    CC_SAFE_RETAIN(m_pRetained);
}

CCTouchHandler::~CCTouchHandler() {
    CC_SAFE_RELEASE(m_pRetained);
}

CCTargetedTouchHandler::CCTargetedTouchHandler(CCTouchDelegate* delegate, int priority, bool swallowsTouches)
    : CCTouchHandler(delegate, priority),
      m_bSwallowsTouches(swallowsTouches),
      m_pClaimedTouches(new CCSet()) {}

CCTargetedTouchHandler::~CCTargetedTouchHandler() {
    m_pClaimedTouches->release();
}

CCTouchDispatcher::CCTouchDispatcher() {}

CCTouchDispatcher::~CCTouchDispatcher() {
    for (CCTouchHandler* h : m_targeted) h->release();
    for (CCTouchHandler* h : m_standard) h->release();
    for (Pending& p : m_pending) CC_SAFE_RELEASE(p.handler);
}

void CCTouchDispatcher::insertHandler(std::vector<CCTouchHandler*>& list, CCTouchHandler* handler) {
    auto pos = std::upper_bound(list.begin(), list.end(), handler->getPriority(),
                                [](int p, const CCTouchHandler* h) { return p < h->getPriority(); });
    list.insert(pos, handler);
}

bool CCTouchDispatcher::removeFrom(std::vector<CCTouchHandler*>& list, CCTouchDelegate* delegate) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->getDelegate() == delegate) {
            CCTouchHandler* h = *it;
            list.erase(it);
            h->release();
            return true;
        }
    }
    return false;
}

static CCTouchHandler* findIn(const std::vector<CCTouchHandler*>& list, CCTouchDelegate* delegate) {
    for (CCTouchHandler* h : list)
        if (h->getDelegate() == delegate) return h;
    return nullptr;
}

bool CCTouchDispatcher::isRegistered(CCTouchDelegate* delegate) const {
    return findIn(m_targeted, delegate) || findIn(m_standard, delegate);
}

bool CCTouchDispatcher::isPendingRemoval(CCTouchDelegate* delegate) const {
    if (m_bToQuit) return true;
    bool removed = false;
    for (const Pending& p : m_pending) {
        if (p.handler && p.handler->getDelegate() == delegate) removed = false;
        if (!p.handler && p.removed == delegate) removed = true;
    }
    return removed;
}

// Takes the handler's reference. While touches are dispatched it waits in the pending list.
void CCTouchDispatcher::addHandler(CCTouchHandler* handler) {
    if (m_bLocked) {
        m_pending.push_back({handler, nullptr});
        return;
    }
    if (isRegistered(handler->getDelegate())) {
        CCLog("CCTouchDispatcher: delegate already registered; ignored");
        handler->release();
        return;
    }
    insertHandler(dynamic_cast<CCTargetedTouchHandler*>(handler) ? m_targeted : m_standard, handler);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    if (delegate) addHandler(new CCStandardTouchHandler(delegate, priority));
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (delegate) addHandler(new CCTargetedTouchHandler(delegate, priority, swallowsTouches));
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        m_pending.push_back({nullptr, delegate});
        return;
    }
    if (!removeFrom(m_targeted, delegate)) removeFrom(m_standard, delegate);
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        m_bToQuit = true;
        for (Pending& p : m_pending) CC_SAFE_RELEASE(p.handler);
        m_pending.clear();
        return;
    }
    for (CCTouchHandler* h : m_targeted) h->release();
    for (CCTouchHandler* h : m_standard) h->release();
    m_targeted.clear();
    m_standard.clear();
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* delegate) {
    CCTouchHandler* h = findIn(m_targeted, delegate);
    return h ? h : findIn(m_standard, delegate);
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate) {
    CCTouchHandler* h = findHandler(delegate);
    if (!h) {
        for (Pending& p : m_pending)
            if (p.handler && p.handler->getDelegate() == delegate) p.handler->setPriority(priority);
        return;
    }
    if (h->getPriority() == priority) return;
    h->setPriority(priority);
    if (m_bLocked) {
        m_bResortPending = true;
        return;
    }
    resort();
}

// Stable, so handlers of equal priority keep the order they were added in.
void CCTouchDispatcher::resort() {
    auto byPriority = [](const CCTouchHandler* a, const CCTouchHandler* b) {
        return a->getPriority() < b->getPriority();
    };
    std::stable_sort(m_targeted.begin(), m_targeted.end(), byPriority);
    std::stable_sort(m_standard.begin(), m_standard.end(), byPriority);
}

void CCTouchDispatcher::applyPending() {
    if (m_bToQuit) {
        m_bToQuit = false;
        removeAllDelegates();
    }
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (Pending& p : pending) {
        if (p.handler)
            addHandler(p.handler);
        else
            removeDelegate(p.removed);
    }
    if (m_bResortPending) {
        m_bResortPending = false;
        resort();
    }
}

void CCTouchDispatcher::touches(CCSet* touchSet, CCEvent* event, unsigned int index) {
    if (!touchSet || index >= ccTouchMax) return;
    if (m_bLocked) {
        CCLog("CCTouchDispatcher: touches dispatched from inside a touch callback; ignored");
        return;
    }
    m_bLocked = true;
    // The touches left for the standard delegates once the swallowing targeted ones took theirs.
    CCSet* remaining = touchSet->copy();

    for (CCObject* obj : *touchSet) {
        CCTouch* touch = static_cast<CCTouch*>(obj);
        for (CCTouchHandler* base : m_targeted) {
            CCTargetedTouchHandler* h = static_cast<CCTargetedTouchHandler*>(base);
            CCTouchDelegate* d = h->getDelegate();
            if (isPendingRemoval(d)) continue;
            bool claimed = false;
            if (index == CCTOUCHBEGAN) {
                claimed = d->ccTouchBegan(touch, event);
                if (claimed) h->getClaimedTouches()->addObject(touch);
            } else if (h->getClaimedTouches()->containsObject(touch)) {
                claimed = true;
                if (index == CCTOUCHMOVED) {
                    d->ccTouchMoved(touch, event);
                } else if (index == CCTOUCHENDED) {
                    d->ccTouchEnded(touch, event);
                    h->getClaimedTouches()->removeObject(touch);
                } else {
                    d->ccTouchCancelled(touch, event);
                    h->getClaimedTouches()->removeObject(touch);
                }
            }
            if (claimed && h->isSwallowsTouches()) {
                remaining->removeObject(touch);
                break;
            }
        }
    }

    if (remaining->count() > 0) {
        for (CCTouchHandler* h : m_standard) {
            CCTouchDelegate* d = h->getDelegate();
            if (isPendingRemoval(d)) continue;
            switch (index) {
                case CCTOUCHBEGAN:
                    d->ccTouchesBegan(remaining, event);
                    break;
                case CCTOUCHMOVED:
                    d->ccTouchesMoved(remaining, event);
                    break;
                case CCTOUCHENDED:
                    d->ccTouchesEnded(remaining, event);
                    break;
                default:
                    d->ccTouchesCancelled(remaining, event);
                    break;
            }
        }
    }
    remaining->release();

    m_bLocked = false;
    applyPending();
}

void CCTouchDispatcher::touchesBegan(CCSet* t, CCEvent* e) {
    if (m_bDispatchEvents) touches(t, e, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* t, CCEvent* e) {
    if (m_bDispatchEvents) touches(t, e, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* t, CCEvent* e) {
    if (m_bDispatchEvents) touches(t, e, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* t, CCEvent* e) {
    if (m_bDispatchEvents) touches(t, e, CCTOUCHCANCELLED);
}

NS_CC_END
