#include "GamePro_Main.h"

#include <vector>

#include "CCCommon.h"
#include "CCSprite.h"
#include "Common.h"
#include "EventSystem.h"
#include "GamePro_Enter.h"
#include "InputSystem.h"
#include "RFObj_Actor.h"
#include "RFObj_Static.h"
#include "RenderSystem.h"
#include "modules/item/ModItem.h"
#include "net/NetCommon.h"
#include "net/ServerNet.h"
#include "object/GameClock.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "res/DataBaseSystem.h"
#include "screens/bag/FindItemState.h"
#include "screens/charsel/LoadingState.h"
#include "screens/chat/FactionChatState.h"
#include "screens/hud/SkillBoxBarState.h"
#include "screens/map/MiniMapState.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UIObjectManager.h"
#include "world/WorldManager.h"

using cocos2d::CCPoint;

int CGamePro_Main::s_nProcess = 20;

namespace {

// Keys a dead character's keyboard events may still carry.
const int CanDieUseKey[2] = {1, 183};

// "等级达到40级，装备锄头，点击矿洞墙壁，就可以挖矿了" (GBK).
const char* const kDigTip =
    "\xb5\xc8\xbc\xb6\xb4\xef\xb5\xbd"
    "40"
    "\xbc\xb6\xa3\xac\xd7\xb0\xb1\xb8\xb3\xfa\xcd\xb7\xa3\xac\xb5\xe3\xbb\xf7\xbf\xf3\xb6\xb4\xc7\xbd\xb1\xda\xa3\xac"
    "\xbe\xcd\xbf\xc9\xd2\xd4\xcd\xda\xbf\xf3\xc1\xcb";

const int kLoadingNotice = 144;
const int kGroundState = 67;
const int kMiniMapForm = 45;
const int kRoleTargetState = 13;
const int kWaitTouchSkill = 12;
const int kStallState = 4;
const int kAttrText = 14;
// Input event ids of the queue protocol beyond those this platform queues.
enum { INPUT_CAPTURE_MOVE = 4, INPUT_CAPTURE_ON = 8, INPUT_CAPTURE_OFF = 9 };

void SendAction(CObject_PlayerMySelf* hero, int kind, int target, int x, int y) {
    CActionMsg msg;
    msg.nKind = kind;
    msg.nTargetID = target;
    msg.nMapX = x;
    msg.nMapY = y;
    hero->GetActionStatusMachine()->OnMsg(msg);
}

}  // namespace

CGamePro_Main::CGamePro_Main() {
    if (s_pEventSystem)
        s_pEventSystem->RegisterEventHandle("PLAYER_ENTER_WORLD", &CGamePro_Main::PlayerEnterWorld, (long)this);
}

void CGamePro_Main::Init() {
    m_pMySelf = GetHero();
    SOCKET_BREAK_FLAG = false;
    SYSTEM_STATE_BREAK_FLAG = false;
    if (m_pMySelf) m_pMySelf->ResetLogicCount();
    if (s_pProcEnter) {
        if (s_pProcEnter->m_bMainInit) s_nProcess = 20;
        else s_pProcEnter->m_bMainInit = true;
    }
    m_nLoadStep = LOAD_RUNNING;
}

void CGamePro_Main::Render() {
    if (s_pGfxSystem) s_pGfxSystem->RenderFrame();
}

void CGamePro_Main::Release() {
    m_bCapture = false;
    if (CUIObjectManager* ui = UIManager()) {
        ui->HideState(35);
        ui->HideState(36);
    }
}

