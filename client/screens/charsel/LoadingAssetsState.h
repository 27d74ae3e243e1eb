// The start-up loading screen (state 120, form 121): the client version, one line naming the
// current start-up step (with download or unpack progress), error texts, a picture strip that
// scrolls on its own, a waiting picture while the server list is fetched, and the airplane
// button of the mini-game. Passive: the assets procedure and the platform bridge drive it with
// SetLoadState and the named events "LoadingAssetsChange" and "LoadingAssetsError".
#pragma once

#include <string>

#include "uimanager/UIState.h"

class CLoadingAssetsState : public CUIState {
public:
    enum { kStateID = 120, kFormID = 121 };

    CLoadingAssetsState() {}
    ~CLoadingAssetsState() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    // Scrolls the strip 2 points to the left per tick while the loading controls are up.
    void Tick() override;
    int OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) override;

    int OnShow(UIEventEx* event);
    // The pictures of a start-up phase: 0 and 2 hide the loading controls, 1 shows them, 3 hides
    // them and shows the waiting picture; other values leave them. The waiting picture and its
    // backdrop show only for 3.
    void SetLoadState(int state);
    void OnLoadingFlag(bool show);
    void OnAirPlane(UIEventEx* event);
    void OnShowErrorInfo(SParam p1, SParam p2, SParam p3, SParam p4);
    // p1 the step (ASSET_TYPE), p2 the percentage, p3 the package name; p4 is not read.
    void OnLoadingChange(SParam p1, SParam p2, SParam p3, SParam p4);

    // Gates the strip's scrolling: it moves on a tick only when this was at least 1 before it.
    int m_nScrollCount = 0;
    // The ten loading controls are visible.
    bool m_bShowLoading = false;
    // Set by the platform bridge: the progress lines of the download and unpack steps are empty.
    bool m_bQuietUpdate = false;
};

// The live screen of state 120; never null.
CLoadingAssetsState* LoadingAssetsState();
