#include "screens/popup/PopupState.h"

#include "uimanager/ClientNotice.h"

std::string CPopupState::GetHeroPic(int job, int sex, int kind) {
    if (job < 1 || sex < 0 || kind < 0 || kind > 1) return std::string();
    return GetUIPic(46000 + 100 * job + 10 * sex + kind);
}

CPopupState* PopupState() {
    static CPopupState s_popup;
    return &s_popup;
}
