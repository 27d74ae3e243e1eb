// The back and menu keys, delivered to every registered keypad delegate.
#pragma once

#include <cstddef>
#include <vector>

#include "CCObject.h"

NS_CC_BEGIN

class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() {}
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

enum ccKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked,
};

class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher();

    // A delegate that is a CCObject is retained while registered. Changes during a dispatch apply after it.
    void addDelegate(CCKeypadDelegate* delegate);
    void removeDelegate(CCKeypadDelegate* delegate);
    // Calls every delegate in the order added; false when there is none.
    bool dispatchKeypadMSG(ccKeypadMSGType msgType);
    size_t delegateCount() const { return m_delegates.size(); }

private:
    void forceAdd(CCKeypadDelegate* delegate);
    void forceRemove(CCKeypadDelegate* delegate);

    std::vector<CCKeypadDelegate*> m_delegates;
    bool m_bLocked = false;
    std::vector<CCKeypadDelegate*> m_toAdd;
    std::vector<CCKeypadDelegate*> m_toRemove;
};

NS_CC_END
