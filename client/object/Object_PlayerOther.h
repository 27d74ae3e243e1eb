// Another player: body, weapon and wing actors, sex and job, mount, faction and automatic attack.
// Least version: what the main procedure uses; the object-model work completes it.
#pragma once

#include <list>
#include <string>

#include "Object_PlayerNPC.h"

class CObject_PlayerOther : public CObject_PlayerNPC {
    KL_DECLARE_DYNAMIC(CObject_PlayerOther);

public:
    CObject_PlayerOther() { m_nNpcType = 0; }
    ~CObject_PlayerOther() override;

    void SetSex(int sex) { m_nSex = sex; }
    int GetSex() const { return m_nSex; }
    void SetPlayerJob(int job) override {
        m_nJob = job;
        CObject_PlayerNPC::SetPlayerJob(job);
    }
    int GetPlayerJob() const { return m_nJob; }
    // Reincarnation count; 0 when never reincarnated.
    void SetCircle(int circle) { m_nCircle = circle; }
    int GetCircle() const { return m_nCircle; }
    void SetMountID(int id) { m_nMountID = id; }
    int GetMountID() const { return m_nMountID; }
    // Gets on the mount (or off it with 0).
    void RideOnOrDown(int id) { m_nRideID = id; }
    int GetRideID() const { return m_nRideID; }
    void SetState(int state) override {
        m_nState = state;
        CObject_PlayerNPC::SetState(state);
    }
    int GetState() const { return m_nState; }
    void SetFID(int id) { m_nFactionID = id; }
    int GetFID() const { return m_nFactionID; }
    void SetFactionName(const std::string& name) { m_strFactionName = name; }
    const std::string& GetFactionName() const { return m_strFactionName; }

    void SetAutoAttack(bool on) { m_bAutoAttack = on; }
    bool IsAutoAttack() const { return m_bAutoAttack; }
    // The default body actor for sex and job from the default-model table; 70 without a row.
    static int GetActorIDBySexAndJob(int sex, int job);
    // The list of other players in the world.
    static void AddPlayerOther(CObject_PlayerOther* player);
    static void RemovePlayerOther(CObject_PlayerOther* player);
    static const std::list<CObject_PlayerOther*>& PlayerOthers() { return s_listPlayerOther; }

    static const int kDefaultModelTable = 5200;
    static const int kDefaultActor = 70;

protected:
    int m_nSex = 0;
    int m_nJob = 1;
    int m_nCircle = 0;
    int m_nMountID = 0;
    int m_nRideID = 0;
    int m_nState = 0;
    int m_nFactionID = 0;
    std::string m_strFactionName;
    bool m_bAutoAttack = false;

    static std::list<CObject_PlayerOther*> s_listPlayerOther;
};