void CGamePro_Main::LoadResourceStep() {
    CUIObjectManager* ui = UIManager();
    if (m_nLoadStep != LOAD_NONE) {
        s_nProcess += 2;
        if (s_nProcess >= 100) {
            s_nProcess = 100;
            m_nLoadStep = LOAD_LAST;
        }
        if (ui) ui->SetEvent(kLoadingState, "LoadingChange", (float)s_nProcess);
    }
    switch (s_nProcess) {
        case 40:
            if (ui) ui->CreateStateForm(37);
            break;
        case 60:
            if (ui) ui->CreateStateForm(6);
            break;
        case 80:
            LoadIcon();
            if (ui) ui->CreateStateForm(94);
            break;
        case 100: {
            FactionChatState()->m_bOpen = false;
            if (ui) ui->ShowState(kGroundState);
            m_nLoadStep = LOAD_NONE;
            s_nProcess = LOAD_NONE;
            // Hiding the loading screen starts the scene's music.
            if (ui) ui->HideState(kLoadingState);
            LoadingState()->OnHide();
            CObject_PlayerMySelf* hero = GetHero();
            if (hero && hero->IsCrossMapWalk()) hero->SetCrossMapTime(GetMSTime());
            const int map = s_pWorldSystem ? s_pWorldSystem->GetMapID() : -1;
            if (map == 4 || map == 5) SendMsgTips(256, GBKToUtf8(kDigTip));
            if (ui) ui->CreateStateForm(kMiniMapForm);
            MiniMapState()->UpdateMiniMap();
            break;
        }
        default:
            break;
    }
}

void CGamePro_Main::Tick() {
    LoadResourceStep();
    if (!m_bWorldEnable) return;
    CGameProcedure::Tick();
    Net()->Tick();
    CUIObjectManager* ui = UIManager();
    if (SOCKET_BREAK_FLAG && !SYSTEM_STATE_BREAK_FLAG && ui) {
        CObject_PlayerMySelf* hero = GetHero();
        if (ui->IsFormShow(kLoadingNotice)) {
            if (hero) SystemState()->OnHeroLoginBack(nullptr);
        } else {
            if (hero) hero->OnMoveStop();
            SystemState()->m_bReLogin = true;
        }
        ReLoginEnd();
        ReLoginStart();
        SOCKET_BREAK_FLAG = false;
    }
}

void CGamePro_Main::ProcessInput() {
    CGameProcedure::ProcessInput();
    ProcessInput_Keybord();
    ProcessInput_Mouse();
}

void CGamePro_Main::ProcessInput_Keybord() {
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero || !s_pInputSystem) return;
    for (InputEvent& event : s_pInputSystem->GetInputQueue()) {
        if (event.bProcessed) continue;
        if (!hero->IsDie() || (event.nEvent != EVENT_KEY_DOWN && event.nEvent != EVENT_KEY_UP)) continue;
        if (event.kIndex != CanDieUseKey[0] && event.kIndex != CanDieUseKey[1]) event.bProcessed = true;
    }
}

void CGamePro_Main::ProcessInput_Mouse() {
    if (!s_pInputSystem) return;
    const int flags = s_pInputSystem->MouseGetFlag();
    const CCPoint point = s_pInputSystem->MouseGetPos();
    const CCPoint old = s_pInputSystem->MouseGetPosOld();
    for (InputEvent& event : s_pInputSystem->GetInputQueue()) {
        if (event.bProcessed) continue;
        switch ((int)event.nEvent) {
            case EVENT_MOUSE_LDOWN:
                event.bProcessed = true;
                break;
            case EVENT_MOUSE_LUP:
                if (!m_bWorldEnable) return;
                if (GetHero() && WorldTouch(event, point)) return;
                break;
            case INPUT_CAPTURE_MOVE:
                if (m_bCapture) {
                    event.bProcessed = true;
                    s_pInputSystem->MouseSetPos((int)old.x, (int)old.y);
                }
                break;
            case INPUT_CAPTURE_ON:
                m_bCapture = true;
                event.bProcessed = true;
                s_pInputSystem->SetCapture(ICS_GAME);
                break;
            case INPUT_CAPTURE_OFF:
                s_pInputSystem->SetCapture(ICS_NONE);
                break;
            case 10:
            case 17:
            case 18:
            case 19:
                event.bProcessed = true;
                break;
            default:
                break;
        }
    }
    if (!(flags & 0x100)) m_bCapture = false;
}

