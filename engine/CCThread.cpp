#include "CCThread.h"

#include "CCAutoreleasePool.h"

NS_CC_BEGIN

CCThread::~CCThread() {
    // The pool manager is per thread: this must run on the thread that opened the pools.
    for (; m_pools > 0; --m_pools) CCPoolManager::sharedPoolManager()->pop();
}

void CCThread::createAutoreleasePool() {
    CCPoolManager::sharedPoolManager()->push();
    ++m_pools;
}

NS_CC_END
