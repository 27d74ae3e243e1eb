// Per-thread helper for worker loops: an autorelease pool that lives as long as this object.
#pragma once

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCThread {
public:
    CCThread() {}
    // Drains and removes the pools this object opened, innermost first.
    ~CCThread();
    // Opens a pool on the calling thread's pool stack; objects autoreleased on this thread go
    // there until this object is destroyed.
    void createAutoreleasePool();

private:
    CCThread(const CCThread&) = delete;
    CCThread& operator=(const CCThread&) = delete;
    int m_pools = 0;
};

NS_CC_END
