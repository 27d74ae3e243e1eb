// The director: the running scene and the scene stack, the frame (tick, draw, present), and the
// engine's scheduler, action manager and input dispatchers.
#pragma once

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCScene;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;
class CCKeypadDispatcher;
class CCEGLView;

enum ccDirectorProjection {
    kCCDirectorProjection2D,
    kCCDirectorProjection3D,
    kCCDirectorProjectionCustom,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

class CCDirector : public CCObject {
public:
    static CCDirector* sharedDirector();
    // Drops the shared director without closing the view: scenes, timers and actions go, and the next
    // sharedDirector() makes a fresh one on the same view (tests).
    static void resetSharedDirector();

    // --- scenes ---
    // The scene becomes the running one at the start of the next frame.
    void runWithScene(CCScene* scene);
    void pushScene(CCScene* scene);
    // Pops the top scene; with none left the director ends.
    void popScene();
    void popToRootScene();
    void replaceScene(CCScene* scene);
    CCScene* getRunningScene() const { return m_pRunningScene; }
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }

    // --- frame ---
    // One frame with the real elapsed time: tick (unless paused), draw the running scene, present,
    // drain the main thread's autorelease pool.
    void drawScene();
    // The same with a given dt, for tests and tools that step frames without waiting.
    void drawSceneWithDelta(float dt);
    // What the application loop calls: a frame, or the shut-down after end().
    void mainLoop();
    // The next frame's dt is 0 (after a long stall such as a pause or a load).
    void setNextDeltaTimeZero(bool zero) { m_bNextDeltaTimeZero = zero; }
    float getDeltaTime() const { return m_fDeltaTime; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    // Average seconds a frame took to tick and draw, over the last half second.
    float getSecondsPerFrame() const { return m_fSecondsPerFrame; }
    // Saves the next drawn frame as PNG before it is presented.
    void saveScreenshotOfNextFrame(const std::string& path) { m_screenshotPath = path; }

    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_dAnimationInterval; }
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return m_bInvalid; }
    // Pausing stops the scheduler (timers, updates, actions) but keeps drawing, at 4 frames a second.
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }
    // Ends the program at the next mainLoop: scenes leave the stage and the view closes.
    void end();

    void setDisplayStats(bool display) { m_bDisplayStats = display; }
    bool isDisplayStats() const { return m_bDisplayStats; }
    // Stored only: the layer draws in 2D.
    void setProjection(ccDirectorProjection projection) { m_eProjection = projection; }
    ccDirectorProjection getProjection() const { return m_eProjection; }
    void setClearColor(const ccColor4B& color) { m_clearColor = color; }

    // --- view and sizes (design points) ---
    void setOpenGLView(CCEGLView* view);
    CCEGLView* getOpenGLView() const { return m_pView; }
    CCSize getWinSize() const;
    CCSize getWinSizeInPixels() const;
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    float getContentScaleFactor() const { return 1.0f; }
    // Location in the view (design points, y down) to the scene's space (y up), and back.
    CCPoint convertToGL(const CCPoint& uiPoint) const;
    CCPoint convertToUI(const CCPoint& glPoint) const;

    // --- the engine's services ---
    CCScheduler* getScheduler() const { return m_pScheduler; }
    void setScheduler(CCScheduler* scheduler);
    CCActionManager* getActionManager() const { return m_pActionManager; }
    void setActionManager(CCActionManager* manager);
    CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    CCKeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }

private:
    CCDirector();
    ~CCDirector();
    void setNextScene();
    void purgeDirector(bool closeView);
    void calculateDeltaTime();
    void frame();

    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;
    std::vector<CCScene*> m_scenes;  // retained
    bool m_bSendCleanupToScene = false;

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    CCKeypadDispatcher* m_pKeypadDispatcher = nullptr;
    CCEGLView* m_pView = nullptr;

    double m_dAnimationInterval = 1.0 / 60;
    double m_dOldAnimationInterval = 1.0 / 60;
    bool m_bInvalid = false;
    bool m_bPaused = false;
    bool m_bPurgeInNextLoop = false;
    bool m_bDisplayStats = false;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
    ccColor4B m_clearColor = {0, 0, 0, 255};

    float m_fDeltaTime = 0;
    bool m_bNextDeltaTimeZero = true;
    unsigned long long m_lastTick = 0;
    unsigned int m_uTotalFrames = 0;
    float m_fSecondsPerFrame = 0;
    float m_fAccumFrameTime = 0;
    unsigned int m_uAccumFrames = 0;
    float m_fAccumWall = 0;
    std::string m_screenshotPath;
};

NS_CC_END
