// String-keyed dictionary of retained objects, and the XML property-list reader that fills it.
#pragma once

#include <map>
#include <string>

#include "CCArray.h"
#include "CCObject.h"
#include "CCString.h"

NS_CC_BEGIN

class CCDictElement {
public:
    const char* getStrKey() const { return m_sKey.c_str(); }
    CCObject* getObject() const { return m_pObject; }

private:
    std::string m_sKey;
    CCObject* m_pObject = nullptr;
    friend class CCDictionary;
};

class CCDictionary : public CCObject {
public:
    typedef std::map<std::string, CCDictElement> ElementMap;
    typedef ElementMap::iterator ElementIter;

    CCDictionary() = default;
    ~CCDictionary() override;

    static CCDictionary* create();
    // A shallow copy: the same values, retained again.
    static CCDictionary* createWithDictionary(CCDictionary* src);
    // Reads an XML property list whose root is a dictionary. Null, with a log line, when the
    // file is missing or malformed. Autoreleased.
    static CCDictionary* createWithContentsOfFile(const char* fileName);
    // The same, not autoreleased (the caller owns one reference): for worker threads.
    static CCDictionary* createWithContentsOfFileThreadSafe(const char* fileName);
    // Reads a property list held in memory. Autoreleased; null when malformed.
    static CCDictionary* createWithData(const char* data, unsigned long len);

    unsigned int count() const { return (unsigned int)m_elements.size(); }
    // The keys as CCString objects, in key order.
    CCArray* allKeys();
    CCArray* allKeysForObject(CCObject* obj);

    CCObject* objectForKey(const std::string& key) const;
    // The text value of a key; an empty string when the key is missing or not text.
    const CCString* valueForKey(const std::string& key) const;

    // Retains the new value and releases the one it replaces.
    void setObject(CCObject* obj, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // Iteration (CCDICT_FOREACH); do not add or remove keys while iterating.
    static ElementIter iterBegin(CCDictionary* d) { return d ? d->m_elements.begin() : ElementIter(); }
    static bool iterValid(CCDictionary* d, const ElementIter& it) { return d && it != d->m_elements.end(); }

private:
    ElementMap m_elements;
};

#define CCDICT_FOREACH(__dict__, __el__)                                                                \
    for (cocos2d::CCDictionary::ElementIter __it_##__el__ = cocos2d::CCDictionary::iterBegin(__dict__); \
         cocos2d::CCDictionary::iterValid(__dict__, __it_##__el__) &&                                   \
         ((__el__ = &__it_##__el__->second) != nullptr);                                                \
         ++__it_##__el__)

// Property-list reader (XML form: dict, array, key, string, integer, real, true, false, date, data).
// Scalars become CCString values (true "1", false "0"). Results carry one reference owned by the
// caller. Failures return null and keep the reason in lastError(); the file readers also log it.
class CCDictMaker {
public:
    CCDictionary* dictionaryWithContentsOfFile(const char* fileName);
    CCDictionary* dictionaryWithData(const char* data, unsigned long len);
    CCArray* arrayWithContentsOfFile(const char* fileName);
    CCArray* arrayWithData(const char* data, unsigned long len);
    const std::string& lastError() const { return m_error; }

private:
    CCObject* parse(const char* data, unsigned long len, bool wantDict);
    CCObject* parseFile(const char* fileName, bool wantDict, const char* what);
    std::string m_error;
};

NS_CC_END
