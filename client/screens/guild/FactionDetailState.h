// The guild main window (state 89). Least version: opening the guild chat, which marks the guild
// chat window open.
#pragma once

#include "screens/chat/FactionChatState.h"

class UIEventEx;

class CFactionDetailState {
public:
    enum { kStateID = 89 };
    // Also called without an event.
    void Info_OnFactionChat(UIEventEx*) { FactionChatState()->m_bOpen = true; }
};

inline CFactionDetailState* FactionDetailState() {
    static CFactionDetailState s_state;
    return &s_state;
}
