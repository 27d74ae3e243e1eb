#include "PaoShangMgr.h"

KL_IMPLEMENT_DYNAMIC(CPaoShangMgr, &tUserInterfaceSystem::m_classtUserInterfaceSystem)
