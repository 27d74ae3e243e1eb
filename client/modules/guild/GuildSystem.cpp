#include "modules/guild/GuildSystem.h"

#include "CCCommon.h"
#include "modules/guild/ModFaction.h"
#include "net/ServerNet.h"

int CGuildSystem::InviteActor(long long actorId, const char* name) {
    if (!name) return -1;
    FLASH_MSG msg;
    const int cmd = CModFaction::CMD_INVITE_ACTOR;
    if (msg.SetCMD((unsigned short)cmd, GetClientRequest(cmd), actorId, name) != 1) {
        cocos2d::CCLog("CGuildSystem::InviteActor: the request could not be packed");
        return -1;
    }
    return Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

CGuildSystem* GetGuildSystem() {
    static CGuildSystem s_guild;
    return &s_guild;
}
