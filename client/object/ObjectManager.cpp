#include "ObjectManager.h"

KL_IMPLEMENT_VIRTUAL(tObjectSystem, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CObjectManager, &tObjectSystem::m_classtObjectSystem)
