// The main screen's left switch panel (state 65). Least version: what the quest tracker hands it
// (the current quest line, the limited activity's count-down text, its view switches) kept as
// values until the panel's own work draws them.
#pragma once

#include <string>

class CActiveLeftSwitchState {
public:
    enum { kStateID = 65 };
    // Panel modes: quests, the limited activity, collapsed.
    enum { MODE_QUEST = 0, MODE_ACTIVITY = 1, MODE_SIMPLE = 2 };

    void EnterSimple(bool simple);
    void ClearActivity() {
        m_strActivityTime.clear();
        if (m_nMode == MODE_ACTIVITY) m_nMode = MODE_QUEST;
    }
    void SetActivityTime(std::string text) { m_strActivityTime = text; }
    // Switches to the activity view while an activity runs, unless the panel is collapsed.
    void AutoChangUIWhenActivity();
    void SetButton_NotifyWinHideVisible(bool visible) { m_bHideButtonsVisible = visible; }
    void SetCurrentData(int questId, std::string name, std::string content, int finished) {
        m_nCurrentQuest = questId;
        m_strCurrentName = name;
        m_strCurrentContent = content;
        m_nCurrentFinished = finished;
    }

    // Set by the tracker when it closed a shown tracker.
    unsigned char closedByTracker = 0;
    int notifyWinMode = 0;
    int notifyWinArg = 0;

    int m_nMode = MODE_QUEST;
    std::string m_strActivityTime;
    bool m_bHideButtonsVisible = false;
    int m_nCurrentQuest = -1;
    std::string m_strCurrentName;
    std::string m_strCurrentContent;
    int m_nCurrentFinished = 0;
};

CActiveLeftSwitchState* ActiveLeftSwitchState();
