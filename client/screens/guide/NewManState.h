// The new-player guide's own screen. Least version: no scene shows it yet.
#pragma once

class CNewManState {
public:
    // Whether the guide shows its screen for that scene.
    static bool IsShowNewMan(int) { return false; }
};
