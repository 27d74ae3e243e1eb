// The loading screen (state 54). Least version: the flag that makes its next showing offer the
// return-to-login button, and the scene music it starts when it hides; the loading-screen work
// makes it the screen.
#pragma once

class CLoadingState {
public:
    enum { kStateID = 54 };

    // Plays the enter procedure's scene music, looping, and clears the close-button flag.
    void OnHide();

    // The next showing offers "Button_Close" of "Dialog_Loading".
    bool m_bShowClose = false;
};

CLoadingState* LoadingState();
