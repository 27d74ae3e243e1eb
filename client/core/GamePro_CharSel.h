// The character-selection procedure: active while the player picks a character (screen state 2)
// or creates the first one (screen state 3); the screens do the work, the procedure shows and
// hides them, ticks the systems and keeps a few values for them.
#pragma once

#include "GameProcedure.h"

class CGamePro_CharSel : public CGameProcedure {
public:
    enum { LOGIN_STATE_ROLES = 0, LOGIN_STATE_CREATE = 2 };
    static const int kSelectState = 2;
    static const int kCreateState = 3;

    void Init() override;
    void Tick() override { CGameProcedure::Tick(); }
    void Render() override;
    void Release() override;
    void ProcessInput() override { CGameProcedure::ProcessInput(); }
    void CloseRequest() override {}
    ~CGamePro_CharSel() override {}

    // Set by the login reply just before the procedure is made active.
    void SetLoginState(int state) { m_nLoginState = state; }
    int GetLoginState() const { return m_nLoginState; }
    // Slots 0 to 2; any other slot is ignored.
    void SetRolePID(int slot, int roleId);
    int GetRolePID(int slot) const { return slot >= 0 && slot < 3 ? m_nRoleID[slot] : -1; }
    int GetTown() const { return m_nTown; }
    bool IsCanEnter() const { return m_bCanEnter; }

private:
    int m_nLoginState = LOGIN_STATE_ROLES;
    int m_nRoleID[3] = {0, 0, 0};
    int m_nTown = 0;
    bool m_bCanEnter = false;
};
