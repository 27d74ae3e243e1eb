// The chat data. Least version: the stored voice messages, removed when a role enters the game,
// and the system lines (kept for the chat window, the latest one for the HUD talk bar).
#pragma once

#include <deque>
#include <string>

class CChatSystem {
public:
    // Removes the folder of stored voice messages (the writable path followed by "Recording").
    void DeleteAllVoice();
    // The folder DeleteAllVoice removes.
    static std::string VoiceFolder();

    // A system line: quest markup expanded, kept with its flag; a null text does nothing.
    void AddSystemMsg(const char* text, bool flag);
    // Splits a bit set into its single bits 1 to 512, lowest first, from out[0] on; the other
    // slots keep their values.
    static void GetSystemType(int bits, int* out);

    struct SystemLine {
        std::string text;
        bool flag = false;
    };
    // The newest lines, oldest first; at most kMaxSystemLines.
    std::deque<SystemLine> m_SystemLines;
    std::string m_strLastSystemLine;
    static const size_t kMaxSystemLines = 100;
};

CChatSystem* GetChatSystem();
