#include "GamePro_Enter.h"

#include "CCCommon.h"
#include "Common.h"
#include "EventSystem.h"
#include "GamePro_Main.h"
#include "RenderObject.h"
#include "RenderSystem.h"
#include "SoundEngine.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "res/DataBaseSystem.h"
#include "screens/guide/NewManState.h"
#include "screens/notice/NotifyWinState.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UIObjectManager.h"
#include "world/ModTown.h"
#include "world/WorldManager.h"

namespace {

const char* const kSceneCityMissing = "ERROR: Read DBC_SCENE_CITY failed when CGamePro_Enter::Scene_Load( [%d] )";
// Screens the scene entry touches.
const int kGuildScreens[] = {111, 101, 89};
const int kLeftSwitchPanel = 65;
const int kMainHud = 5;
const int kNpcTalk = 10;
const int kNpcTalkSecond = 84;
const int kAttrVisible = 27;
const int kGuildScene = 169;

int SceneClass(const DBC::FIELD* row) { return row ? row[20].iValue : 0; }

// The scene's row of scene_city.txt; a table laid out otherwise is not read.
const DBC::FIELD* SceneCityRow(CDataBase* table, int sceneId) {
    if (!table) return nullptr;
    if (table->GetFieldsNum() < 21 || table->GetDBCFile()->GetFieldType(2) != DBC::T_STRING) {
        cocos2d::CCLog("scene_city.txt: columns do not fit, scene %d not read", sceneId);
        return nullptr;
    }
    DBC::FIELD key;
    key.iValue = sceneId;
    return table->Search_First_Column_Equ(0, key);
}

CDataBase* SceneCityTable() {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(701) : nullptr;
}

}  // namespace

CGamePro_Enter::CGamePro_Enter() {
    if (s_pEventSystem) s_pEventSystem->RegisterEventHandle("LOADSCENE", &CGamePro_Enter::LoadScene, (long)this);
}

void CGamePro_Enter::Render() {
    if (s_pGfxSystem) s_pGfxSystem->RenderFrame();
}

void CGamePro_Enter::EnterCity(int sceneId) {
    m_nSceneID = sceneId;
    m_nMapViewSceneID = sceneId;
    m_nSceneKind = KIND_CITY;
    CDataBase* table = SceneCityTable();
    if (!table) {
        cocos2d::CCLog("errorlog:the city not load over");
        return;
    }
    if (!SceneCityRow(table, sceneId)) {
        cocos2d::CCLog(kSceneCityMissing, sceneId);
        return;
    }
    if (!SystemState()->m_bReLogin) {
        if (CUIObjectManager* ui = UIManager()) {
            ui->ShowState(kLoadingState);
            ui->SetEvent(kLoadingState, "LoadingChange", 20.0f);
        }
    }
    SetActiveProc(this, true);
}

int CGamePro_Enter::EnterCopy(int sceneId, CJSON*) {
    m_nSceneID = sceneId;
    m_nMapViewSceneID = sceneId;
    m_nSceneKind = KIND_COPY;
    SetActiveProc(this, false);
    if (CObject_PlayerMySelf* hero = GetHero()) hero->SetCopyID(sceneId);
    return 0;
}

void CGamePro_Enter::LeaveCurrentCopy() {
    if (m_nSceneKind != KIND_COPY) return;
    CDataBase* table = s_pDataBaseSystem ? s_pDataBaseSystem->GetDataBase(kSceneCopyTable) : nullptr;
    const DBC::FIELD* row = table && table->GetFieldsNum() >= 8 ? table->Search_Index_EQU(m_nSceneID) : nullptr;
    if (!row) {
        cocos2d::CCLog("ERROR: Read DBC_SCENE_COPY failed when CGamePro_Enter::LeaveCurrentCopy SceneID[%d]",
                       m_nSceneID);
        return;
    }
    ModTown()->Request_EnterTownWithZone(row[7].iValue, -1);
}

void CGamePro_Enter::Tick() {
    CGameProcedure::Tick();
    if (m_nStatus == STATUS_READY) {
        if (s_pEventSystem) s_pEventSystem->PushEvent(GE_LOADSCENE, m_nSceneID);
        cocos2d::CCLog("CGamePro_Enter : ready ");
        m_nStatus = STATUS_LOADED;
        return;
    }
    cocos2d::CCLog("CGamePro_Enter : OK ");
    if (s_pEventSystem) {
        s_pEventSystem->PushEvent(GE_GAMELOGIN_CLOSE_SYSTEM_INFO);
        s_pEventSystem->PushEvent(GE_GAMELOGIN_CLOSE_COUNT_INPUT);
        s_pEventSystem->PushEvent(GE_GAMELOGIN_CLOSE_SELECT_CHARACTOR);
    }
    if (s_pProcMain) s_pProcMain->m_nSceneKind = m_nSceneKind;
    EnterScene();
    if (UIManager()) UIManager()->SetEvent(kLoadingState, "LoadingChange", 20.0f);
}

