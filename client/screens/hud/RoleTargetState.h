// The own head panel (state 13). Least version: the two notice answers it gives, the fast sell
// list for a full bag and the repair prompt for worn equipment.
#pragma once

class UIEventEx;

class CRoleTargetState {
public:
    enum { kStateID = 13, kFastSellState = 60 };
    // Opens the fast sell list in sell mode; also called without an event.
    void OnClickKeySell(UIEventEx* event);
    // The repair prompt; takes away the pending worn-equipment notice. Also called without an event.
    void OnClickNotice(UIEventEx* event);

    // 1: automatic fighting on.
    void SetAttackState(int state) { m_nAttackState = state; }
    int GetAttackState() const { return m_nAttackState; }

    int m_nKeySellClicks = 0;
    int m_nAttackState = 0;
    int m_nRepairPrompts = 0;
};

CRoleTargetState* RoleTargetState();
