// The world (node "world"). Least version: a node that start-up creates and the loop ticks; the
// world-map work completes it.
#pragma once

#include "WorldInterface.h"

class CWorldManager : public CWorldInterface {
    KL_DECLARE_DYNAMIC(CWorldManager);

public:
    void Initial(void*) override {}
    void Tick() override {}
};
