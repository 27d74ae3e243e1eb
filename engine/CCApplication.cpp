#include "CCApplication.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCEGLView.h"

NS_CC_BEGIN

static CCApplication* s_application = nullptr;

CCApplication::CCApplication() {
    if (s_application) CCLog("CCApplication: a second application replaces the first");
    s_application = this;
}

CCApplication::~CCApplication() {
    if (s_application == this) s_application = nullptr;
}

CCApplication* CCApplication::sharedApplication() {
    return s_application;
}

void CCApplication::setAnimationInterval(double interval) {
    if (interval > 0) m_dAnimationInterval = interval;
}

ccLanguageType CCApplication::getCurrentLanguage() {
    const char* lang = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            lang = v;
            break;
        }
    }
    if (!lang) return kLanguageEnglish;
    static const struct {
        const char* code;
        ccLanguageType type;
    } table[] = {
        {"zh", kLanguageChinese},    {"fr", kLanguageFrench},   {"it", kLanguageItalian},
        {"de", kLanguageGerman},     {"es", kLanguageSpanish},  {"ru", kLanguageRussian},
        {"ko", kLanguageKorean},     {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian},
        {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
    };
    for (const auto& entry : table)
        if (std::strncmp(lang, entry.code, 2) == 0) return entry.type;
    return kLanguageEnglish;
}

int CCApplication::run() {
    if (!applicationDidFinishLaunching()) {
        CCLog("CCApplication: launch failed");
        return 1;
    }
    if (!CCEGLView::existingOpenGLView()) {
        CCLog("CCApplication: no view after launch; nothing to run");
        return 1;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    m_uFramesRun = 0;
    while (CCEGLView* view = CCEGLView::existingOpenGLView()) {
        Uint64 start = SDL_GetPerformanceCounter();
        view->pollEvents();
        CCDirector* director = CCDirector::sharedDirector();
        if (m_frameHook) m_frameHook();
        bool last = m_uFrameLimit && m_uFramesRun + 1 >= m_uFrameLimit;
        if (last && !m_screenshotPath.empty()) director->saveScreenshotOfNextFrame(m_screenshotPath);
        director->mainLoop();
        if (!CCEGLView::existingOpenGLView()) break;
        ++m_uFramesRun;
        if (last) {
            director->end();
            director->mainLoop();
            break;
        }
        double spent = (double)(SDL_GetPerformanceCounter() - start) / (double)freq;
        double left = m_dAnimationInterval - spent;
        if (left > 0) SDL_Delay((Uint32)(left * 1000.0));
    }
    return 0;
}

NS_CC_END
