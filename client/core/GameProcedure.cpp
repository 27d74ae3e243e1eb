#include "GameProcedure.h"

#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CCCommon.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "EventSystem.h"
#include "ExcuteTime.h"
#include "GamePro_CharCreate.h"
#include "GamePro_CharSel.h"
#include "GamePro_Enter.h"
#include "GamePro_Fight.h"
#include "GamePro_Login.h"
#include "GamePro_Main.h"
#include "InputSystem.h"
#include "Kernel.h"
#include "RenderSystem.h"
#include "ResourceProvider.h"
#include "SoundEngine.h"
#include "TimeSystem.h"
#include "app/PlatformHelper.h"
#include "modules/item/ModItem.h"
#include "modules/activity/ModActive.h"
#include "modules/guild/ModFaction.h"
#include "modules/social/ModFriend.h"
#include "modules/skill/ModSkill.h"
#include "modules/player/ModPlayer.h"
#include "modules/trade/PaoShangMgr.h"
#include "net/CmdRegistry.h"
#include "net/FlashMsg.h"
#include "net/NetCommon.h"
#include "net/SelectIO.h"
#include "net/ServerNet.h"
#include "object/GameClock.h"
#include "object/ObjectManager.h"
#include "object/Object_ItemBox.h"
#include "object/Object_PlayerMySelf.h"
#include "object/Object_SpecialNPC.h"
#include "object/Object_TelePort.h"
#include "res/AssetsMgr.h"
#include "res/CallBackFunctionMgr.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "res/GamePro_Start.h"
#include "res/SpriteBatchProcess.h"
#include "screens/guide/NGuideMgr.h"
#include "ui/DefCtrlMgr.h"
#include "ui/UITypeDefineMgr.h"
#include "uimanager/UIObjectManager.h"
#include "world/ModQuest.h"
#include "world/ModTown.h"
#include "world/WorldManager.h"

CInputSystem* CGameProcedure::s_pInputSystem = nullptr;
tTimeSystem* CGameProcedure::s_pTimeSystem = nullptr;
CRenderSystem* CGameProcedure::s_pGfxSystem = nullptr;
CUIObjectManager* CGameProcedure::s_pUISystem = nullptr;
CObjectManager* CGameProcedure::s_pObjectManager = nullptr;
CDataBaseSystem* CGameProcedure::s_pDataBaseSystem = nullptr;
CEventSystem* CGameProcedure::s_pEventSystem = nullptr;
CResourceProvider* CGameProcedure::s_pResourceProvider = nullptr;
CWorldManager* CGameProcedure::s_pWorldSystem = nullptr;
CSoundEngine* CGameProcedure::s_pSoundEngine = nullptr;

CGamePro_Login* CGameProcedure::s_pProcLogIn = nullptr;
CGamePro_CharSel* CGameProcedure::s_pProcCharSel = nullptr;
CGamePro_CharCreate* CGameProcedure::s_pProcCharCreate = nullptr;
CGamePro_Enter* CGameProcedure::s_pProcEnter = nullptr;
CGamePro_Main* CGameProcedure::s_pProcMain = nullptr;
CGamePro_Fight* CGameProcedure::s_pProcFight = nullptr;
CGamePro_Assets* CGameProcedure::s_pProcAssets = nullptr;
CGamePro_Start* CGameProcedure::s_pProcStart = nullptr;
CGameProcedure* CGameProcedure::s_pProcActive = nullptr;
CGameProcedure* CGameProcedure::s_pProcPrev = nullptr;

std::string CGameProcedure::s_LoginIP;
int CGameProcedure::s_LoginPort = 0;
std::string CGameProcedure::s_UserName;
std::string CGameProcedure::s_Password;
std::string CGameProcedure::s_szGameUser;
std::string CGameProcedure::s_szSpid;
std::string CGameProcedure::s_szNetLine;
std::string CGameProcedure::s_szUserID;
std::string CGameProcedure::s_szToken;
std::string CGameProcedure::s_szSign;
std::string CGameProcedure::s_driverID;
std::string CGameProcedure::s_szKey;
std::string CGameProcedure::s_Version;
long long CGameProcedure::s_nTime = 0;
int CGameProcedure::s_osType = 1000;
int CGameProcedure::s_netType = 1;
int CGameProcedure::s_nLoginServerID = 1;

