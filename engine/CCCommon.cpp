#include "CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <string>

NS_CC_BEGIN

static std::atomic<CCLogSink> s_logSink{nullptr};
std::atomic<bool> OpenLogFlag{true};

// Longest message printed.
static const size_t kMaxLogLength = 163839;

void CCSetLogSink(CCLogSink sink) {
    s_logSink.store(sink);
}

void OpenLog(bool on) {
    OpenLogFlag.store(on);
}

void CCLog(const char* format, ...) {
    if (!OpenLogFlag.load()) return;
    char small[1024];
    va_list ap;
    va_start(ap, format);
    va_list again;
    va_copy(again, ap);
    const int needed = vsnprintf(small, sizeof(small), format, ap);
    va_end(ap);
    std::string message;
    if (needed < 0) {
        message = "(unformattable log line)";
    } else if ((size_t)needed < sizeof(small)) {
        message.assign(small, (size_t)needed);
    } else {
        message.resize((size_t)needed + 1);
        vsnprintf(&message[0], message.size(), format, again);
        message.resize((size_t)needed);
    }
    va_end(again);
    if (message.size() > kMaxLogLength) message.resize(kMaxLogLength);
    CCLogSink sink = s_logSink.load();
    if (sink) {
        sink(message.c_str());
        return;
    }
    fprintf(stderr, "Cocos2d: %s\n", message.c_str());
}

void CLog(LogType, const char*, ...) {}

NS_CC_END
