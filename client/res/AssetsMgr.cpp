// The asset manager's slots, queries, recording and per-frame hand-over.
#include "AssetsMgr.h"

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCTextureCache.h"
#include "DeviceInfo.h"
#include "MyTextureCache.h"
#include "ResPath.h"
#include "ResScreens.h"
#include "SpriteBatchProcess.h"
#include "core/TimeSystem.h"

static long long NowMs() { return (long long)tTimeSystem::millisecondNow(); }

CAssetsMgr* CAssetsMgr::GetMe() {
    static CAssetsMgr s_mgr;
    // The bundle is indexed from the start, so records without a root have their slot.
    static bool s_init = (s_mgr.Init(), true);
    (void)s_init;
    return &s_mgr;
}

std::string GetChuckResPath() { return CAssetsMgr::GetMe()->m_strChunkResPath; }

CAssetsMgr::CAssetsMgr() { ReadWritablePath(); }

void CAssetsMgr::ReadWritablePath() {
    m_strWritablePath = cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath();
    m_strChunkResPath = m_strWritablePath + "chunk_res/";
}

CAssetsMgr::~CAssetsMgr() {
    StopThreads();
    for (auto& item : m_listPushImage)
        if (item.second) item.second->release();
    m_listPushImage.clear();
}

void CAssetsMgr::StopThreads() {
    m_bStop.store(true);
    m_pauseCond.notify_all();
    std::lock_guard<std::mutex> guard(m_threadLock);
    for (std::thread* t : {&m_versionThread, &m_mapThread, &m_resThread})
        if (t->joinable()) t->join();
    m_bStop.store(false);
}

void CAssetsMgr::PauseUnlessStopped(int ms) {
    std::unique_lock<std::mutex> guard(m_pauseLock);
    m_pauseCond.wait_for(guard, std::chrono::milliseconds(ms), [this] { return m_bStop.load(); });
}

// ---------------------------------------------------------------- slots

void CAssetsMgr::Init() {
    if (m_bInit) return;
    m_bInit = true;
    InitImageAndPlistInfo(cocos2d::CCFileUtils::sharedFileUtils()->getDefaultResourceRootPath());
}

void CAssetsMgr::InitImageAndPlistInfo(const std::string& dir) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (!m_ImageAndPlistInfo[i].IsUsed()) {
            m_ImageAndPlistInfo[i].SetDir(dir);
            return;
        }
    }
    cocos2d::CCLog("error InitImageAndPlistInfo2 %s", dir.c_str());
}

void CAssetsMgr::InitImageAndPlistInfo(const std::string& dir, int index) {
    if (index < 0 || index >= kSlotCount) {
        cocos2d::CCLog("error InitImageAndPlistInfo2 %s", dir.c_str());
        return;
    }
    m_ImageAndPlistInfo[index].SetDir(dir);
}

std::vector<CImageAndPlistInfo*> CAssetsMgr::SlotsOf(const std::string& dir) {
    std::vector<CImageAndPlistInfo*> slots;
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string root = m_ImageAndPlistInfo[i].GetDir();
        // A record without a root comes from the bundle's own index.
        if (root == dir || (dir.empty() && i == 0 && root != "NULL")) slots.push_back(&m_ImageAndPlistInfo[i]);
    }
    return slots;
}

// ---------------------------------------------------------------- queries

bool CAssetsMgr::GetImageImfo(const char* path, ImageParam& out) {
    if (!path) return false;
    for (int i = kSlotCount - 1; i >= 0; --i)
        if (m_ImageAndPlistInfo[i].GetImageImfo(path, out)) return true;
    return false;
}

bool CAssetsMgr::GetPlistParam(const char* name, PlistParam*& out) {
    if (!name) return false;
    for (int i = kSlotCount - 1; i >= 0; --i) {
        if (PlistParam* sheet = m_ImageAndPlistInfo[i].GetPlistParam(name)) {
            out = sheet;
            return true;
        }
    }
    return false;
}

bool CAssetsMgr::IsNeedCheckUpdate(const char* path) {
    if (!path || !m_bCheckUpdate) return false;
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    auto it = m_mapServerRes.find(PathKeyName(path));
    return it != m_mapServerRes.end() && it->second.nCheck == 1;
}

