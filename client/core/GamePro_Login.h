// The login procedure: active while the login screen (state 4) is up. On a return to the login
// screen it asks the platform for patch information, downloads and unpacks the announced patch
// packages one by one and reloads the tables; then it connects to the chosen server and sends
// the login request (the signed platform login, or account and password).
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameProcedure.h"
#include "res/AssetsManager.h"
#include "res/Chunk.h"

class CGamePro_Login : public CGameProcedure, public AssetsManagerDelegateProtocol {
public:
    enum {
        STATUS_IDLE = 0,
        STATUS_CHECK_UPDATE = 1,
        STATUS_DOWNLOAD = 2,
        STATUS_LOGIN = 3,
    };
    static const int kLoginState = 4;
    static const int kServerTable = 5001;

    void Init() override;
    void Tick() override;
    void Render() override;
    void Release() override;
    void ProcessInput() override { CGameProcedure::ProcessInput(); }
    ~CGamePro_Login() override {}

    void onError(AssetsManager::ErrorCode errorCode) override;
    void onProgress(int percent) override;
    void onSuccess() override;
    void onFail() override;
    void onUnZipProgress(int percent) override;

    // Changes the status and starts its work; a patch check is never started during a download.
    void SetStatus(int status);
    int GetStatus() const { return m_nLoginStatus; }

    void CheckUpdateStart();
    void CheckUpdateLogic();
    void SubPackageStart();
    void SubPackageLogic();
    void SubPackageEnd();
    void OnSubPackageLoadOver();
    void OnSubPackageFail();
    void OnLogin();
    void OnLoginServer();

    // The login signing key shared with the game server: the "LoginSignKey" setting of the user
    // store, else the built-in default. Never logged.
    static std::string LoginSignKey();
    static const char* const kDefaultLoginSignKey;
    // The sign text's digest: md5 of time, server id, SPID, game user and the key.
    static std::string SignLogin(long long time, int serverId, const std::string& spid, const std::string& gameUser,
                                 const std::string& key);
    // A patch name becomes a file name: letters, digits, ".", "_" and "-" only, never "..".
    static bool IsPlainPatchName(const std::string& name);

    // The patch list, written by the platform's update-information callbacks before SetStatus(2).
    std::string m_strPatchInfo;

    // For checks.
    bool IsPatchDownloaded() const { return m_bPatchDownloaded; }
    bool IsDone() const { return m_bDone; }
    int GetInitCount() const { return m_nInitCount; }
    const std::vector<std::pair<std::string, std::string>>& DownloadList() const { return m_listDownload; }
    const strChunk& Chunk() { return m_mapChunk[1]; }

private:
    // Requests the last pair of the download list (the oldest missing patch).
    void RequestLastPackage();
    // "CheckUpdate" with a GBK text to the login screen.
    static void SendCheckUpdate(const std::string& gbkText);
    void SendProgress(const char* gbkKind, int percent);

    int m_nLoginStatus = STATUS_IDLE;
    long long m_nStatusTime = 0;
    bool m_bPatchDownloaded = false;
    std::list<strChunk> m_listChunk;
    std::map<int, strChunk> m_mapChunk;
    // (URL, sub-version) pairs still to fetch; the package in progress is the last one.
    std::vector<std::pair<std::string, std::string>> m_listDownload;
    bool m_bDone = true;
    int m_nInitCount = 0;
};