bool CGamePro_Main::WorldTouch(InputEvent& event, const CCPoint& point) {
    CObject_PlayerMySelf* hero = GetHero();
    CObjectManager* objects = CObjectManager::s_pMe;
    const int x = CWorldManager::ViewToMap_X((int)point.x);
    const int y = CWorldManager::ViewToMap_Y((int)point.y);

    std::vector<int> npcs, players, items;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            MapTile* tile = CWorldManager::GetMapTile(x + 36 * dx, y + 24 * dy);
            if (!tile || !tile->m_pObjs) continue;
            npcs.insert(npcs.end(), tile->m_pObjs->npcs.begin(), tile->m_pObjs->npcs.end());
            players.insert(players.end(), tile->m_pObjs->players.begin(), tile->m_pObjs->players.end());
            items.insert(items.end(), tile->m_pObjs->items.begin(), tile->m_pObjs->items.end());
        }

    CSkillBoxBarState* wheel = SkillBoxBarState();
    const bool skillWaits = wheel->m_nWaitSkill == kWaitTouchSkill;
    if (skillWaits) {
        const fVector3& at = hero->GetPosition();
        hero->SetDirINT(GetFaceDirQuadrant(QJU_GetYAngle(fVector2(at.x, at.y), fVector2((float)x, (float)y))));
        hero->UpdateModle(-1, false);
        wheel->ClearWaitSkill(kWaitTouchSkill);
    } else if (objects) {
        // Whatever is hit first, in NPC, player, item order, is acted on.
        auto act = [&](int id, cocos2d::CCSprite* sprite, int kind, CObject* object) {
            if (!IsSelectSprite(sprite, point)) return false;
            if (kind == 2) {
                CObject_PlayerNPC* player = dynamic_cast<CObject_PlayerNPC*>(object);
                if (player && player->HasState(kStallState)) ModItem()->Request_GetStallview(object->GetServerID());
            }
            if (IsShowSelect(id)) {
                FindItemState()->m_nObjectID = id;
                FindItemState()->OnClickSelect(nullptr);
            } else {
                SendAction(hero, kind, id, 0, 0);
            }
            return true;
        };
        for (int id : npcs) {
            CObject* object = objects->FindObject(id);
            CRFObj_Actor* actor = object ? dynamic_cast<CRFObj_Actor*>(object->GetRenderInterface()) : nullptr;
            if (actor && act(id, actor->GetBodySprite(), 1, object)) return true;
        }
        for (int id : players) {
            CObject* object = objects->FindObject(id);
            CRFObj_Actor* actor = object ? dynamic_cast<CRFObj_Actor*>(object->GetRenderInterface()) : nullptr;
            if (actor && act(id, actor->GetBodySprite(), 2, object)) return true;
        }
        for (int id : items) {
            CObject* object = objects->FindObject(id);
            CRFObj_Static* box = object ? dynamic_cast<CRFObj_Static*>(object->GetRenderInterface()) : nullptr;
            if (box && act(id, box->GetSprite(), 3, object)) return true;
        }
    }
    SendAction(hero, 4, -1, x, y);
    event.bProcessed = true;
    return false;
}

bool CGamePro_Main::IsSelectSprite(cocos2d::CCSprite* sprite, CCPoint point) {
    if (!sprite) return false;
    const CCPoint local = sprite->convertToNodeSpace(point);
    const cocos2d::CCRect rect(sprite->getOffsetPosition().x, sprite->getOffsetPosition().y,
                               sprite->getTextureRect().size.width, sprite->getTextureRect().size.height);
    return rect.containsPoint(local);
}

bool CGamePro_Main::IsShowSelect(int objectId) {
    CObject_PlayerMySelf* hero = GetHero();
    CObjectManager* objects = CObjectManager::s_pMe;
    if (!hero || !objects) return false;
    CObject* object = objects->FindObject(objectId);
    if (!object) return false;
    std::vector<POINT> tiles;
    CWorldManager::GetMapTileRangeList((int)object->GetPosition().x, (int)object->GetPosition().y, 2, tiles);
    const long long self = hero->GetServerID();
    int count = 0;
    for (const POINT& at : tiles) {
        if (count > 8) break;
        MapTile* tile = CWorldManager::GetMapTileByTilePos(at.x, at.y);
        if (!tile || !tile->m_pObjs) continue;
        count += (int)tile->m_pObjs->items.size();
        for (int id : tile->m_pObjs->players) {
            if (id == hero->GetID()) continue;
            CObject_PlayerNPC* player = dynamic_cast<CObject_PlayerNPC*>(objects->FindObject(id));
            if (!player || player->GetHp() <= 0) continue;
            if (player->GetNpcType() == 14 && player->GetOwnerID() == self) continue;
            ++count;
        }
        for (int id : tile->m_pObjs->npcs) {
            CObject_PlayerNPC* npc = dynamic_cast<CObject_PlayerNPC*>(objects->FindObject(id));
            if (!npc || npc->GetHp() <= 0) continue;
            const int tid = npc->GetTemplateID();
            if ((tid >= 966 && tid <= 970) || npc->GetNpcType() == 18) continue;
            if (npc->GetNpcType() == 4 && npc->GetOwnerID() == self) continue;
            ++count;
        }
    }
    return count >= 2;
}

