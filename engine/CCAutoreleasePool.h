// Autorelease pools: objects handed to a pool lose one reference when the pool drains.
// Each thread has its own stack of pools; the main thread's bottom pool drains after every frame.
#pragma once

#include <cstddef>
#include <vector>

#include "CCObject.h"

NS_CC_BEGIN

class CCAutoreleasePool {
public:
    void addObject(CCObject* obj);
    // Releases every object added so far (objects added during the drain wait for the next one).
    void clear();
    size_t count() const { return m_objects.size(); }

private:
    std::vector<CCObject*> m_objects;
};

class CCPoolManager {
public:
    // The calling thread's manager (one per thread).
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    void push();  // a new innermost pool
    void pop();   // drains and removes the innermost pool (never the bottom one)
    void finalize();  // drains every pool of this thread
    void addObject(CCObject* obj);
    CCAutoreleasePool* getCurReleasePool();

private:
    CCPoolManager();
    ~CCPoolManager();
    std::vector<CCAutoreleasePool*> m_pools;
    friend struct PoolManagerHolder;
};

NS_CC_END
