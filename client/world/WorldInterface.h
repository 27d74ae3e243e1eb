// The world system's kernel interface.
#pragma once

#include "core/Kernel.h"

class CWorldInterface : public tNode {
    KL_DECLARE_DYNAMIC(CWorldInterface);

public:
    virtual tNode* NewObject() { return this; }
    virtual tNode* DestroyObject() { return this; }
    virtual tNode* FindObject() { return this; }
};
