#include "AsyncDownLoadMgr.h"

#include <chrono>

#include "AssetsManager.h"
#include "AssetsMgr.h"
#include "CCCommon.h"
#include "CCThread.h"
#include "GamePro_Assets.h"
#include "ResPath.h"
#include "app/PlatformHelper.h"
#include "core/TimeSystem.h"

// ---------------------------------------------------------------- one queue

CAsyncDownLoadQueue::CAsyncDownLoadQueue(int threadCount, bool loadAfterDownload, EDownLoadQueueType type)
    : m_type(type), m_bLoad(loadAfterDownload) {
    // Posting needs the hand-over, made on this (main) thread before any worker runs.
    getAssetsManager();
    const int count = threadCount < 1 ? 0 : (threadCount > 8 ? 8 : threadCount);
    for (int i = 0; i < count; ++i) {
        if (type == DOWNLOAD_QUEUE_ZIP)
            m_threads.emplace_back(&CAsyncDownLoadQueue::DownLoadZipThread, this);
        else
            m_threads.emplace_back(&CAsyncDownLoadQueue::DownLoadThread, this);
    }
}

CAsyncDownLoadQueue::~CAsyncDownLoadQueue() {
    {
        std::lock_guard<std::mutex> guard(m_wakeLock);
        m_bStop.store(true);
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        if (t.joinable()) t.join();
}

void CAsyncDownLoadQueue::DownLoadFile(const char* path, cocos2d::SEL_CallFuncNLL, long long, long long) {
    if (!path) return;
    // The path becomes a file below the chunk folder and part of an address.
    if (!IsSafeResPath(path)) {
        cocos2d::CCLog("download of \"%s\" refused: not a plain relative path", path);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_listLock);
        m_pending.emplace_back(path);
    }
    std::lock_guard<std::mutex> guard(m_wakeLock);
    m_wake.notify_one();
}

size_t CAsyncDownLoadQueue::Pending() {
    std::lock_guard<std::mutex> guard(m_listLock);
    return m_pending.size();
}

bool CAsyncDownLoadQueue::NextPath(std::string& path) {
    unsigned long long wokeAt = tTimeSystem::millisecondNow();
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_listLock);
            if (m_bStop.load()) return false;
            if (!m_pending.empty()) {
                path = m_pending.front();
                m_pending.pop_front();
                return true;
            }
            if (m_type == DOWNLOAD_QUEUE_FILE_TIMED)
                cocos2d::CCLog("the loadtime = %d", (int)(tTimeSystem::millisecondNow() - wokeAt));
        }
        std::unique_lock<std::mutex> wake(m_wakeLock);
        // Rechecked under the wake lock, so a path queued meanwhile is not slept through.
        bool empty;
        {
            std::lock_guard<std::mutex> guard(m_listLock);
            empty = m_pending.empty();
        }
        if (empty && !m_bStop.load()) m_wake.wait(wake);
        wokeAt = tTimeSystem::millisecondNow();
    }
}

void CAsyncDownLoadQueue::DownLoadThread() {
    AssetsManager* manager = getAssetsManager();
    std::string path;
    while (NextPath(path)) {
        cocos2d::CCThread pool;
        pool.createAutoreleasePool();
        CAssetsMgr* assets = CAssetsMgr::GetMe();
        const std::string url = CGamePro_Assets::m_ResServerURL + "chunk_res/" + EscapeUrlPath(path);
        assets->MakeChunkDirs(path);
        if (manager->requestPackageFile(url, assets->m_strChunkResPath + path, 0, &m_bStop)) {
            cocos2d::CCLog("DownLoad res = %s success and load start", path.c_str());
            AssetsManager::_ResDownloaded* done = new AssetsManager::_ResDownloaded();
            done->path = path;
            done->load = m_bLoad ? 1 : 0;
            manager->SendMessageEx(AssetsManager::MSG_RES_DOWNLOADED, done);
        } else {
            cocos2d::CCLog("DownLoad Fail file = %s , the URL = %s", path.c_str(), url.c_str());
        }
    }
}

void CAsyncDownLoadQueue::DownLoadZipThread() {
    AssetsManager* manager = getAssetsManager();
    std::string path;
    while (NextPath(path)) {
        cocos2d::CCThread pool;
        pool.createAutoreleasePool();
        CAssetsMgr* assets = CAssetsMgr::GetMe();
        const std::string url = CGamePro_Assets::m_ResServerURL + "chunk_res/" + EscapeUrlPath(path) + ".zip";
        assets->MakeChunkDirs(path);
        const std::string target = assets->m_strChunkResPath + PathFolder(path) + "/";
        if (manager->requestPackageEx(url, target, PathLeaf(path), 0, &m_bStop))
            cocos2d::CCLog("DownLoad res = %s success and load start", path.c_str());
        else
            cocos2d::CCLog("DownLoad Fail file = %s , the URL = %s", path.c_str(), url.c_str());
    }
}

// ---------------------------------------------------------------- the two queues

int CAsyncDownLoadMgr::ThreadsFor(int cpuCount) {
    int threads = cpuCount < 4 ? 2 : cpuCount / 2;
    if (threads < 1) threads = 1;
    if (threads > 3) threads = 3;
    return threads;
}

CAsyncDownLoadMgr* CAsyncDownLoadMgr::GetMe() {
    // Destroyed at exit, which stops and joins the workers.
    static CAsyncDownLoadMgr s_mgr;
    return &s_mgr;
}

CAsyncDownLoadMgr::CAsyncDownLoadMgr() {
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    if (assets && !assets->m_bCheckUpdate) return;
    const int threads = ThreadsFor(CPlatformHelper::sharedHelper()->getCpuNum());
    m_pMap = new CAsyncDownLoadQueue(threads, true, DOWNLOAD_QUEUE_FILE);
    m_pModel = new CAsyncDownLoadQueue(threads, true, DOWNLOAD_QUEUE_FILE);
}

CAsyncDownLoadMgr::~CAsyncDownLoadMgr() {
    delete m_pModel;
    delete m_pMap;
}

void CAsyncDownLoadMgr::DownLoadModel(const char* path, void*, DownLoadCallBack, long long, long long) {
    if (m_pModel) m_pModel->DownLoadFile(path);
}

void CAsyncDownLoadMgr::DownLoadMap(const char* path) {
    if (m_pMap) m_pMap->DownLoadFile(path);
}
