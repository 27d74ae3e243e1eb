#include "Object.h"

KL_IMPLEMENT_VIRTUAL(tObject, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CObject, &tObject::m_classtObject)
