#include "Object_SpecialNPC.h"

#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "res/DataBaseSystem.h"
#include "world/WorldManager.h"

KL_IMPLEMENT_DYNAMIC(CObject_SpecialNPC, &CObject_Character::m_classCObject_Character)

CObject_SpecialNPC::~CObject_SpecialNPC() { Release(); }

void CObject_SpecialNPC::Initial(void*) {
    if (!m_pRenderInterface && CGameProcedure::s_pGfxSystem)
        m_pRenderInterface = CGameProcedure::s_pGfxSystem->New_EntityObject(tEntityNode::ETYPE_DUMMY);
    m_nNpcType = 5;
}

void CObject_SpecialNPC::StartPlay(int tileX, int tileY) {
    CDataBaseSystem* tables = CGameProcedure::s_pDataBaseSystem;
    if (!tables || !tables->GetDataBase(kSpecialTable)) return;
    const bool covering = m_nModelID == 72 || m_nModelID == 73 || m_nModelID == 1;
    const int x = CWorldManager::TileToMap_X(tileX), y = CWorldManager::TileToMap_Y(tileY);
    if (m_pRenderInterface) {
        m_pRenderInterface->Attach_SpecialEffect(GetDirINT(), SENCELAYER_ENTITY, m_nModelID, -1, nullptr, nullptr,
                                                 covering, 0.8f);
        SetPosition(fVector3((float)x, (float)y, -9999.0f));
    }
    if (!covering) return;
    MapTile* tile = CWorldManager::GetMapTileByTilePos(tileX, tileY);
    if (tile && !(tile->m_nFlag & 2)) {
        tile->m_nFlag |= 2;
        m_bCoverSet = true;
        m_nCoverX = tileX;
        m_nCoverY = tileY;
    }
}

void CObject_SpecialNPC::Release() {
    // The flag goes back on the tile that was marked, wherever the object stands now.
    if (m_bCoverSet) {
        if (MapTile* tile = CWorldManager::GetMapTileByTilePos(m_nCoverX, m_nCoverY)) tile->m_nFlag &= ~2u;
        m_bCoverSet = false;
    }
    ReleaseRenderInterface();
    tNode::Release();
}
