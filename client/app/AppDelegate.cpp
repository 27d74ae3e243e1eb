#include "AppDelegate.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "DesignResolution.h"
#include "HelloWorld.h"
#include "PlatformHelper.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"

USING_NS_CC;

bool AppDelegate::applicationDidFinishLaunching() {
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);

    const CCSize design = DesignResolutionFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, kResolutionShowAll);

    CGameProcedure::s_isBackground = false;
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    director->runWithScene(HelloWorld::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    CGameProcedure::s_isBackground = true;
    if (CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->PauseBackgroundMusic();
    CCDirector::sharedDirector()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    CGameProcedure::s_isBackground = false;
    if (CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->ResumeBackgroundMusic();
    CCDirector::sharedDirector()->startAnimation();
    CPlatformHelper::sharedHelper()->enterForeground();
}
