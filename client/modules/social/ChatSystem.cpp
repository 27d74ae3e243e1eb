#include "modules/social/ChatSystem.h"

#include <system_error>

#include <filesystem>

#include "CCCommon.h"
#include "CCFileUtils.h"

std::string CChatSystem::VoiceFolder() {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string root = files ? files->getWritablePath() : std::string();
    // No writable path: nothing to remove, and never a relative folder of the working directory.
    return root.empty() ? std::string() : root + "Recording";
}

void CChatSystem::DeleteAllVoice() {
    const std::string folder = VoiceFolder();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error) cocos2d::CCLog("voice messages not removed from %s: %s", folder.c_str(), error.message().c_str());
}

CChatSystem* GetChatSystem() {
    static CChatSystem s_chat;
    return &s_chat;
}
