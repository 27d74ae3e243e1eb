#include "Object_PlayerNPC.h"

#include "core/GameProcedure.h"
#include "core/RenderSystem.h"

KL_IMPLEMENT_DYNAMIC(CObject_PlayerNPC, &CObject_Character::m_classCObject_Character)

int CObject_PlayerNPC::m_ShaBaKeFactionID = 0;

void CObject_PlayerNPC::Initial(void*) {
    if (m_pRenderInterface || !CGameProcedure::s_pGfxSystem) return;
    tEntityNode* actor = CGameProcedure::s_pGfxSystem->New_EntityObject(tEntityNode::ETYPE_ACTOR);
    if (!actor) return;
    actor->SetData((unsigned int)m_ID);
    SetRenderInterface(actor);
}
