// CObject_Map: least version, its place in the object class tree and its kernel class record;
// the object-model work completes it.
#pragma once

#include "Object_Phy.h"

class CObject_Map : public CObject_Phy {
    KL_DECLARE_DYNAMIC(CObject_Map);
};
