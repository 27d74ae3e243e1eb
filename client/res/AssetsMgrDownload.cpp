// The full download: every map archive and resource file the server lists and the chunk folder
// lacks, on two paced worker threads, recorded on the main thread as each item arrives.
#include <cstdio>

#include "AssetsManager.h"
#include "AssetsMgr.h"
#include "CCCommon.h"
#include "DataBaseSystem.h"
#include "ResPath.h"
#include "ResScreens.h"
#include "core/GameProcedure.h"

namespace {

const int kSceneTable = 701;

// The scene table when it has rows.
CDataBase* SceneTable() {
    if (!CGameProcedure::s_pDataBaseSystem) return nullptr;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(kSceneTable);
    return table && table->GetRecordsNum() > 0 ? table : nullptr;
}

std::string Digits4(int value) {
    char text[16];
    snprintf(text, sizeof(text), "%04d", value);
    return text;
}

}  // namespace

void CAssetsMgr::DownNumChanged() { ResSetEvent(-1, "DownNumChange"); }

void CAssetsMgr::DownLoadAllRes() {
    if (m_nResDownLoadState.load() == 1 || m_nMapDownLoadState.load() == 1) {
        cocos2d::CCLog("the res on load!");
        ResSendMsgTips(256, "正在下载中，请稍后!");
        return;
    }
    m_nDownLoadTotal = 0;
    m_nDownLoadNum = 0;
    m_nResDownLoadState.store(1);
    m_nMapDownLoadState.store(1);

    std::list<CDownLoadMsgInfo>* maps = new std::list<CDownLoadMsgInfo>();
    std::list<CDownLoadMsgInfo>* files = new std::list<CDownLoadMsgInfo>();
    {
        std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
        if (SceneTable()) {
            for (const auto& it : m_mapServerMap) {
                if (it.second.nCheck != 1 || m_mapZipMap.count(it.first)) continue;
                maps->push_back(CDownLoadMsgInfo{it.second.strName, it.second.nVersion});
            }
        }
        for (const auto& it : m_mapServerRes) {
            if (it.second.nCheck != 1) continue;
            if (!m_ImageAndPlistInfo[kChunkSlot].CheckUpdateResParam(it.second.strName, m_mapServerRes)) continue;
            files->push_back(CDownLoadMsgInfo{it.second.strName, (int)it.first.nKey});
        }
    }
    m_nDownLoadTotal = (int)maps->size() + (int)files->size();

    std::lock_guard<std::mutex> guard(m_threadLock);
    // Both earlier threads have ended (their states are 2).
    if (m_mapThread.joinable()) m_mapThread.join();
    if (m_resThread.joinable()) m_resThread.join();
    m_mapThread = std::thread([this, maps] { DownLoadAllMapZipThread(maps); });
    m_resThread = std::thread([this, files] { DownLoadAllResThread(files); });
}

void CAssetsMgr::DownLoadAllMapZipThread(std::list<CDownLoadMsgInfo>* list) {
    AssetsManager* manager = getAssetsManager();
    while (!list->empty() && !Stopping()) {
        PauseUnlessStopped(m_nMapPauseMs);
        if (Stopping()) break;
        const CDownLoadMsgInfo item = list->front();
        list->pop_front();
        const std::string url = ResServerURL() + "chunk_res/" + EscapeUrlPath(item.strName) + ".zip";
        const std::string folder = PathFolder(item.strName);
        const std::string target = folder.empty() ? m_strChunkResPath : m_strChunkResPath + folder + "/";
        MakeChunkDirs(item.strName);
        if (RequestServerResInfoZIP(url, target, PathLeaf(item.strName))) {
            cocos2d::CCLog("DownLoad res = %s success and load start", item.strName.c_str());
            AssetsManager::_PathValue* done = new AssetsManager::_PathValue();
            done->path = item.strName;
            done->value = item.nValue;
            manager->SendMessageOtherType(AssetsManager::MSG_MAP_ZIP_DONE, done);
        } else {
            cocos2d::CCLog("DownLoad Fail file = %s , the URL = %s", item.strName.c_str(), url.c_str());
        }
    }
    delete list;
    if (Stopping()) return;
    manager->SendMessageOtherType(AssetsManager::MSG_ALL_RES_DONE, nullptr);
    m_nMapDownLoadState.store(2);
}

