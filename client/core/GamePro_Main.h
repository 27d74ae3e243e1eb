// The main (in-world) procedure. Least version: it keeps the systems ticking; the game-procedure work
// completes it.
#pragma once

#include "GameProcedure.h"

class CGamePro_Main : public CGameProcedure {
public:
    void Init() override {}
    void Tick() override { CGameProcedure::Tick(); }
    void Render() override {}
    void Release() override {}
};
