#include "modules/social/ModFriend.h"

#include "CCCommon.h"
#include "net/ServerNet.h"

void CModFriend::Init() { RegistHandleCMD(CMD_ADD_SOCIAL_RELATION, 9, 21, nullptr, "%d%d%d%s", ""); }

int CModFriend::Request_AddSocialRelation(int operation, int relation, int playerId, const char* name) {
    if (!name) return -1;
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_ADD_SOCIAL_RELATION, GetClientRequest(CMD_ADD_SOCIAL_RELATION), operation, relation, playerId,
                   name) != 1) {
        cocos2d::CCLog("CModFriend::Request_AddSocialRelation: the request could not be packed");
        return -1;
    }
    return Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

CModFriend* ModFriend() {
    static CModFriend mod;
    return &mod;
}
