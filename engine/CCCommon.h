// Logging of the engine layer.
#pragma once

#include <atomic>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

// printf-style log line to stderr ("Cocos2d: " + the message, cut to 163,839 characters, and a
// newline), only while OpenLogFlag is on.
void CCLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Log lines can be captured (tests) or silenced; the sink gets the message without prefix or newline.
typedef void (*CCLogSink)(const char* line);
void CCSetLogSink(CCLogSink sink);

// The global log switch: on at start; set on the main thread, read by any thread.
extern std::atomic<bool> OpenLogFlag;
void OpenLog(bool on);

// Typed logging: accepted and not printed.
typedef int LogType;
void CLog(LogType type, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

NS_CC_END
