// The town module. Least version: its accessor and the receiver of the town-entry
// record; the world-map work adds its commands.
#pragma once

#include "net/CmdRegistry.h"

struct strEnterTown;

class CModTown : public CBaseModule {
public:
    // The entry record carries nothing the client keeps; scene entry comes by command.
    int EnterTown(strEnterTown& record);
};

CModTown* ModTown();
