// The trade-run shop manager. Least version: its kernel class record; the trade module completes it.
#pragma once

#include "core/SystemInterfaces.h"

class CPaoShangMgr : public tUserInterfaceSystem {
    KL_DECLARE_DYNAMIC(CPaoShangMgr);

public:
    tUserInterface* NewObject(const char*, int, tUserInterface*) override { return nullptr; }
    bool DestroyObject(tUserInterface*) override { return true; }
    tUserInterface* FindObject(int) override { return nullptr; }
};
