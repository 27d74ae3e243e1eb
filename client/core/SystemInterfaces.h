// Kernel base classes of systems that live in other folders: the data-table registry and the
// UI-side managers derive from these.
#pragma once

#include "Kernel.h"

class tUserInterface;

class tDataBaseSystem : public tNode {
    KL_DECLARE_DYNAMIC(tDataBaseSystem);
};

class tUserInterfaceSystem : public tNode {
    KL_DECLARE_DYNAMIC(tUserInterfaceSystem);

public:
    virtual tUserInterface* NewObject(const char* name, int id, tUserInterface* parent) = 0;
    virtual bool DestroyObject(tUserInterface* object) = 0;
    virtual tUserInterface* FindObject(int id) = 0;
};
