// An ordered list of retained objects.
#pragma once

#include <vector>

#include "CCObject.h"

NS_CC_BEGIN

class CCArray : public CCObject {
public:
    CCArray() = default;
    ~CCArray() override;

    static CCArray* create();
    // A null-terminated list of objects.
    static CCArray* create(CCObject* first, ...);
    static CCArray* createWithObject(CCObject* obj);
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithArray(CCArray* other);
    // A property list whose root is an array; null (and a log line) when unreadable.
    static CCArray* createWithContentsOfFile(const char* fileName);

    bool init() { return true; }
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return (unsigned int)m_data.size(); }
    unsigned int capacity() const { return (unsigned int)m_data.capacity(); }
    // Index of the object, or UINT_MAX when absent.
    unsigned int indexOfObject(CCObject* obj) const;
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const { return m_data.empty() ? nullptr : m_data.back(); }
    CCObject* randomObject() const;
    bool containsObject(CCObject* obj) const;

    void addObject(CCObject* obj);
    void addObjectsFromArray(CCArray* other);
    void insertObject(CCObject* obj, unsigned int index);
    void removeLastObject(bool releaseObj = true);
    void removeObject(CCObject* obj, bool releaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int a, unsigned int b);
    void replaceObjectAtIndex(unsigned int index, CCObject* obj, bool releaseObj = true);
    void reverseObjects();

    std::vector<CCObject*>& data() { return m_data; }
    const std::vector<CCObject*>& data() const { return m_data; }

private:
    std::vector<CCObject*> m_data;
};

#define CCARRAY_FOREACH(__array__, __object__)                                                   \
    if ((__array__) && (__array__)->count() > 0)                                                 \
        for (unsigned int __idx_##__object__ = 0;                                                \
             __idx_##__object__ < (__array__)->count() &&                                        \
             ((__object__ = (__array__)->objectAtIndex(__idx_##__object__)) != nullptr || true); \
             ++__idx_##__object__)

#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                                               \
    if ((__array__) && (__array__)->count() > 0)                                                     \
        for (unsigned int __idx_##__object__ = (__array__)->count();                                 \
             __idx_##__object__ > 0 &&                                                               \
             ((__object__ = (__array__)->objectAtIndex(__idx_##__object__ - 1)) != nullptr || true); \
             --__idx_##__object__)

NS_CC_END
