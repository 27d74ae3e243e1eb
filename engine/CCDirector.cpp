#include "CCDirector.h"

#include <chrono>

#include "CCActionManager.h"
#include "CCApplication.h"
#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCKeypadDispatcher.h"
#include "CCRenderer.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCTouchDispatcher.h"

NS_CC_BEGIN

static CCDirector* s_director = nullptr;

static unsigned long long nowMicros() {
    using namespace std::chrono;
    return (unsigned long long)duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() +
           1;
}

CCDirector* CCDirector::sharedDirector() {
    if (!s_director) s_director = new CCDirector();
    return s_director;
}

void CCDirector::resetSharedDirector() {
    if (s_director) s_director->purgeDirector(false);
}

CCDirector::CCDirector() {
    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    if (CCApplication* app = CCApplication::sharedApplication())
        app->setAnimationInterval(m_dAnimationInterval);
}

CCDirector::~CCDirector() {
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
}

// --- scenes ---

static void retainInto(CCScene*& slot, CCScene* scene) {
    CC_SAFE_RETAIN(scene);
    if (slot) slot->release();
    slot = scene;
}

void CCDirector::runWithScene(CCScene* scene) {
    if (!scene) {
        CCLog("CCDirector::runWithScene: null scene ignored");
        return;
    }
    if (m_pRunningScene || !m_scenes.empty()) {
        CCLog("CCDirector::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void CCDirector::pushScene(CCScene* scene) {
    if (!scene) {
        CCLog("CCDirector::pushScene: null scene ignored");
        return;
    }
    m_bSendCleanupToScene = false;
    scene->retain();
    m_scenes.push_back(scene);
    retainInto(m_pNextScene, scene);
}

void CCDirector::replaceScene(CCScene* scene) {
    if (!scene) {
        CCLog("CCDirector::replaceScene: null scene ignored");
        return;
    }
    if (m_scenes.empty()) {
        pushScene(scene);
        startAnimation();
        return;
    }
    m_bSendCleanupToScene = true;
    scene->retain();
    m_scenes.back()->release();
    m_scenes.back() = scene;
    retainInto(m_pNextScene, scene);
}

void CCDirector::popScene() {
    if (m_scenes.empty()) return;
    m_scenes.back()->release();
    m_scenes.pop_back();
    if (m_scenes.empty()) {
        end();
        return;
    }
    m_bSendCleanupToScene = true;
    retainInto(m_pNextScene, m_scenes.back());
}

void CCDirector::popToRootScene() {
    if (m_scenes.empty()) return;
    if (m_scenes.size() == 1) return;
    while (m_scenes.size() > 1) {
        CCScene* top = m_scenes.back();
        m_scenes.pop_back();
        // The running one is cleaned up when it leaves the stage; the others never were on it.
        if (top != m_pRunningScene) top->cleanup();
        top->release();
    }
    m_bSendCleanupToScene = true;
    retainInto(m_pNextScene, m_scenes.back());
}

void CCDirector::setNextScene() {
    CCScene* next = m_pNextScene;
    m_pNextScene = nullptr;  // its reference moves to m_pRunningScene
    if (m_pRunningScene) {
        if (m_pRunningScene == next) {
            next->release();
            return;
        }
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    m_pRunningScene = next;
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterTransitionDidFinish();
}

// --- frame ---

void CCDirector::calculateDeltaTime() {
    unsigned long long now = nowMicros();
    if (m_bNextDeltaTimeZero || m_lastTick == 0) {
        m_fDeltaTime = 0;
        m_bNextDeltaTimeZero = false;
    } else {
        m_fDeltaTime = now > m_lastTick ? (float)((now - m_lastTick) / 1e6) : 0.0f;
    }
    m_lastTick = now;
}

void CCDirector::drawScene() {
    calculateDeltaTime();
    frame();
}

void CCDirector::drawSceneWithDelta(float dt) {
    m_fDeltaTime = dt > 0 ? dt : 0;
    m_bNextDeltaTimeZero = false;
    m_lastTick = nowMicros();
    frame();
}

void CCDirector::frame() {
    unsigned long long start = nowMicros();
    // Retained for the frame: a callback may reset or end the director.
    retain();
    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);
    if (m_pNextScene) setNextScene();

    CCRenderer* renderer = CCRenderer::sharedRenderer();
    renderer->beginFrame(m_clearColor);
    if (m_pRunningScene) m_pRunningScene->visit();
    renderer->endFrame();
    if (!m_screenshotPath.empty()) {
        if (renderer->saveScreenshot(m_screenshotPath))
            CCLog("screenshot saved to %s", m_screenshotPath.c_str());
        m_screenshotPath.clear();
    }
    if (m_pView) m_pView->swapBuffers();
    ++m_uTotalFrames;

    CCPoolManager::sharedPoolManager()->pop();

    m_fAccumFrameTime += (float)((nowMicros() - start) / 1e6);
    ++m_uAccumFrames;
    m_fAccumWall += m_fDeltaTime;
    if (m_fAccumWall >= 0.5f) {
        m_fSecondsPerFrame = m_fAccumFrameTime / m_uAccumFrames;
        m_fAccumFrameTime = 0;
        m_uAccumFrames = 0;
        m_fAccumWall = 0;
    }
    release();
}

void CCDirector::mainLoop() {
    if (m_bPurgeInNextLoop) {
        m_bPurgeInNextLoop = false;
        purgeDirector(true);
    } else if (!m_bInvalid) {
        drawScene();
    }
}

void CCDirector::setAnimationInterval(double interval) {
    if (interval <= 0) {
        CCLog("CCDirector::setAnimationInterval: %g ignored", interval);
        return;
    }
    m_dAnimationInterval = interval;
    if (CCApplication* app = CCApplication::sharedApplication()) app->setAnimationInterval(interval);
}

void CCDirector::stopAnimation() {
    m_bInvalid = true;
}

void CCDirector::startAnimation() {
    m_bInvalid = false;
    m_bNextDeltaTimeZero = true;
}

void CCDirector::pause() {
    if (m_bPaused) return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(1.0 / 4);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) return;
    setAnimationInterval(m_dOldAnimationInterval);
    m_bPaused = false;
    m_fDeltaTime = 0;
    m_bNextDeltaTimeZero = true;
}

void CCDirector::end() {
    m_bPurgeInNextLoop = true;
}

void CCDirector::purgeDirector(bool closeView) {
    retain();
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
        m_pRunningScene = nullptr;
    }
    if (m_pNextScene) {
        m_pNextScene->release();
        m_pNextScene = nullptr;
    }
    std::vector<CCScene*> scenes;
    scenes.swap(m_scenes);
    for (CCScene* s : scenes) s->release();

    m_pScheduler->unscheduleAll();
    m_pActionManager->removeAllActions();
    m_pTouchDispatcher->removeAllDelegates();
    CCPoolManager::sharedPoolManager()->finalize();

    if (closeView && m_pView) m_pView->end();
    m_pView = nullptr;
    if (s_director == this) {
        s_director = nullptr;
        release();  // the shared reference
    }
    release();
}

