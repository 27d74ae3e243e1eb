// The execution trace: a 4 MB text buffer that message handling records into while recording is
// on, printed to the log and dumped to a file in the writable folder after a failing handler.
#pragma once

#include <string>

#include "CCPlatformMacros.h"

class ExcuteTime {
public:
    static const size_t kBufferSize = 4194304;

    // The recorded trace, zero-terminated; allocated during static initialisation.
    static char* s_pExecuteTime;
    // The current write position in it.
    static char* s_pExecuteFlag;
    static bool m_isOpen;
    static bool m_exportSetSimpleStack;
    static int m_exportSetDelayTime;
    static bool m_exportSetPrintLog;

    static void SetSimpleStack(bool on) { m_exportSetSimpleStack = on; }
    static void SetPrintLog(bool on) { m_exportSetPrintLog = on; }
    // 200 when ms is 0 or less.
    static void SetdelayTime(int ms);

    // Writes the trace to the log in pieces of whole lines under 1,024 characters (a longer line
    // goes alone), without the line break that ends a piece.
    static void Print();
    // Writes the trace and one line break to fileName in the writable folder, replacing it.
    static void Dump(const char* fileName);
};
