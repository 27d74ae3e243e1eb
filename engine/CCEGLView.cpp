#include "CCEGLView.h"

#include "CCIMEDispatcher.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CCApplication.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "CCRenderer.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

NS_CC_BEGIN

static CCEGLView* s_view = nullptr;

enum { kPhaseBegan, kPhaseMoved, kPhaseEnded, kPhaseCancelled };

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!s_view) {
        s_view = new CCEGLView();
        s_view->createWindow();
    }
    return s_view;
}

CCEGLView* CCEGLView::existingOpenGLView() {
    return s_view;
}

bool CCEGLView::isHeadless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x11 && *x11) && !(wayland && *wayland);
}

CCEGLView::CCEGLView() {}

CCEGLView::~CCEGLView() {
    for (auto& kv : m_touches) kv.second->release();
    m_touches.clear();
}

bool CCEGLView::createWindow() {
    bool headless = isHeadless();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (headless && !(driver && *driver)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (headless) {
            CCLog("CCEGLView: cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        // A display is named but cannot be reached: run off screen rather than not at all.
        CCLog("CCEGLView: no display (%s); running off screen", SDL_GetError());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            CCLog("CCEGLView: cannot start SDL video: %s", SDL_GetError());
            return false;
        }
    }
    // Off screen (asked for, or what SDL fell back to), the window surface is plain memory: no GL
    // context behind it.
    const char* current = SDL_GetCurrentVideoDriver();
    bool offscreen =
        current && (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0);
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL starts with text input on; the IME turns it on when a text field asks.
    SDL_StopTextInput();
    m_window = SDL_CreateWindow(m_viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                (int)m_frameSize.width, (int)m_frameSize.height, SDL_WINDOW_SHOWN);
    if (!m_window) {
        CCLog("CCEGLView: cannot open a %dx%d window: %s", (int)m_frameSize.width, (int)m_frameSize.height,
              SDL_GetError());
        return false;
    }
    if (!CCRenderer::sharedRenderer()->initWithWindow(m_window)) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    CCLog("CCEGLView: %dx%d window on the %s video driver%s", (int)m_frameSize.width, (int)m_frameSize.height,
          SDL_GetCurrentVideoDriver(), offscreen ? " (headless)" : "");
    updateViewMapping();
    return true;
}

void CCEGLView::end() {
    for (auto& kv : m_touches) kv.second->release();
    m_touches.clear();
    CCRenderer::sharedRenderer()->shutdown();
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (s_view == this) s_view = nullptr;
    delete this;
}

void CCEGLView::swapBuffers() {
    CCRenderer* r = CCRenderer::sharedRenderer();
    if (r->getSDLRenderer()) SDL_RenderPresent(r->getSDLRenderer());
}

void CCEGLView::setViewName(const char* name) {
    m_viewName = name ? name : "";
    if (m_window) SDL_SetWindowTitle(m_window, m_viewName.c_str());
}

void CCEGLView::setFrameSize(float width, float height) {
    if (width < 1 || height < 1) {
        CCLog("CCEGLView: frame size %gx%g ignored", width, height);
        return;
    }
    m_frameSize = CCSize(width, height);
    if (m_window) SDL_SetWindowSize(m_window, (int)width, (int)height);
    updateViewMapping();
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0 || policy < kResolutionExactFit || policy >= kResolutionUnKnown) {
        CCLog("CCEGLView: design resolution %gx%g (policy %d) ignored", width, height, (int)policy);
        return;
    }
    m_designRequest = CCSize(width, height);
    m_policy = policy;
    updateViewMapping();
}

void CCEGLView::updateViewMapping() {
    float fw = m_frameSize.width, fh = m_frameSize.height;
    float dw = m_designRequest.width, dh = m_designRequest.height;
    if (m_policy == kResolutionUnKnown) {
        dw = fw, dh = fh;
        m_scaleX = m_scaleY = 1;
    } else {
        m_scaleX = fw / dw;
        m_scaleY = fh / dh;
        switch (m_policy) {
            case kResolutionNoBorder:
                m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
                break;
            case kResolutionShowAll:
                m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
                break;
            case kResolutionFixedHeight:
                m_scaleX = m_scaleY;
                dw = std::ceil(fw / m_scaleX);
                break;
            case kResolutionFixedWidth:
                m_scaleY = m_scaleX;
                dh = std::ceil(fh / m_scaleY);
                break;
            default:
                break;
        }
    }
    m_designSize = CCSize(dw, dh);
    float vw = dw * m_scaleX, vh = dh * m_scaleY;
    m_viewPort = CCRect((fw - vw) / 2, (fh - vh) / 2, vw, vh);

    CCRenderer* r = CCRenderer::sharedRenderer();
    if (r->getSDLRenderer()) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r->getSDLRenderer(), &ow, &oh);
        // Output pixels per window pixel (1 unless the display is high-density).
        float px = fw > 0 ? ow / fw : 1, py = fh > 0 ? oh / fh : 1;
        r->setViewMapping(m_scaleX * px, m_scaleY * py, m_viewPort.origin.x * px, m_viewPort.origin.y * py,
                          ow, oh);
    }
}

