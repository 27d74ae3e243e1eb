#include "Object_ItemBox.h"

#include <cstring>

#include "CCCommon.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "res/DataBaseSystem.h"
#include "screens/settings/SystemState.h"
#include "world/WorldManager.h"

KL_IMPLEMENT_DYNAMIC(CObject_ItemBox, &CObject_Character::m_classCObject_Character)

namespace {

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

const char* Text(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column >= table->GetFieldsNum() || table->GetDBCFile()->GetFieldType(column) != DBC::T_STRING)
        return "";
    return row[column].pString ? row[column].pString : "";
}

int Int(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column >= table->GetFieldsNum() || table->GetDBCFile()->GetFieldType(column) != DBC::T_INT)
        return 0;
    return row[column].iValue;
}

}  // namespace

CObject_ItemBox::~CObject_ItemBox() { Release(); }

int CObject_ItemBox::QualityColour(int quality) {
    static const int kColours[6] = {0x00CC00, 0x00FF00, 0x0080FF, 0xF200C1, 0xFF6600, 0xFF0000};
    return quality >= 0 && quality < 6 ? kColours[quality] : 0xFFFFFF;
}

void CObject_ItemBox::SetName(const char* name) {
    const char* text = name ? name : "";
    size_t keep = std::strlen(text);
    if (keep >= kNameSize) {
        keep = kNameSize - 1;
        while (keep > 0 && ((unsigned char)text[keep] & 0xC0) == 0x80) --keep;
    }
    std::memcpy(m_szName, text, keep);
    m_szName[keep] = '\0';
}

void CObject_ItemBox::Initial(void*) {
    if (!m_pRenderInterface && CGameProcedure::s_pGfxSystem)
        m_pRenderInterface = CGameProcedure::s_pGfxSystem->New_EntityObject(tEntityNode::ETYPE_STATIC);
}

void CObject_ItemBox::Release() {
    ReleaseRenderInterface();
    m_bGlow = false;
    tNode::Release();
}

void CObject_ItemBox::SetPosition(const fVector3& pos) {
    MapTile* tile = CWorldManager::GetMapTile((int)pos.x, (int)pos.y);
    ShowItemBoxPic();
    if (tile && (tile->m_nFlag & 2) && m_pRenderInterface) {
        const char half = 127;
        m_pRenderInterface->SetAlpha(half);
    }
    // The tile lists keep the box once, under its current tile.
    // The render object carries its glow along when it is placed.
    PlaceAt(pos);
}

void CObject_ItemBox::ShowItemBoxPic() {
    if (!m_pRenderInterface) return;
    CDataBase* res = Table(kEquipResTable);
    const DBC::FIELD* row = res ? res->Search_Index_EQU(m_nResID) : nullptr;
    if (!row) return;
    const bool showName = SystemState() && SystemState()->OnShowItemName() == 1;
    m_pRenderInterface->StaObj_DefinedBachNode("ArtRes/icon/item", Text(res, row, 6), 1.0f, 0.65f, m_szName,
                                               QualityColour(m_nQuality), 14, showName, 300);
    m_pRenderInterface->RayQuery_SetLevel(1);
    m_pRenderInterface->SetData((unsigned int)m_ID);
    if (m_bGlow) return;
    CDataBase* tousle = Table(kTousleTable);
    const DBC::FIELD* glow = tousle ? tousle->Search_Index_EQU(kGlowRow) : nullptr;
    if (!glow) return;
    m_pRenderInterface->Attach_Effect_Tousle(Text(tousle, glow, 2), "", Text(tousle, glow, 3), "", 1, -1,
                                             SENCELAYER_ENTITY, false, Int(tousle, glow, 4), Int(tousle, glow, 5), -1,
                                             nullptr, nullptr, 1.0f, Int(tousle, glow, 1), 0, 0);
    m_bGlow = true;
}
