// The client's start-up, procedures and main loop against the stand-in game server on loopback,
// on the headless engine and a game clock the test moves. Start-up runs once per test program
// (as in the client); each test gets its systems back, a fresh scene with the sixteen layers,
// its own data tables, a fresh stand-in server with the login replies, and the login target.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "core/EventSystem.h"
#include "core/GamePro_CharSel.h"
#include "core/GamePro_Enter.h"
#include "core/GamePro_Login.h"
#include "core/GamePro_Main.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "core/TimeSystem.h"
#include "engine/engine_fixture.h"
#include "game/StandinServer.h"
#include "game/replies/LoginReplies.h"
#include "modules/player/ModPlayer.h"
#include "net/CmdRegistry.h"
#include "net/NetCommon.h"
#include "net/ServerNet.h"
#include "object/Object.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "render_fixture.h"
#include "res/AssetsManager.h"
#include "res/CallBackFunctionMgr.h"
#include "screens/settings/SystemState.h"
#include "world/WorldManager.h"
#include "wait_for.h"

namespace flow_test {

// The game clock: moved by the tests, read by the main thread and the re-login worker.
inline std::atomic<std::uint64_t>& Clock() {
    static std::atomic<std::uint64_t> now{[] {
        timeval tv;
        gettimeofday(&tv, nullptr);
        return (std::uint64_t)tv.tv_sec * 1000 + 7200000;
    }()};
    return now;
}
inline std::uint64_t ReadClock() { return Clock().load(); }

const int kScene = 1;
const int kUser = 1001;
const int kRole = 5001;

// scene_city.txt with 21 columns: map file in column 2, music in 5, scene class in 20.
inline std::string SceneCityTable(int scene, const char* map, int music) {
    std::string types = "INT\tINT\tSTRING", names = "id\ta\tmap";
    for (int c = 3; c <= 20; ++c) {
        types += "\tINT";
        names += "\tc" + std::to_string(c);
    }
    std::string row = std::to_string(scene) + "\t0\t" + map;
    for (int c = 3; c <= 20; ++c) row += "\t" + std::to_string(c == 5 ? music : 0);
    return types + "\n" + names + "\n" + row + "\n";
}

// server.txt with 14 columns; column 12 the status, 13 the white-list status.
inline std::string ServerTable(int server, int status, int white) {
    std::string types = "INT", names = "id", row = std::to_string(server);
    for (int c = 1; c <= 13; ++c) {
        types += "\tINT";
        names += "\tc" + std::to_string(c);
        row += "\t" + std::to_string(c == 12 ? status : c == 13 ? white : 0);
    }
    return types + "\n" + names + "\n" + row + "\n";
}

struct Systems {
    CInputSystem* input;
    tTimeSystem* time;
    CRenderSystem* gfx;
    CUIObjectManager* ui;
    CObjectManager* objects;
    CDataBaseSystem* tables;
    CEventSystem* events;
    CResourceProvider* resources;
    CWorldManager* world;
    CSoundEngine* sound;
    CGamePro_Login* login;
    CGamePro_CharSel* charSel;
    CGamePro_CharCreate* charCreate;
    CGamePro_Enter* enter;
    CGamePro_Main* main;
    CGamePro_Fight* fight;
    CGamePro_Assets* assets;
    CGamePro_Start* start;
};
inline Systems& Saved() {
    static Systems s{};
    return s;
}
inline Systems Current() {
    return Systems{CGameProcedure::s_pInputSystem,    CGameProcedure::s_pTimeSystem,
                   CGameProcedure::s_pGfxSystem,      CGameProcedure::s_pUISystem,
                   CGameProcedure::s_pObjectManager,  CGameProcedure::s_pDataBaseSystem,
                   CGameProcedure::s_pEventSystem,    CGameProcedure::s_pResourceProvider,
                   CGameProcedure::s_pWorldSystem,    CGameProcedure::s_pSoundEngine,
                   CGameProcedure::s_pProcLogIn,      CGameProcedure::s_pProcCharSel,
                   CGameProcedure::s_pProcCharCreate, CGameProcedure::s_pProcEnter,
                   CGameProcedure::s_pProcMain,       CGameProcedure::s_pProcFight,
                   CGameProcedure::s_pProcAssets,     CGameProcedure::s_pProcStart};
}
inline void Restore(const Systems& s) {
    CGameProcedure::s_pInputSystem = s.input;
    CGameProcedure::s_pTimeSystem = s.time;
    CGameProcedure::s_pGfxSystem = s.gfx;
    CGameProcedure::s_pUISystem = s.ui;
    CGameProcedure::s_pObjectManager = s.objects;
    CGameProcedure::s_pDataBaseSystem = s.tables;
    CGameProcedure::s_pEventSystem = s.events;
    CGameProcedure::s_pResourceProvider = s.resources;
    CGameProcedure::s_pWorldSystem = s.world;
    CGameProcedure::s_pSoundEngine = s.sound;
    CGameProcedure::s_pProcLogIn = s.login;
    CGameProcedure::s_pProcCharSel = s.charSel;
    CGameProcedure::s_pProcCharCreate = s.charCreate;
    CGameProcedure::s_pProcEnter = s.enter;
    CGameProcedure::s_pProcMain = s.main;
    CGameProcedure::s_pProcFight = s.fight;
    CGameProcedure::s_pProcAssets = s.assets;
    CGameProcedure::s_pProcStart = s.start;
    CGameProcedure::s_pProcActive = nullptr;
    CGameProcedure::s_pProcPrev = nullptr;
}
// The client starts once per process; later tests get the same systems back (and may set
// their own in place, putting back what they found when they end).
inline void StartOnce() {
    static bool started = false;
    if (!started) {
        started = true;
        CGameProcedure::InitStaticMemeber();
        Saved() = Current();
    }
    const Systems& s = Saved();
    Restore(s);
    CObjectManager::s_pMe = s.objects;
    CRenderSystem::s_pMe = s.gfx;
    CEventSystem::s_pMe = s.events;
}


class GameFlow : public engine_test::EngineFixture {
protected:
    GameFlow() {
        designWidth = 320;
        designHeight = 240;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        tTimeSystem::SetClock(&ReadClock);
        m_outer = Current();
        StartOnce();
        CRenderSystem::InitSenceLayer(scene());
        tables = new render_test::TextTables();
        CGameProcedure::s_pDataBaseSystem = tables;
        ASSERT_TRUE(tables->Put(701, SceneCityTable(kScene, "town", 7)));
        ASSERT_TRUE(tables->Put(CGamePro_Login::kServerTable, ServerTable(1, 1, 0)));
        CDataBaseSystem::m_bIsLoadDataOver = true;

        ASSERT_TRUE(server.Start(0));
        standin::InstallModuleReplies(server);
        server.SetHeartbeatInterval(0);
        CGameProcedure::s_LoginIP = "127.0.0.1";
        CGameProcedure::s_LoginPort = server.Port();
        CGameProcedure::s_UserName = "tester";
        CGameProcedure::s_Password = "secret";
        CGameProcedure::s_nLoginServerID = 1;
        CGameProcedure::m_nReloginUID = kUser;
        CGameProcedure::m_nReloginRoleID = kRole;
        CGameProcedure::s_LastAutoTime = 0;
        CGameProcedure::testNum = 0;
        SOCKET_BREAK_FLAG = false;
        SYSTEM_STATE_BREAK_FLAG = false;
        SystemState()->m_bReLogin = false;
        ClearRecentMsgTips();
    }

