#include "Object_PlayerNPC.h"

#include <cstdio>
#include <cstring>

#include "CCCommon.h"
#include "GameClock.h"
#include "ObjectManager.h"
#include "Object_NameHelpers.h"
#include "Object_PlayerMySelf.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "core/SoundEngine.h"
#include "core/TimeSystem.h"
#include "modules/player/ModPlayer.h"
#include "res/DataBaseSystem.h"
#include "uimanager/UIObjectManager.h"
#include "world/WorldManager.h"

KL_IMPLEMENT_DYNAMIC(CObject_PlayerNPC, &CObject_Character::m_classCObject_Character)

int CObject_PlayerNPC::m_ShaBaKeFactionID = 0;

namespace {

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

// A cell of a row, checked against the table's columns and type.
bool IntCell(CDataBase* table, const DBC::FIELD* row, int column, int& out) {
    if (!table || !row || column < 0 || column >= table->GetFieldsNum()) return false;
    if (table->GetDBCFile()->GetFieldType(column) != DBC::T_INT) return false;
    out = row[column].iValue;
    return true;
}

const char* TextCell(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column < 0 || column >= table->GetFieldsNum()) return nullptr;
    if (table->GetDBCFile()->GetFieldType(column) != DBC::T_STRING) return nullptr;
    return row[column].pString;
}

unsigned int TimeNow() {
    return CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetTimeNow() : 0;
}

}  // namespace

CObject_PlayerNPC::CObject_PlayerNPC() {
    m_pSkillManager = new CSkillManager();
    m_pSurfaceMgr = new CSurfaceMgr(this);
}

CObject_PlayerNPC::~CObject_PlayerNPC() {
    m_nHeadTipID = -1;
    delete[] m_pTemplateRow;
    m_pTemplateRow = nullptr;
    delete m_pSkillManager;
    m_pSkillManager = nullptr;
    delete m_pSurfaceMgr;
    m_pSurfaceMgr = nullptr;
}

int CObject_PlayerNPC::TemplateTableOf(int templateId) {
    if (templateId >= 1 && templateId <= kMonsterTemplateMax) return kMonsterTable;
    if (templateId >= kNpcTemplateMin && templateId <= kNpcTemplateMax) return kNpcTable;
    return -1;
}

void CObject_PlayerNPC::Initial(void* record) {
    CObject_Character::Initial(record);
    const bool girl = m_nTemplateID >= kGirlTemplateMin && m_nTemplateID <= kGirlTemplateMax;
    CDataBase* table = girl ? nullptr : Table(TemplateTableOf(m_nTemplateID));
    const DBC::FIELD* row = table ? table->Search_Index_EQU(m_nTemplateID) : nullptr;
    if (row && !m_pTemplateRow) {
        // The row is copied cell by cell: the table's own cells, never more than it has.
        m_pTemplateRow = new DBC::FIELD[kTemplateCells];
        const int cells = table->GetFieldsNum() < kTemplateCells ? table->GetFieldsNum() : kTemplateCells;
        for (int i = 0; i < cells; ++i) m_pTemplateRow[i] = row[i];
        int value = 0;
        if (IntCell(table, row, 9, value)) m_nHp = value;
        if (const char* name = TextCell(table, row, 3)) m_strName = GBKToUtf8(name);
        if (IntCell(table, row, 7, value)) SetLevel((short)value);
    }
    Disalbe(OSF_RAY_QUERY);
    m_uTurnStart = 0;
    m_bTurning = false;
}

void CObject_PlayerNPC::CreateRenderInterface() {
    CRenderSystem* gfx = CGameProcedure::s_pGfxSystem;
    CDataBase* actors = Table(kNpcActorTable);
    const DBC::FIELD* row = actors ? actors->Search_Index_EQU(GetActorID()) : nullptr;
    if (gfx && row) {
        ReleaseRenderInterface();
        m_pRenderInterface = gfx->New_EntityObject(tEntityNode::ETYPE_ACTOR);
        if (m_pRenderInterface) {
            m_pRenderInterface->SetData((unsigned int)m_ID);
            m_pRenderInterface->SetAncorPoint(cocos2d::CCPoint(0.5f, 0.5f));
            UpdateModle(0, false);
        }
    } else if (gfx && !actors && !m_pRenderInterface) {
        // Without the actor table the body stays an empty actor that callers may dress.
        m_pRenderInterface = gfx->New_EntityObject(tEntityNode::ETYPE_ACTOR);
        if (m_pRenderInterface) m_pRenderInterface->SetData((unsigned int)m_ID);
    }
    CObject_Character::CreateRenderInterface();
}

