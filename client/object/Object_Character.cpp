#include "Object_Character.h"

#include "core/RenderObject.h"
#include "world/WorldManager.h"

KL_IMPLEMENT_DYNAMIC(CObject_Character, &CObject_Dynamic::m_classCObject_Dynamic)

CObject_Character::~CObject_Character() { LeaveTile(); }

namespace {

void AddToTile(MapTile* tile, int kind, int id) {
    if (!tile) return;
    if (kind == 0 || kind == 14) tile->AddPlayer(id);
    else if (kind == 3) tile->AddItem(id);
    else tile->AddNPC(id);
}

}  // namespace

void CObject_Character::LeaveTile() {
    if (!m_bOnTile) return;
    m_bOnTile = false;
    MapTile* tile = CWorldManager::GetMapTile((int)m_fvPosition.x, (int)m_fvPosition.y);
    if (!tile) return;
    if (m_nNpcType == 0 || m_nNpcType == 14) tile->RemovePlayer(m_ID);
    else if (m_nNpcType == 3) tile->RemoveItem(m_ID);
    else tile->RemoveNPC(m_ID);
}

void CObject_Character::SetPosition(const fVector3& pos) {
    LeaveTile();
    CObject_Dynamic::SetPosition(pos);
    if (MapTile* tile = CWorldManager::GetMapTile((int)pos.x, (int)pos.y)) {
        AddToTile(tile, m_nNpcType, m_ID);
        m_bOnTile = true;
    }
    if (m_pRenderInterface)
        m_pRenderInterface->SetPosition(fVector3(pos.x, (float)CWorldManager::m_nCurMapHeightPix - pos.y, 0));
}
