// The quest tracker (state 173). Least version: its limited-activity view.
#pragma once

class UIEventEx;

class CNotifyWinState {
public:
    enum { kStateID = 173 };

    // Closes the limited-activity view.
    void CloseActivityUI() {
        m_nLimitActivity = 0;
        OnClose(nullptr);
    }
    void OnClose(UIEventEx*) { ++m_nCloses; }

    // Non-zero while a limited activity is shown.
    int m_nLimitActivity = 0;
    int m_nCloses = 0;
};

inline CNotifyWinState* NotifyWinState() {
    static CNotifyWinState s_state;
    return &s_state;
}