void CObject_PlayerNPC::UpdateModle(int action, bool flag) {
    ++m_nModelUpdates;
    UpdateBody(action == -1 ? GetCurrentAction() : action, GetDirINT(), nullptr, nullptr, flag, 1, 0);
    SetPosition(m_fvPosition);
}

void CObject_PlayerNPC::UpdateBody(int action, int dir, cocos2d::SEL_CallFuncND done, void* target, bool flag,
                                   int mode, int extra) {
    CObject_Character::UpdateBody(action, dir, done, target, flag, mode, extra);
    int actorId = GetActorID();
    if ((actorId == 164 || actorId == 166 || actorId == 167) && action != 0 && action != 4) action = 0;
    CDataBase* actors = Table(kNpcActorTable);
    if (!actors) return;
    const DBC::FIELD* row = actors->Search_Index_EQU(actorId);
    if (!row) {
        cocos2d::CCLog("errorlog**** not find the actor = %d", actorId);
        return;
    }
    int linked = 0;
    if ((mode == 0 || mode == 3) && IntCell(actors, row, 1, linked)) {
        row = actors->Search_Index_EQU(linked);
        if (!row) return;
    }
    int fixedDir = -1;
    if (IntCell(actors, row, 4, fixedDir) && fixedDir >= 0) dir = fixedDir;
    if (!m_pRenderInterface) return;
    const int column = NPCActorColumn(action);
    const char* folder = TextCell(actors, row, 3);
    const char* model = TextCell(actors, row, column);
    int frames = 1, speed = 100, layer = SENCELAYER_ENTITY, batch = -1;
    IntCell(actors, row, column + 1, frames);
    IntCell(actors, row, column + 2, speed);
    IntCell(actors, row, 21, layer);
    IntCell(actors, row, 2, batch);
    float scale = 1.0f;
    if (actors->GetFieldsNum() > 20 && actors->GetDBCFile()->GetFieldType(20) == DBC::T_FLOAT) scale = row[20].fValue;
    else if (int whole = 0; IntCell(actors, row, 20, whole) && whole > 0) scale = (float)whole;
    if (layer < 0 || layer >= SENCELAYER_NUM) layer = SENCELAYER_ENTITY;
    if (!folder || !model || !*model) return;
    m_pRenderInterface->SetDir(dir);
    m_pRenderInterface->Actor_SetFileWithBatchNode(
        folder, GetNPCFaceActorName(action, dir), frames, model, GetNPCActorFlipX(dir, action), GetActorTimes(action),
        speed, GetActorReturnFlag(action), done, target, (SENCELAYER)layer, scale, false, 0, 0.5f, 0.5f, batch,
        nullptr, 0, 0);
}

void CObject_PlayerNPC::SetPosition(const fVector3& pos) {
    MapTile* before = CWorldManager::GetMapTile((int)m_fvPosition.x, (int)m_fvPosition.y);
    MapTile* after = CWorldManager::GetMapTile((int)pos.x, (int)pos.y);
    if (after && before != after && !IsDie() && m_fvPosition.x != -1 && m_fvPosition.y != -1 && m_pRenderInterface) {
        // A covering tile shows the character half transparent.
        if (after->m_nFlag & 2) {
            m_pRenderInterface->SetAlphaFlag(true);
            const char half = 127;
            SetAlpha(half);
        } else if (before && (before->m_nFlag & 2)) {
            const char full = (char)255;
            SetAlpha(full);
            m_pRenderInterface->SetAlphaFlag(false);
        }
    }
    CObject_Character::SetPosition(pos);
}

void CObject_PlayerNPC::SetVisible(bool visible) {
    if (visible) Enable(OSF_VISIABLE);
    else Disalbe(OSF_VISIABLE);
    if (m_pRenderInterface) m_pRenderInterface->SetVisible(visible);
}

void CObject_PlayerNPC::SetShowName(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\\') clean.push_back(c);
    size_t keep = clean.size();
    if (keep >= kShowNameSize) {
        // Cut to 255 bytes without splitting a UTF-8 character.
        keep = kShowNameSize - 1;
        while (keep > 0 && ((unsigned char)clean[keep] & 0xC0) == 0x80) --keep;
    }
    std::memcpy(m_szShowName, clean.data(), keep);
    m_szShowName[keep] = '\0';
}

