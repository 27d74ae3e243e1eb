// The shared input box (state 207, form "UI/InputForm.xml"): while the system keyboard is up it
// mirrors the edit field the player types into (the field of another screen keeps the text);
// it copies that field's edit type, text limit and content. Driven by the keyboard and edit
// events that screens hand to CUIEventRecord::OnSystemKeyBoardShowOrHide.
#pragma once

#include <string>
#include <vector>

#include "uimanager/UIState.h"

class CInputState : public CUIState {
public:
    enum { kStateID = 207, kFormID = 209 };

    CInputState() {}
    ~CInputState() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override { CUIState::Release(); }
    void OnClose(UIEventEx* event) override;

    // The handlers of the source field's events; `event` is the field's innermost event and
    // `screen` the screen that owns the field.
    void OnEditGetFocus(UIEventEx* event, CUIState* screen);
    void OnKeyBoardShow(UIEventEx* event, CUIState* screen);
    void OnTextValueChange(UIEventEx* event, CUIState* screen);
    void OnKeyBoardHide(UIEventEx* event, CUIState* screen);
    void SetEditContent(std::string text);

    // The control path of the field touched last, innermost first.
    std::vector<std::string> focusPath;
};

// The live screen of state 207; never null.
CInputState* InputState();