    void TearDown() override {
        CGameProcedure::ReLoginEnd();
        WaitUntil([] { return CGameProcedure::ReLoginWorkers() == 0; });
        Net()->ShutDown((unsigned int)-1);
        server.Stop();
        // What is still queued belongs to this test.
        for (int i = 0; i < 5; ++i) {
            GetCallBackFunctionMgr()->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        BaseModuleMgr()->ClearQueue();
        if (CObjectManager::s_pMe) CObjectManager::s_pMe->Release();
        getAssetsManager()->setDelegate(nullptr);
        CGameProcedure::s_pProcActive = nullptr;
        CGameProcedure::s_pProcPrev = nullptr;
        CGameProcedure::m_bAutoLogin = false;
        SOCKET_BREAK_FLAG = false;
        CGameProcedure::s_pDataBaseSystem = Saved().tables;
        delete tables;
        // Other tests of the program find the pointers as they left them.
        Restore(m_outer);
        tTimeSystem::SetClock(nullptr);
        EngineFixture::TearDown();
    }

    // One frame of the client: the main loop, then the engine's frame.
    void Frame() {
        CGameProcedure::MainLoop();
        step(1, 0.016f);
    }
    // Frames until cond holds (or 5 s of real time pass).
    bool FramesUntil(const std::function<bool()>& cond, int timeoutMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 5000) {
        return test_wait::PollUntil(cond, timeoutMs, 1);
    }
    static void Advance(std::uint64_t ms) { Clock() += ms; }

    static bool Active(CGameProcedure* proc) {
        return CGameProcedure::s_pProcActive == proc && CGameProcedure::s_pProcPrev == proc;
    }

    // From the login procedure to character selection, by the account login.
    void LogIn() {
        CGameProcedure::SetActiveProc((CGameProcedure*)CGameProcedure::s_pProcLogIn);
        Frame();
        ASSERT_TRUE(Active((CGameProcedure*)CGameProcedure::s_pProcLogIn));
        CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_CHECK_UPDATE);
        // A later login first checks for patches: its retries come 5001 ms apart on the clock.
        ASSERT_TRUE(FramesUntil([] {
            if (CGameProcedure::s_pProcLogIn->GetStatus() == CGamePro_Login::STATUS_CHECK_UPDATE) Advance(5001);
            return Active((CGameProcedure*)CGameProcedure::s_pProcCharSel);
        }));
    }
    // From character selection into the world: the enter-game request as the selection screen
    // sends it, the scene entry, the main procedure.
    void EnterWorld() {
        FLASH_MSG msg;
        ASSERT_EQ(msg.SetCMD(3, GetClientRequest(3), kUser, kRole), 1);
        ASSERT_GT(Net()->SendCmdMsg(&msg, (unsigned int)-1), 0);
        ASSERT_TRUE(FramesUntil([] { return Active((CGameProcedure*)CGameProcedure::s_pProcMain); }));
    }

    standin::CStandinServer server;
    render_test::TextTables* tables = nullptr;

private:
    Systems m_outer{};
};

}  // namespace flow_test
