// The character-selection screen (state 2). Least version: the account's user id and the three
// role slots the login reply fills; the character-screen work makes it the screen.
#pragma once

struct SelectRoleInfo {
    int nRoleID = -1;
    char szName[32] = {};
    int nParam = 0;
    int nSex = 0;
    int nLevel = 0;
    int nJob = 0;
    int nReincarnation = 0;
};

class CCharSelectState {
public:
    enum { kStateID = 2 };

    // Copies a role into slot 0 to 2; other slots are ignored.
    void AddRole(const SelectRoleInfo& role, int slot) {
        if (slot >= 0 && slot <= 2) m_Roles[slot] = role;
    }
    void SetSelectRoleInfoClear() {
        for (SelectRoleInfo& role : m_Roles) role = SelectRoleInfo();
    }
    // Redraws slots and buttons.
    void UpdateUI() {}

    const SelectRoleInfo& Role(int slot) const { return m_Roles[slot >= 0 && slot < 3 ? slot : 0]; }

    int m_nUserID = 0;

private:
    SelectRoleInfo m_Roles[3];
};

inline CCharSelectState* CharSelectState() {
    static CCharSelectState s_state;
    return &s_state;
}
