#include "CCUserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"
#include "CCFileUtils.h"

NS_CC_BEGIN

static const char* kFileName = "UserDefault.xml";
static const char* kRoot = "userDefaultRoot";
static const char* kEntry = "entry";

static CCUserDefault* s_userDefault = nullptr;
static std::mutex s_userDefaultLock;

CCUserDefault* CCUserDefault::sharedUserDefault() {
    std::lock_guard<std::mutex> g(s_userDefaultLock);
    if (!s_userDefault) s_userDefault = new CCUserDefault();
    return s_userDefault;
}

void CCUserDefault::purgeSharedUserDefault() {
    std::lock_guard<std::mutex> g(s_userDefaultLock);
    delete s_userDefault;
    s_userDefault = nullptr;
}

bool CCUserDefault::isXMLFileExist() {
    std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CCUserDefault::CCUserDefault() {
    m_path = CCFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
    load();
}

CCUserDefault::~CCUserDefault() {
    if (m_dirty) flush();
}

// Keys that are valid XML names are written as elements of that name; others as
// <entry key="...">, so any key survives the file.
static bool isXmlName(const std::string& k) {
    if (k.empty() || k == kEntry) return false;
    if (!(isalpha((unsigned char)k[0]) || k[0] == '_')) return false;
    if (k.size() >= 3 && strncasecmp(k.c_str(), "xml", 3) == 0) return false;
    for (char c : k)
        if (!(isalnum((unsigned char)c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

void CCUserDefault::load() {
    FILE* fp = fopen(m_path.c_str(), "rb");
    if (!fp) return;  // no file yet: empty store
    std::string text;
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) text.append(buf, n);
    fclose(fp);

    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = nullptr;
    if (!text.empty() && doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS)
        root = doc.RootElement();
    if (!root || strcmp(root->Name(), kRoot) != 0) {
        std::string aside = m_path + ".corrupt";
        CCLog("CCUserDefault: '%s' is corrupt (%s); starting empty, the file is kept as '%s'", m_path.c_str(),
              doc.Error() ? doc.ErrorStr() : "no store root", aside.c_str());
        if (rename(m_path.c_str(), aside.c_str()) != 0)
            CCLog("CCUserDefault: cannot keep the corrupt file aside: %s", strerror(errno));
        return;
    }
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* key = e->Name();
        if (!strcmp(key, kEntry) && e->Attribute("key")) key = e->Attribute("key");
        const char* value = e->GetText();
        m_values[key] = value ? value : "";
    }
}

bool CCUserDefault::lookup(const char* key, std::string& out) {
    if (!key) return false;
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    out = it->second;
    return true;
}

void CCUserDefault::set(const char* key, const std::string& value) {
    if (!key || !*key) {
        CCLog("CCUserDefault: a value without a key is not stored");
        return;
    }
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) return;
    m_values[key] = value;
    m_dirty = true;
}

bool CCUserDefault::getBoolForKey(const char* key, bool defaultValue) {
    std::string v;
    if (!lookup(key, v)) return defaultValue;
    return v == "true";
}

int CCUserDefault::getIntegerForKey(const char* key, int defaultValue) {
    std::string v;
    if (!lookup(key, v)) return defaultValue;
    return (int)strtol(v.c_str(), nullptr, 10);
}

float CCUserDefault::getFloatForKey(const char* key, float defaultValue) {
    std::string v;
    if (!lookup(key, v)) return defaultValue;
    return strtof(v.c_str(), nullptr);
}

double CCUserDefault::getDoubleForKey(const char* key, double defaultValue) {
    std::string v;
    if (!lookup(key, v)) return defaultValue;
    return strtod(v.c_str(), nullptr);
}

std::string CCUserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string v;
    return lookup(key, v) ? v : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* key, bool value) {
    set(key, value ? "true" : "false");
}

void CCUserDefault::setIntegerForKey(const char* key, int value) {
    set(key, std::to_string(value));
}

void CCUserDefault::setFloatForKey(const char* key, float value) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%.9g", value);
    set(key, buf);
}

void CCUserDefault::setDoubleForKey(const char* key, double value) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%.17g", value);
    set(key, buf);
}

void CCUserDefault::setStringForKey(const char* key, const std::string& value) {
    set(key, value);
}

static bool writeAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t w = write(fd, data, len);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        len -= (size_t)w;
    }
    return true;
}

bool CCUserDefault::flush() {
    std::lock_guard<std::mutex> g(m_lock);
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(kRoot);
    doc.InsertEndChild(root);
    for (const auto& kv : m_values) {
        tinyxml2::XMLElement* e;
        if (isXmlName(kv.first)) {
            e = doc.NewElement(kv.first.c_str());
        } else {
            e = doc.NewElement(kEntry);
            e->SetAttribute("key", kv.first.c_str());
        }
        e->SetText(kv.second.c_str());
        root->InsertEndChild(e);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    const char* data = printer.CStr();
    size_t len = (size_t)printer.CStrSize() - 1;  // without the terminating zero

    std::string tmp = m_path + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        CCLog("CCUserDefault: cannot write '%s': %s; the previous file is kept", tmp.c_str(),
              strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data, len) && fsync(fd) == 0;
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        CCLog("CCUserDefault: writing '%s' failed: %s; the previous file is kept", tmp.c_str(),
              strerror(err));
        unlink(tmp.c_str());
        return false;
    }
    if (rename(tmp.c_str(), m_path.c_str()) != 0) {
        CCLog("CCUserDefault: cannot replace '%s': %s; the previous file is kept", m_path.c_str(),
              strerror(errno));
        unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = m_path.substr(0, m_path.find_last_of('/') + 1);
    int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    m_dirty = false;
    return true;
}

NS_CC_END
