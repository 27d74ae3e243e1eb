#include "modules/social/ChatSystem.h"

#include <system_error>

#include <filesystem>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "world/QuestObj.h"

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

void CChatSystem::AddSystemMsg(const char* text, bool flag) {
    if (!text) return;
    std::string line = CQuestObj::ProcessContentText(text);
    if (line.empty()) line = text;
    m_SystemLines.push_back(SystemLine{line, flag});
    while (m_SystemLines.size() > kMaxSystemLines) m_SystemLines.pop_front();
    m_strLastSystemLine = line;
}

void CChatSystem::GetSystemType(int bits, int* out) {
    if (!out) return;
    int slot = 0;
    for (int bit = 1; bit <= 512; bit <<= 1)
        if (bits & bit) out[slot++] = bit;
}

CChatSystem* GetChatSystem() {
    static CChatSystem s_chat;
    return &s_chat;
}
