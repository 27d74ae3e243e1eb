#include "Object_SpecialNPC.h"

KL_IMPLEMENT_DYNAMIC(CObject_SpecialNPC, &CObject_Character::m_classCObject_Character)
