// The NPC dialogue screen (state 10). Least version: the flag for going on with the escort
// application, set by the server message box's action name.
#pragma once

class CNpcTalkState {
public:
    enum { kStateID = 10 };

    void setIsGoonApplyDart(bool on) { m_bIsGoonApplyDart = on; }
    bool getIsGoonApplyDart() const { return m_bIsGoonApplyDart; }

private:
    bool m_bIsGoonApplyDart = false;
};

inline CNpcTalkState* NpcTalkState() {
    static CNpcTalkState s_state;
    return &s_state;
}
