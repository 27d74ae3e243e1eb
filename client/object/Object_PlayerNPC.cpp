#include "Object_PlayerNPC.h"

KL_IMPLEMENT_DYNAMIC(CObject_PlayerNPC, &CObject_Character::m_classCObject_Character)
