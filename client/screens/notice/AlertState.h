// The alert line (state 1, form 0): the small box where the client's own notices appear, one
// line every 750 ms, emptied and hidden once nothing has come for 3.5 seconds. While the login
// or character-creation screen is up it shows nothing itself and hands each notice to the
// floating tips; while a scene is loading it stands still and keeps its queue.
#pragma once

#include <list>
#include <string>

#include "uimanager/UIState.h"

class CAlertState : public CUIState {
public:
    enum { kStateID = 1, kFormID = 0 };
    enum { kLineInterval = 750, kIdleHide = 3500 };
    // Client notice raised on entering an area, with the area's name.
    enum { kAreaNotice = 147 };

    CAlertState();
    ~CAlertState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    // Empties the queue and hides the box; the text already in the box stays.
    void Release() override;
    void Tick() override;
    int OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) override;

    // Queues one notice text (ready for display). Unless repeats are allowed, a line equal to
    // one still waiting is dropped.
    void ShowNoteInfo(std::string text, bool allowRepeat);
    // The area notice: the first value is the new area's name.
    void OnChangeArea(SParam p1, SParam p2, SParam p3, SParam p4);

    std::list<std::string> noteList;
    long long lastLineTime = 0;

private:
    bool m_bFullLogged = false;
    size_t m_nBoxLines = 0;
    bool m_bBoxFullLogged = false;
};

// The live alert line, made on first use; a formless spare without a screen manager.
CAlertState* AlertState();
