// The shared sprite batches, ticked last in every frame.
// Least version: no batches are made yet.
#pragma once

class CSpriteBatchProcess {
public:
    void Tick() {}
};

CSpriteBatchProcess* SpriteBatchProcess();
