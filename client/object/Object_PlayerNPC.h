// NPCs, monsters and players: template row, hit points, level, names, state bits, buffs, target,
// skills and the body drawn from the NPC actor table.
#pragma once

#include <string>
#include <vector>

#include "Object_Character.h"
#include "Object_Surface.h"
#include "SkillManager.h"
#include "core/DBCFile.h"

class CObject_PlayerNPC : public CObject_Character {
    KL_DECLARE_DYNAMIC(CObject_PlayerNPC);

public:
    // Template ranges.
    static const int kMonsterTemplateMax = 10000000;
    static const int kNpcTemplateMin = 10000001, kNpcTemplateMax = 60000000;
    static const int kGirlTemplateMin = 80000001, kGirlTemplateMax = 90000000;
    static const int kMonsterTable = 205, kNpcTable = 201, kGirlTable = 1008, kNpcActorTable = 1002;
    // Cells kept of a template row.
    static const int kTemplateCells = 24;
    static const size_t kShowNameSize = 256;

    CObject_PlayerNPC();
    ~CObject_PlayerNPC() override;

    void Initial(void* record) override;
    void SetPosition(const fVector3& pos) override;
    long long GetOwnerID() const override { return m_nOwnerID; }
    void SetVisible(bool visible) override;
    void UpdateBody(int action, int dir, cocos2d::SEL_CallFuncND done, void* target, bool flag, int mode,
                    int extra) override;
    bool IsRun() override { return m_nRunFlag != 0; }
    void SetRunFlag(int run) override { m_nRunFlag = run; }
    bool HasState(int n) const override { return n >= 0 && n <= 30 && (m_uStateBits >> n) & 1u; }
    bool IsCanBreakAttack() override { return m_pSkillManager ? m_pSkillManager->IsCanBreakAttack() : false; }
    void SetBreakAttack(bool on) override {
        if (m_pSkillManager) m_pSkillManager->SetBreakAttack(on);
    }
    void CharacterLogic_OnStopped(bool standUp) override;
    bool Tick_Idle(unsigned int dt) override;
    void CreateRenderInterface() override;
    using CObject_Character::CreateRenderInterface;
    int GetIdleInterval() const override { return -1; }

    // The template row as read at Initial (null without one); cells past the table's columns are 0.
    const DBC::FIELD* GetTemplateRow() const { return m_pTemplateRow; }

    // Hit points: negative values are 0, a maximum below 1 is 1. Reaching 0 starts the death,
    // rising from 0 brings the character back; every change is sent as "HpChange".
    int GetHp() const { return m_nHp; }
    virtual void SetHp(int hp);
    int GetMaxHp() const { return m_nMaxHp; }
    virtual void SetMaxHp(int hp);
    virtual void ChangeHp(int delta) { SetHp(GetHp() + delta); }
    int GetMp() const { return m_nMp; }
    virtual void SetMp(int mp);
    int GetMaxMp() const { return m_nMaxMp; }
    virtual void SetMaxMp(int mp);
    int GetLevel() const { return m_nLevel; }
    virtual void SetLevel(short level) { m_nLevel = level; }
    // One point off per hit, whatever the amount; the last point kills.
    virtual void OnDamage(CObject_PlayerNPC* attacker, int amount);
    // A local HP change by the object with that client id; a kill by the own character is
    // reported to the server.
    virtual void ReceiveDamage(int attacker, int delta);
    virtual void StartToDead();
    void SetDead(bool dead) override;
    bool IsDie() const override { return m_bDead || m_nHp < 1; }
    virtual void Rebirth();
    // The kill-streak sound of the killer.
    void CountMonsterKill();
    int GetKillStreak() const { return m_nKillStreak; }
    virtual void PlaySound(int id);
    void SetCloak(bool on);
    bool IsCloak() const { return m_bCloak; }
    void SetDamageLock(bool on) { m_bDamageLock = on; }
    long long GetDeathTime() const { return m_nDeathTime; }
    void SetDie(bool die) { SetDead(die); }

    const std::string& GetCharName() const { return m_strName; }
    virtual void SetCharName(const std::string& name) { m_strName = name; }
    const std::string& GetInforName() const { return m_strInforName; }
    void SetInforName(const std::string& name) { m_strInforName = name; }
    std::string GetObjName() const { return m_strName; }
    // Without backslashes; cut at a character boundary to fit 255 bytes.
    virtual void SetShowName(const std::string& text);
    std::string GetShowName() const { return m_szShowName; }
    // Rebuilds the name plate in that colour.
    void UpdateRenderNpcName(const cocos2d::ccColor3B& colour) { m_NameColour = colour; }
    void CreateRenderNPCName(const cocos2d::ccColor3B& colour) { m_NameColour = colour; }
    const cocos2d::ccColor3B& GetNameColour() const { return m_NameColour; }

