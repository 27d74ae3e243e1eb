#include "AssetsMgr.h"

#include "CCImage.h"
#include "CCTextureCache.h"
#include "MyTextureCache.h"
#include "core/TimeSystem.h"

CAssetsMgr* CAssetsMgr::GetMe() {
    static CAssetsMgr s_mgr;
    return &s_mgr;
}

CAssetsMgr::~CAssetsMgr() {
    for (auto& item : m_listPushImage)
        if (item.second) item.second->release();
    m_listPushImage.clear();
}

bool CAssetsMgr::GetImageImfo(const char* path, ImageParam& out) {
    if (!path) return false;
    auto it = m_mapImage.find(GetPathKey(path));
    if (it == m_mapImage.end()) return false;
    out = it->second;
    return true;
}

bool CAssetsMgr::GetPlistParam(const char* name, PlistParam*& out) {
    if (!name) return false;
    auto it = m_mapPlist.find(GetPathKey(name));
    if (it == m_mapPlist.end()) return false;
    out = &it->second;
    return true;
}

void CAssetsMgr::addImageInfo(ImageParam& param) {
    ImageParam& entry = m_mapImage[GetPathKey(param.strName)];
    entry.strDir = param.strDir;
    entry.strName = param.strName;
    entry.nWidth = param.nWidth;
    entry.nHeight = param.nHeight;
    entry.bHasAlpha = param.bHasAlpha;
    entry.bPremultipliedAlpha = param.bPremultipliedAlpha;
    entry.nBitDepth = 8;
    entry.SetDefaultPixel();
}

void CAssetsMgr::CreateOReplacePlistParam(const std::string& dir, PlistParam& param) {
    PlistParam copy = param;
    copy.strDir = dir;
    m_mapPlist[GetPathKey(param.strPlist)] = std::move(copy);
}

void CAssetsMgr::pushImage(cocos2d::CCImage* image, const std::string& path) {
    m_listPushImage.emplace_back(path, image);
}

void CAssetsMgr::AddDownLoadInfo(const char* path, cocos2d::SEL_CallFuncNLL callback, long long key,
                                 long long) {
    if (!path) return;
    auto it = m_mapDownLoadCallBack.find(path);
    if (it == m_mapDownLoadCallBack.end()) {
        CallBackInfo info;
        info.pCallBack = std::move(callback);
        info.mapParam[key] = 2;
        it = m_mapDownLoadCallBack.emplace(path, info).first;
        // Assignment and copies leave the time alone, so it is stamped in place.
        it->second.nAddTime = (long long)tTimeSystem::millisecondNow();
        return;
    }
    it->second.mapParam.emplace(key, 2);
}

bool CAssetsMgr::IsInDownLoadMap(const char* path) {
    if (!path) return false;
    auto it = m_mapDownLoadCallBack.find(path);
    if (it == m_mapDownLoadCallBack.end()) return false;
    return (long long)tTimeSystem::millisecondNow() - it->second.nAddTime <= kDownLoadRetryMs;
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
    const unsigned long long start = tTimeSystem::millisecondNow();
    int handled = 0;
    while (!m_listPushImage.empty()) {
        if ((long long)(tTimeSystem::millisecondNow() - start) >= kBudgetMs && handled >= kMinPerFrame) break;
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
}
