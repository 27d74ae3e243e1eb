#include "Object_PlayerOther.h"

KL_IMPLEMENT_DYNAMIC(CObject_PlayerOther, &CObject_PlayerNPC::m_classCObject_PlayerNPC)
