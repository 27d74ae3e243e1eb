// The player module's NPC talk request.
#include "CCCommon.h"
#include "modules/player/ModPlayer.h"
#include "net/ServerNet.h"

void CModPlayer::InitNpcTalk() { RegistHandleCMD(CMD_NPC_TALK, 0, 64, nullptr, "%d%l%s%d", "%s"); }

int CModPlayer::RequestNPCTalk(int kind, long long npcId, const char* text, int itemId) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_NPC_TALK, GetClientRequest(CMD_NPC_TALK), kind, npcId, text ? text : "", itemId) == 1)
        Net()->SendCmdMsg(&msg, (unsigned int)-1);
    else
        cocos2d::CCLog("CModPlayer::RequestNPCTalk: the request could not be packed");
    return 0;
}
