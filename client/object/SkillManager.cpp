#include "object/SkillManager.h"

#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"

namespace {

const DBC::FIELD* Row(int table, int key) {
    if (!CGameProcedure::s_pDataBaseSystem) return nullptr;
    CDataBase* db = CGameProcedure::s_pDataBaseSystem->GetDataBase(table);
    return db ? db->Search_Index_EQU(key) : nullptr;
}

}  // namespace

const DBC::FIELD* CObject_Skill::GetSkillInfo() const { return Row(kSkillTable, m_nID); }

const DBC::FIELD* CObject_Skill::GetSkillLevelInfo() const {
    // Keys are id x 1000 + level; ids past this range have no row.
    if (m_nID < 0 || m_nID > 2000000 || m_nLevel < 0 || m_nLevel >= 1000) return nullptr;
    return Row(kLevelTable, m_nID * 1000 + m_nLevel);
}

void CSkillManager::AddSkill(int id, int level) {
    auto it = m_mapSkill.find(id);
    if (it == m_mapSkill.end())
        m_mapSkill.emplace(id, CObject_Skill(id, level));
    else
        it->second.SetLevel(level);
}

CObject_Skill* CSkillManager::GetSkillByID(int id) {
    auto it = m_mapSkill.find(id);
    return it == m_mapSkill.end() ? nullptr : &it->second;
}
