// The airplane shooter mini-game (state 75). Least version: how it is entered and the offline
// play switch that the start-up loading screen sets; the mini-game work makes it the screen.
#pragma once

class CAirPlane {
public:
    enum { kStateID = 75 };

    // 0: entered from the start-up loading screen; 1: from an in-game opener.
    void SetAirPlayType(int type) { m_nPlayType = type; }
    int GetAirPlayType() const { return m_nPlayType; }

    // While set, the start button begins a round without asking the game server.
    bool m_bOfflinePlay = false;

private:
    int m_nPlayType = 1;
};

CAirPlane* AirPlaneState();
