// An ordered set of objects (the touches of one event): each object at most once, kept in the
// order added, retained while in the set.
#pragma once

#include <vector>

#include "CCObject.h"

NS_CC_BEGIN

class CCSet : public CCObject {
public:
    typedef std::vector<CCObject*>::iterator iterator;
    typedef std::vector<CCObject*>::const_iterator const_iterator;

    CCSet() {}
    CCSet(const CCSet& other);
    ~CCSet();
    CCSet& operator=(const CCSet&) = delete;
    static CCSet* create();
    CCSet* copy() const;  // a new set (one reference, not autoreleased) with the same objects
    CCSet* mutableCopy() const { return copy(); }

    int count() const { return (int)m_objects.size(); }
    void addObject(CCObject* obj);
    void removeObject(CCObject* obj);
    void removeAllObjects();
    bool containsObject(CCObject* obj) const;
    // The first object, or null.
    CCObject* anyObject() const { return m_objects.empty() ? nullptr : m_objects.front(); }

    iterator begin() { return m_objects.begin(); }
    iterator end() { return m_objects.end(); }
    const_iterator begin() const { return m_objects.begin(); }
    const_iterator end() const { return m_objects.end(); }

private:
    std::vector<CCObject*> m_objects;
};

typedef CCSet::iterator CCSetIterator;

NS_CC_END
