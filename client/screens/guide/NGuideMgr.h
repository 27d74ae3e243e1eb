// The new-player guide. Least version: its per-frame logic hook; the guide work completes it.
#pragma once

class CNGuideMgr {
public:
    void Logic() {}
};

CNGuideMgr* NGuideMgr();
