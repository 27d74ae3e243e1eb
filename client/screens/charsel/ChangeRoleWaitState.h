// The change-role waiting box (state 196, form "UI/ChangeRoleWaitForm.xml"): shown while the role
// list is fetched again from the world; an animated waiting text once a second for 10 seconds,
// then message box 102 (once per run).
#pragma once

#include "uimanager/UIState.h"

class CChangeRoleWaitState : public CUIState {
public:
    enum { kStateID = 196, kFormID = 198 };
    static const int kWaitSeconds = 10;

    CChangeRoleWaitState() {}
    ~CChangeRoleWaitState() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    void OnClose(UIEventEx* event) override;

    int m_nWaitSeconds = 0;
    int m_nDotCount = 1;

    // The second of the last text update, and whether box 102 was raised in this run.
    static long long s_nLastTime;
    static bool bIsCreate;
};

// The live screen of state 196; never null.
CChangeRoleWaitState* ChangeRoleWaitState();
