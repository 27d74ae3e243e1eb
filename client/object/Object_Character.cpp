#include "Object_Character.h"

KL_IMPLEMENT_DYNAMIC(CObject_Character, &CObject_Dynamic::m_classCObject_Dynamic)
