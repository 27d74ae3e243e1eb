// The server version check: the chunk folder's version against the server's, the resource
// configuration archive, the server's lists, and the small XML key files.
#include <tinyxml2.h>

#include <cstdio>
#include <vector>

#include "AssetsManager.h"
#include "AssetsMgr.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "FileInterFace.h"
#include "GamePro_Assets.h"
#include "ResPath.h"

std::string CAssetsMgr::ResServerURL() const {
    return m_strResServerURLOverride.empty() ? CGamePro_Assets::m_ResServerURL : m_strResServerURLOverride;
}

int CAssetsMgr::RequestServerVersion() {
    std::lock_guard<std::mutex> guard(m_threadLock);
    // A second sign-in while a check runs is ignored.
    if (m_bVersionRunning.load()) return 1;
    if (m_versionThread.joinable()) m_versionThread.join();
    m_bVersionRunning.store(true);
    m_versionThread = std::thread([this] { RequestServerVersionInfoThread(this); });
    return 1;
}

void* CAssetsMgr::RequestServerVersionInfoThread(void* mgr) {
    CAssetsMgr* self = static_cast<CAssetsMgr*>(mgr);
    if (!self) return nullptr;
    self->RequestServerInfo();
    self->m_bServerInfoOver.store(true, std::memory_order_release);
    self->m_bVersionRunning.store(false);
    return nullptr;
}

void CAssetsMgr::WaitServerVersion() {
    std::lock_guard<std::mutex> guard(m_threadLock);
    if (m_versionThread.joinable()) m_versionThread.join();
}

void CAssetsMgr::SetChunkResSearchPath() {
    cocos2d::CCFileUtils::sharedFileUtils()->InsertSearchPath(m_strChunkResPath);
    CreateDirTree(m_strChunkResPath);
}

// The key "chunk_version" of a version file found through the search paths (the chunk folder
// first), or the empty text.
static std::string ReadChunkVersion(const char* name) {
    const std::string full = cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilenameThread(name);
    FILE* file = fopen(full.c_str(), "rb");
    if (!file) return std::string();
    fclose(file);
    return CAssetsMgr::getStringForKey(full.c_str(), "chunk_version", "");
}

bool CAssetsMgr::RequestServerInfo() {
    if (!m_bCheckUpdate) return false;
    const std::string base = ResServerURL();
    // A plain-http address off this machine is refused like a missing one.
    if (base.empty() || !IsAllowedUrl(base)) {
        cocos2d::CCLog("errorlog*****: the host = null");
        SendThreadTips("加载资源主机为空，请联系GM", 2);
        InitImageAndPlistInfo(m_strChunkResPath, kChunkSlot);
        return false;
    }
    SetChunkResSearchPath();
    const std::string versionUrl = base + "chunk_res/chunk_version.xml";
    const std::string configUrl = base + "chunk_res/config.zip";
    const std::string local = ReadChunkVersion("chunk_version.xml");
    if (!local.empty()) {
        if (!RequestServerResInfo(versionUrl, m_strChunkResPath + "server_chunk_version.xml")) {
            SendThreadTips("检查资源版本信息失败,请联系GM或检查网络", 2);
            cocos2d::CCLog("************* check the url = %s ", versionUrl.c_str());
        }
        const std::string server = ReadChunkVersion("server_chunk_version.xml");
        if (local != server) {
            if (!RequestServerResInfoZIP(configUrl, m_strChunkResPath, "config")) {
                SendThreadTips("下载资源信息失败,请联系GM或检查网络", 2);
                cocos2d::CCLog("************* check the url = %s ,the dir = %s", configUrl.c_str(),
                               m_strChunkResPath.c_str());
            } else if (!RequestServerResInfo(versionUrl, m_strChunkResPath + "chunk_version.xml")) {
                cocos2d::CCLog("******cant request the serverres info = %s", versionUrl.c_str());
            }
        }
    } else {
        if (!RequestServerResInfoZIP(configUrl, m_strChunkResPath, "config")) {
            SendThreadTips("请求资源信息失败,请联系GM或检查网络", 2);
            cocos2d::CCLog("************* the url = %s ,the dir = %s", configUrl.c_str(), m_strChunkResPath.c_str());
        } else if (!RequestServerResInfo(versionUrl, m_strChunkResPath + "chunk_version.xml")) {
            SendThreadTips("请求资源版本失败,请联系GM或检查网络", 2);
        }
    }
    LoadServerResInfo();
    LoadServerMapInfo();
    LoadZipMapInfo();
    InitImageAndPlistInfo(m_strChunkResPath, kChunkSlot);
    return true;
}