    // State bits 0..30; states 4, 8 and 9 hold the character still.
    virtual void SetState(int bits);
    int GetStateBits() const { return (int)m_uStateBits; }
    void AddState(int state) {
        if (state >= 0 && state <= 30) SetState((int)(m_uStateBits | (1u << state)));
    }
    bool IsCanMove() const { return !HasState(9) && !HasState(8) && !HasState(4); }

    virtual void SetOwnerID(long long id) { m_nOwnerID = id; }
    virtual int GetTargetID() const { return m_nTargetID; }
    virtual void SetTargetID(int id);
    void SetServerGUID(unsigned int id) { m_uServerGUID = id; }
    unsigned int GetServerGUID() const { return m_uServerGUID; }
    void SetLastAttackID(long long id) { m_nLastAttackID = id; }
    long long GetLastAttackID() const { return m_nLastAttackID; }
    void SetVipLevel(int level) { m_nVipLevel = level; }
    virtual int GetVipLevel() const { return 0; }
    virtual void SetPlayerJob(int job) { m_nPlayerJob = job; }
    int GetCampMod() const { return m_nCampMod; }
    void SetCampMod(int mode) { m_nCampMod = mode; }
    int GetPKValue() const { return m_nPKValue; }
    void SetPKValue(int value) { m_nPKValue = value; }
    int GetGuildID() const { return m_nGuildID; }
    void SetGuildID(int id) { m_nGuildID = id; }
    int GetCommom() const { return m_nCommon; }
    void SetCommom(int value) { m_nCommon = value; }
    void SetMaster(int master) { m_nMaster = master; }
    int GetHeadTipID() const { return m_nHeadTipID; }
    void SetHeadTipID(int id) { m_nHeadTipID = id; }

    // Buffs; duplicates are kept, RemoveBuff takes every copy.
    virtual void AddBuff(int id) { m_listBuff.push_back(id); }
    virtual void RemoveBuff(int id);
    const std::vector<int>& GetBuffs() const { return m_listBuff; }

    // Rebuilds the body for an action (-1: the current one).
    virtual void UpdateModle(int action, bool flag);
    int ModelUpdates() const { return m_nModelUpdates; }

    // Whether a queued removal may take the character now: a monster's corpse stays for the
    // corpse time of its template.
    bool IsDelete() const;

    // Turns towards the own player for 10 s at the next idle tick.
    void RequestFaceToPlayer() { m_bFaceRequest = true; }
    bool IsTurning() const { return m_bTurning; }

    CSkillManager* GetSkillManager() { return m_pSkillManager; }
    CSurfaceMgr* GetSurfaceMgr() { return m_pSurfaceMgr; }
    void Tick_UpdateEffect() override {
        if (m_pSurfaceMgr) m_pSurfaceMgr->Tick();
    }

    // Class-wide id of the guild that holds the castle.
    static int m_ShaBaKeFactionID;

protected:
    void ProcessFaceToPlayer();
    // The template table of a template id, or -1.
    static int TemplateTableOf(int templateId);

    std::vector<int> m_listBuff;
    DBC::FIELD* m_pTemplateRow = nullptr;
    unsigned int m_uServerGUID = 0xFFFFFFFFu;
    bool m_bFaceRequest = false;
    bool m_bTurning = false;
    unsigned int m_uTurnStart = 0;
    fVector3 m_fvSavedRotation;
    char m_szShowName[kShowNameSize] = {0};
    int m_nHeadTipID = -1;
    unsigned int m_uStateBits = 0;
    int m_nRunFlag = 1;
    long long m_nLastAttackID = -1;
    int m_nLastHitSkill = -1;
    int m_nTargetID = -1;
    int m_nHp = 0;
    int m_nMaxHp = 0;
    int m_nMp = 0;
    int m_nMaxMp = 0;
    int m_nMaster = -1;
    bool m_bDamageLock = false;
    std::string m_strName;
    std::string m_strInforName;
    int m_nVipLevel = 0;
    short m_nLevel = 0;
    int m_nPlayerJob = 0;
    long long m_nOwnerID = 0;
    int m_nCampMod = -1;
    int m_nCommon = -1;
    int m_nGuildID = 0;
    int m_nPKValue = 0;
    CSkillManager* m_pSkillManager = nullptr;
    CSurfaceMgr* m_pSurfaceMgr = nullptr;
    cocos2d::ccColor3B m_NameColour = {255, 255, 255};
    int m_nModelUpdates = 0;
    bool m_bCloak = false;
    short m_nKillStreak = 0;
    long long m_nDeathTime = -1;
    SENCELAYER m_nSceneLayer = SENCELAYER_ENTITY;

    friend class CObjectManager;
};