// --- view and sizes ---

void CCDirector::setOpenGLView(CCEGLView* view) {
    m_pView = view;
}

CCSize CCDirector::getWinSize() const {
    return m_pView ? m_pView->getDesignResolutionSize() : CCSizeZero;
}

CCSize CCDirector::getWinSizeInPixels() const {
    return getWinSize() * getContentScaleFactor();
}

CCSize CCDirector::getVisibleSize() const {
    return m_pView ? m_pView->getVisibleSize() : getWinSize();
}

CCPoint CCDirector::getVisibleOrigin() const {
    return m_pView ? m_pView->getVisibleOrigin() : CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& uiPoint) const {
    return CCPoint(uiPoint.x, getWinSize().height - uiPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) const {
    return CCPoint(glPoint.x, getWinSize().height - glPoint.y);
}

// --- services ---

void CCDirector::setScheduler(CCScheduler* scheduler) {
    if (!scheduler || scheduler == m_pScheduler) return;
    scheduler->retain();
    if (m_pActionManager) {
        m_pScheduler->unscheduleUpdateForTarget(m_pActionManager);
        scheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    }
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

void CCDirector::setActionManager(CCActionManager* manager) {
    if (!manager || manager == m_pActionManager) return;
    manager->retain();
    m_pScheduler->unscheduleUpdateForTarget(m_pActionManager);
    m_pScheduler->scheduleUpdateForTarget(manager, kCCPrioritySystem, false);
    m_pActionManager->release();
    m_pActionManager = manager;
}

NS_CC_END
