// The skill wheel (state 211). Least version: the skill that waits for a touch on the world.
#pragma once

class CSkillBoxBarState {
public:
    enum { kStateID = 211 };

    // Clears the waiting mark of that skill.
    void ClearWaitSkill(int skillId) {
        if (m_nWaitSkill == skillId) m_nWaitSkill = 0;
    }

    // 0 when no skill waits.
    int m_nWaitSkill = 0;
};

inline CSkillBoxBarState* SkillBoxBarState() {
    static CSkillBoxBarState s_state;
    return &s_state;
}
