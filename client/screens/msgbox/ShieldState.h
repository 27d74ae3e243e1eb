// The poem overlay (state 184, form 186, "Dialog_Shield"): eight line pictures revealed two by
// two with fade-ins, closing itself two seconds after the last line has faded in.
#pragma once

#include "uimanager/UIState.h"

class CShieldState : public CUIState {
public:
    enum { kStateID = 184, kFormID = 186, kLines = 8 };

    CShieldState() {}
    ~CShieldState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override { CUIState::Release(); }
    void Tick() override {}
    void OnClose(UIEventEx* event) override;

    // Starts the poem from line 1.
    void ShowPoem();
    // A fade-in has ended: the next pair of lines.
    void NextAction();
    // The last line's wait has ended.
    void HidePoem();
    void SetFontVisible(int line, bool visible);

    // The next line to show: 1 when idle, up to 9 while the poem runs.
    int poemStep = 1;

private:
    // Runs the fade of line n on its picture; false when the picture has no sprite.
    bool Fade(int n);
};

// The live screen of state 184; never null.
CShieldState* ShieldState();
