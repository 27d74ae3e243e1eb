#include "GamePro_Assets.h"

#include "AssetsMgr.h"
#include "CCCommon.h"
#include "DataBaseSystem.h"
#include "ResPath.h"
#include "ResScreens.h"
#include "app/PlatformHelper.h"
#include "core/GamePro_Login.h"

std::string CGamePro_Assets::m_ResourseURL;
std::string CGamePro_Assets::m_ResServerURL;
std::string CGamePro_Assets::m_ClientVersion;

namespace {

void LoadingChange(ASSET_TYPE type) { ResSetEvent(CGamePro_Assets::kLoadingState, "LoadingAssetsChange", {SParam((int)type)}); }

void LoadingChange(ASSET_TYPE type, int percent, const std::string& name) {
    ResSetEvent(CGamePro_Assets::kLoadingState, "LoadingAssetsChange", {SParam((int)type), SParam(percent), SParam(name)});
}

void LoadingError(const std::string& text) {
    ResSetEvent(CGamePro_Assets::kLoadingState, "LoadingAssetsError", {SParam(text)});
}

}  // namespace

void CGamePro_Assets::Init() {
    getAssetsManager()->setDelegate(this);
    if (CGameProcedure::m_bAutoLogin) {
        SetStatus(STATUS_LOGIN);
        cocos2d::CCLog("init token");
        return;
    }
    ResShowState(kLoadingState);
    SetStatus(STATUS_PT);
}

void CGamePro_Assets::Tick() {
    CGameProcedure::Tick();
    if (m_nStatus == STATUS_DONE) {
        CGameProcedure::ReLoginEnd();
        CGameProcedure::SetActiveProc(CGameProcedure::s_pProcLogIn);
        m_nStatus = STATUS_NONE;
    } else if (m_nStatus == STATUS_PATCH) {
        SubPackageLogic();
    }
}

void CGamePro_Assets::Release() { ResHideState(kLoadingState); }

void CGamePro_Assets::SetStatus(int status) {
    LeaveStatus(m_nStatus);
    m_nStatus = status;
    EnterStatus(status);
}

void CGamePro_Assets::LeaveStatus(int status) {
    switch (status) {
        case STATUS_PT:
            LoadingChange(ASSET_PT_END);
            break;
        case STATUS_PATCH:
            if (CGameProcedure::s_pDataBaseSystem) CGameProcedure::s_pDataBaseSystem->OpenAllDataSync();
            break;
        case STATUS_LOGIN:
            LoadingChange(ASSET_LOGIN_END);
            break;
        case STATUS_SERVERLIST:
            LoadingChange(ASSET_SERVERLIST_END);
            break;
        default:
            break;
    }
}

void CGamePro_Assets::EnterStatus(int status) {
    switch (status) {
        case STATUS_PT:
            LoadingChange(ASSET_PT_START);
            CPlatformHelper::sharedHelper()->call("pt");
            break;
        case STATUS_PATCH:
            SubPackageStart();
            break;
        case STATUS_LOGIN:
            ResSetLoadState(2);
            LoadingChange(ASSET_LOGIN_START);
            CPlatformHelper::sharedHelper()->call("login");
            break;
        case STATUS_SERVERLIST:
            ResSetLoadState(3);
            LoadingChange(ASSET_SERVERLIST_START);
            CPlatformHelper::sharedHelper()->call("server");
            break;
        default:
            break;
    }
}

void CGamePro_Assets::endDownLoadAndStartGame() {
    m_vChunkList.clear();
    SetStatus(STATUS_LOGIN);
}

// ---------------------------------------------------------------- the patch step

