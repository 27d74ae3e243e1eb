// CObject_Phy: least version, its place in the object class tree and its kernel class record;
// the object-model work completes it.
#pragma once

#include "Object.h"

class CObject_Phy : public CObject {
    KL_DECLARE_DYNAMIC(CObject_Phy);
};
