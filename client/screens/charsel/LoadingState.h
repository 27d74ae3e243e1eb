// The scene loading screen (state 54, form 55): a progress bar with a picture riding on it, one
// loading tip and the client version, shown while the game enters the world. Callers drive it
// with the named event "LoadingChange"; the main procedure closes it through OnHide.
#pragma once

#include <string>

#include "uimanager/UIState.h"

class CLoadingState : public CUIState {
public:
    enum { kStateID = 54, kFormID = 55 };
    // The loading tips (file "LoadingTips.txt", folder "Config"): key, GBK tip text.
    static const int kTipsTable = 5027;

    CLoadingState() {}
    ~CLoadingState() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override {}
    // "LoadingChange" (a float percentage) moves the bar; "LoadingFirst" and others do nothing.
    int OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) override;

    // Loading is complete: hides the form, plays the scene's music and opens the first thing of
    // the world (the offline-experience screen or the logged-out experience request).
    int OnHide();

    int OnShow(UIEventEx* event);
    // Only p1 is read; the bar never moves backwards.
    void OnLoadingChange(SParam p1, SParam p2, SParam p3, SParam p4);
    // The close button: back to the login procedure.
    void OnReturnLogin(UIEventEx* event);

    // Written by other screens before they show this one; cleared by OnHide.
    bool m_bShowClose = false;
    bool m_bShowOnline = false;
};

// The live screen of state 54; never null.
CLoadingState* LoadingState();
