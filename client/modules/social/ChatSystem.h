// The chat data. Least version: the stored voice messages, removed when a role enters the game.
#pragma once

#include <string>

class CChatSystem {
public:
    // Removes the folder of stored voice messages (the writable path followed by "Recording").
    void DeleteAllVoice();
    // The folder DeleteAllVoice removes.
    static std::string VoiceFolder();
};

CChatSystem* GetChatSystem();
