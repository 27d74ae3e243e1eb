// The bridge between the game and the platform side.
// Least version: the start-up and foreground calls; the application-shell work completes it.
#pragma once

class CPlatformHelper {
public:
    // Created on the first call.
    static CPlatformHelper* sharedHelper();
    void enterForeground() {}
};
