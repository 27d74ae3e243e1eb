#include "WorldManager.h"

KL_IMPLEMENT_DYNAMIC(CWorldManager, &CWorldInterface::m_classCWorldInterface)
