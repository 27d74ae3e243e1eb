#include "Object_Surface.h"

#include <cmath>
#include <string>

#include "GameClock.h"
#include "ObjectManager.h"
#include "Object_PlayerMySelf.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "core/TimeSystem.h"
#include "res/DataBaseSystem.h"
#include "world/WorldManager.h"

namespace {

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

// An integer cell of a row, 0 when the column is missing or not a number.
int Int(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column < 0 || column >= table->GetFieldsNum()) return 0;
    if (table->GetDBCFile()->GetFieldType(column) != DBC::T_INT) return 0;
    return row[column].iValue;
}

const char* Text(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column < 0 || column >= table->GetFieldsNum()) return nullptr;
    if (table->GetDBCFile()->GetFieldType(column) != DBC::T_STRING) return nullptr;
    return row[column].pString;
}

fVector3 SceneOf(const fVector3& map) {
    return fVector3(map.x, (float)CWorldManager::m_nCurMapHeightPix - map.y, map.z);
}

unsigned int FrameTime() {
    const float frame = CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetDeltaTime() : 0.0f;
    return frame > 0 ? (unsigned int)frame : 0;
}

// A short show for effects that have no length of their own.
const unsigned int kImmediateShow = 1000;

}  // namespace

// ---------------------------------------------------------------- CObject_Surface

CObject_Surface::~CObject_Surface() { StopSurfaceEffect(); }

CObject_Surface* CObject_Surface::SurfaceFactory(int kind) {
    switch (kind) {
        case 1: case 4: return new CObject_ImmedObject();
        case 2: case 3: return new CObject_SkillSurfaceFlying();
        case 5: return new CObject_SkillSurfaceContinue();
        case 6: return new CObject_SkillTargetContuine();
        default: return nullptr;
    }
}

CObject* CObject_Surface::GetTarget() const {
    return CObjectManager::s_pMe ? CObjectManager::s_pMe->FindObject(m_nTargetID) : nullptr;
}

void CObject_Surface::Start_Effect() {
    CDataBase* sounds = Table(CSurfaceMgr::kSoundTable);
    const DBC::FIELD* row = sounds && m_nEffectSound >= 0 ? sounds->Search_Index_EQU(m_nEffectSound) : nullptr;
    const char* folder = Text(sounds, row, 1);
    const char* file = Text(sounds, row, 2);
    if (folder && file && *file && CGameProcedure::s_pSoundEngine)
        CGameProcedure::s_pSoundEngine->PlayEffectSound((std::string(folder) + "/" + file).c_str(), false, 200);
}

void CObject_Surface::Hit_Effect() {}

void CObject_Surface::MagicEffect(const fVector3& pos, int repeat) {
    if (!m_pRenderInterface) return;
    CDataBase* effects = Table(CSurfaceMgr::kEffectTable);
    const DBC::FIELD* row = effects ? effects->Search_Index_EQU(m_nActorID) : nullptr;
    if (!row) return;
    int layer = m_nLayer;
    if (layer < 0 || layer >= SENCELAYER_NUM) layer = SENCELAYER_SHADOW;
    m_pRenderInterface->Attach_Effect_New(GetDirINT(), (SENCELAYER)layer, Int(effects, row, 0), repeat, nullptr,
                                          nullptr, 0.8f, m_nZOrder);
    m_pRenderInterface->SetPosition(pos);
}

void CObject_Surface::StopSurfaceEffect() {
    if (m_pRenderInterface) m_pRenderInterface->Detach_Effect();
    for (tEntityNode* entity : m_listAttached)
        if (entity) entity->Detach_Effect();
    m_listAttached.clear();
}

// ---------------------------------------------------------------- the kinds

void CObject_ImmedObject::Start_Effect() {
    CObject_Surface::Start_Effect();
    MagicEffect(SceneOf(m_fvBegin), 1);
}

void CObject_ImmedObject::Tick_Effect(unsigned int dt) {
    m_uAge += dt;
    const unsigned int life = m_nKeepTime > 1 ? (unsigned int)m_nKeepTime : kImmediateShow;
    if (m_uAge >= life) End_Effect();
}

void CObject_SkillSurfaceFlying::Start_Effect() {
    CObject_Surface::Start_Effect();
    m_fvNow = m_fvBegin;
    MagicEffect(SceneOf(m_fvNow), -1);
}

