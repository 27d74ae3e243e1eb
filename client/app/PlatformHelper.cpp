#include "PlatformHelper.h"

#include <cstring>

#include "CCCommon.h"
#include "DeviceInfo.h"
#include "PlatformInfoRequest.h"
#include "core/GameProcedure.h"
#include "res/AssetsMgr.h"
#include "res/CallBackFunctionMgr.h"
#include "res/GamePro_Assets.h"

CPlatformHelper* CPlatformHelper::sharedHelper() {
    static CPlatformHelper s_helper;
    return &s_helper;
}

namespace {

// Without a publisher SDK the sign-in succeeds at once: the start-up goes on to the login
// procedure and the server's resource version is checked.
void OnLoginResult(long long, void*) {
    if (CGameProcedure::s_pProcAssets) CGameProcedure::s_pProcAssets->SetStatus(CGamePro_Assets::STATUS_DONE);
    CAssetsMgr::GetMe()->RequestServerVersion();
}

void OnServerListResult(long long, void*) {
    if (CGameProcedure::s_pProcAssets) CGameProcedure::s_pProcAssets->SetStatus(CGamePro_Assets::STATUS_DONE);
}

// Results arrive as platform callbacks: on the main thread, in a later frame.
void Later(void (*result)(long long, void*)) {
    CallBackInfoEx info;
    info.pFunc = result;
    GetCallBackFunctionMgr()->AddCallBackInfo(info);
}

}  // namespace

void CPlatformHelper::call(const char* name) {
    if (!name) return;
    if (strcmp(name, "pt") == 0) {
        DoCheckPtInfo();
    } else if (strcmp(name, "login") == 0) {
        Later(&OnLoginResult);
    } else if (strcmp(name, "server") == 0) {
        Later(&OnServerListResult);
    } else {
        cocos2d::CCLog("platform call %s is not available", name);
    }
}

void CPlatformHelper::call(const char* name, const std::map<std::string, std::string>&) {
    cocos2d::CCLog("platform call %s with values", name ? name : "(null)");
}

int CPlatformHelper::getCpuNum() { return PlatformCpuCount(); }

std::uint64_t CPlatformHelper::getMensFree() { return PlatformFreeMemory(); }