void CObject_PlayerNPC::SetState(int bits) {
    const unsigned int old = m_uStateBits;
    m_uStateBits = (unsigned int)bits & 0x7FFFFFFFu;
    if (!IsCanMove()) CharacterLogic_Stop(true);
    const unsigned int changed = old ^ m_uStateBits;
    if (changed & ((1u << 2) | (1u << 17))) {
        UpdateModle(-1, true);
        return;
    }
    if (changed & ((1u << 8) | (1u << 9))) UpdateModle(0, false);
}

void CObject_PlayerNPC::SetTargetID(int id) {
    m_nTargetID = id;
    if (id <= 0 || !IsMySelf() || !CObjectManager::s_pMe) return;
    if (CObject_PlayerNPC* target = dynamic_cast<CObject_PlayerNPC*>(CObjectManager::s_pMe->FindObject(id)))
        target->CreateRenderNPCName(cocos2d::ccc3(255, 255, 255));
}

void CObject_PlayerNPC::RemoveBuff(int id) {
    std::vector<int> kept;
    for (int buff : m_listBuff)
        if (buff != id) kept.push_back(buff);
    m_listBuff.swap(kept);
}

void CObject_PlayerNPC::CharacterLogic_OnStopped(bool standUp) {
    if (m_nCharacterLogic == CHARACTER_LOGIC_IDLE && m_bTurning) {
        m_bTurning = false;
        CObject_Character::SetFaceDir(0, m_fvSavedRotation.y);
    }
    CObject_Character::CharacterLogic_OnStopped(standUp);
}

bool CObject_PlayerNPC::Tick_Idle(unsigned int dt) {
    if (!CObject_Character::Tick_Idle(dt)) return false;
    ProcessFaceToPlayer();
    return true;
}

void CObject_PlayerNPC::ProcessFaceToPlayer() {
    if (m_nNpcType == 0 || m_nNpcType == 3 || m_nNpcType == 14) return;
    if (m_bFaceRequest) {
        m_bTurning = true;
        m_uTurnStart = TimeNow();
        m_fvSavedRotation = m_fvRotation;
        m_bFaceRequest = false;
    } else if (!m_bTurning) {
        return;
    }
    float angle = 0;
    if (tTimeSystem::CalSubTime(m_uTurnStart, TimeNow()) > 10000) {
        m_bTurning = false;
        angle = m_fvSavedRotation.y;
    } else {
        CObject_PlayerMySelf* hero = GetHero();
        if (!hero) return;
        angle = QJU_GetYAngle(fVector2(m_fvPosition.x, m_fvPosition.y),
                              fVector2(hero->GetPosition().x, hero->GetPosition().y));
    }
    CObject_Character::SetFaceDir(0, angle);
}

// ---------------------------------------------------------------- combat display

namespace {

const int kTargetHeadState = 14;
const int kReviveState = 46;
const int kSoundTable = 5044;

void SendToScreens(const char* name, int a, int b, int id) {
    if (CUIObjectManager* ui = UIManager()) ui->SetEvent(-1, name, SParam(a), SParam(b), SParam(id));
}

}  // namespace

void CObject_PlayerNPC::SetHp(int value) {
    const int old = m_nHp;
    m_nHp = value < 0 ? 0 : value;
    if (m_nMaxHp < 1) m_nMaxHp = 1;
    CObject_PlayerMySelf* hero = GetHero();
    if (m_nHp <= 0 && hero && hero->GetTargetID() == GetID()) {
        if (CUIObjectManager* ui = UIManager()) ui->HideState(kTargetHeadState);
        hero->SetTargetID(-1);
        hero->SetAutoAttack(false);
    }
    if (old < 1 && m_nHp > 0) {
        if (IsMySelf())
            if (CUIObjectManager* ui = UIManager()) ui->HideState(kReviveState);
        Rebirth();
    }
    if (old >= 1 && m_nHp <= 0) {
        SetTargetID(-1);
        SetDead(true);
        if (!IsCanBreakAttack()) SetBreakAttack(true);
        StartToDead();
    } else if (m_nNpcType != 0 && m_nNpcType != 3 && m_nNpcType != 14) {
        Enable(OSF_VISIABLE);
    }
    SendToScreens("HpChange", m_nHp, m_nMaxHp, GetID());
}

void CObject_PlayerNPC::SetMaxHp(int value) {
    m_nMaxHp = value < 1 ? 1 : value;
    SendToScreens("HpChange", m_nHp, m_nMaxHp, GetID());
}

void CObject_PlayerNPC::SetMp(int mp) {
    m_nMp = mp;
    SendToScreens("MpChange", m_nMp, m_nMaxMp, GetID());
}

void CObject_PlayerNPC::SetMaxMp(int mp) {
    m_nMaxMp = mp;
    SendToScreens("MpChange", m_nMp, m_nMaxMp, GetID());
}

