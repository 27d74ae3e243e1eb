#include "modules/item/ModItem.h"

#include "net/ServerNet.h"

void CModItem::Init() { RegistHandleCMD(CMD_GET_STALL_VIEW, 2, 81, nullptr, "%l", ""); }

void CModItem::Request_GetStallview(long long ownerServerId) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_GET_STALL_VIEW, GetClientRequest(CMD_GET_STALL_VIEW), ownerServerId) == 1)
        Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

CModItem* ModItem() {
    static CModItem mod;
    return &mod;
}
