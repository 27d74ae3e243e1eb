// The key/value user store: "UserDefault.xml" in the writable folder. Values live in memory;
// flush writes the file atomically (a temporary file in the same folder, synced, then renamed),
// so a crash mid-write leaves the previous file as it was.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCUserDefault {
public:
    ~CCUserDefault();

    // Loaded from the writable folder on first use; a corrupt file is kept aside as
    // "UserDefault.xml.corrupt", logged, and the store starts empty.
    static CCUserDefault* sharedUserDefault();
    // Flushes pending changes and forgets the instance (the next call loads the file again).
    static void purgeSharedUserDefault();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the file; false (and a log line) when it could not be written, the old file intact.
    bool flush();

    // The file this store reads and writes.
    const std::string& getXMLFilePath() const { return m_path; }
    static bool isXMLFileExist();

private:
    CCUserDefault();
    void load();
    bool lookup(const char* key, std::string& out);
    void set(const char* key, const std::string& value);

    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
    std::mutex m_lock;
};

NS_CC_END
