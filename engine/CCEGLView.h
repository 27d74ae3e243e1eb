// The window: an SDL window and renderer, the design resolution and its policy, and the SDL events
// turned into touches, keys and application life-cycle calls.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "CCGeometry.h"

struct SDL_Window;
union SDL_Event;

NS_CC_BEGIN

class CCTouch;
class CCSet;

enum ResolutionPolicy {
    // The design area fills the window, stretched when the shapes differ.
    kResolutionExactFit = 0,
    // The design area covers the window, cut on one side.
    kResolutionNoBorder = 1,
    // The whole design area shows, with bars on one side.
    kResolutionShowAll = 2,
    // The height is kept; the design width follows the window's shape.
    kResolutionFixedHeight = 3,
    // The width is kept; the design height follows the window's shape.
    kResolutionFixedWidth = 4,
    kResolutionUnKnown,
};

class CCEGLView {
public:
    // The one view. The first call opens the window (960 x 640 unless setFrameSize says otherwise).
    // With no display, or SDL_VIDEODRIVER set to offscreen or dummy, the window is off screen and
    // drawn by SDL's software renderer.
    static CCEGLView* sharedOpenGLView();
    // The view if one exists, without making one.
    static CCEGLView* existingOpenGLView();
    // True when the view runs (or would run) without a display.
    static bool isHeadless();

    bool isOpenGLReady() const { return m_window != nullptr; }
    // Closes the window and the renderer and deletes the view; the application loop then stops.
    void end();
    void swapBuffers();

    void setViewName(const char* name);
    const std::string& getViewName() const { return m_viewName; }
    // Window size in pixels.
    const CCSize& getFrameSize() const { return m_frameSize; }
    void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const CCSize& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The part of the design area that shows in the window, and where it starts.
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    // Pixels per design point.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The design area in window pixels (origin bottom-left).
    CCRect getViewPortRect() const { return m_viewPort; }

    // Handles every pending SDL event. Called once a frame by the application loop.
    void pollEvents();
    // Touch input in window pixels (y down); mouse and finger events come through here too.
    void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);
    // The back and menu keys.
    void handleBackKey();
    void handleMenuKey();

    // Shows or hides the text-input (IME) keyboard: SDL text input starts or stops.
    void setIMEKeyboardState(bool open);
    // Text input hook: gets SDL_TEXTINPUT and SDL_TEXTEDITING events, and key-downs of Backspace,
    // Delete, Return and keypad Enter while text input is active. One handler; null removes it.
    void setTextInputHandler(std::function<void(const SDL_Event&)> handler) {
        m_textInputHandler = std::move(handler);
    }

    SDL_Window* getSDLWindow() const { return m_window; }

private:
    CCEGLView();
    ~CCEGLView();
    bool createWindow();
    void updateViewMapping();
    void handleTouches(int phase, int num, const int ids[], const float xs[], const float ys[]);
    void handleEvent(const SDL_Event& event);
    int touchIdForFinger(long long fingerId, bool create);

    SDL_Window* m_window = nullptr;
    std::string m_viewName = "client";
    CCSize m_frameSize = CCSize(960, 640);
    CCSize m_designRequest = CCSize(960, 640);  // as asked; the fixed policies derive one side
    CCSize m_designSize = CCSize(960, 640);
    ResolutionPolicy m_policy = kResolutionUnKnown;
    float m_scaleX = 1, m_scaleY = 1;
    CCRect m_viewPort;
    bool m_minimized = false;
    bool m_mouseDown = false;

    std::map<int, CCTouch*> m_touches;     // id -> touch, while down (retained)
    std::map<long long, int> m_fingerIds;  // SDL finger -> touch id
    int m_nextFingerTouchId = 1;           // id 0 is the mouse
    std::function<void(const SDL_Event&)> m_textInputHandler;
};

NS_CC_END