bool CAssetsMgr::RequestServerResInfo(const std::string& url, const std::string& path) {
    for (int attempt = 0; attempt < 10 && !Stopping(); ++attempt) {
        if (getAssetsManager()->requestPackageFile(url, path, 0, &m_bStop)) return true;
        cocos2d::CCLog("request file fail = %s", url.c_str());
        PauseUnlessStopped(m_nRetryPauseMs);
    }
    return false;
}

bool CAssetsMgr::RequestServerResInfoZIP(const std::string& url, const std::string& dir, const std::string& name) {
    for (int attempt = 0; attempt < 10 && !Stopping(); ++attempt) {
        if (getAssetsManager()->requestPackageEx(url, dir, name, 0, &m_bStop)) return true;
        cocos2d::CCLog("request file fail = %s", url.c_str());
        PauseUnlessStopped(m_nRetryPauseMs);
    }
    return false;
}

// ---------------------------------------------------------------- the chunk folder's lists

static bool ReadWholeFile(const std::string& path, std::vector<char>& bytes) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(file);
    return true;
}

// Names in these lists become download paths and addresses, so only plain ones are taken.
static bool UsableName(const std::string& name, const char* list) {
    if (IsSafeResPath(name)) return true;
    cocos2d::CCLog("%s: entry \"%s\" refused, not a plain relative path", list, name.c_str());
    return false;
}

bool CAssetsMgr::LoadServerResInfo() {
    std::vector<char> bytes;
    if (!ReadWholeFile(m_strChunkResPath + "resimageinfo.txt", bytes)) return false;
    ParseIndexRecords(bytes.data(), bytes.size(), 3, false, [this](const std::vector<std::string>& f) {
        ResImageParam p;
        p.strName = f[0];
        p.nCheck = IndexInt(f[1]);
        p.nVersion = IndexInt(f[2]);
        if (p.nCheck != 1) return;
        const size_t dot = p.strName.rfind('.');
        if (dot != std::string::npos && p.strName.compare(dot, std::string::npos, ".plist") == 0) return;
        if (!UsableName(p.strName, "resimageinfo.txt")) return;
        AddServerResInfo(p);
    });
    return true;
}

bool CAssetsMgr::LoadServerMapInfo() {
    std::vector<char> bytes;
    if (!ReadWholeFile(m_strChunkResPath + "mapimageinfo.txt", bytes)) return false;
    ParseIndexRecords(bytes.data(), bytes.size(), 3, false, [this](const std::vector<std::string>& f) {
        MapResImageParam p;
        p.strName = f[0];
        p.nCheck = IndexInt(f[1]);
        p.nVersion = IndexInt(f[2]);
        if (p.nCheck != 1 || !UsableName(p.strName, "mapimageinfo.txt")) return;
        AddServerMapInfo(p);
    });
    return true;
}

bool CAssetsMgr::LoadZipMapInfo() {
    std::vector<char> bytes;
    if (!ReadWholeFile(m_strChunkResPath + "mapzipinfo.txt", bytes)) return false;
    ParseIndexRecords(bytes.data(), bytes.size(), 2, false, [this](const std::vector<std::string>& f) {
        MapResImageParam p;
        p.strName = f[0];
        p.nCheck = 1;
        p.nVersion = IndexInt(f[1]);
        if (!UsableName(p.strName, "mapzipinfo.txt")) return;
        AddZipMapInfo(p);
    });
    return true;
}

// ---------------------------------------------------------------- key files

tinyxml2::XMLElement* CAssetsMgr::getXMLNodeForKey(const char* path, const char* key, tinyxml2::XMLElement** root,
                                                   tinyxml2::XMLDocument** doc) {
    if (!path || !key) return nullptr;
    return CFileInterFace::getXMLNodeForKey(path, key, root, doc);
}

std::string CAssetsMgr::getStringForKey(const char* path, const char* key, const std::string& defaultValue) {
    if (!path || !key) return defaultValue;
    return CFileInterFace::getStringForKey(path, key, defaultValue);
}

void CAssetsMgr::setStringForKey(const char* path, const char* key, const char* value) {
    if (!path || !key || !value) return;
    tinyxml2::XMLElement* root = nullptr;
    tinyxml2::XMLDocument* doc = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(path, key, &root, &doc);
    if (!doc) return;
    if (node) {
        node->SetText(value);
    } else if (root) {
        tinyxml2::XMLElement* added = doc->NewElement(key);
        added->SetText(value);
        root->InsertEndChild(added);
    }
    if (doc->SaveFile(path) != tinyxml2::XML_SUCCESS) cocos2d::CCLog("cannot write %s", path);
    delete doc;
}

void CAssetsMgr::SetVersionInfo(const std::string& version) {
    setStringForKey((m_strWritablePath + "vrmo_last_version.txt").c_str(), "lastversion", version.c_str());
}

std::string CAssetsMgr::GetVersionInfo() {
    return getStringForKey((m_strWritablePath + "vrmo_last_version.txt").c_str(), "lastversion", "");
}
