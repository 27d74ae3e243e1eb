#include "CCSet.h"

#include <algorithm>

NS_CC_BEGIN

CCSet::CCSet(const CCSet& other) : CCObject(), m_objects(other.m_objects) {
    for (CCObject* o : m_objects) o->retain();
}

CCSet::~CCSet() {
    removeAllObjects();
}

CCSet* CCSet::create() {
    CCSet* set = new CCSet();
    set->autorelease();
    return set;
}

CCSet* CCSet::copy() const {
    return new CCSet(*this);
}

void CCSet::addObject(CCObject* obj) {
    if (!obj || containsObject(obj)) return;
    obj->retain();
    m_objects.push_back(obj);
}

void CCSet::removeObject(CCObject* obj) {
    auto it = std::find(m_objects.begin(), m_objects.end(), obj);
    if (it == m_objects.end()) return;
    m_objects.erase(it);
    obj->release();
}

void CCSet::removeAllObjects() {
    std::vector<CCObject*> objects;
    objects.swap(m_objects);
    for (CCObject* o : objects) o->release();
}

bool CCSet::containsObject(CCObject* obj) const {
    return std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end();
}

NS_CC_END
