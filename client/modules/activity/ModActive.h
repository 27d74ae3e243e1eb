// The activity module (module byte 56). Least version: the logged-out experience request that
// the scene loading screen sends when it closes; the activity work adds its other commands.
#pragma once

#include "net/CmdRegistry.h"

class CModActive : public CBaseModule {
public:
    enum { CMD_GET_LOGOUT_EXP = 14398 };

    void Init() override;

    // Asks for the experience earned while logged out; 1 when the packet was handed to the
    // connection, 0 otherwise.
    int Request_GetLogOutExp();
};

// The module, its commands registered on first use; never null.
CModActive* ModActive();
