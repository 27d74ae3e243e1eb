// The gate between a screen's UI events and its handlers: the new-player guide's filter, the
// system keyboard's events of edit boxes, and the control path of an event.
#pragma once

#include <string>
#include <vector>

class CUIState;
class UIEventEx;

class CUIEventRecord {
public:
    static CUIEventRecord* shareUIEventRecord();
    // Per-tick hook of the screen manager.
    void logic() {}
    void RecordEvent(UIEventEx*, CUIState*) {}
    // 1 when the screen may run its handler for the event.
    int OnEvent(UIEventEx* event, CUIState* screen);
    // What every screen does before a handler: records the event, then asks the guide's filter.
    static bool Allowed(UIEventEx* event, CUIState* screen) {
        CUIEventRecord* record = shareUIEventRecord();
        record->RecordEvent(event, screen);
        return record->OnEvent(event, screen) == 1;
    }
    void OnSystemKeyBoardShowOrHide(UIEventEx* event, CUIState* screen);
    // Appends the control's own name first and its outermost container last; 0 for a null event.
    int AnalyseCtrl(UIEventEx* event, std::vector<std::string>& out);
};