int CGameProcedure::m_nReloginUID = 0;
int CGameProcedure::m_nReloginRoleID = 0;
int CGameProcedure::m_nSelectRoleID = 0;
std::atomic<bool> CGameProcedure::m_bAutoLogin{false};
std::atomic<int> CGameProcedure::testNum{0};
std::atomic<long long> CGameProcedure::s_LastAutoTime{0};
std::atomic<unsigned int> CGameProcedure::s_nReLoginGeneration{0};
std::atomic<int> CGameProcedure::s_nReLoginWorkers{0};
int CGameProcedure::s_nLoginKind = CGameProcedure::LOGIN_NONE;
bool CGameProcedure::s_bIsLoadRes = false;
bool CGameProcedure::s_bIsAutoDownLoadRes = false;
bool CGameProcedure::s_FirstLogin = false;
bool CGameProcedure::m_bWaitNeedFreshMinimap = false;
bool CGameProcedure::m_bNeedFreshMinimap = false;
bool CGameProcedure::s_isBackground = false;
bool CGameProcedure::m_bCtrlDown = false;
bool CGameProcedure::m_bShiftDown = false;

bool SYSTEM_STATE_BREAK_FLAG = false;

int hMainWnd() { return 0; }
void sethMainWnd(int) {}

static unsigned long long NetClockFromGame() { return GetMSTime(); }

// A packet handler threw: stop recording, end the trace with a line break, log it and keep it in
// "dump.txt" for the crash report. The terminator after the break keeps stale bytes of the buffer
// out of the dump.
static void DumpTraceAfterHandlerFault(const char*) {
    ExcuteTime::m_isOpen = false;
    char* const begin = ExcuteTime::s_pExecuteTime;
    char* const end = begin + ExcuteTime::kBufferSize;
    char* pos = ExcuteTime::s_pExecuteFlag;
    if (begin && pos >= begin && pos < end) {
        *pos = '\n';
        if (pos + 1 < end) pos[1] = '\0';
    }
    ExcuteTime::Print();
    ExcuteTime::Dump("dump.txt");
}

// Procedures and the sound engine live until the process ends; shut-down releases them and
// clears their pointers but does not delete them. This list keeps them reachable meanwhile.
static std::vector<void*>& Residents() {
    static std::vector<void*>* s_residents = new std::vector<void*>();  // never destroyed, like its entries
    return *s_residents;
}

static void StartNet();

static CBaseModule* PlayerModule() { return ModPlayer(); }
static CBaseModule* TownModule() { return ModTown(); }
static CBaseModule* ItemModule() { return ModItem(); }
static CBaseModule* SkillModule() { return ModSkill(); }
static CBaseModule* ActiveModule() { return ModActive(); }
static CBaseModule* FactionModule() { return ModFaction(); }
static CBaseModule* FriendModule() { return ModFriend(); }
static CBaseModule* QuestModule() { return ModQuest(); }

// ---------------------------------------------------------------- start-up and shut-down

