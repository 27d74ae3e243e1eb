// Entry point of the client program on Linux.
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCRenderer.h"
#include "CCUserDefault.h"
#include "CrashReport.h"
#include "IOSHelper.h"
#include "LaunchOptions.h"
#include "MemoryWatch.h"
#include "PlatformHelper.h"
#include "ProcedureShots.h"
#include "RendererChoice.h"

USING_NS_CC;

int main(int argc, char** argv) {
    LaunchOptions options = ParseLaunchOptions(argc, argv);
    if (!options.resourceDir.empty())
        CCFileUtils::sharedFileUtils()->addSearchPath(options.resourceDir.c_str());
    if (!options.dataDir.empty()) CCFileUtils::sharedFileUtils()->setWritablePath(options.dataDir);
    // Crash capture before anything else runs; a report of an earlier run goes out on a worker.
    VarnelInstallUncaughtExceptionHandler();
    CPlatformHelper::sharedHelper()->PlatFromInit();
    if (CIOSHelper* device = CIOSHelper::shareIOSHelper()) device->OntherInit();

    // Before the view exists: the window's renderer is made with it.
    CCRenderer::setDriverPreference(
        ChooseRenderer(options.renderer, CCUserDefault::sharedUserDefault()->getStringForKey(kRendererSettingKey)));

    AppDelegate app;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setViewName("client");
    view->setFrameSize((float)options.windowWidth, (float)options.windowHeight);
    app.setFrameLimit(options.frames);
    app.setScreenshotPath(options.screenshot);
    if (!options.screenshot.empty() && options.frames == 0)
        CCLog("--screenshot is saved when --frames ends the run; add --frames N");
    std::unique_ptr<ProcedureShots> shots;
    if (!options.shotsDir.empty()) shots.reset(new ProcedureShots(options.shotsDir));
    CMemoryWatch memory(CMemoryWatch::ConfiguredFloor());
    app.setFrameHook([&shots, &memory] {
        memory.OnFrame();
        if (shots) shots->OnFrame();
    });
    const int status = app.run();
    if (shots)
        for (const std::string& file : shots->Files())
            if (CCFileUtils::sharedFileUtils()->isFileExist(file)) CCLog("procedure screenshot: %s", file.c_str());
    return status;
}
