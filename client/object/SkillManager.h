// The skills a character runs. Least version: ending them all, whether the running attack may
// be broken by the next command, and the learnt skills with their levels.
#pragma once

#include <map>

#include "core/DBCFile.h"

// One learnt skill, bound to its rows of "skill.txt" and "skill_level.txt".
class CObject_Skill {
public:
    enum { kSkillTable = 5029, kLevelTable = 5030 };
    CObject_Skill(int id, int level) : m_nID(id), m_nLevel(level) {}
    int GetID() const { return m_nID; }
    int GetLevel() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }
    // The skill's row of "skill.txt", null when the table has none.
    const DBC::FIELD* GetSkillInfo() const;
    // The row of "skill_level.txt" of the current level (key id x 1000 + level), or null.
    const DBC::FIELD* GetSkillLevelInfo() const;

private:
    int m_nID;
    int m_nLevel;
};

class CSkillManager {
public:
    void StopAllSkill() { ++m_nStopAll; }
    int StopAllCount() const { return m_nStopAll; }
    bool IsCanBreakAttack() const { return m_bCanBreak; }
    void SetBreakAttack(bool on) { m_bCanBreak = on; }

    // The learnt skills: learning one again sets its level.
    void AddSkill(int id, int level);
    void RemoveAllSkill() { m_mapSkill.clear(); }
    // 1 when the character holds the skill, else 0.
    int IsLearn(int id) const { return m_mapSkill.count(id) ? 1 : 0; }
    CObject_Skill* GetSkillByID(int id);

private:
    int m_nStopAll = 0;
    bool m_bCanBreak = true;
    std::map<int, CObject_Skill> m_mapSkill;
};
