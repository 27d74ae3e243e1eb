// The town module (module byte 1). Least version: its accessor, the receiver of the town-entry
// record, the town requests and the scene-entry messages that start the enter procedure; the
// world-map work adds its other commands.
#pragma once

#include "net/CmdRegistry.h"

struct strEnterTown;

class CModTown : public CBaseModule {
public:
    enum {
        CMD_ENTER_TOWN = 0x0100,
        CMD_ENTER_TOWN_ZONE = 0x0102,
        CMD_STOP_MOVE = 0x010D,
        CMD_ACTOR_ENTER_TOWN = 0x012E,
    };

    void Init() override;

    // The entry record carries nothing the client keeps; scene entry comes by command.
    int EnterTown(strEnterTown& record);

    // With an own character: its enter kind, the loading screen and the request; else -1.
    int Request_EnterTown(int townId);
    int Request_EnterTownWithZone(int townId, int zone);

    // The own player stopped on a tile; speed in milliseconds per tile.
    int Request_StopMove(int x, int y, int speed);

    int Handle_EnterTown(FLASH_MSG* msg, CObject* object);
    // A character stands on a tile.
    int Handle_StopMove(FLASH_MSG* msg, CObject* object);
    // The scene entry: the own character enters the scene of field 21.
    int Handle_ActorEnterTown(FLASH_MSG* msg, CObject* object);
};

CModTown* ModTown();
