// Logging of the engine layer.
#pragma once

#include "CCPlatformMacros.h"

NS_CC_BEGIN

// printf-style log line to stderr (one line, newline added).
void CCLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Log lines can be captured (tests) or silenced; the sink gets the formatted line without newline.
typedef void (*CCLogSink)(const char* line);
void CCSetLogSink(CCLogSink sink);

NS_CC_END
