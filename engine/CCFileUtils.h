// File lookup through search paths, whole-file reads and the per-user writable folder.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();
    virtual ~CCFileUtils();

    // Reads a whole file (the name goes through fullPathForFilename first). Returns a new[]
    // buffer the caller deletes with delete[], and its size; null, size 0 and a log line when the
    // file cannot be read.
    virtual unsigned char* getFileData(const char* fileName, const char* mode, unsigned long* size);

    // The full path of a file: an absolute name as it is; otherwise the first existing
    // searchPath + resolutionDir + name, in search-path order; otherwise the name as given.
    // Results are cached (purgeCachedEntries empties the cache). Safe from any thread.
    virtual std::string fullPathForFilename(const char* fileName);
    // The same for worker threads, with its own cache; nothing is cached for a missing file.
    virtual std::string fullPathForFilenameThread(const char* fileName);
    // The directory of relativeFile joined with fileName (valid until the calling thread's next call).
    virtual const char* fullPathFromRelativeFile(const char* fileName, const char* relativeFile);

    // Names looked up in this table are replaced before the search (name -> new name).
    virtual void setFilenameLookupDictionary(const std::map<std::string, std::string>& lookup);

    // Relative paths are taken under the default resource root; each entry ends with '/'.
    // setSearchPaths keeps the root at the end when the list lacks it.
    virtual void setSearchPaths(const std::vector<std::string>& paths);
    virtual void addSearchPath(const char* path);
    // Puts a path in front of every other (an equal entry is removed first).
    virtual void InsertSearchPath(std::string path);
    virtual std::vector<std::string> getSearchPaths();
    // Forgets every search path and the cached lookups.
    virtual void removeAllPaths();

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& order);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual std::vector<std::string> getSearchResolutionsOrder();

    // The folder relative paths start from (ends with '/'); the current directory by default.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath();

    virtual void purgeCachedEntries();

    // The per-user data folder ($XDG_DATA_HOME/<app>/ or ~/.local/share/<app>/, or the folder
    // set by setWritablePath), created on demand; ends with '/'.
    virtual std::string getWritablePath();
    void setWritablePath(const std::string& path);

    virtual bool isFileExist(const std::string& path);
    virtual bool isAbsolutePath(const std::string& path);

protected:
    CCFileUtils();
    // Name after the lookup table.
    virtual std::string getNewFilename(const char* fileName);
    // searchPath + the name's directory + resolutionDirectory + the name's file part, when that
    // file exists; "" otherwise.
    virtual std::string getPathForFilename(const std::string& fileName,
                                           const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    std::string resolve(const char* fileName);
    std::string normalizeDir(const std::string& path);

    std::string m_strDefaultResRootPath;
    std::vector<std::string> m_searchPathArray;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::map<std::string, std::string> m_filenameLookup;
    std::map<std::string, std::string> m_fullPathCache;        // fullPathForFilename
    std::map<std::string, std::string> m_fullPathCacheThread;  // fullPathForFilenameThread
    std::string m_writablePath;                                // set explicitly; "" = the default

    // Guards the lists, the lookup table and the thread cache.
    std::recursive_mutex m_pathLock;
    // Guards the main lookup cache.
    std::mutex m_cacheLock;
};

NS_CC_END
