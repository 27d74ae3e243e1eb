#include "WorldInterface.h"

KL_IMPLEMENT_VIRTUAL(CWorldInterface, &tNode::m_classtNode)
