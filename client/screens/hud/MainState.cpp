#include "screens/hud/MainState.h"

#include "uimanager/UIObjectManager.h"

void CMainState::OnlyChange() {
    ++m_nOnlyChange;
    CUIObjectManager* ui = UIManager();
    if (!ui) return;
    // Panels not built yet have no screen; the ones that exist come back.
    for (int id : {13, 14, 45, 39, 211, 215, 214})
        if (ui->GetDialog(id)) ui->ShowState(id);
    ui->HideState(kShowAllState);
}

CMainState* MainState() {
    static CMainState s_state;
    return &s_state;
}
