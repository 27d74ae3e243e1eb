// CObject_PlayerOther: least version, its place in the object class tree and its kernel class record;
// the object-model work completes it.
#pragma once

#include "Object_PlayerNPC.h"

class CObject_PlayerOther : public CObject_PlayerNPC {
    KL_DECLARE_DYNAMIC(CObject_PlayerOther);
};