void CObject_SkillSurfaceFlying::Tick_Effect(unsigned int dt) {
    m_uAge += dt;
    const float dx = m_fvHit.x - m_fvNow.x, dy = m_fvHit.y - m_fvNow.y;
    const float left = std::sqrt(dx * dx + dy * dy);
    const float step = (float)dt / 1000.0f * (float)(m_nFlySpeed > 0 ? m_nFlySpeed : 0);
    // Nowhere to fly (no hit point or no speed): it shows for a moment where it began.
    const bool noFlight = (m_fvHit.x == 0 && m_fvHit.y == 0) || m_nFlySpeed <= 0;
    if (noFlight) {
        if (m_uAge >= kImmediateShow) End_Effect();
        return;
    }
    if (step >= left) {
        m_fvNow = m_fvHit;
        Hit_Effect();
        End_Effect();
    } else {
        m_fvNow.x += dx * step / left;
        m_fvNow.y += dy * step / left;
    }
    if (m_pRenderInterface) m_pRenderInterface->SetPosition(SceneOf(m_fvNow));
}

void CObject_SkillSurfaceContinue::Start_Effect() {
    CObject_Surface::Start_Effect();
    MagicEffect(SceneOf(m_fvBegin), -1);
}

void CObject_SkillSurfaceContinue::Tick_Effect(unsigned int dt) {
    m_uAge += dt;
    if (m_nKeepTime > 1 && m_uAge >= (unsigned int)m_nKeepTime) End_Effect();
}

void CObject_Tousle::Tick_Effect(unsigned int dt) {
    m_uAge += dt;
    if (m_nKeepTime > 1 && m_uAge >= (unsigned int)m_nKeepTime) End_Effect();
}

// ---------------------------------------------------------------- CSurfaceMgr

long long CSurfaceMgr::AddSurface(CObject_Surface* surface) {
    if (!surface) return -1;
    const long long key = ++m_nCounter;
    m_mapSurface[key] = surface;
    surface->SetKey(key);
    return key;
}

CObject_Surface* CSurfaceMgr::Find(long long key) const {
    auto it = m_mapSurface.find(key);
    return it == m_mapSurface.end() ? nullptr : it->second;
}

long long CSurfaceMgr::AddEffect(int kind, int effectId, int keepTime, long long, long long targetServerId,
                                 bool useTile, int tileX, int tileY, int flySpeed) {
    CDataBase* effects = Table(kEffectTable);
    const DBC::FIELD* row = effects ? effects->Search_Index_EQU(effectId) : nullptr;
    if (!m_pOwner || !row) return -1;
    CObject_Surface* surface = CObject_Surface::SurfaceFactory(kind);
    if (!surface) return -1;
    // Every kind keeps the set-up made here (kind 5 included).
    surface->CreateRenderInterface(nullptr, 0, 0, nullptr, 0, 0);
    surface->SetCurrentActorID(Int(effects, row, 0));
    surface->SetIsSceneEffect(useTile);
    surface->SetLayer(Int(effects, row, 13));
    CDataBase* sounds = Table(kSoundTable);
    const int soundRow = Int(effects, row, 12);
    if (sounds && sounds->Search_Index_EQU(soundRow)) surface->SetEffectSoundRow(soundRow);

    CObjectManager* objects = CObjectManager::s_pMe;
    CObject* caster = objects ? objects->FindServerObject(m_pOwner->GetServerID()) : nullptr;
    const bool onTile = useTile && !(tileX == 0 && tileY == 0);
    const fVector3 tilePoint((float)CWorldManager::TileToMap_X(tileX), (float)CWorldManager::TileToMap_Y(tileY), 0);
    switch (kind) {
        case 1: case 4:
            if (caster) {
                surface->SetTargetID(caster->GetID());
                const fVector3 at = onTile ? tilePoint : caster->GetPosition();
                surface->SetKeepTime(1);
                surface->SetBeginPostion(at);
                surface->SetHitPostion(at);
                surface->SetDirINT(caster->GetDirINT());
            }
            break;
        case 2: case 3: {
            CObject* target = objects ? objects->FindServerObject(targetServerId) : nullptr;
            if (caster) {
                surface->SetBeginPostion(caster->GetPosition());
                surface->SetKeepTime(keepTime);
                surface->SetFlySpeed(ServerToClientSpeed(flySpeed));
            }
            if (target) {
                const fVector3& p = target->GetPosition();
                surface->SetHitPostion(fVector3(p.x, p.y + 40, p.z));
                surface->SetTargetID(target->GetID());
            } else if (useTile) {
                surface->SetHitPostion(tilePoint);
            }
            const fVector3& hit = surface->GetHitPostion();
            if (caster && target && !(hit.x == 0 && hit.y == 0)) {
                const fVector3& begin = surface->GetBeginPostion();
                const float angle = QJU_GetYAngle(fVector2(begin.x, begin.y), fVector2(hit.x, hit.y));
                caster->SetDirINT(GetFaceDirQuadrant(angle));
                surface->SetDirINT(Int(effects, row, 1) == 3 ? GetEffectDirQuadrant(angle) : GetFaceDirQuadrant(angle));
            } else if (caster) {
                surface->SetDirINT(caster->GetDirINT());
            }
            break;
        }
        case 5:
            surface->SetKeepTime(keepTime);
            if (caster) surface->SetBeginPostion(onTile ? tilePoint : caster->GetPosition());
            break;
        case 6:
            if (caster) {
                surface->SetTargetID(caster->GetID());
                surface->SetBeginPostion(caster->GetPosition());
                surface->SetKeepTime(keepTime);
                surface->SetDirINT(caster->GetDirINT());
            }
            break;
        default:
            break;
    }
    if (effectId == 64 || effectId == 67) {
        fVector3 begin = surface->GetBeginPostion();
        begin.y += 30;
        surface->SetBeginPostion(begin);
    }
    if ((const void*)m_pOwner == (const void*)GetHero() && Int(effects, row, 14) == 1) surface->SetZOrder(9999999);
    surface->Start_Effect();
    return AddSurface(surface);
}

