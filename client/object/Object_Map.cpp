#include "Object_Map.h"

KL_IMPLEMENT_DYNAMIC(CObject_Map, &CObject_Phy::m_classCObject_Phy)
