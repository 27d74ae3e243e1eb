#include "modules/social/PlayerTeamSystem.h"

CPlayerTeamSystem* PlayerTeamSystem() {
    static CPlayerTeamSystem s_team;
    return &s_team;
}
