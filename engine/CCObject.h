// Reference-counted base of every engine object, and the selector types callbacks use.
#pragma once

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCNode;
class CCEvent;

class CCObject {
public:
    CCObject();
    virtual ~CCObject();

    // A new object holds one reference owned by its creator.
    void retain();
    void release();
    // Hands the creator's reference to the current autorelease pool; dropped after the frame.
    CCObject* autorelease();
    unsigned int retainCount() const { return m_uReference; }
    bool isSingleReference() const { return m_uReference == 1; }

    unsigned int m_uID;  // unique per object, for debugging and maps

    virtual void update(float dt) { (void)dt; }

protected:
    unsigned int m_uReference;
    unsigned int m_uAutoReleaseCount;  // times queued in a pool, not yet drained
    friend class CCAutoreleasePool;
};

// Selector types: member functions of CCObject subclasses, called on a target object.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);

#define schedule_selector(_SELECTOR) (cocos2d::SEL_SCHEDULE)(&_SELECTOR)
#define callfunc_selector(_SELECTOR) (cocos2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (cocos2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) (cocos2d::SEL_CallFuncND)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (cocos2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (cocos2d::SEL_MenuHandler)(&_SELECTOR)

NS_CC_END
