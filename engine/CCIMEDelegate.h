// Text input targets. A delegate registers itself with the IME dispatcher for its whole life; at
// most one delegate is attached at a time and receives the typed text.
#pragma once

#include "CCGeometry.h"

NS_CC_BEGIN

// Where the on-screen keyboard is (design points) before and after it moves, and how long it takes.
struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0;
};

class CCIMEDelegate {
public:
    virtual ~CCIMEDelegate();

    // Asks the dispatcher to make this the attached delegate (the current one must agree to let go,
    // this one to take over). True on success or when already attached.
    virtual bool attachWithIME();
    // Asks the dispatcher to detach this delegate; false when it is not attached or refuses.
    virtual bool detachWithIME();

protected:
    friend class CCIMEDispatcher;

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // Typed or pasted UTF-8 text; the return key arrives as "\n".
    virtual void insertText(const char* text, int len) { (void)text, (void)len; }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    // Keyboard notifications go to every registered delegate, attached or not.
    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) { (void)info; }

    CCIMEDelegate();
};

NS_CC_END
