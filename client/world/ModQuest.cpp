#include "world/ModQuest.h"

#include "net/ServerNet.h"

void CModQuest::Init() {
    RegistHandleCMD(CMD_START_ADV_DART, 3, 17, nullptr, "%d%d%d%d", "");
    // The reply (the finish-at-once offer) belongs to the quick-completion screen, not built yet.
    RegistHandleCMD(CMD_FAST_OVER_QUEST, 3, 24, nullptr, "%d%d", "%d%d%d%d");
}

int CModQuest::Request_StartAdvDart(int a, int b, int c, int d) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_START_ADV_DART, GetClientRequest(CMD_START_ADV_DART), b, c, a, d) != 1) return -1;
    return Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

CModQuest* ModQuest() {
    static CModQuest s_mod;
    return &s_mod;
}
