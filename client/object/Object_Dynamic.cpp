#include "Object_Dynamic.h"

KL_IMPLEMENT_DYNAMIC(CObject_Dynamic, &CObject_Map::m_classCObject_Map)
