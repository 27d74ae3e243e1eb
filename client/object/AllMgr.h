// The owner of the game's per-login systems. Least version: the release before a re-login signs
// in again; the object-model work completes it.
#pragma once

class CAllMgr {
public:
    // Releases what a re-login replaces (guild, chat, friends, items, quests, team, ...).
    void ReleaseReloginObjMgr();
    int ReleaseCount() const { return m_nReleases; }

private:
    int m_nReleases = 0;
};

CAllMgr* AllMgr();
