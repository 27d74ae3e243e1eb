#include "GamePro_Login.h"

#include <cctype>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCTexture2D.h"
#include "CCUserDefault.h"
#include "Common.h"
#include "RenderSystem.h"
#include "SoundEngine.h"
#include "app/PlatformHelper.h"
#include "modules/player/ModPlayer.h"
#include "net/ServerNet.h"
#include "net/md5.h"
#include "object/GameClock.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "res/AssetsMgr.h"
#include "res/AsyncLoadMgr.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "res/MyTextureCache.h"
#include "uimanager/UIObjectManager.h"
#include "world/WorldManager.h"

namespace {

// GBK texts of the login screen.
const char* const kCheckingUpdate = "\xbc\xec\xb2\xe9\xb2\xb9\xb6\xa1\xb8\xfc\xd0\xc2..";  // 检查补丁更新..
const char* const kBadPatchInfo =
    "\xb2\xb9\xb6\xa1\xd0\xc5\xcf\xa2\xca\xfd\xbe\xdd\xb4\xed\xce\xf3,\xc7\xeb\xc1\xaa\xcf\xb5GM";  // 补丁信息数据错误,请联系GM
const char* const kResource = "\xd7\xca\xd4\xb4";                                            // 资源
const char* const kDownloadProgress = "\xbc\xd3\xd4\xd8\xbd\xf8\xb6\xc8(";                   // 加载进度(
const char* const kUnzipProgress = "\xbd\xe2\xd1\xb9\xbd\xf8\xb6\xc8(";                      // 解压进度(
const char* const kPatchFailHead = "\xc7\xd7\xa3\xac\xcf\xc2\xd4\xd8\xb2\xb9\xb6\xa1";       // 亲，下载补丁
const char* const kPatchFailTail =
    "\xca\xa7\xb0\xdc,\xc7\xeb\xc9\xd4\xba\xf3\xd6\xd8\xd0\xc2\xc6\xf4\xb6\xaf\xbb\xf2\xc1\xaa\xcf\xb5GM";
const char* const kNotFoundHead = "\xc3\xbb\xd3\xd0\xd5\xd2\xb5\xbd\xce\xc4\xbc\xfe";  // 没有找到文件
const char* const kNotFoundTail = ".zip,\xc7\xeb\xc1\xaa\xcf\xb5\xbf\xcd\xb7\xfe";    // .zip,请联系客服

const long long kRetryMs = 5001;
const int kMaxRetries = 3;
const int kServerStopped = 3;

// Repeats of the current patch check.
int s_nCheckRetry = 0;

long long Now() { return (long long)GetMSTime(); }

}  // namespace

const char* const CGamePro_Login::kDefaultLoginSignKey = "6f1d2c9ab37e48d5a0c4e19b7d3f2a85";

std::string CGamePro_Login::LoginSignKey() {
    return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("LoginSignKey", kDefaultLoginSignKey);
}

std::string CGamePro_Login::SignLogin(long long time, int serverId, const std::string& spid,
                                      const std::string& gameUser, const std::string& key) {
    return md5(tostring(time) + tostring(serverId) + spid + gameUser + key);
}

bool CGamePro_Login::IsPlainPatchName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

void CGamePro_Login::SendCheckUpdate(const std::string& gbkText) {
    if (UIManager()) UIManager()->SetEvent(kLoginState, "CheckUpdate", GBKToUtf8(gbkText));
}

// ---------------------------------------------------------------- procedure

void CGamePro_Login::Init() {
    cocos2d::CCTexture2D::setDefaultAlphaPixelFormat(cocos2d::kCCTexture2DPixelFormat_RGBA8888);
    getAssetsManager()->setDelegate(this);
    SetStatus(STATUS_IDLE);
    if (!m_bAutoLogin) {
        cocos2d::CCLog("the not auto login Loginstatue shut down");
        Net()->ShutDown((unsigned int)-1);
    }
    if (m_nInitCount == 0) CDataBaseSystem::LoadDataAnsync();
    ++m_nInitCount;
    if (UIManager()) UIManager()->ShowState(kLoginState);
    if (CObjectManager::s_pMe) {
        if (CObject_PlayerMySelf* hero = GetHero()) {
            CObjectManager::s_pMe->DestroyObject(hero);
            CWorldManager::bIsOverLoad = false;
        }
    }
    if (s_pSoundEngine) {
        s_pSoundEngine->PlayBackgroundMusic(0, true);
        s_pSoundEngine->SetBackGrundMusicVolume(0.5f);
    }
    if (m_bAutoLogin) ReLogin();
    CMyTextureCache::s_nMemoryLimit = GetParamByType(33);
    if (CAsyncLoadMgr* loader = CAsyncLoadMgr::GetMe()) {
        loader->SetUIInterValTime(GetParamByType(35));
        loader->SetMapInterValtime(GetParamByType(36));
        loader->SetResInterValTime(GetParamByType(37));
    }
}

