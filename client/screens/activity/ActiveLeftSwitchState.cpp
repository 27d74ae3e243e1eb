#include "screens/activity/ActiveLeftSwitchState.h"

#include "screens/notice/NotifyWinState.h"

void CActiveLeftSwitchState::EnterSimple(bool simple) {
    if (simple)
        m_nMode = MODE_SIMPLE;
    else
        m_nMode = NotifyWinState()->activityMode != 0 ? MODE_ACTIVITY : MODE_QUEST;
}

void CActiveLeftSwitchState::AutoChangUIWhenActivity() {
    if (m_nMode != MODE_SIMPLE && NotifyWinState()->activityMode != 0) m_nMode = MODE_ACTIVITY;
}

CActiveLeftSwitchState* ActiveLeftSwitchState() {
    static CActiveLeftSwitchState s_panel;
    return &s_panel;
}