CObject_PlayerOther* CGamePro_Main::EnterOther(long long serverId, int job, int, const char* name, int factionId,
                                               const char* factionName, int speed, short tileX, short tileY, int,
                                               unsigned char, int actorId, int weaponId, int hp, int maxHp, int mp,
                                               int maxMp, bool, int sex, CJSON* buffs, int wingId, int mountId,
                                               int state, int templateId) {
    CObjectManager* objects = CObjectManager::s_pMe;
    if (!objects) return nullptr;
    const fVector3 at((float)tileX * 36, (float)tileY * 24, 0);
    if (CObject_PlayerOther* there = dynamic_cast<CObject_PlayerOther*>(objects->FindServerObject(serverId))) {
        there->SetPosition(at);
        return there;
    }
    CObject_PlayerOther* player = dynamic_cast<CObject_PlayerOther*>(objects->NewObject("CObject_PlayerOther", serverId));
    if (!player) return nullptr;
    player->SetActorID(actorId > 0 ? actorId : CObject_PlayerOther::GetActorIDBySexAndJob(sex, job));
    player->SetWeaponActorID(weaponId);
    player->SetSwingActor(wingId, false);
    player->Initial(nullptr);
    player->SetTemplateID(templateId);
    player->SetMaxHp(maxHp);
    player->SetHp(hp);
    player->SetMaxMp(maxMp);
    player->SetMp(mp);
    player->SetSpeed(speed);
    player->SetShowName(name ? name : "");
    player->SetPosition(at);
    player->SetFID(factionId);
    player->SetFactionName(factionName ? factionName : "");
    player->UpdateRenderNpcName(cocos2d::ccc3(255, 0, 255));
    player->SetSex(sex);
    player->SetPlayerJob(job);
    player->SetMountID(mountId);
    if (mountId >= 1) player->RideOnOrDown(mountId);
    player->SetState(state);
    if (buffs) {
        for (int i = 0; i < buffs->ArrayCount(); ++i) {
            CJSON_ARRAY* row = (*buffs)[i];
            if (row && row->ValueCount() == 1) player->AddBuff((*row)[0]->ReadInt());
        }
    }
    if (hp <= 0) player->SetAlpha((char)127);
    CObject_PlayerOther::AddPlayerOther(player);
    player->UpdateModle(-1, false);
    return player;
}

void CGamePro_Main::LeaveOther(long long serverId) {
    CObjectManager* objects = CObjectManager::s_pMe;
    if (!objects) return;
    CObject_Map* object = dynamic_cast<CObject_Map*>(objects->FindServerObject(serverId));
    if (!object) return;
    const fVector3& at = object->GetPosition();
    if (MapTile* tile = CWorldManager::GetMapTile((int)at.x, (int)at.y)) {
        CObject_Character* character = dynamic_cast<CObject_Character*>(object);
        const int kind = character ? character->GetNpcType() : 1;
        if (kind == 0 || kind == 14) tile->RemovePlayer(object->GetID());
        else if (kind == 3) tile->RemoveItem(object->GetID());
        else tile->RemoveNPC(object->GetID());
    }
    objects->DestroyObject(object);
}

void CGamePro_Main::menuCallbackReloadData() {
    if (!s_pDataBaseSystem) return;
    s_pDataBaseSystem->Release();
    s_pDataBaseSystem->Initial(nullptr);
}

void CGamePro_Main::PlayerEnterWorld(const EVENT*, long ownerValue) {
    if (ownerValue == 0) return;
    CObject_PlayerMySelf* hero = GetHero();
    CUIObjectManager* ui = UIManager();
    if (!hero || !ui) return;
    CUIState* head = ui->GetOrCreateState(kRoleTargetState);
    if (!head) return;
    head->SetAttr(kAttrText, hero->GetCharName(), "Dialog_RoleTarget", "Static_name");
    head->SetAttr(kAttrText, CUIState::tostring(hero->GetLevel(), 0), "Dialog_RoleTarget", "Static_level");
}
