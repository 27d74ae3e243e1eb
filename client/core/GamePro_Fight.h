// The fight procedure: constructed and released with the others but never made active; it
// contributes the listener of "ON_CHARACTER_DEAD".
#pragma once

#include "GameProcedure.h"

struct EVENT;

class CGamePro_Fight : public CGameProcedure {
public:
    static const int kCopyTalkState = 24;

    CGamePro_Fight();
    ~CGamePro_Fight() override {}

    // Shows the dungeon story dialogue.
    void Init() override;
    // None of these runs the common tick.
    void Tick() override {}
    void Render() override {}
    void Release() override {}
    void ProcessInput() override {}

    // Looks the dead object up; changes nothing.
    static void CharacterDead(const EVENT* event, long ownerValue);
};
