#include "modules/activity/ModActive.h"

#include "net/ServerNet.h"

void CModActive::Init() {
    // The reply ("%d%d%d": experience per minute, minutes, bonus percent) is for the
    // offline-experience screen, which is not built yet.
    RegistHandleCMD(CMD_GET_LOGOUT_EXP, 56, 72, nullptr, "", "%d%d%d");
}

int CModActive::Request_GetLogOutExp() {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_GET_LOGOUT_EXP, GetClientRequest(CMD_GET_LOGOUT_EXP)) != 1) return 0;
    return Net()->SendCmdMsg(&msg, (unsigned int)-1) > 0 ? 1 : 0;
}

CModActive* ModActive() {
    static CModActive s_module;
    return &s_module;
}