bool CAssetsMgr::CheckUpdateResParam(const char* path) {
    if (!path || !m_bServerInfoOver.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    if (!IsNeedCheckUpdate(path)) return false;
    return m_ImageAndPlistInfo[kChunkSlot].CheckUpdateResParam(path, m_mapServerRes);
}

bool CAssetsMgr::IsNeedCheckUpdateMap(const char* path) {
    if (!path || !m_bCheckUpdate) return false;
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    auto it = m_mapServerMap.find(PathKeyName(PathFolder(path)));
    return it != m_mapServerMap.end() && it->second.nCheck == 1;
}

bool CAssetsMgr::CheckUpdateMapResParam(const char* path) {
    if (!path || !m_bServerInfoOver.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    if (!IsNeedCheckUpdateMap(path)) return false;
    return m_ImageAndPlistInfo[kChunkSlot].CheckUpdateMapResParam(path, m_mapServerMap);
}

bool CAssetsMgr::IsExistChunkResDir(const std::string& dir) {
    std::lock_guard<std::mutex> guard(m_chunkDirLock);
    return m_mapChunkResDir.count(PathKeyName(dir)) != 0;
}

void CAssetsMgr::AddChunkResDir(const std::string& dir) {
    std::lock_guard<std::mutex> guard(m_chunkDirLock);
    m_mapChunkResDir.emplace(PathKeyName(dir), dir);
}

void CAssetsMgr::MakeChunkDirs(const std::string& path) {
    std::lock_guard<std::mutex> guard(m_chunkDirLock);
    const std::string target = m_strChunkResPath + PathFolder(path);
    if (m_mapChunkResDir.count(PathKeyName(target))) return;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string dir = m_strChunkResPath + path.substr(0, slash);
        if (!CreateDirTree(dir)) {
            cocos2d::CCLog("not create the dir = %s", dir.c_str());
            return;
        }
        m_mapChunkResDir.emplace(PathKeyName(dir), dir);
    }
}

bool CAssetsMgr::IsCanEnterGame() {
    if (!m_bCheckUpdate) return true;
    return m_bServerInfoOver.load(std::memory_order_acquire) && m_ImageAndPlistInfo[kChunkSlot].IsAllLoaded();
}

void CAssetsMgr::CheckSimpleMode() {
    const std::uint64_t free = m_pfnFreeMemory ? m_pfnFreeMemory() : PlatformFreeMemory();
    m_bSimpleMode = free < kSimpleModeMemory;
}

bool CAssetsMgr::IsMemMode() {
    if (SpriteBatchProcess()->IsCheckMemoryLimitWarning()) return false;
    return m_bSimpleMode;
}

// ---------------------------------------------------------------- recording

void CAssetsMgr::addImageInfo(ImageParam& param) {
    for (CImageAndPlistInfo* slot : SlotsOf(param.strDir)) {
        slot->WaitImageLoaded();
        slot->SetImageParam(param);
    }
}

void CAssetsMgr::CreateOReplacePlistParam(const std::string& dir, PlistParam& param) {
    for (CImageAndPlistInfo* slot : SlotsOf(dir)) {
        slot->WaitPlistLoaded();
        slot->SetPlistParam(param);
    }
}

void CAssetsMgr::AddResImageInfo(const std::string& dir, const std::string& name, int version) {
    for (CImageAndPlistInfo* slot : SlotsOf(dir)) {
        slot->WaitResLoaded();
        slot->SetResVersion(name, version);
    }
}

void CAssetsMgr::AddMapResImageInfo(const std::string& dir, const std::string& name, int version) {
    for (CImageAndPlistInfo* slot : SlotsOf(dir)) {
        slot->WaitMapResLoaded();
        slot->SetMapResVersion(name, version);
    }
}

void CAssetsMgr::AddServerResInfo(ResImageParam& param) {
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    m_mapServerRes[PathKeyName(param.strName)] = param;
}

void CAssetsMgr::AddServerMapInfo(MapResImageParam& param) {
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    m_mapServerMap[PathKeyName(param.strName)] = param;
}

void CAssetsMgr::AddZipMapInfo(MapResImageParam& param) {
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    m_mapZipMap[PathKeyName(param.strName)] = param;
}

void CAssetsMgr::DownLoadResOver(const std::string& path) {
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    auto map = m_mapServerMap.find(PathKeyName(PathFolder(path)));
    if (map != m_mapServerMap.end()) {
        AddMapResImageInfo(m_strChunkResPath, path, map->second.nVersion);
        return;
    }
    auto res = m_mapServerRes.find(PathKeyName(path));
    if (res != m_mapServerRes.end()) {
        AddResImageInfo(m_strChunkResPath, path, res->second.nVersion);
        return;
    }
    cocos2d::CCLog("not find the file on server version = %s", path.c_str());
}

void CAssetsMgr::Save(const std::string& name) {
    if (name.find("mapzipinfo.txt") != std::string::npos) SaveZipMapInfo();
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_ImageAndPlistInfo[i].GetDir() == name) {
            m_ImageAndPlistInfo[i].SaveToFile();
            return;
        }
    }
}

