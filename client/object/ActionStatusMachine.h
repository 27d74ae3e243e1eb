// The own character's action dispatcher: touched objects and map points become talking,
// attacking, gathering, picking up or moving. Least version: it keeps the messages it got.
#pragma once

#include <vector>

// Kinds: 1 an NPC or monster touched, 2 a player touched, 3 an item box touched, 4 a map point.
struct CActionMsg {
    int nKind = 0;
    int nTargetID = -1;
    int nMapX = 0;
    int nMapY = 0;
    int nParam[4] = {0, 0, 0, 0};
};

class CActionStatusMachine {
public:
    void OnMsg(CActionMsg msg) { m_listMsg.push_back(msg); }
    const std::vector<CActionMsg>& Messages() const { return m_listMsg; }
    void ClearMessages() { m_listMsg.clear(); }

private:
    std::vector<CActionMsg> m_listMsg;
};
