// The settings screen (state 41). Least version: the re-login mark and the return to login; the
// settings work makes it the screen.
#pragma once

class UIEventEx;

class CSystemState {
public:
    enum { kStateID = 41 };

    // Back to the login procedure: sounds stopped, screens closed, the own character released,
    // re-login ended, SYSTEM_STATE_BREAK_FLAG set.
    void OnHeroLoginBack(UIEventEx* event);
    // Before a return to login: closes the screens of the signed-in character (world screens,
    // waiting notice, character creation); with false also the character selection.
    void ReleaseState(bool keepCharSelect);
    // Back to character selection: sounds stopped, the world's screens closed, the own character
    // released; the role list is asked for by the caller.
    void OnHeroChangeHero();
    // Ends the game: the director shuts down after this frame.
    void OnQuit(UIEventEx* event);

    // Saved display switches: 1 shows the names of dropped items.
    int OnShowItemName() const { return m_nShowItemName; }

    // Set when the connection broke in the world; the next scene entry skips the loading screen.
    bool m_bReLogin = false;
    int m_nShowItemName = 1;
};

CSystemState* SystemState();
