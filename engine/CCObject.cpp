#include "CCObject.h"

#include <atomic>

#include "CCAutoreleasePool.h"

NS_CC_BEGIN

static std::atomic<unsigned int> s_objectCount{0};

CCObject::CCObject() : m_uID(++s_objectCount), m_uReference(1), m_uAutoReleaseCount(0) {}

CCObject::~CCObject() {}

void CCObject::retain() {
    CCAssert(m_uReference > 0, "retain of a released object");
    ++m_uReference;
}

void CCObject::release() {
    CCAssert(m_uReference > 0, "release of a released object");
    if (--m_uReference == 0) delete this;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

NS_CC_END
