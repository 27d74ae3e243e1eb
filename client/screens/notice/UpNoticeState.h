// The floating tips (state 189, form 191): short tip texts shown one line a second in a small
// box that empties and hides itself once nothing has come for 3.5 seconds. Server tips and
// broadcasts, the client's own tips, and every client notice raised while the login or the
// character-creation screen is up land here.
#pragma once

#include <list>
#include <string>

#include "uimanager/UIState.h"

// One waiting tip: its line, already wrapped in the tip colour run.
struct upNotice {
    upNotice() {}
    std::string noticeText;
};

class CUpNoticeState : public CUIState {
public:
    enum { kStateID = 189, kFormID = 191 };
    // Pace of the lines and how long an idle box stays up, in milliseconds.
    enum { kLineInterval = 1000, kIdleHide = 3500 };
    // The most tip text kept of one tip, in bytes (the rest is cut on a character boundary).
    enum { kMaxTipBytes = 1023 };

    CUpNoticeState();
    ~CUpNoticeState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    void OnClose(UIEventEx* event) override;

    // Drops every waiting tip and hides the box (going back to login or changing character).
    void OnBackClose();
    int OnShow(UIEventEx* event);
    // Queues one tip; an empty tip, one equal to a tip still waiting, and any tip offered while
    // the scene is loading are dropped.
    void AddNoticeMsg(std::string text);
    // Moves at most one waiting tip into the box, or empties and hides an idle box.
    void DecreaseTime();

    std::list<upNotice> noticeList;
    // When the last tip went into the box (game clock, ms); shared by the whole program.
    static long long s_nLastTime;

private:
    // Set while tips are refused at the queue bound, so a flood logs one line.
    bool m_bFullLogged = false;
    // Lines in the box since it was last emptied; bounded like the queue.
    size_t m_nBoxLines = 0;
    bool m_bBoxFullLogged = false;
};

// The live floating tips, made on first use; a formless spare without a screen manager.
CUpNoticeState* UpNoticeState();
