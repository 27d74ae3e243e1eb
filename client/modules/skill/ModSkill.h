// The skill module (module byte 53). Least version: its accessor and the skill-list request.
#pragma once

#include "net/CmdRegistry.h"

class CModSkill : public CBaseModule {
public:
    enum { CMD_SKILL_LIST = 0x3502 };

    void Init() override;

    // Asks the server for the own player's skills (no fields); returns 0.
    int Request_Skill_List();
};

CModSkill* ModSkill();
