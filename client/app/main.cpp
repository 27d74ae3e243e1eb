// Entry point of the client program on Linux.
#include "CCApplication.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "DesignResolution.h"
#include "LaunchOptions.h"

USING_NS_CC;

namespace {

// Until the game's start-up runs here: the display set up as the game does, and an empty scene.
class ShellApplication : public CCApplication {
public:
    bool applicationDidFinishLaunching() override {
        CCDirector* director = CCDirector::sharedDirector();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        if (!view->isOpenGLReady()) return false;
        director->setOpenGLView(view);
        CCSize design = DesignResolutionFor(view->getFrameSize());
        view->setDesignResolutionSize(design.width, design.height, kResolutionShowAll);
        director->setDisplayStats(false);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(CCScene::create());
        return true;
    }
    void applicationDidEnterBackground() override { CCDirector::sharedDirector()->stopAnimation(); }
    void applicationWillEnterForeground() override { CCDirector::sharedDirector()->startAnimation(); }
};

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options = ParseLaunchOptions(argc, argv);
    if (!options.resourceDir.empty())
        CCFileUtils::sharedFileUtils()->addSearchPath(options.resourceDir.c_str());
    if (!options.dataDir.empty()) CCFileUtils::sharedFileUtils()->setWritablePath(options.dataDir);

    ShellApplication app;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setViewName("client");
    view->setFrameSize((float)options.windowWidth, (float)options.windowHeight);
    app.setFrameLimit(options.frames);
    app.setScreenshotPath(options.screenshot);
    if (!options.screenshot.empty() && options.frames == 0)
        CCLog("--screenshot is saved when --frames ends the run; add --frames N");
    return app.run();
}
