// The friend module (module byte 9). Least version: its accessor and the social relation
// request; the social work completes it.
#pragma once

#include "net/CmdRegistry.h"

class CModFriend : public CBaseModule {
public:
    enum { CMD_ADD_SOCIAL_RELATION = 2325 };
    enum { RELATION_ADD = 0, RELATION_REMOVE = 1 };
    enum { RELATION_FRIEND = 1, RELATION_ENEMY = 4, RELATION_MASTER = 5, RELATION_DISCIPLE = 6 };

    void Init() override;
    // Adds (0) or removes (1) a relation of that kind with the player; nothing without a name.
    int Request_AddSocialRelation(int operation, int relation, int playerId, const char* name);
};

CModFriend* ModFriend();
