#include "CCFileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"

NS_CC_BEGIN

static const char* kAppFolderName = "rpgclient";

static CCFileUtils* s_sharedFileUtils = nullptr;
static std::mutex s_sharedLock;

CCFileUtils* CCFileUtils::sharedFileUtils() {
    std::lock_guard<std::mutex> g(s_sharedLock);
    if (!s_sharedFileUtils) s_sharedFileUtils = new CCFileUtils();
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils() {
    std::lock_guard<std::mutex> g(s_sharedLock);
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

CCFileUtils::CCFileUtils() {
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd))) m_strDefaultResRootPath = cwd;
    m_strDefaultResRootPath = normalizeDir(m_strDefaultResRootPath.empty() ? "./" : m_strDefaultResRootPath);
    m_searchPathArray.push_back(m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.push_back("");
}

CCFileUtils::~CCFileUtils() {}

std::string CCFileUtils::normalizeDir(const std::string& path) {
    if (path.empty()) return path;
    return path.back() == '/' ? path : path + "/";
}

bool CCFileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool CCFileUtils::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    std::string p = path;
    if (!isAbsolutePath(p)) {
        std::string rooted = getDefaultResourceRootPath() + p;
        if (stat(rooted.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    }
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CCFileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    std::string old = m_strDefaultResRootPath;
    m_strDefaultResRootPath = normalizeDir(path);
    for (std::string& p : m_searchPathArray)
        if (p == old) p = m_strDefaultResRootPath;
    purgeCachedEntries();
}

std::string CCFileUtils::getDefaultResourceRootPath() {
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    return m_strDefaultResRootPath;
}

std::string CCFileUtils::getNewFilename(const char* fileName) {
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    auto it = m_filenameLookup.find(fileName);
    return it == m_filenameLookup.end() ? std::string(fileName) : it->second;
}

void CCFileUtils::setFilenameLookupDictionary(const std::map<std::string, std::string>& lookup) {
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        m_filenameLookup = lookup;
    }
    purgeCachedEntries();
}

std::string CCFileUtils::getPathForFilename(const std::string& fileName,
                                            const std::string& resolutionDirectory,
                                            const std::string& searchPath) {
    std::string dir, file = fileName;
    size_t slash = fileName.find_last_of('/');
    if (slash != std::string::npos) {
        dir = fileName.substr(0, slash + 1);
        file = fileName.substr(slash + 1);
    }
    std::string path = searchPath + dir + resolutionDirectory + file;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    return std::string();
}

// The search itself; the callers hold whatever lock their cache needs.
std::string CCFileUtils::resolve(const char* fileName) {
    std::string name = getNewFilename(fileName);
    std::vector<std::string> paths, orders;
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        paths = m_searchPathArray;
        orders = m_searchResolutionsOrderArray;
    }
    for (const std::string& sp : paths)
        for (const std::string& res : orders) {
            std::string found = getPathForFilename(name, res, sp);
            if (!found.empty()) return found;
        }
    return std::string();
}

std::string CCFileUtils::fullPathForFilename(const char* fileName) {
    if (!fileName) return std::string();
    if (isAbsolutePath(fileName)) return fileName;
    {
        std::lock_guard<std::mutex> g(m_cacheLock);
        auto it = m_fullPathCache.find(fileName);
        if (it != m_fullPathCache.end()) return it->second;
    }
    std::string found = resolve(fileName);
    if (found.empty()) return fileName;
    std::lock_guard<std::mutex> g(m_cacheLock);
    m_fullPathCache[fileName] = found;
    return found;
}

std::string CCFileUtils::fullPathForFilenameThread(const char* fileName) {
    if (!fileName) return std::string();
    if (isAbsolutePath(fileName)) return fileName;
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    auto it = m_fullPathCacheThread.find(fileName);
    if (it != m_fullPathCacheThread.end()) return it->second;
    std::string found = resolve(fileName);
    if (found.empty()) return fileName;
    m_fullPathCacheThread[fileName] = found;
    return found;
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* fileName, const char* relativeFile) {
    static thread_local std::string s_result;
    std::string rel = relativeFile ? relativeFile : "";
    size_t slash = rel.find_last_of('/');
    s_result =
        (slash == std::string::npos ? std::string() : rel.substr(0, slash + 1)) + (fileName ? fileName : "");
    return s_result.c_str();
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        m_searchPathArray.clear();
        bool hasRoot = false;
        for (const std::string& p : paths) {
            if (p.empty()) continue;
            std::string full = normalizeDir(isAbsolutePath(p) ? p : m_strDefaultResRootPath + p);
            if (full == m_strDefaultResRootPath) hasRoot = true;
            m_searchPathArray.push_back(full);
        }
        if (!hasRoot) m_searchPathArray.push_back(m_strDefaultResRootPath);
    }
    purgeCachedEntries();
}

