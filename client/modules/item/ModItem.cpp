#include "modules/item/ModItem.h"

#include "net/ServerNet.h"
#include "screens/trade/BusinessState.h"
#include "ui/UIDefine.h"

void CModItem::Init() {
    RegistHandleCMD(CMD_GET_STALL_VIEW, 2, 81, nullptr, "%l", "");
    RegistHandleCMD(CMD_REPLY_DEAL, 2, 61, nullptr, "%l%d", "");
    RegistHandleCMD(CMD_MATERIALS_NOTICE, 2, 96, &CModItem::Handle_GetMaterialsNotice, "", "%d");
}

int CModItem::Request_ReplyDeal(long long requesterId, int answer) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_REPLY_DEAL, GetClientRequest(CMD_REPLY_DEAL), requesterId, answer) == 1)
        Net()->SendCmdMsg(&msg, (unsigned int)-1);
    return 1;
}

// The answers of the trade request box (32): the requester is the one the trade screen keeps.
SParam OnAcceptDeal(SParam, SParam, SParam, SParam) {
    ModItem()->Request_ReplyDeal(BusinessState()->m_nRequesterID, 1);
    return SParam(1);
}

SParam OnRefuseDeal(SParam, SParam, SParam, SParam) {
    ModItem()->Request_ReplyDeal(BusinessState()->m_nRequesterID, 0);
    return SParam(1);
}

void CModItem::Request_GetStallview(long long ownerServerId) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_GET_STALL_VIEW, GetClientRequest(CMD_GET_STALL_VIEW), ownerServerId) == 1)
        Net()->SendCmdMsg(&msg, (unsigned int)-1);
}

CModItem* ModItem() {
    static CModItem mod;
    return &mod;
}