void CGamePro_Login::Tick() {
    CGameProcedure::Tick();
    if (m_nLoginStatus == STATUS_CHECK_UPDATE) CheckUpdateLogic();
    else if (m_nLoginStatus == STATUS_DOWNLOAD) SubPackageLogic();
}

void CGamePro_Login::Render() {
    if (s_pGfxSystem) s_pGfxSystem->RenderFrame();
}

void CGamePro_Login::Release() {
    if (UIManager()) UIManager()->HideState(kLoginState);
    cocos2d::CCLog("CGamePro_Login::Release");
}

void CGamePro_Login::SetStatus(int status) {
    if (status == STATUS_CHECK_UPDATE && m_nLoginStatus == STATUS_DOWNLOAD) return;
    if (m_nLoginStatus == STATUS_DOWNLOAD) SubPackageEnd();
    m_nLoginStatus = status;
    switch (status) {
        case STATUS_LOGIN: OnLogin(); break;
        case STATUS_DOWNLOAD: SubPackageStart(); break;
        case STATUS_CHECK_UPDATE: CheckUpdateStart(); break;
        default: break;
    }
    m_nStatusTime = Now();
}

// ---------------------------------------------------------------- patch check

void CGamePro_Login::CheckUpdateStart() {
    if (m_nInitCount > 1) {
        CPlatformHelper::sharedHelper()->call("checkupdate");
        SendCheckUpdate(kCheckingUpdate);
    }
    s_nCheckRetry = 0;
}

void CGamePro_Login::CheckUpdateLogic() {
    if (m_nInitCount < 2) {
        SetStatus(STATUS_LOGIN);
        return;
    }
    const long long now = Now();
    if (now - m_nStatusTime < kRetryMs) return;
    m_nStatusTime = now;
    if (s_nCheckRetry++ < kMaxRetries)
        CPlatformHelper::sharedHelper()->call("checkupdate");
    else
        SetStatus(STATUS_LOGIN);
}

// ---------------------------------------------------------------- patch cycle

void CGamePro_Login::SubPackageStart() {
    m_bPatchDownloaded = false;
    m_bDone = true;
    strChunk& chunk = m_mapChunk[1];
    chunk.nChunk = 1;
    chunk.vecPatches.clear();

    std::vector<std::string> lines;
    splitString(m_strPatchInfo, "\r\n", lines);
    const std::string version = CPlatformHelper::sharedHelper()->GetVersion();
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        splitString(line, "|", fields);
        if (fields.size() < 2) {
            SendCheckUpdate(kBadPatchInfo);
            return;
        }
        chunk.strVersionLabel = fields[0];
        if (fields[0] != version) continue;
        for (size_t i = 1; i < fields.size(); ++i) {
            // Each name becomes a file of the chunk folder: anything but a plain name is refused.
            if (!IsPlainPatchName(fields[i])) {
                cocos2d::CCLog("patch name refused: not a plain file name");
                continue;
            }
            chunk.vecPatches.push_back(fields[i]);
        }
    }

    m_listChunk.clear();
    m_listChunk.push_back(chunk);
    const std::string installed = chunk.getSubVersionLocalSave();

    m_listDownload.clear();
    for (int i = (int)chunk.vecPatches.size() - 1; i >= 0; --i) {
        if (chunk.vecPatches[(size_t)i] == installed) break;
        m_listDownload.push_back(std::make_pair(chunk.getSubVersionURL(i), chunk.vecPatches[(size_t)i]));
    }
    if (m_listDownload.empty()) return;
    m_bPatchDownloaded = true;
    m_bDone = false;
    RequestLastPackage();
}

void CGamePro_Login::RequestLastPackage() {
    if (m_listDownload.empty() || m_listChunk.empty()) {
        m_bDone = true;
        return;
    }
    const std::pair<std::string, std::string>& next = m_listDownload.back();
    getAssetsManager()->requestPackage(next.first, m_listChunk.back().getLocalSavePath(), next.second);
}

void CGamePro_Login::SubPackageLogic() {
    if (!m_bDone) return;
    if (CAssetsMgr* assets = CAssetsMgr::GetMe()) assets->Save(m_mapChunk[1].getLocalSavePath());
    SetStatus(STATUS_LOGIN);
}

