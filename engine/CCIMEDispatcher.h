// Routes text input to the attached IME delegate and keyboard notifications to every delegate.
// Fed by the view from SDL's text-input events. Main thread only.
#pragma once

#include <vector>

#include "CCIMEDelegate.h"

union SDL_Event;

NS_CC_BEGIN

class CCIMEDispatcher {
public:
    static CCIMEDispatcher* sharedDispatcher();
    static void purgeSharedDispatcher();

    // To the attached delegate only; nothing when none is attached.
    void dispatchInsertText(const char* text, int len);
    void dispatchDeleteBackward();
    // The attached delegate's text, or "".
    const char* getContentText();

    // To every registered delegate, in registration order.
    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

    // Turns an SDL event into text input: SDL_TEXTINPUT inserts its text; while a delegate is
    // attached, Backspace deletes backward and Return inserts "\n". Composition (SDL_TEXTEDITING)
    // stays with the system's input method, which shows it and later commits it as SDL_TEXTINPUT.
    // Returns true when the event was used.
    bool handleSDLEvent(const SDL_Event& event);

    // Shows or hides the keyboard: starts or stops SDL text input and sends the will/did
    // notifications with the keyboard rectangle of the given design size. Nothing when the
    // keyboard is already in that state.
    void setKeyboardOpen(bool open, const CCSize& designSize);
    bool isKeyboardOpen() const { return m_bKeyboardOpen; }

    CCIMEDelegate* getAttachedDelegate() const { return m_pAttached; }
    bool hasDelegate(CCIMEDelegate* delegate) const;

protected:
    friend class CCIMEDelegate;
    void addDelegate(CCIMEDelegate* delegate);
    void removeDelegate(CCIMEDelegate* delegate);
    bool attachDelegateWithIME(CCIMEDelegate* delegate);
    bool detachDelegateWithIME(CCIMEDelegate* delegate);

private:
    CCIMEDispatcher();
    ~CCIMEDispatcher();
    // Makes the view hand its text-input events to this dispatcher.
    void listenToView();
    std::vector<CCIMEDelegate*> m_delegates;
    CCIMEDelegate* m_pAttached = nullptr;
    bool m_bKeyboardOpen = false;
};

NS_CC_END
