// The item module (module byte 2). Least version: its accessor and the stall-view request; the
// item work completes it.
#pragma once

#include "net/CmdRegistry.h"

class CModItem : public CBaseModule {
public:
    enum { CMD_GET_STALL_VIEW = 0x0257 };

    void Init() override;
    // Asks to view that player's stall.
    void Request_GetStallview(long long ownerServerId);
};

CModItem* ModItem();
