// The guild chat window (state 94). Least version: its open mark.
#pragma once

class CFactionChatState {
public:
    enum { kStateID = 94 };
    // Set when the window is shown, cleared when it is closed.
    bool m_bOpen = false;
};

inline CFactionChatState* FactionChatState() {
    static CFactionChatState s_state;
    return &s_state;
}