void CGamePro_Assets::SubPackageStart() {
    LoadingChange(ASSET_PATCH_CHECK);
    strChunk& chunk = m_mapChunk[1];
    chunk.nChunk = 1;
    chunk.createDownloadedDir();

    std::vector<std::string> lines;
    splitString(m_PatchInfo, "\r\n", lines);
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        splitString(line, "|", fields);
        bool plain = fields.size() >= 2;
        // Labels and names become folders, files and address parts.
        for (size_t i = 0; plain && i < fields.size(); ++i)
            if (!IsSafeResName(fields[i])) {
                cocos2d::CCLog("patch list: \"%s\" is not a plain name", fields[i].c_str());
                plain = false;
            }
        if (!plain) {
            LoadingError("补丁信息数据错误,请联系GM");
            return;
        }
        chunk.strVersionLabel = fields[0];
        if (fields[0] == m_ClientVersion) chunk.vecPatches.insert(chunk.vecPatches.end(), fields.begin() + 1, fields.end());
    }

    m_vChunkList.clear();
    m_vChunkList.push_back(chunk);
    const strChunk& current = m_vChunkList.back();
    const std::string applied = current.getSubVersionLocalSave();
    m_vSubVersion.clear();
    for (int i = (int)current.vecPatches.size() - 1; i >= 0; --i) {
        if (current.vecPatches[(size_t)i] == applied) break;
        m_vSubVersion.emplace_back(current.getSubVersionURL(i), current.vecPatches[(size_t)i]);
    }
    if (m_vSubVersion.empty()) {
        m_bSubPackageOver = true;
        return;
    }
    m_bSubPackageOver = false;
    ResSetLoadState(5);
    StartPendingPatch();
}

void CGamePro_Assets::StartPendingPatch() {
    if (m_vSubVersion.empty() || m_vChunkList.empty()) return;
    const std::pair<std::string, std::string>& next = m_vSubVersion.back();
    getAssetsManager()->requestPackage(next.first, m_vChunkList.back().getLocalSavePath(), next.second);
}

void CGamePro_Assets::SubPackageLogic() {
    if (!m_bSubPackageOver) return;
    CAssetsMgr::GetMe()->Save(m_mapChunk[1].getLocalSavePath());
    SetStatus(STATUS_LOGIN);
}

void CGamePro_Assets::OnSubPackageLoadOver() {
    cocos2d::CCLog(" CGamePro_Assets::OnSubPackageLoadOver Befor %d %d ", (int)m_vChunkList.size(),
                   (int)m_vSubVersion.size());
    cocos2d::CCLog(" CGamePro_Assets::OnSubPackageLoadOver After");
    if (m_vSubVersion.empty() || m_vChunkList.empty()) return;
    m_vChunkList.back().setSubVersionLocalSave(m_vSubVersion.back().second);
    m_vSubVersion.pop_back();
    if (m_vSubVersion.empty()) {
        cocos2d::CCLog(" m_vSubVersion.size < 0 ");
        m_bSubPackageOver = true;
        return;
    }
    cocos2d::CCLog(" m_vSubVersion.size > 0  ");
    m_bSubPackageOver = false;
    StartPendingPatch();
}

void CGamePro_Assets::OnSubPackageFail() {
    cocos2d::CCLog(" CGamePro_Assets::OnSubPackageFail Befor %d %d ", (int)m_vChunkList.size(),
                   (int)m_vSubVersion.size());
    if (!m_vSubVersion.empty())
        CAssetsMgr::GetMe()->SendThreadTips("亲，下载补丁" + m_vSubVersion.back().second + "失败,请稍后重新启动或联系GM", 2);
    m_vSubVersion.clear();
    m_bSubPackageOver = true;
}

// ---------------------------------------------------------------- package notices

void CGamePro_Assets::onSuccess() {
    cocos2d::CCLog("CGamePro_Assets::onSuccess");
    if (m_nStatus != STATUS_PATCH) return;
    cocos2d::CCLog("OnSubPackageLoadOver");
    OnSubPackageLoadOver();
}

void CGamePro_Assets::onFail() {
    cocos2d::CCLog("CGamePro_Assets::onFail");
    if (m_nStatus != STATUS_PATCH) return;
    cocos2d::CCLog("OnSubPackageLoad fail");
    OnSubPackageFail();
}

void CGamePro_Assets::onError(AssetsManager::ErrorCode errorCode) {
    if (m_nStatus != STATUS_PATCH || m_vSubVersion.empty()) return;
    if (errorCode == AssetsManager::ERROR_NOT_FOUND)
        ResSetEvent(kLoadingState, "LoadingAssetsError",
                    {SParam("没有找到文件" + m_vSubVersion.back().second + ".zip,请联系客服"), SParam(true)});
}

void CGamePro_Assets::onProgress(int percent) {
    if (m_nStatus != STATUS_PATCH || m_vSubVersion.empty()) return;
    LoadingChange(ASSET_PATCH_DOWNLOAD, percent, m_vSubVersion.back().second);
}

void CGamePro_Assets::onUnZipProgress(int percent) {
    if (m_nStatus != STATUS_PATCH || m_vSubVersion.empty()) return;
    LoadingChange(ASSET_PATCH_UNZIP, percent, m_vSubVersion.back().second);
}
