// The skills a character runs. Least version: ending them all.
#pragma once

class CSkillManager {
public:
    void StopAllSkill() { ++m_nStopAll; }
    int StopAllCount() const { return m_nStopAll; }

private:
    int m_nStopAll = 0;
};
