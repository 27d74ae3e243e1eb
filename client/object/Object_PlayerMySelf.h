// The player's own character. Least version: what the procedures and render objects use; the
// object-model work completes it. Its class record counts CObject_Character as its base.
#pragma once

#include <string>

#include "ActionStatusMachine.h"
#include "Object_PlayerOther.h"

class CObject_PlayerMySelf : public CObject_PlayerOther {
    KL_DECLARE_DYNAMIC(CObject_PlayerMySelf);

public:
    // The own counter of requests that wait for a logic.
    void ResetLogicCount() override { m_nMyLogicCount = 0; }
    int GetLogicCount() const { return m_nMyLogicCount; }
    void SetCrossMapWalk(bool on) { m_bCrossMapWalk = on; }
    bool IsCrossMapWalk() const { return m_bCrossMapWalk; }
    // The stamp the cross-map walk measures its time from.
    void SetCrossMapTime(unsigned long long ms) { m_nCrossMapTime = ms; }
    unsigned long long GetCrossMapTime() const { return m_nCrossMapTime; }
    void SetTimeRideID(int id) { m_nTimeRideID = id; }
    int GetTimeRideID() const { return m_nTimeRideID; }
    // Set when the character arrived by a quest fast travel.
    void SetQuestFly(bool on) { m_bQuestFly = on; }
    bool IsQuestFly() const { return m_bQuestFly; }
    void SetAutoDig(bool on) { m_bAutoDig = on; }
    bool IsAutoDig() const { return m_bAutoDig; }
    void SetCopyID(int id) { m_nCopyID = id; }
    int GetCopyID() const { return m_nCopyID; }
    // 0 city, 1 copy or activity scene.
    void SetSceneKind(int kind) { m_nSceneKind = kind; }
    int GetSceneKind() const { return m_nSceneKind; }
    void SetSceneID(int id) { m_nSceneID = id; }
    int GetSceneID() const { return m_nSceneID; }
    // 1 after a town request, 2 after a town-zone request.
    void SetEnterKind(int kind) { m_nEnterKind = kind; }
    int GetEnterKind() const { return m_nEnterKind; }

    CActionStatusMachine* GetActionStatusMachine() { return &m_ActionSM; }

    // The walk: the server's milliseconds per tile, the time before which the walk does not
    // advance, the automatic-walk flag with its target point, the end of the last walk
    // (seconds) and the name of what to act on when the walk ends.
    void SetServerSpeed(int msPerTile) { m_nServerSpeed = msPerTile; }
    int GetServerSpeed() const { return m_nServerSpeed; }
    void SetNextMoveTime(unsigned long long ms) { m_uNextMoveTime = ms; }
    unsigned long long GetNextMoveTime() const { return m_uNextMoveTime; }
    void SetAutoWalk(bool on) { m_bAutoWalk = on; }
    bool IsAutoWalk() const { return m_bAutoWalk; }
    void SetActionTarget(const fVector3& at) { m_fvActionTarget = at; }
    const fVector3& GetActionTarget() const { return m_fvActionTarget; }
    void SetLastMoveEnd(long long seconds) { m_nLastMoveEnd = seconds; }
    long long GetLastMoveEnd() const { return m_nLastMoveEnd; }
    void SetMoveStopCmdEntityName(const std::string& name) { m_strMoveStopEntity = name; }
    const std::string& GetMoveStopCmdEntityName() const { return m_strMoveStopEntity; }
    void SetHuntTemplateID(int id) { m_nHuntTemplateID = id; }
    int GetHuntTemplateID() const { return m_nHuntTemplateID; }

    // Display options set on the character screen.
    enum { kHideWeaponLook = 4 };
    void SetDisplayFlags(unsigned char flags) { m_nDisplayFlags = flags; }
    unsigned char GetDisplayFlags() const { return m_nDisplayFlags; }

protected:
    int m_nMyLogicCount = 0;
    bool m_bCrossMapWalk = false;
    unsigned long long m_nCrossMapTime = 0;
    int m_nTimeRideID = 0;
    bool m_bQuestFly = false;
    bool m_bAutoDig = false;
    int m_nCopyID = 0;
    int m_nSceneKind = 0;
    int m_nSceneID = -1;
    int m_nEnterKind = 0;
    unsigned char m_nDisplayFlags = 0;
    CActionStatusMachine m_ActionSM;
    int m_nServerSpeed = 0;
    unsigned long long m_uNextMoveTime = 0;
    bool m_bAutoWalk = false;
    fVector3 m_fvActionTarget;
    long long m_nLastMoveEnd = 0;
    std::string m_strMoveStopEntity;
    int m_nHuntTemplateID = -1;
};

// The player's own character, or null before it exists.
CObject_PlayerMySelf* GetHero();
