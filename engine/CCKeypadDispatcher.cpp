#include "CCKeypadDispatcher.h"

#include <algorithm>

NS_CC_BEGIN

CCKeypadDispatcher::CCKeypadDispatcher() {}

CCKeypadDispatcher::~CCKeypadDispatcher() {
    std::vector<CCKeypadDelegate*> all = m_delegates;
    for (CCKeypadDelegate* d : all) forceRemove(d);
}

void CCKeypadDispatcher::forceAdd(CCKeypadDelegate* delegate) {
    if (std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end()) return;
    CC_SAFE_RETAIN(dynamic_cast<CCObject*>(delegate));
    m_delegates.push_back(delegate);
}

void CCKeypadDispatcher::forceRemove(CCKeypadDelegate* delegate) {
    auto it = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (it == m_delegates.end()) return;
    m_delegates.erase(it);
    CC_SAFE_RELEASE(dynamic_cast<CCObject*>(delegate));
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        m_toRemove.erase(std::remove(m_toRemove.begin(), m_toRemove.end(), delegate), m_toRemove.end());
        m_toAdd.push_back(delegate);
    } else {
        forceAdd(delegate);
    }
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        m_toAdd.erase(std::remove(m_toAdd.begin(), m_toAdd.end(), delegate), m_toAdd.end());
        m_toRemove.push_back(delegate);
    } else {
        forceRemove(delegate);
    }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType msgType) {
    if (m_bLocked) return false;
    bool any = !m_delegates.empty();
    m_bLocked = true;
    std::vector<CCKeypadDelegate*> delegates = m_delegates;
    for (CCKeypadDelegate* d : delegates) {
        if (std::find(m_toRemove.begin(), m_toRemove.end(), d) != m_toRemove.end()) continue;
        if (msgType == kTypeBackClicked)
            d->keyBackClicked();
        else if (msgType == kTypeMenuClicked)
            d->keyMenuClicked();
    }
    m_bLocked = false;
    std::vector<CCKeypadDelegate*> toRemove, toAdd;
    toRemove.swap(m_toRemove);
    toAdd.swap(m_toAdd);
    for (CCKeypadDelegate* d : toRemove) forceRemove(d);
    for (CCKeypadDelegate* d : toAdd) forceAdd(d);
    return any;
}

NS_CC_END
