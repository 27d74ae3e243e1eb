#include "Object_PlayerMySelf.h"

KL_IMPLEMENT_DYNAMIC(CObject_PlayerMySelf, &CObject_Character::m_classCObject_Character)
