// Crash capture: fatal signals and an uncaught exception write a report with a backtrace into a
// file opened beforehand (only async-signal-safe calls in the handlers); the next launch posts
// that report to the configured crash service on a worker and removes it.
#pragma once

#include <string>

// Reads "CrashURL", uploads a report left by an earlier run, opens the report file and installs
// the handlers. SIGPIPE is ignored: a broken connection is not a crash.
void VarnelInstallUncaughtExceptionHandler();

// The handlers themselves (installed by the call above).
void VarnelSignalHandler(int signal);
void VarnelHandleException();

class VarnelUncaughtExceptionHandler {
public:
    // Null leaves the address as it is.
    static void SetCrashURL(const char* url);
    static std::string CrashURL();
    // The report file ("VarnelCrash.txt" in the writable folder).
    static std::string ReportPath();
    // Where a report of this build goes: address + "?" + program + "&" + version.
    static std::string UploadURL();
    // Posts a waiting report on a worker thread; the file goes once the service took it.
    // False when there is none to send.
    static bool UploadPendingReport();
    // Waits for a running upload (exit, tests).
    static void WaitUpload();
    // Turns the key text the handler wrote into the digest line the service expects.
    static std::string FinishReport(const std::string& raw);
};