void CGameProcedure::InitStaticMemeber() {
    // 1. Seed from the time of day in milliseconds.
    timeval tv;
    gettimeofday(&tv, nullptr);
    srand((unsigned int)((unsigned long long)tv.tv_sec * 1000u + (unsigned long long)tv.tv_usec / 1000u));

    // 2. The twenty classes that can be created by name.
    tKernel* kernel = theKernel();
    kernel->ReisgerClass(&CEventSystem::m_classCEventSystem);
    kernel->ReisgerClass(&CInputSystem::m_classCInputSystem);
    kernel->ReisgerClass(&tTimeSystem::m_classtTimeSystem);
    kernel->ReisgerClass(&CDataBaseSystem::m_classCDataBaseSystem);
    kernel->ReisgerClass(&CObjectManager::m_classCObjectManager);
    kernel->ReisgerClass(&CUIObjectManager::m_classCUIObjectManager);
    kernel->ReisgerClass(&CPaoShangMgr::m_classCPaoShangMgr);
    kernel->ReisgerClass(&CObject::m_classCObject);
    kernel->ReisgerClass(&CObject_Map::m_classCObject_Map);
    kernel->ReisgerClass(&CObject_Dynamic::m_classCObject_Dynamic);
    kernel->ReisgerClass(&CObject_Character::m_classCObject_Character);
    kernel->ReisgerClass(&CObject_PlayerMySelf::m_classCObject_PlayerMySelf);
    kernel->ReisgerClass(&CObject_PlayerNPC::m_classCObject_PlayerNPC);
    kernel->ReisgerClass(&CObject_TelePort::m_classCObject_TelePort);
    kernel->ReisgerClass(&CObject_PlayerOther::m_classCObject_PlayerOther);
    kernel->ReisgerClass(&CObject_ItemBox::m_classCObject_ItemBox);
    kernel->ReisgerClass(&CRenderSystem::m_classCRenderSystem);
    kernel->ReisgerClass(&CResourceProvider::m_classCResourceProvider);
    kernel->ReisgerClass(&CWorldManager::m_classCWorldManager);
    kernel->ReisgerClass(&CObject_SpecialNPC::m_classCObject_SpecialNPC);

    // 3. The nine system nodes under "bin".
    s_pInputSystem = static_cast<CInputSystem*>(kernel->NewNode("CInputSystem", "bin", "input"));
    s_pTimeSystem = static_cast<tTimeSystem*>(kernel->NewNode("tTimeSystem", "bin", "time"));
    s_pGfxSystem = static_cast<CRenderSystem*>(kernel->NewNode("CRenderSystem", "bin", "gfx"));
    s_pUISystem = static_cast<CUIObjectManager*>(kernel->NewNode("CUIObjectManager", "bin", "ui"));
    s_pObjectManager = static_cast<CObjectManager*>(kernel->NewNode("CObjectManager", "bin", "objman"));
    s_pDataBaseSystem = static_cast<CDataBaseSystem*>(kernel->NewNode("CDataBaseSystem", "bin", "dbc"));
    s_pEventSystem = static_cast<CEventSystem*>(kernel->NewNode("CEventSystem", "bin", "event"));
    s_pResourceProvider = static_cast<CResourceProvider*>(kernel->NewNode("CResourceProvider", "bin", "resprovider"));
    s_pWorldSystem = static_cast<CWorldManager*>(kernel->NewNode("CWorldManager", "bin", "world"));

    // 4. Initialise them; the event table must be indexed before anything registers a listener.
    if (s_pTimeSystem) s_pTimeSystem->Initial(nullptr);
    if (s_pInputSystem) s_pInputSystem->Initial(nullptr);
    if (s_pEventSystem) s_pEventSystem->Initial(nullptr);
    if (s_pObjectManager) s_pObjectManager->Initial(nullptr);
    if (s_pUISystem) s_pUISystem->Initial(nullptr);
    if (s_pGfxSystem) s_pGfxSystem->Initial((void*)(long)hMainWnd());
    if (s_pDataBaseSystem) s_pDataBaseSystem->Initial(nullptr);
    if (s_pResourceProvider) s_pResourceProvider->Initial(nullptr);
    if (s_pWorldSystem) s_pWorldSystem->Initial(nullptr);
    // The network layer measures heartbeats on the game clock.
    SetNetClock(&NetClockFromGame);
    SetNetHandlerFaultHook(&DumpTraceAfterHandlerFault);

    // 5. The procedures, then the sound engine.
    s_pProcLogIn = new CGamePro_Login();
    s_pProcCharSel = new CGamePro_CharSel();
    s_pProcCharCreate = new CGamePro_CharCreate();
    s_pProcEnter = new CGamePro_Enter();
    s_pProcMain = new CGamePro_Main();
    s_pProcFight = new CGamePro_Fight();
    s_pProcAssets = new CGamePro_Assets();
    s_pProcStart = new CGamePro_Start();
    s_pSoundEngine = new CSoundEngine();
    Residents().insert(Residents().end(), {s_pProcLogIn, s_pProcCharSel, s_pProcCharCreate, s_pProcEnter, s_pProcMain,
                                           s_pProcFight, s_pProcAssets, s_pProcStart, s_pSoundEngine});

    // 6. Every game module registers its commands.
    BaseModuleMgr()->SetModule(MODULE_PLAYER, &PlayerModule);
    BaseModuleMgr()->SetModule(MODULE_TOWN, &TownModule);
    BaseModuleMgr()->SetModule(MODULE_ITEM, &ItemModule);
    BaseModuleMgr()->SetModule(MODULE_SKILL, &SkillModule);
    BaseModuleMgr()->SetModule(MODULE_ACTIVE, &ActiveModule);
    BaseModuleMgr()->SetModule(MODULE_FACTION, &FactionModule);
    BaseModuleMgr()->SetModule(MODULE_FRIEND, &FriendModule);
    BaseModuleMgr()->SetModule(MODULE_QUEST, &QuestModule);
    BaseModuleMgr()->Init();

    // 7. The platform helper.
    CPlatformHelper::sharedHelper();

    // 8. The asset manager.
    if (CAssetsMgr* assets = CAssetsMgr::GetMe()) {
        assets->Init();
        assets->CheckSimpleMode();
    }

    // 9-10. The game-server connection object.
    StartNet();

    // 11. The first procedure; it is initialised and ticked in the first frame.
    SetActiveProc(s_pProcAssets, false);

    // 12. UI type definitions and control templates.
    CUITypeDefineMgr::sharedUITypeDefineMgr()->ReLoad();
    cocos2d::CCLog("Load CUITypeDefineMgr over");
    CDefCtrlMgr::sharedDefCtrlMgr()->ReLoad();
    cocos2d::CCLog("Load CDefCtrlMgr over");
}

