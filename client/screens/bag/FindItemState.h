// The pick-up list (state 213). Least version: the touched object and the opening of the list.
#pragma once

#include "uimanager/UIObjectManager.h"

class UIEventEx;

class CFindItemState {
public:
    enum { kStateID = 213 };

    // Opens the list of the objects around m_nObjectID.
    void OnClickSelect(UIEventEx*) {
        if (CUIObjectManager* ui = UIManager()) ui->ShowState(kStateID);
        ++m_nOpens;
    }

    int m_nObjectID = -1;
    int m_nOpens = 0;
};

inline CFindItemState* FindItemState() {
    static CFindItemState s_state;
    return &s_state;
}
