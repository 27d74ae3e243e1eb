// The assets procedure: the first active procedure. It takes the client from launch to the login
// procedure through the platform information, the chunk patches, the sign-in and the server list,
// each shown on the start-up loading screen (state 120). The platform layer moves it between
// steps with SetStatus; the patch step it drives itself through package jobs.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AssetsManager.h"
#include "Chunk.h"
#include "core/GameProcedure.h"

// Start-up steps and progress kinds, the first value of every "LoadingAssetsChange" event.
enum ASSET_TYPE {
    ASSET_PT_START = 0,
    ASSET_PT_END = 1,
    ASSET_VERSION_CHECK = 2,
    ASSET_PATCH_CHECK = 3,
    ASSET_PATCH_DOWNLOAD = 4,
    ASSET_MAIN_DOWNLOAD = 5,
    ASSET_MAIN_UNZIP = 6,
    ASSET_PATCH_UNZIP = 7,
    ASSET_SDK_INIT_START = 8,
    ASSET_SDK_INIT_END = 9,
    ASSET_LOGIN_START = 10,
    ASSET_LOGIN_END = 11,
    ASSET_SERVERLIST_START = 12,
    ASSET_SERVERLIST_END = 13,
};

class CGamePro_Assets : public CGameProcedure, public AssetsManagerDelegateProtocol {
public:
    // Steps; 2 is not used.
    enum {
        STATUS_NONE = 0,
        STATUS_PT = 1,
        STATUS_PATCH = 3,
        STATUS_LOGIN = 4,
        STATUS_SERVERLIST = 5,
        STATUS_DONE = 6,
    };
    static const int kLoadingState = 120;

    void Init() override;
    void Tick() override;
    void Render() override {}
    void Release() override;

    void onUnZipProgress(int percent) override;
    void onProgress(int percent) override;
    void onSuccess() override;
    void onFail() override;
    void onError(AssetsManager::ErrorCode errorCode) override;
    ~CGamePro_Assets() override {}

    // Leaves the current step and enters status (setting the same one again repeats both).
    void SetStatus(int status);
    int GetStatus() const { return m_nStatus; }
    // The player goes on without the patches: to sign-in; a running job's result is ignored.
    void endDownLoadAndStartGame();
    bool IsChunkExist(int) { return false; }

    void SubPackageStart();
    void SubPackageLogic();
    void OnSubPackageLoadOver();
    void OnSubPackageFail();

    // The patch list as fetched by the platform layer (written before the patch step starts).
    std::string m_PatchInfo;
    // Filled by the platform layer from its results, read by other screens and the login.
    std::string m_GameUser, m_Spid, m_NetLine, m_UserName, m_DriverID;
    int m_OsType = 0;
    int m_NetType = 0;
    // The chunk the map-chunk message box asks for; the patch step always works on chunk 1.
    int m_nRequestChunk = 1;

    std::map<int, strChunk> m_mapChunk;
    // Chunk 1 as the patch step started; its last element is the chunk being patched.
    std::vector<strChunk> m_vChunkList;
    // Pending patches (URL, name), newest first: the last one is fetched next.
    std::vector<std::pair<std::string, std::string>> m_vSubVersion;
    bool m_bSubPackageOver = false;

    // Set by the platform layer: the update base URL ("UpdateInfoURL"), the chunk resource base
    // URL ("ChunkResURL") and the running client version.
    static std::string m_ResourseURL;
    static std::string m_ResServerURL;
    static std::string m_ClientVersion;

private:
    void LeaveStatus(int status);
    void EnterStatus(int status);
    void StartPendingPatch();

    int m_nStatus = STATUS_NONE;
};
