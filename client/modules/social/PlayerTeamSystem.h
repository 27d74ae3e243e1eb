// The player's party data. Least version: the own role's name, written when a role enters the
// game from character selection.
#pragma once

#include <string>

class CPlayerTeamSystem {
public:
    std::string m_strSelfName;
};

CPlayerTeamSystem* PlayerTeamSystem();
