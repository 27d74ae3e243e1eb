// Entry point of the client program on Linux.
#include "AppDelegate.h"
#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "LaunchOptions.h"

USING_NS_CC;

int main(int argc, char** argv) {
    LaunchOptions options = ParseLaunchOptions(argc, argv);
    if (!options.resourceDir.empty())
        CCFileUtils::sharedFileUtils()->addSearchPath(options.resourceDir.c_str());
    if (!options.dataDir.empty()) CCFileUtils::sharedFileUtils()->setWritablePath(options.dataDir);

    AppDelegate app;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setViewName("client");
    view->setFrameSize((float)options.windowWidth, (float)options.windowHeight);
    app.setFrameLimit(options.frames);
    app.setScreenshotPath(options.screenshot);
    if (!options.screenshot.empty() && options.frames == 0)
        CCLog("--screenshot is saved when --frames ends the run; add --frames N");
    return app.run();
}