void CAssetsMgr::DownLoadAllResThread(std::list<CDownLoadMsgInfo>* list) {
    AssetsManager* manager = getAssetsManager();
    while (!list->empty() && !Stopping()) {
        PauseUnlessStopped(m_nResPauseMs);
        if (Stopping()) break;
        const CDownLoadMsgInfo item = list->front();
        list->pop_front();
        const std::string url = ResServerURL() + "chunk_res/" + EscapeUrlPath(item.strName);
        MakeChunkDirs(item.strName);
        if (RequestServerResInfo(url, m_strChunkResPath + item.strName)) {
            cocos2d::CCLog("DownLoad res = %s success and load start", item.strName.c_str());
            AssetsManager::_PathValue* done = new AssetsManager::_PathValue();
            done->path = item.strName;
            done->value = item.nValue;
            manager->SendMessageOtherType(AssetsManager::MSG_ASSET_RES_DONE, done);
        } else {
            cocos2d::CCLog("DownLoad Fail file = %s , the URL = %s", item.strName.c_str(), url.c_str());
        }
    }
    delete list;
    if (Stopping()) return;
    manager->SendMessageOtherType(AssetsManager::MSG_ALL_RES_DONE, nullptr);
    m_nResDownLoadState.store(2);
}

void CAssetsMgr::DownLoadAllMapOver(const std::string& name, int version) {
    CDataBase* scenes = SceneTable();
    if (name.find('/') != std::string::npos && scenes) {
        const std::string mapName = PathLeaf(name);
        const DBC::FIELD* row = scenes->Search_First_Column_Equ(2, DBC::FIELD(mapName.c_str()));
        if (row && scenes->GetFieldsNum() > 10) {
            const int width = row[9].iValue;
            const int height = row[10].iValue;
            if (width > -256) {
                for (int c = 0; c <= width / 256; ++c) {
                    if (height <= -256) break;
                    for (int r = 0; r <= height / 256; ++r) {
                        const std::string tile = name + "/" + mapName + "_" + Digits4(c) + "_" + Digits4(r) + ".jpg";
                        AddMapResImageInfo(m_strChunkResPath, tile, version);
                    }
                }
            }
        }
    }
    MapResImageParam zip;
    zip.strName = name;
    zip.nCheck = 1;
    zip.nVersion = version;
    AddZipMapInfo(zip);
    SaveZipMapInfo();
    ++m_nDownLoadNum;
    DownNumChanged();
}

void CAssetsMgr::DownLoadAssertRes(const std::string& name, int) {
    DownLoadResOver(name);
    ++m_nDownLoadNum;
    DownNumChanged();
}

void CAssetsMgr::DownLoadResAllOver() { DownLoadALLResCheckOver(); }

bool CAssetsMgr::DownLoadALLResCheckOver() {
    std::lock_guard<std::recursive_mutex> guard(m_serverListLock);
    for (const auto& it : m_mapServerMap)
        if (it.second.nCheck == 1 && !m_mapZipMap.count(it.first)) return false;
    CImageAndPlistInfo& chunk = m_ImageAndPlistInfo[kChunkSlot];
    for (const auto& it : m_mapServerRes) {
        if (it.second.nCheck != 1) continue;
        ResImageParam local;
        if (!chunk.IsResLoaded() || !chunk.GetResVersion(it.second.strName, local)) {
            cocos2d::CCLog("the file = %s not exist", it.second.strName.c_str());
            return false;
        }
    }
    return true;
}