void CAssetsMgr::SaveZipMapInfo() {
    std::string text;
    {
        std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
        if (m_mapZipMap.empty()) return;
        for (const auto& it : m_mapZipMap) text += it.second.strName + "\t" + std::to_string(it.second.nVersion) + "\n";
    }
    const std::string path = m_strChunkResPath + "mapzipinfo.txt";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) {
        cocos2d::CCLog("cannot write %s", path.c_str());
        return;
    }
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

// ---------------------------------------------------------------- hand-over to the main thread

void CAssetsMgr::pushImage(cocos2d::CCImage* image, const std::string& path) {
    m_listPushImage.emplace_back(path, image);
}

void CAssetsMgr::SendThreadTips(const std::string& text, int type) {
    std::lock_guard<std::mutex> guard(m_mutexTips);
    m_listTips.emplace_back(text, type);
}

void CAssetsMgr::AddDownLoadInfo(const char* path, cocos2d::SEL_CallFuncNLL callback, long long key, long long) {
    if (!path) return;
    auto it = m_mapDownLoadCallBack.find(path);
    if (it == m_mapDownLoadCallBack.end()) {
        CallBackInfo info;
        info.pCallBack = std::move(callback);
        info.mapParam[key] = 2;
        it = m_mapDownLoadCallBack.emplace(path, info).first;
        // Assignment and copies leave the time alone, so it is stamped in place.
        it->second.nAddTime = NowMs();
        return;
    }
    it->second.mapParam.emplace(key, 2);
}

bool CAssetsMgr::IsInDownLoadMap(const char* path) {
    if (!path) return false;
    auto it = m_mapDownLoadCallBack.find(path);
    if (it == m_mapDownLoadCallBack.end()) return false;
    return NowMs() - it->second.nAddTime <= kDownLoadRetryMs;
}

CallBackInfo CAssetsMgr::GetDownLoadCallBackInfo(const char* path) {
    if (!path) return CallBackInfo();
    auto it = m_mapDownLoadCallBack.find(path);
    if (it == m_mapDownLoadCallBack.end()) return CallBackInfo();
    CallBackInfo info = it->second;
    m_mapDownLoadCallBack.erase(it);
    return info;
}

void CAssetsMgr::Tick(float) {
    // 1. Periodic save of the chunk folder's index.
    if (NowMs() - m_nLastSaveTime > kSaveIntervalMs) {
        Save(m_strChunkResPath);
        m_nLastSaveTime = NowMs();
    }

    // 2. Decoded images to their textures: at least ten a frame, more while under 50 ms.
    long long start = NowMs();
    int handled = 0;
    while (!m_listPushImage.empty()) {
        if (NowMs() - start >= kBudgetMs && handled >= kMinPerFrame) break;
        std::pair<std::string, cocos2d::CCImage*> item = m_listPushImage.front();
        m_listPushImage.pop_front();
        CallBackInfo waiting = GetDownLoadCallBackInfo(item.first.c_str());
        ++handled;
        waiting.Run();
        CMyTexture2D* texture = dynamic_cast<CMyTexture2D*>(
            cocos2d::CCTextureCache::sharedTextureCache()->textureForKeyEx(item.first.c_str()));
        if (texture && item.second) {
            texture->replaceTexture(item.second);
            item.second->release();
            continue;
        }
        // Its texture left the cache meanwhile: the rest waits for the next frame.
        if (item.second) item.second->release();
        break;
    }

    // 3. Tips queued by any thread, in order.
    start = NowMs();
    handled = 0;
    for (;;) {
        if (NowMs() - start >= kBudgetMs && handled >= kMinPerFrame) break;
        std::pair<std::string, int> tip;
        {
            std::lock_guard<std::mutex> guard(m_mutexTips);
            if (m_listTips.empty()) break;
            tip = m_listTips.front();
            m_listTips.pop_front();
        }
        ResSendMsgTips(tip.second, tip.first);
        ++handled;
    }
}
