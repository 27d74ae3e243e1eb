// Touch dispatch. Targeted delegates get one touch at a time: the first to return true from
// ccTouchBegan claims that touch and then gets its moves, end or cancel; a swallowing one also hides
// it from the delegates after it. Standard delegates then get the touches nobody swallowed, as sets.
// Lower priority values come first; equal priorities keep the order they were added in.
#pragma once

#include <vector>

#include "CCObject.h"

NS_CC_BEGIN

class CCTouch;
class CCEvent;
class CCSet;

class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() {}
    // Targeted callbacks.
    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event) {
        (void)touch, (void)event;
        return false;
    }
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
    // Standard (all at once) callbacks.
    virtual void ccTouchesBegan(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
    virtual void ccTouchesMoved(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
    virtual void ccTouchesEnded(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
    virtual void ccTouchesCancelled(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
};

class CCTargetedTouchDelegate : public CCTouchDelegate {};
class CCStandardTouchDelegate : public CCTouchDelegate {};

// A registered delegate. The delegate is retained while registered when it is a CCObject.
class CCTouchHandler : public CCObject {
public:
    CCTouchHandler(CCTouchDelegate* delegate, int priority);
    ~CCTouchHandler();
    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }
    void setPriority(int priority) { m_nPriority = priority; }

protected:
    CCTouchDelegate* m_pDelegate;
    CCObject* m_pRetained;
    int m_nPriority;
};

class CCStandardTouchHandler : public CCTouchHandler {
public:
    using CCTouchHandler::CCTouchHandler;
};

class CCTargetedTouchHandler : public CCTouchHandler {
public:
    CCTargetedTouchHandler(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    ~CCTargetedTouchHandler();
    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool swallows) { m_bSwallowsTouches = swallows; }
    // The touches this delegate claimed and that have not ended yet.
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    bool m_bSwallowsTouches;
    CCSet* m_pClaimedTouches;
};

enum {
    CCTOUCHBEGAN = 0,
    CCTOUCHMOVED = 1,
    CCTOUCHENDED = 2,
    CCTOUCHCANCELLED = 3,
    ccTouchMax = 4,
};

class CCTouchDispatcher : public CCObject {
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher();
    bool init() { return true; }

    // While false, touches are dropped.
    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }

    // Registering a delegate twice is ignored. Changes made during a dispatch take effect after it.
    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, CCTouchDelegate* delegate);
    // The delegate's handler (targeted or standard), or null.
    CCTouchHandler* findHandler(CCTouchDelegate* delegate);

    void touchesBegan(CCSet* touches, CCEvent* event);
    void touchesMoved(CCSet* touches, CCEvent* event);
    void touchesEnded(CCSet* touches, CCEvent* event);
    void touchesCancelled(CCSet* touches, CCEvent* event);
    void touches(CCSet* touches, CCEvent* event, unsigned int index);

private:
    struct Pending {
        CCTouchHandler* handler;  // to add (retained); null for a removal
        CCTouchDelegate* removed;
    };
    void addHandler(CCTouchHandler* handler);
    void insertHandler(std::vector<CCTouchHandler*>& list, CCTouchHandler* handler);
    bool removeFrom(std::vector<CCTouchHandler*>& list, CCTouchDelegate* delegate);
    bool isPendingRemoval(CCTouchDelegate* delegate) const;
    bool isRegistered(CCTouchDelegate* delegate) const;
    void applyPending();
    void resort();

    std::vector<CCTouchHandler*> m_targeted;
    std::vector<CCTouchHandler*> m_standard;
    bool m_bDispatchEvents = true;
    bool m_bLocked = false;
    bool m_bToQuit = false;
    bool m_bResortPending = false;
    std::vector<Pending> m_pending;
};

NS_CC_END
