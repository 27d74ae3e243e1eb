// The application: its life-cycle hooks and the run loop (events, frame, pacing).
#pragma once

#include <functional>
#include <string>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

enum TargetPlatform {
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
    kTargetBlackBerry,
    kTargetNaCl,
    kTargetEmscripten,
    kTargetTizen,
    kTargetWinRT,
    kTargetWP8,
};

class CCApplication {
public:
    // The one application: constructing a subclass makes it the shared one.
    CCApplication();
    virtual ~CCApplication();
    static CCApplication* sharedApplication();

    // Sets up the view and runs the first scene; false ends the program at once.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised / restored.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // applicationDidFinishLaunching, then frames until the director ends (or the frame limit is
    // reached): poll events, one director frame, sleep out the rest of the animation interval.
    int run();

    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_dAnimationInterval; }
    // From the LANG / LC_ALL / LC_MESSAGES environment (English when unknown).
    ccLanguageType getCurrentLanguage();
    TargetPlatform getTargetPlatform() { return kTargetLinux; }

    // Stops after this many frames (0 = no limit).
    void setFrameLimit(unsigned int frames) { m_uFrameLimit = frames; }
    unsigned int getFrameLimit() const { return m_uFrameLimit; }
    // With a frame limit: the last frame is saved as this PNG file.
    void setScreenshotPath(const std::string& path) { m_screenshotPath = path; }
    unsigned int getFramesRun() const { return m_uFramesRun; }
    // Called before every frame the run loop draws (screenshots of chosen moments, say).
    void setFrameHook(std::function<void()> hook) { m_frameHook = std::move(hook); }

private:
    double m_dAnimationInterval = 1.0 / 60;
    unsigned int m_uFrameLimit = 0;
    unsigned int m_uFramesRun = 0;
    std::string m_screenshotPath;
    std::function<void()> m_frameHook;
};

NS_CC_END
