#include "Object_TelePort.h"

KL_IMPLEMENT_DYNAMIC(CObject_TelePort, &CObject_Character::m_classCObject_Character)