CCSize CCEGLView::getVisibleSize() const {
    if (m_policy == kResolutionNoBorder)
        return CCSize(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

CCPoint CCEGLView::getVisibleOrigin() const {
    if (m_policy == kResolutionNoBorder) {
        CCSize visible = getVisibleSize();
        return CCPoint((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
    }
    return CCPointZero;
}

void CCEGLView::setIMEKeyboardState(bool open) {
    // The dispatcher starts or stops SDL text input and tells the delegates the keyboard moved.
    CCIMEDispatcher::sharedDispatcher()->setKeyboardOpen(open, getDesignResolutionSize());
}

// --- touches ---

void CCEGLView::handleTouches(int phase, int num, const int ids[], const float xs[], const float ys[]) {
    if (num <= 0 || !ids || !xs || !ys) return;
    CCSet* set = new CCSet();
    std::vector<CCTouch*> finished;
    // Window pixels (y down) to view space: design points, y down from the top of the design area.
    float top = m_frameSize.height - (m_viewPort.origin.y + m_viewPort.size.height);
    for (int i = 0; i < num; ++i) {
        float x = (xs[i] - m_viewPort.origin.x) / m_scaleX;
        float y = (ys[i] - top) / m_scaleY;
        auto it = m_touches.find(ids[i]);
        if (phase == kPhaseBegan) {
            if (it != m_touches.end()) continue;  // already down: a repeated press
            CCTouch* touch = new CCTouch();
            touch->setTouchInfo(ids[i], x, y);
            m_touches[ids[i]] = touch;
            set->addObject(touch);
            continue;
        }
        if (it == m_touches.end()) continue;  // never began here
        CCTouch* touch = it->second;
        touch->setTouchInfo(ids[i], x, y);
        set->addObject(touch);
        if (phase == kPhaseEnded || phase == kPhaseCancelled) {
            m_touches.erase(it);
            finished.push_back(touch);
        }
    }
    if (set->count() > 0) {
        CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
        CCEvent* event = new CCEvent();
        switch (phase) {
            case kPhaseBegan:
                dispatcher->touchesBegan(set, event);
                break;
            case kPhaseMoved:
                dispatcher->touchesMoved(set, event);
                break;
            case kPhaseEnded:
                dispatcher->touchesEnded(set, event);
                break;
            default:
                dispatcher->touchesCancelled(set, event);
                break;
        }
        event->release();
    }
    for (CCTouch* t : finished) t->release();
    set->release();
}

void CCEGLView::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(kPhaseBegan, num, ids, xs, ys);
}

void CCEGLView::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(kPhaseMoved, num, ids, xs, ys);
}

void CCEGLView::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(kPhaseEnded, num, ids, xs, ys);
}

void CCEGLView::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(kPhaseCancelled, num, ids, xs, ys);
}

void CCEGLView::handleBackKey() {
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
}

void CCEGLView::handleMenuKey() {
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeMenuClicked);
}

int CCEGLView::touchIdForFinger(long long fingerId, bool create) {
    auto it = m_fingerIds.find(fingerId);
    if (it != m_fingerIds.end()) return it->second;
    if (!create) return -1;
    int id = m_nextFingerTouchId++;
    if (m_nextFingerTouchId > 1000000) m_nextFingerTouchId = 1;
    m_fingerIds[fingerId] = id;
    return id;
}

// --- events ---

void CCEGLView::pollEvents() {
    SDL_Event event;
    // A handler may end the view; stop reading events once it is gone.
    while (s_view == this && SDL_PollEvent(&event)) handleEvent(event);
}

void CCEGLView::handleEvent(const SDL_Event& e) {
    CCApplication* app = CCApplication::sharedApplication();
    switch (e.type) {
        case SDL_QUIT:
            CCDirector::sharedDirector()->end();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!m_minimized) {
                        m_minimized = true;
                        if (app) app->applicationDidEnterBackground();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (m_minimized) {
                        m_minimized = false;
                        if (app) app->applicationWillEnterForeground();
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (e.window.data1 > 0 && e.window.data2 > 0 &&
                        (e.window.data1 != (int)m_frameSize.width ||
                         e.window.data2 != (int)m_frameSize.height)) {
                        m_frameSize = CCSize((float)e.window.data1, (float)e.window.data2);
                        updateViewMapping();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Finger events come on their own; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!m_mouseDown) {
                m_mouseDown = true;
                int id = 0;
                float x = (float)e.button.x, y = (float)e.button.y;
                handleTouchesBegin(1, &id, &x, &y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            {
                int id = 0;
                float x = (float)e.motion.x, y = (float)e.motion.y;
                handleTouchesMove(1, &id, &x, &y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
                break;
            {
                m_mouseDown = false;
                int id = 0;
                float x = (float)e.button.x, y = (float)e.button.y;
                handleTouchesEnd(1, &id, &x, &y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = touchIdForFinger((long long)e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // Finger positions are fractions of the window.
            float x = e.tfinger.x * m_frameSize.width, y = e.tfinger.y * m_frameSize.height;
            if (e.type == SDL_FINGERDOWN) {
                handleTouchesBegin(1, &id, &x, &y);
            } else if (e.type == SDL_FINGERMOTION) {
                handleTouchesMove(1, &id, &x, &y);
            } else {
                m_fingerIds.erase((long long)e.tfinger.fingerId);
                handleTouchesEnd(1, &id, &x, &y);
            }
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
            if (m_textInputHandler && SDL_IsTextInputActive() &&
                (key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                m_textInputHandler(e);
                break;
            }
            if (e.key.repeat) break;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
                handleBackKey();
            else if (key == SDLK_MENU || key == SDLK_F1)
                handleMenuKey();
            break;
        }
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            if (m_textInputHandler) m_textInputHandler(e);
            break;
        default:
            break;
    }
}

NS_CC_END
