// The procedure base: the process-wide system and procedure pointers, start-up and shut-down,
// the deferred procedure switch, the per-frame main loop and the common tick of the systems.
#pragma once

#include <atomic>
#include <string>

class CInputSystem;
class tTimeSystem;
class CRenderSystem;
class CUIObjectManager;
class CObjectManager;
class CDataBaseSystem;
class CEventSystem;
class CResourceProvider;
class CWorldManager;
class CSoundEngine;
class CGamePro_Login;
class CGamePro_CharSel;
class CGamePro_CharCreate;
class CGamePro_Enter;
class CGamePro_Main;
class CGamePro_Fight;
class CGamePro_Assets;
class CGamePro_Start;

class CGameProcedure {
public:
    // Called when the procedure becomes active.
    virtual void Init() = 0;
    // The common tick of the systems; a procedure's own Tick calls it to keep the systems running.
    virtual void Tick();
    virtual void Render() = 0;
    // Called when the procedure stops being active, and once at exit.
    virtual void Release() = 0;
    // Keyboard events of the input queue only; procedures that handle touches override it.
    virtual void ProcessInput();
    virtual void CloseRequest() {}
    virtual bool MainWndProc(int, unsigned int, int, int) { return true; }
    // Procedures live until exit and are never deleted through the base.
    virtual ~CGameProcedure() {}

    static void InitStaticMemeber();
    static void ReleaseStaticMember();
    // Requests a switch; it completes in the next frame's TickActive.
    static bool SetActiveProc(CGameProcedure* proc, bool force = false);
    static void MainLoop();
    static void TickActive();
    static void ProcessActiveInput();
    static bool IsCanEnterGame();
    static bool ReLoadDownRes();
    static bool ConnectServer();

    // Automatic re-login. One worker at a time makes at most 20 connection attempts, each at
    // least 10,001 ms after the previous one, and hands its result to the main thread through
    // the callback queue; only the result of the current worker counts.
    static void ReLoginStart();
    // The worker's body; the argument is its generation.
    static void* ReLoginThread(void* generation);
    // The enter-game request of a re-login (the reply to its sign-in calls it).
    static void ReLoginEnterGame();
    static void ReLoginEnd();
    // Signs in again when connected (the login procedure during a re-login).
    static void ReLogin();
    // Sends the login the player used: the platform hand-off or the account login.
    static void SendLoginRequest();
    // Workers still running (any generation).
    static int ReLoginWorkers() { return s_nReLoginWorkers.load(); }

    // Systems.
    static CInputSystem* s_pInputSystem;
    static tTimeSystem* s_pTimeSystem;
    static CRenderSystem* s_pGfxSystem;
    static CUIObjectManager* s_pUISystem;
    static CObjectManager* s_pObjectManager;
    static CDataBaseSystem* s_pDataBaseSystem;
    static CEventSystem* s_pEventSystem;
    static CResourceProvider* s_pResourceProvider;
    static CWorldManager* s_pWorldSystem;
    static CSoundEngine* s_pSoundEngine;

    // Procedures.
    static CGamePro_Login* s_pProcLogIn;
    static CGamePro_CharSel* s_pProcCharSel;
    static CGamePro_CharCreate* s_pProcCharCreate;
    static CGamePro_Enter* s_pProcEnter;
    static CGamePro_Main* s_pProcMain;
    static CGamePro_Fight* s_pProcFight;
    static CGamePro_Assets* s_pProcAssets;
    static CGamePro_Start* s_pProcStart;
    // The procedure that is, or is about to become, active.
    static CGameProcedure* s_pProcActive;
    // The procedure that was last initialised; differs from s_pProcActive while a switch is pending.
    static CGameProcedure* s_pProcPrev;

    // Chosen server and the sign-in values the login requests carry.
    static std::string s_LoginIP;
    static int s_LoginPort;
    static std::string s_UserName;
    static std::string s_Password;
    static std::string s_szGameUser;
    static std::string s_szSpid;
    static std::string s_szNetLine;
    static std::string s_szUserID;
    static std::string s_szToken;
    static std::string s_szSign;
    static std::string s_driverID;
    static std::string s_szKey;
    static std::string s_Version;
    static long long s_nTime;
    static int s_osType;
    static int s_netType;
    static int s_nLoginServerID;

    // Re-login and resource state.
    static int m_nReloginUID;
    static int m_nReloginRoleID;
    static int m_nSelectRoleID;
    // Shared with the re-login worker.
    static std::atomic<bool> m_bAutoLogin;
    static std::atomic<int> testNum;
    static std::atomic<long long> s_LastAutoTime;
    static std::atomic<unsigned int> s_nReLoginGeneration;
    static std::atomic<int> s_nReLoginWorkers;
    // Which login the player used last: the one a re-login sends again.
    enum LOGIN_KIND { LOGIN_NONE = 0, LOGIN_PLATFORM = 1, LOGIN_ACCOUNT = 2 };
    static int s_nLoginKind;
    static bool s_bIsLoadRes;
    static bool s_bIsAutoDownLoadRes;
    static bool s_FirstLogin;
    static bool m_bWaitNeedFreshMinimap;
    static bool m_bNeedFreshMinimap;
    static bool s_isBackground;
    static bool m_bCtrlDown;
    static bool m_bShiftDown;
};

// The player went back to the login screen from the system menu.
extern bool SYSTEM_STATE_BREAK_FLAG;

// Main thread, from the callback queue: the result of a re-login worker (1 connected, 0 not);
// data carries the worker's generation.
void ReLoginConnectCallBack(long long result, void* data);

// Preloads the two icon atlases and keeps their textures resident.
void LoadIcon();
// Preloads the default model textures of DefaultModel.txt and keeps them resident.
void LoadDefaultModel();
int hMainWnd();
void sethMainWnd(int);
