#include "CCArray.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

#include "CCDictionary.h"

NS_CC_BEGIN

CCArray::~CCArray() {
    removeAllObjects();
}

CCArray* CCArray::create() {
    CCArray* a = new CCArray();
    a->autorelease();
    return a;
}

CCArray* CCArray::create(CCObject* first, ...) {
    CCArray* a = create();
    if (!first) return a;
    a->addObject(first);
    va_list ap;
    va_start(ap, first);
    for (CCObject* o = va_arg(ap, CCObject*); o; o = va_arg(ap, CCObject*)) a->addObject(o);
    va_end(ap);
    return a;
}

CCArray* CCArray::createWithObject(CCObject* obj) {
    CCArray* a = create();
    a->addObject(obj);
    return a;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* a = create();
    a->initWithCapacity(capacity);
    return a;
}

CCArray* CCArray::createWithArray(CCArray* other) {
    CCArray* a = create();
    a->addObjectsFromArray(other);
    return a;
}

CCArray* CCArray::createWithContentsOfFile(const char* fileName) {
    CCDictMaker maker;
    CCArray* a = maker.arrayWithContentsOfFile(fileName);
    if (a) a->autorelease();
    return a;
}

bool CCArray::initWithCapacity(unsigned int capacity) {
    m_data.reserve(capacity);
    return true;
}

unsigned int CCArray::indexOfObject(CCObject* obj) const {
    auto it = std::find(m_data.begin(), m_data.end(), obj);
    return it == m_data.end() ? UINT_MAX : (unsigned int)(it - m_data.begin());
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
    return index < m_data.size() ? m_data[index] : nullptr;
}

CCObject* CCArray::randomObject() const {
    if (m_data.empty()) return nullptr;
    return m_data[(size_t)rand() % m_data.size()];
}

bool CCArray::containsObject(CCObject* obj) const {
    return indexOfObject(obj) != UINT_MAX;
}

void CCArray::addObject(CCObject* obj) {
    if (!obj) return;
    obj->retain();
    m_data.push_back(obj);
}

void CCArray::addObjectsFromArray(CCArray* other) {
    if (!other || other == this) return;
    for (CCObject* o : other->m_data) addObject(o);
}

void CCArray::insertObject(CCObject* obj, unsigned int index) {
    if (!obj) return;
    if (index > m_data.size()) index = (unsigned int)m_data.size();
    obj->retain();
    m_data.insert(m_data.begin() + index, obj);
}

void CCArray::removeLastObject(bool releaseObj) {
    if (m_data.empty()) return;
    CCObject* o = m_data.back();
    m_data.pop_back();
    if (releaseObj) o->release();
}

void CCArray::removeObject(CCObject* obj, bool releaseObj) {
    unsigned int i = indexOfObject(obj);
    if (i != UINT_MAX) removeObjectAtIndex(i, releaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObj) {
    if (index >= m_data.size()) return;
    CCObject* o = m_data[index];
    m_data.erase(m_data.begin() + index);
    if (releaseObj) o->release();
}

void CCArray::removeAllObjects() {
    std::vector<CCObject*> old;
    old.swap(m_data);
    for (CCObject* o : old) o->release();
}

void CCArray::exchangeObjectAtIndex(unsigned int a, unsigned int b) {
    if (a < m_data.size() && b < m_data.size()) std::swap(m_data[a], m_data[b]);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* obj, bool releaseObj) {
    if (index >= m_data.size() || !obj) return;
    obj->retain();
    CCObject* old = m_data[index];
    m_data[index] = obj;
    if (releaseObj) old->release();
}

void CCArray::reverseObjects() {
    std::reverse(m_data.begin(), m_data.end());
}

NS_CC_END
