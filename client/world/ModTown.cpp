#include "world/ModTown.h"

#include <string>

#include "CCCommon.h"
#include "core/GamePro_Enter.h"
#include "core/GameProcedure.h"
#include "net/NetCommon.h"
#include "net/ServerNet.h"
#include "net/records/JsonRecordsTown.h"
#include "object/GameClock.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "screens/activity/ActiveLeftSwitchState.h"
#include "screens/notice/NotifyWinState.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UIObjectManager.h"
#include "world/WorldManager.h"

namespace {

const char* const kActorEnterTown = "%l%d%d%d%s%s%s%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%s";
const char* const kEnterTown = "%d%d%d%d%s%d%d%d%d%d%d%d%d%d%d%d%s%d%d%d%d%d%d%d%d%d%[%d]";

int SendTownRequest(unsigned short cmd, int kind, int townId, const int* zone) {
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero) return -1;
    hero->SetEnterKind(kind);
    if (UIManager()) UIManager()->ShowState(54);
    FLASH_MSG msg;
    const int packed = zone ? msg.SetCMD(cmd, GetClientRequest(cmd), townId, *zone)
                            : msg.SetCMD(cmd, GetClientRequest(cmd), townId);
    if (packed == 1) Net()->SendCmdMsg(&msg, (unsigned int)-1);
    return 0;
}

}  // namespace

void CModTown::Init() {
    RegistHandleCMD(CMD_ENTER_TOWN, 1, 0, &CModTown::Handle_EnterTown, "%d", kEnterTown);
    RegistHandleCMD(CMD_STOP_MOVE, 1, 10, &CModTown::Handle_StopMove, "%d%d%d", "%l%d%d%d");
    RegistHandleCMD(CMD_ENTER_TOWN_ZONE, 1, 14, nullptr, "%d%d", "");
    RegistHandleCMD(CMD_ACTOR_ENTER_TOWN, 1, 43, &CModTown::Handle_ActorEnterTown, "", kActorEnterTown);
}

int CModTown::EnterTown(strEnterTown&) {
    return 0;
}

int CModTown::Request_EnterTown(int townId) { return SendTownRequest(CMD_ENTER_TOWN, 1, townId, nullptr); }

int CModTown::Request_EnterTownWithZone(int townId, int zone) {
    return SendTownRequest(CMD_ENTER_TOWN_ZONE, 2, townId, &zone);
}

int CModTown::Request_StopMove(int x, int y, int speed) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_STOP_MOVE, GetClientRequest(CMD_STOP_MOVE), x, y, speed) == 1) Net()->SendCmdMsg(&msg, (unsigned int)-1);
    return 1;
}

int CModTown::Handle_StopMove(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    long long id = 0;
    int x = 0, y = 0, unused = 0;
    if (msg->GetCMD(GetClientResponse(CMD_STOP_MOVE), &id, &x, &y, &unused) != 1) {
        cocos2d::CCLog("town 0x%04x: short payload", CMD_STOP_MOVE);
        return -1;
    }
    CObjectManager* objects = CObjectManager::s_pMe;
    CObject_Character* character = objects ? dynamic_cast<CObject_Character*>(objects->FindServerObject(id)) : nullptr;
    if (!character) return 0;
    character->SetPosition(fVector3((float)CWorldManager::TileToMap_X(x), (float)CWorldManager::TileToMap_Y(y), 0));
    CObject_PlayerMySelf* hero = GetHero();
    if (hero && hero->GetServerID() == id) hero->OnMoveStop();
    return 0;
}

int CModTown::Handle_EnterTown(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    int f[26] = {0};
    std::string name, guild;
    CJSON buffs;
    if (msg->GetCMD(kEnterTown, &f[1], &f[2], &f[3], &f[4], &name, &f[6], &f[7], &f[8], &f[9], &f[10], &f[11],
                    &f[12], &f[13], &f[14], &f[15], &f[16], &guild, &f[18], &f[19], &f[20], &f[21], &f[22], &f[23],
                    &f[24], &f[25], &f[0], &buffs) != 1)
        return -1;
    if (UIManager()) UIManager()->SetEvent(54, "LoadingChange", 10.0f);
    if (CObject_PlayerMySelf* hero = GetHero()) {
        hero->SetSceneKind(f[1]);
        if (CGameProcedure::s_pProcEnter) CGameProcedure::s_pProcEnter->EnterCity(f[21]);
        hero->SetSceneID(f[21]);
    }
    return -1;
}

int CModTown::Handle_ActorEnterTown(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    long long handle = 0;
    int f[27] = {0};
    std::string name, map, scene, guild;
    if (msg->GetCMD(kActorEnterTown, &handle, &f[2], &f[3], &f[4], &name, &map, &scene, &f[8], &f[9], &f[10],
                    &f[11], &f[12], &f[13], &f[14], &f[15], &f[16], &f[17], &f[18], &f[19], &f[20], &f[21], &f[22],
                    &f[23], &f[24], &f[25], &guild) != 1)
        return -1;
    CWorldManager::m_nCurMapWidthPix = f[19] * CWorldManager::kTileWidth;
    CWorldManager::m_nCurMapHeightPix = f[20] * CWorldManager::kTileHeight;
    cocos2d::CCLog("********** the enter info sceneid = %d ,the mapname = %s", f[21], map.c_str());
    if (CObject_PlayerMySelf* hero = GetHero()) {
        CGameProcedure::ReLoginEnd();
        const bool changed = hero->GetSceneID() != f[21] || hero->GetSceneKind() != f[2];
        // Outside an activity scene the left panel and the quest tracker show the quests again
        // (the activity board of kind 1 is not built yet).
        if (changed && f[2] != 1) {
            ActiveLeftSwitchState()->EnterSimple(false);
            NotifyWinState()->ShowUIType(0, false);
        }
        hero->SetSceneKind(f[2]);
        hero->SetTargetID(-1);
        if (CGameProcedure::s_pProcEnter) CGameProcedure::s_pProcEnter->EnterCity(f[21]);
        hero->SetSceneID(f[21]);
        CGameProcedure::m_nSelectRoleID = f[3];
        hero->SetCharName(name);
    }
    // Entering a scene ends the re-login's skipping of the loading screen.
    SystemState()->m_bReLogin = false;
    SYSTEM_STATE_BREAK_FLAG = true;
    Net()->SetLastHeartTime((long long)GetMSTime());
    return 0;
}

CModTown* ModTown() {
    static CModTown mod;
    return &mod;
}
