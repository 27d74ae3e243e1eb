// The new-player guide. Least version: its per-frame logic hook, what the screen base and the
// UI event record ask of it, and the pacing of message boxes (entries of kind 70, one at a time
// in request order); the guide work completes it.
#pragma once

#include <list>

class CUIState;
class UIEventEx;

class CNGuideMgr {
public:
    enum { kKindMsgBox = 70, kKindOther = 69 };

    // One running entry: its kind, its step's parameter (the box id for kind 70) and whether the
    // step was started.
    struct SRunning {
        int nKind = 0;
        int nParam = 0;
        bool bStarted = false;
    };

    // Per-frame: starts the step of the oldest running entry once.
    void Logic();
    // Id of the guide in progress, 0 when none.
    int GetDoingGuideID() const { return 0; }
    void CreateGuide(int, int, int, int) {}
    void OnShowEvent(UIEventEx*, CUIState*) {}
    void OnShowOrHideEndEvent(UIEventEx*, CUIState*) {}
    // 1 when the event may reach its handler.
    int OnEvent(UIEventEx*, CUIState*) { return 1; }

    // Appends a running entry of kind 69 or 70 with that parameter and returns 1; 0 for other
    // kinds.
    int CreateOtherGuide(int kind, int id);
    // Drops the newest not yet started entry of that kind and parameter (a box replaced while
    // waiting); 1 when one was dropped.
    int RemoveOtherGuide(int kind, int id);
    // Closes the oldest entry when its started step waits for that box id; 1 then, else 0.
    int OnEvent(int id);
    // Forgets every running entry (tests, a fresh start).
    void Reset() { m_listRunning.clear(); }

    const std::list<SRunning>& Running() const { return m_listRunning; }

private:
    std::list<SRunning> m_listRunning;
};

CNGuideMgr* NGuideMgr();