long long CSurfaceMgr::AddTousleEffect(const char* file, const char* actor, const char* frame, const char* model,
                                       int a, int b, int keepTime, SENCELAYER layer, int c, int d, bool flag,
                                       cocos2d::SEL_CallFuncND, void*, fVector3 pos, bool atOwner, int e, float f1,
                                       float f2, float f3) {
    if (!m_pOwner) return -1;
    CObject_Tousle* tousle = new CObject_Tousle();
    tousle->CreateRenderInterface(nullptr, 0, 0, nullptr, 0, 0);
    tousle->SetKeepTime(keepTime);
    if (atOwner) pos = m_pOwner->GetOpenGLPosition();
    const long long key = AddSurface(tousle);
    if (tousle->GetRenderInterface()) {
        // The end of the animation names the owner and the key, never the effect itself.
        const unsigned long long data = ((unsigned long long)(unsigned int)m_pOwner->GetID() << 32) |
                                        (unsigned long long)(unsigned int)key;
        // As the item glow passes them: a and b are the frame count and speed, c and d the kind and
        // direction, e the batch tag, f1 the scale and f2, f3 the anchor.
        tousle->GetRenderInterface()->Attach_Effect_Tousle(
            file ? file : "", actor ? actor : "", frame ? frame : "", model ? model : "", c, d, layer, flag, a, b, -1,
            (cocos2d::SEL_CallFuncND)&CSurfaceMgr::End_Effect_CallBack, reinterpret_cast<void*>(data), f1, e, f2, f3);
        tousle->GetRenderInterface()->SetPosition(pos);
    }
    return key;
}

void CSurfaceMgr::End_Effect_CallBack(cocos2d::CCNode*, void* data) {
    // Runs on whatever node finished the animation: only the data is used.
    const unsigned long long value = reinterpret_cast<unsigned long long>(data);
    CObjectManager* objects = CObjectManager::s_pMe;
    CObject_PlayerNPC* owner =
        objects ? dynamic_cast<CObject_PlayerNPC*>(objects->FindObject((long long)(int)(value >> 32))) : nullptr;
    CSurfaceMgr* surfaces = owner ? owner->GetSurfaceMgr() : nullptr;
    CObject_Surface* surface = surfaces ? surfaces->Find((long long)(unsigned int)(value & 0xFFFFFFFFu)) : nullptr;
    if (surface) surface->End_Effect();
}

void CSurfaceMgr::Tick() {
    const unsigned int dt = FrameTime();
    for (auto it = m_mapSurface.begin(); it != m_mapSurface.end();) {
        CObject_Surface* surface = it->second;
        if (surface->IsEnable()) {
            surface->Tick_Effect(dt);
            ++it;
            continue;
        }
        it = m_mapSurface.erase(it);
        surface->StopSurfaceEffect();
        delete surface;
    }
    RemoveSpecialEffect();
}

void CSurfaceMgr::RemoveEffect(int type, int actor) {
    for (auto it = m_mapSurface.begin(); it != m_mapSurface.end();) {
        CObject_Surface* surface = it->second;
        if (surface->GetEffectType() == type && surface->GetCurrentActorID() == actor) {
            it = m_mapSurface.erase(it);
            surface->StopSurfaceEffect();
            delete surface;
        } else {
            ++it;
        }
    }
}

void CSurfaceMgr::RemoveEffect(long long key) {
    auto it = m_mapSurface.find(key);
    if (it == m_mapSurface.end()) return;
    CObject_Surface* surface = it->second;
    m_mapSurface.erase(it);
    surface->StopSurfaceEffect();
    delete surface;
}

void CSurfaceMgr::RemoveSpecialEffect() {
    const long long now = (long long)GetMSTime();
    if (now - m_nLastSweep < 10000) return;
    RemoveEffect(6, 50);
    RemoveEffect(6, 107);
    m_nLastSweep = now;
}

void CSurfaceMgr::Release() {
    std::map<long long, CObject_Surface*> all;
    all.swap(m_mapSurface);
    for (auto& entry : all) {
        entry.second->StopSurfaceEffect();
        delete entry.second;
    }
}
