// The private chat window (state 119). Least version: the partner it shows; the chat screens
// work makes it the window.
#pragma once

#include <string>

class CSingleChatState {
public:
    enum { kStateID = 119 };
    // Makes the partner with this name the current one.
    void MoveMsgToCurrent(std::string name) { m_strCurrent = name; }

    std::string m_strCurrent;
};

inline CSingleChatState* SingleChatState() {
    static CSingleChatState s_state;
    return &s_state;
}
