// The HUD notice button (state 217): the indicator that notices wait in the notice list, which a
// tap opens or closes, and the picture of a new notice that flies across the HUD. The notice
// list drives it; it keeps no data of its own.
#pragma once

#include <string>

#include "uimanager/UIState.h"

class CMainSystemNoticeState : public CUIState {
public:
    enum { kStateID = 217, kFormID = 219 };

    CMainSystemNoticeState() {}
    ~CMainSystemNoticeState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override {}
    void OnClose(UIEventEx* event) override;

    void SetSystemNoticeVisible(bool visible);
    // True only while the indicator reads back as shown (false without a form).
    bool GetSystemNoticeVisible();
    void SetSystemNoticePassVisble(bool visible);
    void SetSystemNoticePassPic(std::string picture);
    void SetSystemNoticePosition(float x);
};

CMainSystemNoticeState* MainSystemNoticeState();
