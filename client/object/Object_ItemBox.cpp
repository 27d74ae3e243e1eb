#include "Object_ItemBox.h"

KL_IMPLEMENT_DYNAMIC(CObject_ItemBox, &CObject_Character::m_classCObject_Character)
