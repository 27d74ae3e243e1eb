// The main HUD (state 5). Least version: the return to the normal HUD layout.
#pragma once

class CMainState {
public:
    enum { kStateID = 5, kShowAllState = 216 };
    // Shows the HUD panels that exist (head panels, mini-map, joystick, skill wheel, talk bar,
    // award buttons) and hides the show-all button.
    void OnlyChange();

    int m_nOnlyChange = 0;
};

CMainState* MainState();
