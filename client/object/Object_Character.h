// CObject_Character: least version, its place in the object class tree and its kernel class record;
// the object-model work completes it.
#pragma once

#include "Object_Dynamic.h"

class CObject_Character : public CObject_Dynamic {
    KL_DECLARE_DYNAMIC(CObject_Character);
};