void CCFileUtils::addSearchPath(const char* path) {
    if (!path || !*path) return;
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        std::string p = path;
        m_searchPathArray.push_back(normalizeDir(isAbsolutePath(p) ? p : m_strDefaultResRootPath + p));
    }
    purgeCachedEntries();
}

void CCFileUtils::InsertSearchPath(std::string path) {
    if (path.empty()) return;
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        std::string full = normalizeDir(isAbsolutePath(path) ? path : m_strDefaultResRootPath + path);
        for (auto it = m_searchPathArray.begin(); it != m_searchPathArray.end();) {
            if (*it == full)
                it = m_searchPathArray.erase(it);
            else
                ++it;
        }
        m_searchPathArray.insert(m_searchPathArray.begin(), full);
    }
    purgeCachedEntries();
}

std::vector<std::string> CCFileUtils::getSearchPaths() {
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    return m_searchPathArray;
}

void CCFileUtils::removeAllPaths() {
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        m_searchPathArray.clear();
    }
    purgeCachedEntries();
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        m_searchResolutionsOrderArray.clear();
        bool hasEmpty = false;
        for (const std::string& o : order) {
            if (o.empty()) hasEmpty = true;
            m_searchResolutionsOrderArray.push_back(normalizeDir(o));
        }
        if (!hasEmpty) m_searchResolutionsOrderArray.push_back("");
    }
    purgeCachedEntries();
}

void CCFileUtils::addSearchResolutionsOrder(const char* order) {
    if (!order) return;
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        m_searchResolutionsOrderArray.push_back(normalizeDir(order));
    }
    purgeCachedEntries();
}

std::vector<std::string> CCFileUtils::getSearchResolutionsOrder() {
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    return m_searchResolutionsOrderArray;
}

void CCFileUtils::purgeCachedEntries() {
    {
        std::lock_guard<std::mutex> g(m_cacheLock);
        m_fullPathCache.clear();
    }
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    m_fullPathCacheThread.clear();
}

unsigned char* CCFileUtils::getFileData(const char* fileName, const char* mode, unsigned long* size) {
    if (size) *size = 0;
    if (!fileName || !*fileName || !mode) {
        CCLog("CCFileUtils: getFileData without a file name");
        return nullptr;
    }
    std::string full = fullPathForFilename(fileName);
    FILE* fp = fopen(full.c_str(), mode);
    if (!fp) {
        CCLog("CCFileUtils: cannot open '%s': %s", full.c_str(), strerror(errno));
        return nullptr;
    }
    unsigned char* buffer = nullptr;
    long len = -1;
    if (fseek(fp, 0, SEEK_END) == 0) len = ftell(fp);
    if (len < 0 || fseek(fp, 0, SEEK_SET) != 0) {
        CCLog("CCFileUtils: cannot read '%s'", full.c_str());
        fclose(fp);
        return nullptr;
    }
    // One spare byte so a buffer is always returned, even for an empty file.
    buffer = new unsigned char[(size_t)len + 1];
    size_t got = fread(buffer, 1, (size_t)len, fp);
    fclose(fp);
    if (got != (size_t)len) {
        CCLog("CCFileUtils: short read of '%s' (%zu of %ld bytes)", full.c_str(), got, len);
        delete[] buffer;
        return nullptr;
    }
    buffer[len] = 0;
    if (size) *size = (unsigned long)len;
    return buffer;
}

// mkdir -p; true when the folder exists afterwards.
static bool makeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i < path.size(); ++i) {
        cur += path[i];
        if ((path[i] == '/' && i > 0) || i + 1 == path.size()) {
            if (mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CCFileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::recursive_mutex> g(m_pathLock);
    m_writablePath = normalizeDir(path);
}

std::string CCFileUtils::getWritablePath() {
    std::string path;
    {
        std::lock_guard<std::recursive_mutex> g(m_pathLock);
        path = m_writablePath;
    }
    if (path.empty()) {
        const char* xdg = getenv("XDG_DATA_HOME");
        const char* home = getenv("HOME");
        if (xdg && *xdg)
            path = normalizeDir(xdg) + kAppFolderName + "/";
        else if (home && *home)
            path = normalizeDir(home) + ".local/share/" + kAppFolderName + "/";
        else
            path = std::string("/tmp/") + kAppFolderName + "/";
    }
    if (!makeDirs(path))
        CCLog("CCFileUtils: cannot create the writable folder '%s': %s", path.c_str(), strerror(errno));
    return path;
}

NS_CC_END
