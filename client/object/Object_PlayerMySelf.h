// CObject_PlayerMySelf: least version, its place in the object class tree and its kernel class record;
// the object-model work completes it. Its class record counts CObject_Character as its base.
#pragma once

#include "Object_PlayerOther.h"

class CObject_PlayerMySelf : public CObject_PlayerOther {
    KL_DECLARE_DYNAMIC(CObject_PlayerMySelf);
};
