#include "SystemInterfaces.h"

KL_IMPLEMENT_VIRTUAL(tDataBaseSystem, &tNode::m_classtNode)
KL_IMPLEMENT_VIRTUAL(tUserInterfaceSystem, &tNode::m_classtNode)
