#include "screens/hud/RoleTargetState.h"

#include "screens/notice/SystemNoticeState.h"
#include "uimanager/UIObjectManager.h"

void CRoleTargetState::OnClickKeySell(UIEventEx*) {
    ++m_nKeySellClicks;
    if (UIManager()) UIManager()->ShowState(kFastSellState);
}

void CRoleTargetState::OnClickNotice(UIEventEx*) {
    ++m_nRepairPrompts;
    if (CSystemNoticeState* list = SystemNoticeState()) {
        CNotice found = list->FindNoticeByType(23);
        if (found.m_nID >= 0) list->RemoveNotice(found.m_nID, 23);
    }
}

CRoleTargetState* RoleTargetState() {
    static CRoleTargetState s_state;
    return &s_state;
}
