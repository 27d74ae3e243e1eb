// Automatic re-login: when the connection breaks in the world, a worker reconnects (at most 20
// attempts, at least 10,001 ms apart) and the main thread signs in again and re-enters the game
// with the remembered user and role, or takes the player back to the login screen.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "CCCommon.h"
#include "Common.h"
#include "GameProcedure.h"
#include "modules/player/ModPlayer.h"
#include "net/FlashMsg.h"
#include "net/ServerNet.h"
#include "object/AllMgr.h"
#include "object/GameClock.h"
#include "object/Object.h"
#include "res/AssetsMgr.h"
#include "res/CallBackFunctionMgr.h"
#include "screens/charsel/LoadingState.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UIObjectManager.h"

namespace {

// "您与网络断开连接，当前第" ... "次给您重连！" and "亲,自动连接失败，请检查网络哦！" (GBK).
const char* const kAttemptHead =
    "\xc4\xfa\xd3\xeb\xcd\xf8\xc2\xe7\xb6\xcf\xbf\xaa\xc1\xac\xbd\xd3\xa3\xac\xb5\xb1\xc7\xb0\xb5\xda";
const char* const kAttemptTail = "\xb4\xce\xb8\xf8\xc4\xfa\xd6\xd8\xc1\xac\xa3\xa1";
const char* const kFailed =
    "\xc7\xd7\x2c\xd7\xd4\xb6\xaf\xc1\xac\xbd\xd3\xca\xa7\xb0\xdc\xa3\xac\xc7\xeb\xbc\xec\xb2\xe9\xcd\xf8\xc2\xe7"
    "\xc5\xb6\xa3\xa1";

const long long kAttemptSpacingMs = 10001;
const int kMaxAttempts = 20;
const int kLoadingNotice = 144;

// One attempt at a time, whichever worker makes it.
std::mutex& AttemptLock() {
    static std::mutex lock;
    return lock;
}

long long Now() { return (long long)GetMSTime(); }

}  // namespace

void CGameProcedure::ReLoginStart() {
    if (m_bAutoLogin) {
        cocos2d::CCLog("the auto logining ! so not start");
        return;
    }
    m_bAutoLogin = true;
    testNum = 0;
    if (!s_bIsLoadRes) LoadingState()->m_bShowClose = true;
    const unsigned int generation = ++s_nReLoginGeneration;
    ++s_nReLoginWorkers;
    std::thread(&CGameProcedure::ReLoginThread, (void*)(uintptr_t)generation).detach();
}

void* CGameProcedure::ReLoginThread(void* arg) {
    const unsigned int generation = (unsigned int)(uintptr_t)arg;
    // The worker goes on only while the re-login it belongs to is the one under way.
    auto current = [generation] { return m_bAutoLogin.load() && s_nReLoginGeneration.load() == generation; };
    bool connected = false;
    while (current() && testNum.load() < kMaxAttempts) {
        bool ready = false;
        while (current()) {
            if (Now() - s_LastAutoTime.load() >= kAttemptSpacingMs) {
                ready = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!ready) break;

        std::lock_guard<std::mutex> attempt(AttemptLock());
        if (!current()) break;
        const int number = ++testNum;
        // Shown in the scrolling notice bar by the asset manager's main-thread tick.
        CAssetsMgr::GetMe()->SendThreadTips(GBKToUtf8(std::string(kAttemptHead) + std::to_string(number) + kAttemptTail),
                                            2);
        if (Net()->Socket() != -1) Net()->ShutDown((unsigned int)-1);
        s_LastAutoTime = Now();
        if (Net()->Connect(s_LoginIP.c_str(), (unsigned long)s_LoginPort) != -1) {
            connected = true;
            break;
        }
    }

    CallBackInfoEx result;
    result.pUserData = (void*)(uintptr_t)generation;
    result.nParam = connected ? 1 : 0;
    result.pFunc = &ReLoginConnectCallBack;
    GetCallBackFunctionMgr()->AddCallBackInfo(result);
    // The heartbeat watch starts afresh with the new connection.
    if (connected) Net()->SetLastHeartTime(Now());
    --s_nReLoginWorkers;
    return nullptr;
}

void ReLoginConnectCallBack(long long result, void* data) {
    const unsigned int generation = (unsigned int)(uintptr_t)data;
    if (generation != CGameProcedure::s_nReLoginGeneration.load()) {
        // A worker of a re-login that another one replaced: its result decides nothing.
        cocos2d::CCLog("result %lld of an ended re-login ignored", result);
        return;
    }
    if (result != 0) {
        AllMgr()->ReleaseReloginObjMgr();
        CGameProcedure::SendLoginRequest();
        return;
    }
    SendMsgTips(2, GBKToUtf8(kFailed));
    CGameProcedure::m_bAutoLogin = false;
    CGameProcedure::s_bIsLoadRes = false;
    if (UIManager()) UIManager()->HideState(kLoadingNotice);
    CGameProcedure::testNum = 0;
    SystemState()->OnHeroLoginBack(nullptr);
}

void CGameProcedure::SendLoginRequest() {
    if (s_nLoginKind == LOGIN_ACCOUNT) {
        std::string account = s_UserName, password = s_Password;
        ModPlayer()->Request_Login(&account[0], &password[0], s_nLoginServerID);
    } else {
        ModPlayer()->Request_LoginSDK();
    }
}

void CGameProcedure::ReLoginEnterGame() {
    FLASH_MSG msg;
    if (msg.SetCMD(CModPlayer::CMD_ENTER_GAME, GetClientRequest(CModPlayer::CMD_ENTER_GAME), m_nReloginUID,
                   m_nSelectRoleID) == 1)
        Net()->SendCmdMsg(&msg, (unsigned int)-1);
    else
        cocos2d::CCLog("the enter-game request could not be packed");
    m_bAutoLogin = false;
}

void CGameProcedure::ReLoginEnd() {
    m_bAutoLogin = false;
    s_bIsLoadRes = false;
    if (UIManager()) UIManager()->HideState(kLoadingNotice);
}

void CGameProcedure::ReLogin() {
    if (Net()->Socket() != -1) SendLoginRequest();
    s_LastAutoTime = Now();
}
