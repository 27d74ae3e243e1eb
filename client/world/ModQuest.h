// The quest module (module byte 3). Least version: the requests other screens send (finishing a
// quest at once, starting an escort run); the quest work adds the handlers and the rest.
#pragma once

#include "net/CmdRegistry.h"

class CModQuest : public CBaseModule {
public:
    enum {
        CMD_START_ADV_DART = 781,
        CMD_FAST_OVER_QUEST = 787,
    };

    void Init() override;

    // Starts an escort run; the server takes the four values in the order b, c, a, d.
    int Request_StartAdvDart(int a, int b, int c, int d);
};

CModQuest* ModQuest();