template <class T>
static void ReleaseSystem(T*& system) {
    if (!system) return;
    system->Release();
    system = nullptr;
}

template <class T>
static void ReleaseProc(T*& proc) {
    if (!proc) return;
    CGameProcedure* base = proc;
    base->Release();
    proc = nullptr;
}

void CGameProcedure::ReleaseStaticMember() {
    ReleaseSystem(s_pResourceProvider);
    ReleaseSystem(s_pEventSystem);
    ReleaseSystem(s_pDataBaseSystem);
    ReleaseSystem(s_pObjectManager);
    ReleaseSystem(s_pUISystem);
    ReleaseSystem(s_pGfxSystem);
    ReleaseSystem(s_pTimeSystem);
    ReleaseSystem(s_pInputSystem);
    // The world stays in the kernel's tree until the process ends.

    ReleaseSystem(s_pSoundEngine);

    // Released, not deleted.
    ReleaseProc(s_pProcLogIn);
    ReleaseProc(s_pProcCharSel);
    ReleaseProc(s_pProcCharCreate);
    ReleaseProc(s_pProcEnter);
    ReleaseProc(s_pProcMain);
    ReleaseProc(s_pProcFight);
    ReleaseProc(s_pProcAssets);
    ReleaseProc(s_pProcStart);
    s_pProcActive = nullptr;
    s_pProcPrev = nullptr;

    sethMainWnd(0);
}

// ---------------------------------------------------------------- procedure switch and frame

bool CGameProcedure::SetActiveProc(CGameProcedure* proc, bool force) {
    if (!proc) return false;
    if (proc == s_pProcActive) {
        if (!force) return false;
        // Pending and not yet initialised: the next frame initialises it anyway.
        if (s_pProcPrev != s_pProcActive) return true;
        proc->Release();
        proc->Init();
        return true;
    }
    // s_pProcPrev keeps the procedure that really was initialised, so a second request in the
    // same frame only replaces the target: the next frame releases that one and starts this.
    s_pProcActive = proc;
    return true;
}

void CGameProcedure::TickActive() {
    if (s_pProcPrev != s_pProcActive) {
        if (s_pProcPrev) s_pProcPrev->Release();
        CGameProcedure* next = s_pProcActive;
        // Recorded before Init, so a switch that Init itself requests is still pending afterwards.
        s_pProcPrev = next;
        if (next) next->Init();
    }
    // The initialised procedure ticks; it equals the active one unless its Init asked for another.
    if (s_pProcPrev) s_pProcPrev->Tick();
    if (s_pSoundEngine) s_pSoundEngine->Tick();
}

