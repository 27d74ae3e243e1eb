// CObject_Dynamic: least version, its place in the object class tree and its kernel class record;
// the object-model work completes it.
#pragma once

#include "Object_Map.h"

class CObject_Dynamic : public CObject_Map {
    KL_DECLARE_DYNAMIC(CObject_Dynamic);
};
