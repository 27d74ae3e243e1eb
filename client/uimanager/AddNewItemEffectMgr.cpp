#include "AddNewItemEffectMgr.h"

#include "CCEGLView.h"
#include "UIObjectManager.h"
#include "UIState.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"
#include "modules/item/Object_Item.h"
#include "object/GameClock.h"
#include "object/Object_Athletic.h"
#include "res/DataBaseSystem.h"

namespace {

const char* const kIconSheet = "ArtRes/icon/item";
const float kStartX = 400, kStartY = 240;
const int kRoleTargetState = 13;

// A width or height read through the screen's attributes; false when it cannot be read.
bool ReadSize(CUIState* screen, int attrib, float& out) {
    if (!screen) return false;
    const SParam value = screen->GetAttr(attrib, "Dialog_RoleTarget");
    if (value.GetType() == SPARAM_INT) {
        out = (float)value.GetInt();
        return true;
    }
    if (value.GetType() == SPARAM_FLOAT) {
        out = value.GetFloat();
        return true;
    }
    return false;
}

float DesignHeight() {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::existingOpenGLView();
    return view ? view->getDesignResolutionSize().height : 480.0f;
}

}  // namespace

CAddNewItemEffectMgr* GetAddItemEffectMgr() {
    static CAddNewItemEffectMgr manager;
    return &manager;
}

void CAddNewItemEffectMgr::AddItem(long long id) { m_listItem.push_back(id); }

void CAddNewItemEffectMgr::Tick() {
    const std::int64_t now = (std::int64_t)GetMSTime();
    if (now - m_nLastStart < kMinGapMs) return;
    if (m_listItem.empty()) return;
    const long long id = m_listItem.front();
    m_listItem.pop_front();
    AddNewItem(id);
    m_nLastStart = (std::int64_t)GetMSTime();
}

void CAddNewItemEffectMgr::AddNewItem(long long id) {
    CObject_Item* item = CObject_Item::FindItem(id);
    if (!item) return;
    CDataBase* table =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kItemResTable) : nullptr;
    if (!table || table->GetFieldsNum() <= kFrameColumn ||
        table->GetDBCFile()->GetFieldType(kFrameColumn) != DBC::T_STRING)
        return;
    const DBC::FIELD* row = table->Search_Index_EQU(item->GetIconID());
    if (!row || !row[kFrameColumn].pString) return;
    CObject_Athletic* node = CObject_NewItemEffect::createNewItemEffect(kIconSheet, row[kFrameColumn].pString);
    if (!node) return;
    CRenderSystem::AddSenceChild(SENCELAYER_CURSOR, node);
    node->setPosition(cocos2d::CCPoint(kStartX, kStartY));

    CTargetPointPath* end = new CTargetPointPath(node);
    end->SetLiveTime(1.0f);
    if (HudSkillLayout()) {
        // Towards the player's head panel.
        CUIState* panel = UIManager() ? UIManager()->GetState(kRoleTargetState) : nullptr;
        float width = 0, height = 0;
        const int tx = ReadSize(panel, ATTRIB_CX, width) ? (int)(width * 0.5f - 70) : -70;
        const float halfHeight = ReadSize(panel, ATTRIB_CY, height) ? height * 0.5f : 0.0f;
        const int ty = (int)(DesignHeight() - halfHeight + 20);
        CLinePath* line = new CLinePath(node);
        line->setParam((long long)kStartX, (long long)kStartY, tx, ty);
        line->setSpeed(10);
        node->pushPath(line);
        end->setParam(tx, ty, 0, 0);
    } else {
        CParaCurvePath* curve = new CParaCurvePath(node);
        curve->setParam(120, 200, 270, -1);
        curve->setSpeed(0.1f);
        node->pushPath(curve);
        end->setParam(120, 45, 0, 0);
    }
    node->pushPath(end);
    node->PlayEffect();
}

void CAddNewItemEffectMgr::RemoveEffect() {
    m_listItem.clear();
    CRenderSystem::RemoveSenceLayerAllChild(SENCELAYER_CURSOR, true);
}

CAddNewItemEffectMgr::LayoutQuery CAddNewItemEffectMgr::SetHudSkillLayoutQuery(LayoutQuery query) {
    LayoutQuery old = m_fnSkillLayout;
    m_fnSkillLayout = query;
    return old;
}
