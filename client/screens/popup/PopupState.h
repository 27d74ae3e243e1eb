// The pop-up action callbacks: what the entries of the shared pop-up menu run for the player the
// menu is about, with that player's data as the touching screen left it. The callbacks fit a
// menu entry or a message-box callback slot: four values in, an int value out (1 acted, -1 data
// missing).
#pragma once

#include <string>

#include "ui/UIDefine.h"

class CPopupState {
public:
    // The portrait of picture id 46000 + 100 * job + 10 * sex + kind; empty when job is below 1,
    // sex below 0 or kind outside 0..1.
    std::string GetHeroPic(int job, int sex, int kind);
    // The player data back to empty.
    void Reset();

    // Friend, enemy, master and disciple relations (command 2325).
    static SParam OnAddFriend(SParam p1, SParam p2, SParam p3, SParam p4);
    static SParam OnAddEnemy(SParam p1, SParam p2, SParam p3, SParam p4);
    static SParam OnDelEnemy(SParam p1, SParam p2, SParam p3, SParam p4);
    static SParam OnMaster(SParam p1, SParam p2, SParam p3, SParam p4);
    static SParam OnDisciple(SParam p1, SParam p2, SParam p3, SParam p4);
    // The confirmations before a friend is removed (box 89) and a member expelled (box 88).
    static SParam OnDelFriend(SParam p1, SParam p2, SParam p3, SParam p4);
    static SParam OnKickOutGuild(SParam p1, SParam p2, SParam p3, SParam p4);
    // Invites the player into the own guild, by name alone when the id is unknown (-1).
    static SParam OnInviteJoinFaction(SParam p1, SParam p2, SParam p3, SParam p4);
    // Talks to the NPC whose id p1 carries: int 0 done, int 1 without own character.
    static SParam OnTalkNPC(SParam p1, SParam p2, SParam p3, SParam p4);

    std::string name;
    int job = -1;
    int sex = -1;
    int level = -1;
    int playerId = -1;
};

CPopupState* PopupState();
