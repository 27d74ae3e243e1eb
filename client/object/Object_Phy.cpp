#include "Object_Phy.h"

KL_IMPLEMENT_VIRTUAL(CObject_Phy, &CObject::m_classCObject)
