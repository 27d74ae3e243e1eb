#include "CCAutoreleasePool.h"

NS_CC_BEGIN

void CCAutoreleasePool::addObject(CCObject* obj) {
    m_objects.push_back(obj);
    ++obj->m_uAutoReleaseCount;
}

void CCAutoreleasePool::clear() {
    std::vector<CCObject*> drained;
    drained.swap(m_objects);
    for (CCObject* obj : drained) {
        --obj->m_uAutoReleaseCount;
        obj->release();
    }
}

struct PoolManagerHolder {
    CCPoolManager* manager = nullptr;
    ~PoolManagerHolder() {
        if (manager) {
            manager->finalize();
            delete manager;
        }
    }
};

static thread_local PoolManagerHolder t_holder;

CCPoolManager* CCPoolManager::sharedPoolManager() {
    if (!t_holder.manager) t_holder.manager = new CCPoolManager();
    return t_holder.manager;
}

void CCPoolManager::purgePoolManager() {
    if (t_holder.manager) {
        t_holder.manager->finalize();
        delete t_holder.manager;
        t_holder.manager = nullptr;
    }
}

CCPoolManager::CCPoolManager() { m_pools.push_back(new CCAutoreleasePool()); }

CCPoolManager::~CCPoolManager() {
    for (CCAutoreleasePool* p : m_pools) delete p;
}

void CCPoolManager::push() { m_pools.push_back(new CCAutoreleasePool()); }

void CCPoolManager::pop() {
    if (m_pools.size() <= 1) {
        m_pools.back()->clear();
        return;
    }
    CCAutoreleasePool* top = m_pools.back();
    top->clear();
    m_pools.pop_back();
    delete top;
}

void CCPoolManager::finalize() {
    // Releasing can autorelease more objects; drain until every pool is empty.
    bool again = true;
    while (again) {
        again = false;
        for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it) {
            if ((*it)->count()) {
                (*it)->clear();
                again = true;
            }
        }
    }
}

void CCPoolManager::addObject(CCObject* obj) { m_pools.back()->addObject(obj); }

CCAutoreleasePool* CCPoolManager::getCurReleasePool() { return m_pools.back(); }

NS_CC_END
