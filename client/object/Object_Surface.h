// Surface effects: the skill and scene effects a character carries for a while (immediate,
// flying, continuous, on the caster, frame animations), and the manager that keeps them by key.
#pragma once

#include <list>
#include <map>

#include "CCObject.h"
#include "ObjectCommand.h"
#include "Object_Map.h"

class CObject_PlayerNPC;
class CObject_Skill;

class CObject_Surface : public CObject_Map {
public:
    CObject_Surface() { m_nRenderKind = RENDER_DUMMY; }
    ~CObject_Surface() override;

    // 1, 4 immediate; 2, 3 flying; 5 continuous; 6 on the caster; null for any other kind.
    static CObject_Surface* SurfaceFactory(int kind);

    virtual void Start_Effect();
    virtual void Hit_Effect();
    // One frame of the effect; the kinds disable themselves when they are done.
    virtual void Tick_Effect(unsigned int) {}
    virtual void End_Effect() { m_bEnable = false; }
    virtual int GetEffectType() const { return m_nEffectType; }
    virtual void SetEffectType(int type) { m_nEffectType = type; }
    virtual void SetIsSceneEffect(bool on) { m_bSceneEffect = on; }
    virtual bool IsSceneEffect() const { return m_bSceneEffect; }
    virtual void SetTargetID(long long id) { m_nTargetID = id; }
    virtual long long GetTargetID() const { return m_nTargetID; }
    // The target by its client id; null once it is gone.
    virtual CObject* GetTarget() const;
    virtual void SetKeepTime(int ms) { m_nKeepTime = ms; }
    virtual int GetKeepTime() const { return m_nKeepTime; }
    virtual void SetHitPostion(const fVector3& pos) { m_fvHit = pos; }
    virtual const fVector3& GetHitPostion() const { return m_fvHit; }
    virtual void SetBeginPostion(const fVector3& pos) { m_fvBegin = pos; }
    virtual const fVector3& GetBeginPostion() const { return m_fvBegin; }
    virtual void SetCurrentActorID(int id) { m_nActorID = id; }
    virtual int GetCurrentActorID() const { return m_nActorID; }
    virtual void SetDamageList(const DamageMap& damage) {
        for (const auto& entry : damage) m_mapDamage[entry.first] = entry.second;
    }
    virtual DamageMap& GetDamageList() { return m_mapDamage; }
    virtual void StopSurfaceEffect();
    virtual void Enable(bool on) { m_bEnable = on; }
    virtual bool IsEnable() const { return m_bEnable; }
    virtual void SetFlySpeed(int pixelsPerSecond) { m_nFlySpeed = pixelsPerSecond; }
    using CObject::Enable;
    using CObject::IsEnable;

    // Plays the effect row of the current actor id on the render object at a scene position.
    void MagicEffect(const fVector3& pos, int repeat);
    void SetEffectSoundRow(int row) { m_nEffectSound = row; }
    void SetLayer(int layer) { m_nLayer = layer; }
    int GetLayer() const { return m_nLayer; }
    void SetKey(long long key) { m_nKey = key; }
    long long GetKey() const { return m_nKey; }
    void SetZOrder(int z) { m_nZOrder = z; }
    int GetZOrder() const { return m_nZOrder; }
    int GetFlySpeed() const { return m_nFlySpeed; }
    unsigned int GetAge() const { return m_uAge; }

protected:
    bool m_bCritical = false;
    DamageMap m_mapDamage;
    long long m_nTargetID = INVALID_SERVER_ID;
    fVector3 m_fvHit, m_fvBegin;
    int m_nActorID = 0;
    bool m_bEnable = true;
    int m_nEffectType = 0;
    std::list<tEntityNode*> m_listAttached;
    int m_nKeepTime = 1;
    bool m_bSceneEffect = false;
    int m_nEffectSound = -1;
    int m_nLayer = 2;
    long long m_nKey = -1;
    int m_nZOrder = 0;
    int m_nFlySpeed = 0;
    unsigned int m_uAge = 0;
};

// Plays once where it stands; done after its keep time (at least a short show).
class CObject_ImmedObject : public CObject_Surface {
public:
    CObject_ImmedObject() { m_nEffectType = 1; }
    void Start_Effect() override;
    void Tick_Effect(unsigned int dt) override;
};

// Flies from the begin to the hit position at its fly speed, then hits.
class CObject_SkillSurfaceFlying : public CObject_Surface {
public:
    CObject_SkillSurfaceFlying() { m_nEffectType = 2; }
    void Start_Effect() override;
    void Tick_Effect(unsigned int dt) override;
    const fVector3& GetFlyPosition() const { return m_fvNow; }

private:
    fVector3 m_fvNow;
};

// Stays for its keep time.
class CObject_SkillSurfaceContinue : public CObject_Surface {
public:
    CObject_SkillSurfaceContinue() { m_nEffectType = 5; }
    void Start_Effect() override;
    void Tick_Effect(unsigned int dt) override;
};

// Stays on the caster for its keep time.
class CObject_SkillTargetContuine : public CObject_SkillSurfaceContinue {
public:
    CObject_SkillTargetContuine() { m_nEffectType = 6; }
};

// A frame animation; ends with its animation or its keep time.
class CObject_Tousle : public CObject_Surface {
public:
    CObject_Tousle() { m_nEffectType = 7; }
    void Tick_Effect(unsigned int dt) override;
};

class CSurfaceMgr : public cocos2d::CCObject {
public:
    explicit CSurfaceMgr(CObject_PlayerNPC* owner) : m_pOwner(owner) {}
    ~CSurfaceMgr() override { Release(); }
    CSurfaceMgr(const CSurfaceMgr&) = delete;
    CSurfaceMgr& operator=(const CSurfaceMgr&) = delete;

    static const int kEffectTable = 5033, kSoundTable = 5043;

    // A skill effect of a kind and effect row for the owner; its key, or -1.
    long long AddEffect(int kind, int effectId, int keepTime, long long unused, long long targetServerId,
                        bool useTile, int tileX, int tileY, int flySpeed);
    long long AddTousleEffect(const char* file, const char* actor, const char* frame, const char* model, int a, int b,
                              int keepTime, SENCELAYER layer, int c, int d, bool flag, cocos2d::SEL_CallFuncND done,
                              void* target, fVector3 pos, bool atOwner, int e, float f1, float f2, float f3);
    // Files the surface under the next key; -1 for null.
    long long AddSurface(CObject_Surface* surface);
    void Tick();
    void RemoveEffect(int type, int actor);
    void RemoveEffect(long long key);
    void RemoveSpecialEffect();
    void Release();
    // The end of a frame animation. The data names the owner's client id and the key, so an
    // effect removed meanwhile is simply not found.
    void End_Effect_CallBack(cocos2d::CCNode*, void* data);

    CObject_Surface* Find(long long key) const;
    size_t Count() const { return m_mapSurface.size(); }

private:
    CObject_PlayerNPC* m_pOwner;
    long long m_nCounter = 0;
    long long m_nLastSweep = 0;
    std::map<long long, CObject_Surface*> m_mapSurface;
};
