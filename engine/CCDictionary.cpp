#include "CCDictionary.h"

#include <tinyxml2.h>

#include <cstring>

#include "CCCommon.h"
#include "CCFileUtils.h"

NS_CC_BEGIN

CCDictionary::~CCDictionary() {
    removeAllObjects();
}

CCDictionary* CCDictionary::create() {
    CCDictionary* d = new CCDictionary();
    d->autorelease();
    return d;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* src) {
    CCDictionary* d = create();
    if (src)
        for (auto& kv : src->m_elements) d->setObject(kv.second.m_pObject, kv.first);
    return d;
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* fileName) {
    CCDictionary* d = createWithContentsOfFileThreadSafe(fileName);
    if (d) d->autorelease();
    return d;
}

CCDictionary* CCDictionary::createWithContentsOfFileThreadSafe(const char* fileName) {
    CCDictMaker maker;
    return maker.dictionaryWithContentsOfFile(fileName);
}

CCDictionary* CCDictionary::createWithData(const char* data, unsigned long len) {
    CCDictMaker maker;
    CCDictionary* d = maker.dictionaryWithData(data, len);
    if (d) d->autorelease();
    return d;
}

CCArray* CCDictionary::allKeys() {
    CCArray* keys = CCArray::createWithCapacity(count());
    for (auto& kv : m_elements) keys->addObject(CCString::create(kv.first));
    return keys;
}

CCArray* CCDictionary::allKeysForObject(CCObject* obj) {
    CCArray* keys = CCArray::create();
    for (auto& kv : m_elements)
        if (kv.second.m_pObject == obj) keys->addObject(CCString::create(kv.first));
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key) const {
    auto it = m_elements.find(key);
    return it == m_elements.end() ? nullptr : it->second.m_pObject;
}

const CCString* CCDictionary::valueForKey(const std::string& key) const {
    static const CCString s_empty;
    const CCString* s = dynamic_cast<const CCString*>(objectForKey(key));
    return s ? s : &s_empty;
}

void CCDictionary::setObject(CCObject* obj, const std::string& key) {
    if (!obj) return;
    obj->retain();
    CCDictElement& el = m_elements[key];
    CCObject* old = el.m_pObject;
    el.m_sKey = key;
    el.m_pObject = obj;
    if (old) old->release();
}

void CCDictionary::removeObjectForKey(const std::string& key) {
    auto it = m_elements.find(key);
    if (it == m_elements.end()) return;
    CCObject* old = it->second.m_pObject;
    m_elements.erase(it);
    old->release();
}

void CCDictionary::removeAllObjects() {
    ElementMap old;
    old.swap(m_elements);
    for (auto& kv : old) kv.second.m_pObject->release();
}

// ---- property lists ----

namespace {

struct PlistReader {
    std::string error;

    // Builds the object for one value element; null (and error set) when malformed.
    CCObject* value(const tinyxml2::XMLElement* e) {
        const char* name = e->Name();
        if (!strcmp(name, "dict")) return dict(e);
        if (!strcmp(name, "array")) return array(e);
        if (!strcmp(name, "true")) return new CCString("1");
        if (!strcmp(name, "false")) return new CCString("0");
        if (!strcmp(name, "string") || !strcmp(name, "integer") || !strcmp(name, "real") ||
            !strcmp(name, "date") || !strcmp(name, "data")) {
            const char* t = e->GetText();
            return new CCString(t ? t : "");
        }
        error = std::string("unknown element <") + name + "> at line " + std::to_string(e->GetLineNum());
        return nullptr;
    }

    CCDictionary* dict(const tinyxml2::XMLElement* e) {
        CCDictionary* d = new CCDictionary();
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (strcmp(k->Name(), "key") != 0) {
                error = std::string("expected <key>, found <") + k->Name() + "> at line " +
                        std::to_string(k->GetLineNum());
                d->release();
                return nullptr;
            }
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) {
                error = "key without value at line " + std::to_string(k->GetLineNum());
                d->release();
                return nullptr;
            }
            CCObject* o = value(v);
            if (!o) {
                d->release();
                return nullptr;
            }
            const char* key = k->GetText();
            d->setObject(o, key ? key : "");
            o->release();
            k = v;
        }
        return d;
    }

    CCArray* array(const tinyxml2::XMLElement* e) {
        CCArray* a = new CCArray();
        for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
            CCObject* o = value(v);
            if (!o) {
                a->release();
                return nullptr;
            }
            a->addObject(o);
            o->release();
        }
        return a;
    }
};

}  // namespace

CCObject* CCDictMaker::parse(const char* data, unsigned long len, bool wantDict) {
    m_error.clear();
    if (!data || len == 0) {
        m_error = "empty data";
        return nullptr;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data, (size_t)len) != tinyxml2::XML_SUCCESS) {
        m_error = std::string("XML error: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unknown");
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root && !strcmp(root->Name(), "plist")) root = root->FirstChildElement();
    const char* want = wantDict ? "dict" : "array";
    if (!root || strcmp(root->Name(), want) != 0) {
        m_error = std::string("root is not a <") + want + ">";
        return nullptr;
    }
    PlistReader reader;
    CCObject* o = reader.value(root);
    if (!o) m_error = reader.error;
    return o;
}

static std::string readWholeFile(const char* fileName, std::string& error) {
    if (!fileName || !*fileName) {
        error = "no file name";
        return std::string();
    }
    unsigned long size = 0;
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(full.c_str(), "rb", &size);
    if (!bytes) {
        error = "cannot read file";
        return std::string();
    }
    std::string s((const char*)bytes, size);
    delete[] bytes;
    if (s.empty()) error = "empty file";
    return s;
}

// Both file readers: `what` names the wanted root in the log lines.
CCObject* CCDictMaker::parseFile(const char* fileName, bool wantDict, const char* what) {
    std::string text = readWholeFile(fileName, m_error);
    if (text.empty()) {
        CCLog("%s: cannot load property list '%s': %s", what, fileName ? fileName : "(null)", m_error.c_str());
        return nullptr;
    }
    CCObject* o = parse(text.data(), text.size(), wantDict);
    if (!o) CCLog("%s: malformed property list '%s': %s", what, fileName, m_error.c_str());
    return o;
}

CCDictionary* CCDictMaker::dictionaryWithContentsOfFile(const char* fileName) {
    return static_cast<CCDictionary*>(parseFile(fileName, true, "CCDictionary"));
}

CCDictionary* CCDictMaker::dictionaryWithData(const char* data, unsigned long len) {
    return static_cast<CCDictionary*>(parse(data, len, true));
}

CCArray* CCDictMaker::arrayWithContentsOfFile(const char* fileName) {
    return static_cast<CCArray*>(parseFile(fileName, false, "CCArray"));
}

CCArray* CCDictMaker::arrayWithData(const char* data, unsigned long len) {
    return static_cast<CCArray*>(parse(data, len, false));
}

NS_CC_END
