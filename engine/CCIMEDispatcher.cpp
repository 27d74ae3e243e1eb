#include "CCIMEDispatcher.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "CCEGLView.h"

NS_CC_BEGIN

// --- delegate ---

CCIMEDelegate::CCIMEDelegate() {
    CCIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

CCIMEDelegate::~CCIMEDelegate() {
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCIMEDelegate::attachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

// --- dispatcher ---

static CCIMEDispatcher* s_dispatcher = nullptr;

// Share of the design height that a phone keyboard covers; desktop keyboards cover nothing, but
// screens that move their fields out of the way get the rectangle they expect.
static const float kKeyboardHeightShare = 0.4f;
static const float kKeyboardAnimation = 0.25f;

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
    if (!s_dispatcher) s_dispatcher = new CCIMEDispatcher();
    return s_dispatcher;
}

void CCIMEDispatcher::purgeSharedDispatcher() {
    delete s_dispatcher;
    s_dispatcher = nullptr;
}

CCIMEDispatcher::CCIMEDispatcher() {
    listenToView();
}
CCIMEDispatcher::~CCIMEDispatcher() {}

bool CCIMEDispatcher::hasDelegate(CCIMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) m_delegates.push_back(delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
    if (!delegate) return;
    // A dying delegate is detached without being asked: it cannot refuse any more.
    if (m_pAttached == delegate) m_pAttached = nullptr;
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

void CCIMEDispatcher::listenToView() {
    // The view may be made after the dispatcher (or made again): hook in whenever input starts.
    if (CCEGLView* view = CCEGLView::existingOpenGLView())
        view->setTextInputHandler(
            [](const SDL_Event& e) { CCIMEDispatcher::sharedDispatcher()->handleSDLEvent(e); });
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || !hasDelegate(delegate)) return false;
    listenToView();
    if (m_pAttached == delegate) return true;
    if (m_pAttached) {
        if (!m_pAttached->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
        CCIMEDelegate* old = m_pAttached;
        m_pAttached = nullptr;
        old->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    m_pAttached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || m_pAttached != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    m_pAttached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int len) {
    if (!m_pAttached || !text || len <= 0) return;
    m_pAttached->insertText(text, len);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
    if (m_pAttached) m_pAttached->deleteBackward();
}

const char* CCIMEDispatcher::getContentText() {
    const char* text = m_pAttached ? m_pAttached->getContentText() : nullptr;
    return text ? text : "";
}

// Handlers may register or remove delegates (a screen closing its fields): walk a copy and skip
// delegates that left meanwhile.
#define CC_IME_NOTIFY_ALL(CALL)                             \
    do {                                                    \
        std::vector<CCIMEDelegate*> snapshot = m_delegates; \
        for (CCIMEDelegate * d : snapshot)                  \
            if (hasDelegate(d)) d->CALL(info);              \
    } while (0)

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    CC_IME_NOTIFY_ALL(keyboardWillShow);
}
void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) {
    CC_IME_NOTIFY_ALL(keyboardDidShow);
}
void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    CC_IME_NOTIFY_ALL(keyboardWillHide);
}
void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) {
    CC_IME_NOTIFY_ALL(keyboardDidHide);
}

#undef CC_IME_NOTIFY_ALL

void CCIMEDispatcher::setKeyboardOpen(bool open, const CCSize& designSize) {
    if (open == m_bKeyboardOpen) return;
    m_bKeyboardOpen = open;
    float h = designSize.height * kKeyboardHeightShare;
    CCRect shown(0, 0, designSize.width, h);
    CCRect hidden(0, -h, designSize.width, h);
    CCIMEKeyboardNotificationInfo info;
    info.duration = kKeyboardAnimation;
    if (open) {
        SDL_StartTextInput();
        info.begin = hidden;
        info.end = shown;
        dispatchKeyboardWillShow(info);
        dispatchKeyboardDidShow(info);
    } else {
        SDL_StopTextInput();
        info.begin = shown;
        info.end = hidden;
        dispatchKeyboardWillHide(info);
        dispatchKeyboardDidHide(info);
    }
}

bool CCIMEDispatcher::handleSDLEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            if (!m_pAttached) return false;
            dispatchInsertText(event.text.text, (int)strlen(event.text.text));
            return true;
        case SDL_KEYDOWN:
            if (!m_pAttached) return false;
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    dispatchDeleteBackward();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    dispatchInsertText("\n", 1);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

NS_CC_END
