// The new-player guide. Least version: its per-frame logic hook and what the screen base and the
// UI event record ask of it (no guide ever runs); the guide work completes it.
#pragma once

class CUIState;
class UIEventEx;

class CNGuideMgr {
public:
    void Logic() {}
    // Id of the guide in progress, 0 when none.
    int GetDoingGuideID() const { return 0; }
    void CreateGuide(int, int, int, int) {}
    void OnShowEvent(UIEventEx*, CUIState*) {}
    void OnShowOrHideEndEvent(UIEventEx*, CUIState*) {}
    // 1 when the event may reach its handler.
    int OnEvent(UIEventEx*, CUIState*) { return 1; }
};

CNGuideMgr* NGuideMgr();
