// The item module (module byte 2). Least version: its accessor, the stall-view request and the
// answer to a trade request; the item work completes it.
#pragma once

#include "net/CmdRegistry.h"

class CModItem : public CBaseModule {
public:
    enum { CMD_GET_STALL_VIEW = 0x0257, CMD_REPLY_DEAL = 0x0243 };
    // The server names a material an operation lacked.
    enum { CMD_MATERIALS_NOTICE = 0x0267 };

    void Init() override;
    // Asks to view that player's stall.
    void Request_GetStallview(long long ownerServerId);
    // Answers a face-to-face trade request: the requester's id, 1 accept or 0 refuse.
    int Request_ReplyDeal(long long requesterId, int answer);
    // Opens the missing-materials notice on that item; -1 for no message, a negative id or no table.
    int Handle_GetMaterialsNotice(FLASH_MSG* msg, CObject* object);
};

CModItem* ModItem();
