// The waiting notice (state 144, form 142): a small waiting animation for a request in flight.
// The requesting code arms it as it sends; the reply disarms it. It comes up only when the answer
// takes longer than global parameter 24 (milliseconds), so quick answers never flash it. While
// it shows, the main procedure takes a broken connection to mean a request was lost.
#pragma once

#include "uimanager/UIState.h"

class CLoadingNotice : public CUIState {
public:
    enum { kStateID = 144, kFormID = 142 };
    // The delay before the notice comes up, in milliseconds.
    static const int kDelayParam = 24;

    CLoadingNotice() {}
    ~CLoadingNotice() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    // Shows the notice once an armed wait has lasted the delay.
    void Tick() override;

    // true arms (restarting the delay); false hides the notice at once and cancels the wait.
    void SetIsShowWait(bool show);
    // The still look: the text layer up, the animation stopped.
    void ShowHideBlack();

    bool m_bWaitPending = false;
    long long m_nWaitStartTime = 0;
};

// The live screen of state 144; never null.
CLoadingNotice* LodingNoticeState();