void CObject_PlayerNPC::OnDamage(CObject_PlayerNPC*, int) {
    if (m_bDamageLock) return;
    if (m_nHp > 1) {
        SetHp(m_nHp - 1);
        return;
    }
    SetTargetID(-1);
    SetHp(0);
    SCommand_Object death;
    death.m_wID = OC_DEATH;
    death.SetInt(0, 3000);
    death.SetInt(1, 0);
    death.SetInt(2, 1);
    death.m_nTrail = 1;
    PushCommand(&death);
}

void CObject_PlayerNPC::ReceiveDamage(int attacker, int delta) {
    if (m_bDamageLock) return;
    const long long sum = (long long)m_nHp + delta;
    if (sum < 1) {
        SetTargetID(-1);
        SetHp(0);
        SetDead(true);
        if (!IsCanBreakAttack()) SetBreakAttack(true);
        StartToDead();
        CObject_PlayerMySelf* hero = GetHero();
        // The server counts the kill from this report.
        if (hero && attacker == hero->GetID()) {
            ModPlayer()->Request_Kill_NPC(*hero, m_nTemplateID, (int)m_fvPosition.x, (int)m_fvPosition.y);
            hero->CountMonsterKill();
        }
    } else {
        long long cap = sum;
        if (m_pTemplateRow && m_pTemplateRow[9].iValue > 0 && cap > m_pTemplateRow[9].iValue) cap = m_pTemplateRow[9].iValue;
        SetHp((int)cap);
    }
}

void CObject_PlayerNPC::CountMonsterKill() {
    if (m_nKillStreak < 32767) ++m_nKillStreak;
    const int sound = m_nKillStreak >= 7 ? 58 : 51 + m_nKillStreak;
    if (CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->PlayEffect(sound, false, 200);
}

void CObject_PlayerNPC::StartToDead() {
    if (m_nNpcType == 0 || m_nNpcType == 14 || m_nNpcType == 3) {
        if (m_nNpcType != 3) m_nKillStreak = 0;
    } else {
        const bool girl = m_nTemplateID >= kGirlTemplateMin && m_nTemplateID <= kGirlTemplateMax;
        CDataBase* table = Table(girl ? kGirlTable : TemplateTableOf(m_nTemplateID));
        if (!table || !table->Search_Index_EQU(m_nTemplateID)) return;
    }
    SCommand_Object death;
    death.m_wID = OC_DEATH;
    death.SetInt(0, 1500);
    death.SetInt(1, 0);
    death.SetInt(2, 1);
    death.m_nTrail = 1;
    PushCommand(&death);
}

void CObject_PlayerNPC::SetDead(bool dead) {
    CObject_Character::SetDead(dead);
    if (dead) m_nDeathTime = (long long)GetMSTime();
}

bool CObject_PlayerNPC::IsDelete() const {
    const bool corpse = m_nNpcType == 1 || m_nNpcType == 4 || g_IsPersonMonster(m_nTemplateID);
    if (m_nTemplateID <= 0 || !corpse || m_nDeathTime <= 0) return true;
    CDataBase* table = Table(kMonsterTable);
    const DBC::FIELD* row = table && m_nTemplateID <= kMonsterTemplateMax ? table->Search_Index_EQU(m_nTemplateID) : nullptr;
    int corpseTime = 0;
    if (!row || !IntCell(table, row, 23, corpseTime)) return true;
    return (long long)GetMSTime() - m_nDeathTime >= (long long)corpseTime;
}

void CObject_PlayerNPC::Rebirth() {
    CObject_Character::SetDead(false);
    m_nDeathTime = -1;
    CharacterLogic_Stop(true);
    StandUp();
}

void CObject_PlayerNPC::PlaySound(int id) {
    CDataBase* table = Table(kSoundTable);
    const DBC::FIELD* row = table ? table->Search_Index_EQU(id) : nullptr;
    const char* folder = TextCell(table, row, 1);
    const char* file = TextCell(table, row, 2);
    if (!folder || !file || !CGameProcedure::s_pSoundEngine) return;
    char path[256];
    std::snprintf(path, sizeof(path), "%s/%s", folder, file);
    CGameProcedure::s_pSoundEngine->PlayEffectSound(path, false, 200);
}

void CObject_PlayerNPC::SetCloak(bool on) {
    if (m_pRenderInterface) m_pRenderInterface->SetCloakFlag(on);
    const char alpha = on ? (char)127 : (char)255;
    SetAlpha(alpha);
    m_bCloak = on;
}
