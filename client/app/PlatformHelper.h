// The bridge between the game and the platform side.
// Least version: the start-up and foreground calls, the platform operations the assets procedure
// starts by name, and the device queries; the application-shell work completes it.
#pragma once

#include <cstdint>

class CPlatformHelper {
public:
    // Created on the first call.
    static CPlatformHelper* sharedHelper();
    void enterForeground() {}

    // Starts a platform operation by name: "pt" (platform information), "login" (sign-in) and
    // "server" (server list). Results come back later on the main thread.
    void call(const char* name);
    // Processor cores of the device.
    int getCpuNum();
    // Free memory in bytes; 0 when it cannot be read.
    std::uint64_t getMensFree();
};