void CGamePro_Enter::LoadScene(const EVENT*, long ownerValue) {
    if (ownerValue == 0) return;
    reinterpret_cast<CGamePro_Enter*>(ownerValue)->Scene_Load(0, std::string());
}

void CGamePro_Enter::Scene_Load(int, const std::string&) {
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero) return;
    hero->OnMoveStop();
    const DBC::FIELD* row = SceneCityRow(SceneCityTable(), m_nSceneID);
    if (!row) {
        cocos2d::CCLog(kSceneCityMissing, m_nSceneID);
        return;
    }
    const std::string mapFile = row[2].pString ? row[2].pString : "";
    if (s_pSoundEngine) {
        s_pSoundEngine->StopBackgroundMusic(false);
        s_pSoundEngine->StopAllEffect();
    }
    m_nSceneMusic = (short)row[5].iValue;

    CWorldManager* world = s_pWorldSystem;
    const int lastMap = world ? world->GetMapID() : -1;
    hero->SetMoving(false);
    cocos2d::CCLog("******* sceneload the sceneid = %d , the last mapid = %d ,the now map id = %d ,the wwmname = %s",
                   m_nSceneID, lastMap, m_nSceneID, mapFile.c_str());
    if (world) {
        world->SetMapID(m_nSceneID);
        world->DistoryMap();
        world->ReleaseRes();
        world->LoadMapWWM(mapFile.c_str());
        world->LoadMapRes((tostring(m_nSceneID) + "_" + mapFile).c_str());
    }
    cocos2d::CCLog("LoadTMXMap end,,mapname = %s", mapFile.c_str());

    CUIObjectManager* ui = UIManager();
    if (SceneClass(SceneCityRow(SceneCityTable(), lastMap)) == 1 && SceneClass(row) < 0) {
        CNotifyWinState* tracker = NotifyWinState();
        if (tracker->activityMode != 0) {
            tracker->CloseActivityUI();
            tracker->OnClose(nullptr);
        }
    }
    if (m_nSceneID == kGuildScene && ui)
        for (int id : kGuildScreens) ui->HideState(id);
    if (!CNewManState::IsShowNewMan(m_nSceneID) && ui) ui->ShowState(kLeftSwitchPanel);

    hero->SetAutoDig(false);
    if (ui) {
        if (CUIState* hud = ui->GetOrCreateState(kMainHud)) {
            hud->SetAttr(kAttrVisible, false, "Dialog_Main1", "Button_DigKuang");
            hud->SetAttr(kAttrVisible, false, "Dialog_Main1", "Static_TipsDigKuang");
        }
    }

    if (!hero->IsQuestFly()) hero->SetTargetID(-1);
    CWorldManager::m_nLxIndex = CWorldManager::m_nLyIndex = CWorldManager::m_nRxIndex = CWorldManager::m_nRyIndex = 0;
    const fVector3 pos = hero->GetPosition();
    hero->SetPosition(pos);
    MapTile* tile = CWorldManager::GetMapTile((int)pos.x, (int)pos.y);
    if (tile && hero->GetRenderInterface()) {
        if (tile->m_nFlag & 2) {
            hero->GetRenderInterface()->SetAlphaFlag(true);
            hero->SetAlpha((char)127);
        } else {
            hero->SetAlpha((char)255);
            hero->GetRenderInterface()->SetAlphaFlag(false);
        }
    }
    if (hero->GetSceneKind() == KIND_COPY && ui) {
        ui->HideState(kNpcTalk);
        ui->HideState(kNpcTalkSecond);
    }
}

void CGamePro_Enter::EnterScene() {
    SetActiveProc((CGameProcedure*)s_pProcMain, false);
    if (CObject_PlayerMySelf* hero = GetHero()) {
        hero->SetAutoAttack(false);
        hero->UpdateBody(0, hero->GetDirINT(), nullptr, nullptr, false, 1, 0);
        hero->SetPosition(hero->GetPosition());
        hero->GetSkillManager()->StopAllSkill();
    }
    if (s_pEventSystem) {
        s_pEventSystem->PushEvent(GE_PLAYER_ENTER_WORLD);
        s_pEventSystem->PushEvent(GE_GAMELOGIN_CLOSE_SELECT_CHARACTOR);
        s_pEventSystem->PushEvent(GE_GAMELOGIN_CLOSE_BACK_GROUND);
    }
}
