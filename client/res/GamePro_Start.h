// The start procedure. Least version: it keeps the systems ticking; the resources work completes it.
#pragma once

#include "core/GameProcedure.h"

class CGamePro_Start : public CGameProcedure {
public:
    void Init() override {}
    void Tick() override { CGameProcedure::Tick(); }
    void Render() override {}
    void Release() override {}
};