void CGameProcedure::MainLoop() {
    TickActive();
    if (s_pEventSystem) s_pEventSystem->ProcessAllEvent();
    // At most 16 received messages a frame; the rest wait, in order, for the next frames.
    for (int i = 0; i < 16; ++i) {
        FLASH_MSG* msg = BaseModuleMgr()->GetFlashMsg();
        if (!msg) break;
        BaseModuleMgr()->OnCMD(msg);
        g_FreeClientMsg(msg);
    }
    NGuideMgr()->Logic();
    SpriteBatchProcess()->Tick();
}

void CGameProcedure::Tick() {
    if (s_pTimeSystem) s_pTimeSystem->Tick();
    if (s_pGfxSystem) s_pGfxSystem->Tick();
    if (s_pInputSystem) s_pInputSystem->Tick();
    if (s_pUISystem) s_pUISystem->Tick();
    if (s_pObjectManager) s_pObjectManager->Tick();
    if (s_pWorldSystem) s_pWorldSystem->Tick();
    if (CAssetsMgr* assets = CAssetsMgr::GetMe()) assets->Tick(0);
    GetCallBackFunctionMgr()->Tick();
}

void CGameProcedure::ProcessInput() {
    // Only keyboard events reach the base, and this platform has no keyboard source; the
    // modifier keys are kept for the procedures that read them.
    if (!s_pInputSystem) return;
    for (InputEvent& event : s_pInputSystem->GetInputQueue()) {
        if (event.nEvent != EVENT_KEY_DOWN && event.nEvent != EVENT_KEY_UP) continue;
        const bool down = event.nEvent == EVENT_KEY_DOWN;
        if (event.kIndex == 160) m_bShiftDown = down;
        if (event.kIndex == 162) m_bCtrlDown = down;
    }
}

void CGameProcedure::ProcessActiveInput() {
    if (s_pProcActive && s_pProcActive == s_pProcPrev) s_pProcActive->ProcessInput();
}

bool CGameProcedure::IsCanEnterGame() {
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    return CDataBaseSystem::m_bIsLoadDataOver && assets && assets->IsCanEnterGame();
}

bool CGameProcedure::ReLoadDownRes() { return SetActiveProc(s_pProcAssets, true); }

// ---------------------------------------------------------------- game-server connection

static void StartNet() {
    // Select-based I/O, no listening port, two connection slots, 19,456-byte buffers.
    if (!Net()->Begin(0, 0x4C00, 2, 1000, 0x4C00, 0x4C00, 0)) printf("failed to init Net\n");
    if (CSelectIO* io = Net()->Transport()) {
        io->SetSelectTimeout(0, 5);
        io->SetIdleWait(5);
    }
}

bool CGameProcedure::ConnectServer() {
    CServerNet* net = Net();
    if (net->Socket() != -1) net->ShutDown((unsigned int)net->Socket());
    const int socket = net->Connect(s_LoginIP.c_str(), (unsigned long)s_LoginPort);
    if (socket == -1) {
        ShowClientNotice(192);
        return false;
    }
    cocos2d::CCLog("select server success...%s,socket:%d", s_LoginIP.c_str(), socket);
    return true;
}

// ---------------------------------------------------------------- resident textures

void LoadIcon() {
    static const char* const kAtlases[] = {"ArtRes/icon/item.plist", "ArtRes/uibulk/icon/shangcheng.plist"};
    cocos2d::CCSpriteFrameCache* frames = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* atlas : kAtlases) {
        frames->addSpriteFramesWithFile(atlas);
        // One more reference, never dropped: the icons stay resident for the whole run.
        if (cocos2d::CCTexture2D* texture = frames->GetTexture2DByListName(atlas)) texture->retain();
    }
}

void LoadDefaultModel() {
    if (!CGameProcedure::s_pDataBaseSystem) return;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(5247);
    if (!table) return;
    if (table->GetDBCFile()->GetFieldType(1) != DBC::T_STRING) {
        cocos2d::CCLog("DefaultModel.txt has no texture column");
        return;
    }
    cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
    for (int key = 1; key <= 9; ++key) {
        const DBC::FIELD* row = table->Search_Index_EQU(key);
        if (!row) continue;
        const char* path = row[1].pString;
        if (cocos2d::CCTexture2D* texture = cache->textureForKeyEx(path)) {
            texture->retain();
        } else if (cocos2d::CCTexture2D* loaded = cache->addImage(path, nullptr, 0, 0)) {
            loaded->retain();
        }
    }
}
