// Where head displays stand: the object's map position turned into scene coordinates.
#include "Object.h"
#include "world/WorldManager.h"

fVector3 CObject::GetOpenGLPosition() const {
    return fVector3(m_fvPosition.x, (float)CWorldManager::m_nCurMapHeightPix - m_fvPosition.y, m_fvPosition.z);
}
