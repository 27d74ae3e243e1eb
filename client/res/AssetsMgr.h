// The asset manager: for every image, sprite sheet and downloadable file, where it lives, what it
// looks like before it is loaded, whether the local copy is current and whether it must be
// downloaded first. Six index slots (the bundle, up to four sub-packages, the chunk resource
// folder), the server's resource and map lists, the server version check, the full download,
// and the per-frame hand-over of downloaded and decoded files to the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CallBackFunctionMgr.h"
#include "ImageAndPlistInfo.h"

namespace cocos2d {
class CCImage;
}

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// One item of the full download: a map folder with its server version, or a resource path with
// its path key.
struct CDownLoadMsgInfo {
    std::string strName;
    int nValue = 0;
};

class CAssetsMgr {
public:
    // The single instance, created on first use (main thread) with the bundle registered.
    static CAssetsMgr* GetMe();
    // A manager of its own (tests); the engine's writable folder is read now.
    CAssetsMgr();
    // Stops and joins its threads.
    virtual ~CAssetsMgr();
    // Takes the engine's writable folder (and the chunk folder below it) again.
    void ReadWritablePath();

    static const int kSlotCount = 6;
    static const int kChunkSlot = 5;

    // ------------------------------------------------ construction and slots
    void Init();
    // The first free slot (0 to 5) gets dir and starts loading its index files.
    void InitImageAndPlistInfo(const std::string& dir);
    void InitImageAndPlistInfo(const std::string& dir, int index);
    CImageAndPlistInfo& Slot(int index) { return m_ImageAndPlistInfo[index]; }

    // ------------------------------------------------ queries (main thread)
    bool GetImageImfo(const char* path, ImageParam& out);
    bool GetPlistParam(const char* name, PlistParam*& out);
    bool IsNeedCheckUpdate(const char* path);
    // True when the file must be downloaded before use.
    bool CheckUpdateResParam(const char* path);
    bool IsNeedCheckUpdateMap(const char* path);
    bool CheckUpdateMapResParam(const char* path);
    bool IsExistChunkResDir(const std::string& dir);
    bool IsCanEnterGame();
    void CheckSimpleMode();
    bool IsMemMode();

    // ------------------------------------------------ recording
    void addImageInfo(ImageParam& param);
    void CreateOReplacePlistParam(const std::string& dir, PlistParam& param);
    void AddResImageInfo(const std::string& dir, const std::string& name, int version);
    void AddMapResImageInfo(const std::string& dir, const std::string& name, int version);
    void AddServerResInfo(ResImageParam& param);
    void AddServerMapInfo(MapResImageParam& param);
    void AddZipMapInfo(MapResImageParam& param);
    // A file under the chunk resource folder has been downloaded: its server version is recorded.
    void DownLoadResOver(const std::string& path);
    void AddChunkResDir(const std::string& dir);
    // Creates, below the chunk folder, the folders of every "/" in the relative path (all of
    // them when the path's own folder is not known yet) and records them; under the one folder
    // lock that every download thread shares.
    void MakeChunkDirs(const std::string& path);
    // Writes the changed index files of the slot whose root is name.
    void Save(const std::string& name);
    void SaveZipMapInfo();

    // ------------------------------------------------ hand-over to the main thread
    // Once per frame: the periodic index save, decoded images to their textures, queued tips.
    void Tick(float dt);
    // Main thread: a decoded image for path; the manager takes over the image's reference.
    void pushImage(cocos2d::CCImage* image, const std::string& path);
    // Any thread: a tip shown by the next tick.
    void SendThreadTips(const std::string& text, int type);
    // Main thread: remembers who waits for a download of path (each key with the value 2); the
    // first request's callback stays.
    void AddDownLoadInfo(const char* path, cocos2d::SEL_CallFuncNLL callback, long long key, long long value);
    // A download of path was registered at most 10 s ago.
    bool IsInDownLoadMap(const char* path);
    // Takes out the record of path (an empty record when none).
    CallBackInfo GetDownLoadCallBackInfo(const char* path);
    size_t PendingImages() const { return m_listPushImage.size(); }