void CGamePro_Login::SubPackageEnd() {
    if (!s_pDataBaseSystem || !CDataBaseSystem::m_bIsLoadDataOver || !m_bPatchDownloaded || !m_bDone) return;
    // The patches may have replaced tables and pictures: everything is read again.
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    s_pDataBaseSystem->ClearAllAnsync();
    CDataBaseSystem::m_bIsLoadDataOver = false;
    CDataBaseSystem::LoadDataAnsync();
    if (UIManager()) UIManager()->removeAllHideStateEx();
}

void CGamePro_Login::OnSubPackageLoadOver() {
    if (m_listDownload.empty()) {
        m_bDone = true;
        return;
    }
    if (!m_listChunk.empty()) m_listChunk.back().setSubVersionLocalSave(m_listDownload.back().second);
    m_listDownload.pop_back();
    if (m_listDownload.empty())
        m_bDone = true;
    else
        RequestLastPackage();
}

void CGamePro_Login::OnSubPackageFail() {
    if (!m_listDownload.empty()) {
        if (CAssetsMgr* assets = CAssetsMgr::GetMe())
            assets->SendThreadTips(GBKToUtf8(kPatchFailHead + m_listDownload.back().second + kPatchFailTail), 2);
    }
    m_listDownload.clear();
    m_bDone = true;
}

void CGamePro_Login::SendProgress(const char* gbkKind, int percent) {
    if (m_nLoginStatus != STATUS_DOWNLOAD || m_listDownload.empty()) return;
    SendCheckUpdate(std::string(kResource) + m_listDownload.back().second + gbkKind + std::to_string(percent) + "%)");
}

void CGamePro_Login::onProgress(int percent) { SendProgress(kDownloadProgress, percent); }

void CGamePro_Login::onUnZipProgress(int percent) { SendProgress(kUnzipProgress, percent); }

void CGamePro_Login::onSuccess() {
    cocos2d::CCLog("CGamePro_Login::onSuccess");
    if (m_nLoginStatus == STATUS_DOWNLOAD) OnSubPackageLoadOver();
}

void CGamePro_Login::onFail() {
    if (m_nLoginStatus == STATUS_DOWNLOAD) OnSubPackageFail();
}

void CGamePro_Login::onError(AssetsManager::ErrorCode errorCode) {
    if (errorCode == AssetsManager::ERROR_NOT_FOUND && !m_listDownload.empty())
        SendCheckUpdate(kNotFoundHead + m_listDownload.back().second + kNotFoundTail);
    else if (errorCode == AssetsManager::ERROR_NETWORK && s_bIsLoadRes)
        s_bIsAutoDownLoadRes = true;
}

// ---------------------------------------------------------------- login

void CGamePro_Login::OnLogin() {
    CDataBase* servers = s_pDataBaseSystem ? s_pDataBaseSystem->GetDataBase(kServerTable) : nullptr;
    if (!servers) {
        cocos2d::CCLog("CGamePro_Login::OnLogin: no server list, no login");
        return;
    }
    const DBC::FIELD* row = servers->Search_Index_EQU(s_nLoginServerID);
    if (row && servers->GetFieldsNum() >= 14 && row[12].iValue == kServerStopped && row[13].iValue < 1) {
        ShowClientNotice(256);
        if (UIManager()) UIManager()->SetEvent(kLoginState, "LoginStatus", 1);
        return;
    }
    OnLoginServer();
}

void CGamePro_Login::OnLoginServer() {
    if (!ConnectServer()) {
        // Notice 192 is up; nothing is sent without a connection and the screen stops waiting.
        cocos2d::CCLog("CGamePro_Login::OnLoginServer: not connected, no login request");
        if (UIManager()) UIManager()->SetEvent(kLoginState, "LoginStatus", 1);
        return;
    }
    CPlatformHelper* helper = CPlatformHelper::sharedHelper();
    if (helper->getPlatform() == 0) {
        if (s_pProcAssets) {
            s_szGameUser = s_pProcAssets->m_GameUser;
            s_szSpid = s_pProcAssets->m_Spid;
            s_szUserID = s_pProcAssets->m_UserName;
        }
        s_Version = helper->GetVersion();
        s_nTime = Now() / 1000;
        s_szKey = SignLogin(s_nTime, s_nLoginServerID, s_szSpid, s_szGameUser, LoginSignKey());
        if (s_pProcAssets) {
            s_osType = s_pProcAssets->m_OsType;
            s_netType = s_pProcAssets->m_NetType;
            s_driverID = s_pProcAssets->m_DriverID;
        }
        s_nLoginKind = LOGIN_PLATFORM;
        ModPlayer()->Request_LoginSDK();
        return;
    }
    s_nLoginKind = LOGIN_ACCOUNT;
    std::string account = s_UserName, password = s_Password;
    ModPlayer()->Request_Login(&account[0], &password[0], s_nLoginServerID);
}
