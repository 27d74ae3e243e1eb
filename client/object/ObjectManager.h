// The object manager (node "objman"). Least version: a node that start-up creates and the loop
// ticks; the object-model work completes it.
#pragma once

#include "core/Kernel.h"

class tObjectSystem : public tNode {
    KL_DECLARE_DYNAMIC(tObjectSystem);
};

class CObjectManager : public tObjectSystem {
    KL_DECLARE_DYNAMIC(CObjectManager);

public:
    void Initial(void*) override {}
    void Tick() override {}
    void Release() override {}
};
