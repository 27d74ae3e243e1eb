// The start procedure: a placeholder that only shows the start-up loading screen.
#pragma once

#include "core/GameProcedure.h"

class CGamePro_Start : public CGameProcedure {
public:
    CGamePro_Start();
    void Init() override;
    // Logs its first tick in the process; the common per-frame work does not run.
    void Tick() override;
    void Render() override {}
    void Release() override;
    ~CGamePro_Start() override;
};
