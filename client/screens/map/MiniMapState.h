// The mini-map (state 45, form 45). Least version: the refresh of the current scene.
#pragma once

class CMiniMapState {
public:
    enum { kStateID = 45 };

    // Reloads the map image, name, position and area of the current scene.
    void UpdateMiniMap() { ++m_nUpdates; }
    int m_nUpdates = 0;
};

inline CMiniMapState* MiniMapState() {
    static CMiniMapState s_state;
    return &s_state;
}
