// The exit box (state 156, form 159 "UI/ExitBox.xml"): quit, back to login, back to character
// selection or close; above the buttons the server's exit prompt and the activities running now.
#pragma once

#include <string>

#include "uimanager/UIState.h"

class CExitBox : public CUIState {
public:
    enum { kStateID = 156, kFormID = 159 };

    CExitBox() {}
    ~CExitBox() override {}

    int ProcessEvent(UIEventEx* event) override;
    // Builds the form at once.
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override { CUIState::Release(); }
    void Tick() override {}
    void OnClose(UIEventEx* event) override;

    // Each showing: asks for a fresh exit prompt; the quit button goes while under review.
    int OnShow(UIEventEx* event);
    // The server's text followed by the running activities of the activity table (5079).
    void SetNoticeInfor(const char* text);
    // The text SetNoticeInfor shows; false (text untouched) without the activity table, with a
    // table laid out otherwise, or with a server day outside 0 to 6.
    static bool ComposeNoticeInfor(const char* text, std::string& out);
    void OnLoginBack(UIEventEx* event);
    void OnChange(UIEventEx* event);
};

// The live screen of state 156; never null.
CExitBox* ExitBox();
