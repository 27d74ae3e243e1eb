#include "Object_Map.h"

#include <cstring>

#include "CCCommon.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"

KL_IMPLEMENT_DYNAMIC(CObject_Map, &CObject_Phy::m_classCObject_Phy)

CObject_Map::~CObject_Map() { SetRenderInterface(nullptr); }

void CObject_Map::SetVisible(bool visible) {
    if (m_pRenderInterface) m_pRenderInterface->SetVisible(visible);
}

void CObject_Map::SetMapLayer(SENCELAYER layer) {
    if (m_pRenderInterface) m_pRenderInterface->SetLayer(layer);
}

void CObject_Map::CreateRenderInterface(FUNC_LOADREPORT load, short a, short b, cocos2d::SEL_CallFuncNLL loaded,
                                        long long arg1, long long arg2) {
    if (m_pRenderInterface) ReleaseRenderInterface();
    CRenderSystem* gfx = CGameProcedure::s_pGfxSystem;
    if (!gfx) return;
    if (m_nRenderKind == RENDER_DUMMY) {
        m_pRenderInterface = gfx->New_EntityObject(tEntityNode::ETYPE_DUMMY);
    } else if (m_nRenderKind == RENDER_STATIC) {
        m_pRenderInterface = gfx->New_EntityObject(tEntityNode::ETYPE_STATIC);
        if (m_pRenderInterface) m_pRenderInterface->StaObj_SetMeshFileAnSync(m_szModelName, load, a, b, loaded, arg1, arg2);
    }
}

void CObject_Map::ReleaseRenderInterface() {
    if (!m_pRenderInterface) return;
    tEntityNode* node = m_pRenderInterface;
    m_pRenderInterface = nullptr;
    node->Destroy();
}

void CObject_Map::SetModelName(const char* name) {
    std::strncpy(m_szModelName, name ? name : "", 260);
    m_szModelName[260] = '\0';
}

void CObject_Map::CreateRenderFromCache() {
    if (m_nRenderKind == RENDER_STATIC) {
        if (m_pRenderInterface) m_pRenderInterface->StaObj_SetMeshFile(m_szModelName, 0);
        else cocos2d::CCLog("CObject_Map::CreateRenderFromCache( ) NULL == m_pRenderInterface");
    }
    SetPosition(m_fvPosition);
    Enable(OSF_VISIABLE);
}
