// The guild data. Least version: the invitation into the own guild; the guild work completes it.
#pragma once

class CGuildSystem {
public:
    // Invites a player into the own guild by 64-bit id (-1 when only the name is known) and
    // name; nothing without a name.
    int InviteActor(long long actorId, const char* name);
};

CGuildSystem* GetGuildSystem();
