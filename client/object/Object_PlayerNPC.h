// NPCs, monsters and players: hit points, level, name, states, owner, buffs, skills and the model.
// Least version: what the procedures use; the object-model work completes it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Object_Character.h"
#include "SkillManager.h"

class CObject_PlayerNPC : public CObject_Character {
    KL_DECLARE_DYNAMIC(CObject_PlayerNPC);

public:
    // Makes the character's render object (an actor) when the render system exists.
    void Initial(void*) override;

    int GetHp() const { return m_nHp; }
    void SetHp(int hp) { m_nHp = hp; }
    int GetMaxHp() const { return m_nMaxHp; }
    void SetMaxHp(int hp) { m_nMaxHp = hp; }
    int GetMp() const { return m_nMp; }
    void SetMp(int mp) { m_nMp = mp; }
    int GetMaxMp() const { return m_nMaxMp; }
    void SetMaxMp(int mp) { m_nMaxMp = mp; }
    int GetLevel() const { return m_nLevel; }
    void SetLevel(short level) { m_nLevel = level; }
    bool IsDie() const { return m_bDie; }
    void SetDie(bool die) { m_bDie = die; }

    const std::string& GetCharName() const { return m_strName; }
    void SetCharName(const std::string& name) { m_strName = name; }
    const std::string& GetShowName() const { return m_strShowName; }
    void SetShowName(const std::string& name) { m_strShowName = name; }
    // Rebuilds the name plate in that colour.
    void UpdateRenderNpcName(const cocos2d::ccColor3B& colour) { m_NameColour = colour; }
    const cocos2d::ccColor3B& GetNameColour() const { return m_NameColour; }

    bool HasState(int state) const { return m_setState.count(state) != 0; }
    void AddState(int state) { m_setState.insert(state); }
    // 64-bit server id of the owner (summons and pets).
    long long GetOwnerID() const { return m_nOwnerID; }
    void SetOwnerID(long long id) { m_nOwnerID = id; }

    void AddBuff(int id) { m_listBuff.push_back(id); }
    const std::vector<int>& GetBuffs() const { return m_listBuff; }

    // Rebuilds the drawn model from the current actors.
    void UpdateModle(int, bool) { ++m_nModelUpdates; }
    int ModelUpdates() const { return m_nModelUpdates; }

    CSkillManager* GetSkillManager() { return &m_SkillManager; }

    // Class-wide id of the guild that holds the castle.
    static int m_ShaBaKeFactionID;

protected:
    int m_nHp = 1;
    int m_nMaxHp = 1;
    int m_nMp = 0;
    int m_nMaxMp = 0;
    int m_nLevel = 1;
    bool m_bDie = false;
    std::string m_strName;
    std::string m_strShowName;
    cocos2d::ccColor3B m_NameColour = {255, 255, 255};
    std::set<int> m_setState;
    long long m_nOwnerID = 0;
    std::vector<int> m_listBuff;
    int m_nModelUpdates = 0;
    CSkillManager m_SkillManager;
};
