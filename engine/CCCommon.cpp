#include "CCCommon.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

NS_CC_BEGIN

static std::atomic<CCLogSink> s_logSink{nullptr};

void CCSetLogSink(CCLogSink sink) { s_logSink.store(sink); }

void CCLog(const char* format, ...) {
    char buf[4096];
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, sizeof(buf), format, ap);
    va_end(ap);
    CCLogSink sink = s_logSink.load();
    if (sink) {
        sink(buf);
        return;
    }
    fprintf(stderr, "%s\n", buf);
}

NS_CC_END
