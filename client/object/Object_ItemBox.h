// CObject_ItemBox: least version, its place in the object class tree and its kernel class record;
// the object-model work completes it.
#pragma once

#include "Object_Character.h"

class CObject_ItemBox : public CObject_Character {
    KL_DECLARE_DYNAMIC(CObject_ItemBox);
};