    // ------------------------------------------------ server version check
    // Starts the check on its own thread (one at a time); returns 1.
    int RequestServerVersion();
    static void* RequestServerVersionInfoThread(void* mgr);
    bool RequestServerInfo();
    void SetChunkResSearchPath();
    bool RequestServerResInfo(const std::string& url, const std::string& path);
    bool RequestServerResInfoZIP(const std::string& url, const std::string& dir, const std::string& name);
    bool LoadServerResInfo();
    bool LoadServerMapInfo();
    bool LoadZipMapInfo();
    // The last-version file of the writable folder.
    void SetVersionInfo(const std::string& version);
    std::string GetVersionInfo();
    // Small XML key files: one child element of the root per key.
    static void setStringForKey(const char* path, const char* key, const char* value);
    static std::string getStringForKey(const char* path, const char* key, const std::string& defaultValue);
    // The document is the caller's (delete it).
    static tinyxml2::XMLElement* getXMLNodeForKey(const char* path, const char* key, tinyxml2::XMLElement** root,
                                                  tinyxml2::XMLDocument** doc);
    // Waits for a running check to end (tests, shut-down).
    void WaitServerVersion();

    // ------------------------------------------------ full download
    void DownLoadAllRes();
    void DownLoadAllMapZipThread(std::list<CDownLoadMsgInfo>* list);
    void DownLoadAllResThread(std::list<CDownLoadMsgInfo>* list);
    void DownLoadAllMapOver(const std::string& name, int version);
    void DownLoadAssertRes(const std::string& name, int value);
    void DownLoadResAllOver();
    bool DownLoadALLResCheckOver();

    // Stops the check and the full download (transfers abort, pauses end) and joins them.
    void StopThreads();

    // The resource server's base address used by this manager (default: the assets procedure's).
    std::string ResServerURL() const;
    // Pauses of the full download, in milliseconds (tests shorten them).
    int m_nMapPauseMs = 3000;
    int m_nResPauseMs = 300;
    // Pause after a failed attempt of the check's downloads.
    int m_nRetryPauseMs = 1000;
    // A base address of its own instead of the assets procedure's (tests).
    std::string m_strResServerURLOverride;
    // The free-memory query of CheckSimpleMode (tests put their own in place).
    std::uint64_t (*m_pfnFreeMemory)() = nullptr;

    static const std::uint64_t kSimpleModeMemory = 314572800;
    static const int kMinPerFrame = 10;
    static const long long kBudgetMs = 50;
    static const long long kDownLoadRetryMs = 10000;
    static const long long kSaveIntervalMs = 10000;

    std::string m_strChunkResPath;
    std::string m_strWritablePath;
    std::atomic<int> m_nResDownLoadState{0};
    std::atomic<int> m_nMapDownLoadState{0};
    bool m_bInit = false;
    // Resource checking is on (downloads may be needed).
    bool m_bCheckUpdate = true;
    std::atomic<bool> m_bServerInfoOver{false};
    // The player allows downloads while playing.
    bool m_bDownLoadEnable = true;
    int m_nDownLoadTotal = 0;
    int m_nDownLoadNum = 0;
    bool m_bSimpleMode = false;
    long long m_nLastSaveTime = 0;

    PathKeyMap<ResImageParam> m_mapServerRes;
    PathKeyMap<MapResImageParam> m_mapServerMap;
    PathKeyMap<MapResImageParam> m_mapZipMap;

private:
    CAssetsMgr(const CAssetsMgr&) = delete;
    CAssetsMgr& operator=(const CAssetsMgr&) = delete;

    // Slots whose root equals dir ("" stands for the bundle: records that came without a root).
    std::vector<CImageAndPlistInfo*> SlotsOf(const std::string& dir);
    void PauseUnlessStopped(int ms);
    bool Stopping() const { return m_bStop.load(); }
    // The screen event "DownNumChange" to every live screen.
    void DownNumChanged();

    CImageAndPlistInfo m_ImageAndPlistInfo[kSlotCount];

    std::list<std::pair<std::string, cocos2d::CCImage*>> m_listPushImage;
    std::mutex m_mutexTips;
    std::list<std::pair<std::string, int>> m_listTips;
    std::map<std::string, CallBackInfo> m_mapDownLoadCallBack;

    // The chunk folders known to exist; one lock for every download thread.
    std::mutex m_chunkDirLock;
    PathKeyMap<std::string> m_mapChunkResDir;
    // The server lists are written by the check thread before m_bServerInfoOver is set.
    std::recursive_mutex m_serverListLock;

    std::mutex m_threadLock;
    std::thread m_versionThread;
    std::atomic<bool> m_bVersionRunning{false};
    std::thread m_mapThread, m_resThread;
    std::atomic<bool> m_bStop{false};
    std::mutex m_pauseLock;
    std::condition_variable m_pauseCond;

    friend std::string GetChuckResPath();
};

// The chunk resource folder of the single manager.
std::string GetChuckResPath();
