#include "screens/notice/SkillNoticeState.h"

#include "core/Common.h"
#include "core/GameProcedure.h"
#include "object/Object_PlayerMySelf.h"
#include "res/DataBaseSystem.h"
#include "screens/guide/NGuideMgr.h"
#include "screens/hud/MainState.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_SkillNotice";

// A cell of the column's kind, or null (a table of other columns is not read as numbers).
const DBC::FIELD* Cell(int tableId, const DBC::FIELD* row, int column, int type) {
    if (!row || !CGameProcedure::s_pDataBaseSystem) return nullptr;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(tableId);
    if (!table || column >= table->GetFieldsNum() || table->GetDBCFile()->GetFieldType(column) != type) return nullptr;
    return &row[column];
}

}  // namespace

CSkillNoticeState* SkillNoticeState() {
    return UIManager() ? dynamic_cast<CSkillNoticeState*>(UIManager()->GetState(CSkillNoticeState::kStateID)) : nullptr;
}

void CSkillNoticeState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CSkillNoticeState::OnShow(UIEventEx*) {
    CObject_PlayerMySelf* hero = GetHero();
    CDataBase* icons =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kIconTable) : nullptr;
    CSkillManager* skills = hero ? hero->GetSkillManager() : nullptr;
    CObject_Skill* skill = skills && skills->IsLearn(m_nSkillID) == 1 ? skills->GetSkillByID(m_nSkillID) : nullptr;
    if (!hero || !icons || !skills || !skill) {
        OnClose(nullptr);
        return;
    }
    const DBC::FIELD* info = skill->GetSkillInfo();
    const DBC::FIELD* kind = Cell(CObject_Skill::kSkillTable, info, 3, DBC::T_INT);
    if (!kind || kind->iValue == 1) {
        OnClose(nullptr);
        return;
    }
    const DBC::FIELD* iconId = Cell(CObject_Skill::kLevelTable, skill->GetSkillLevelInfo(), 9, DBC::T_INT);
    if (!iconId) {
        OnClose(nullptr);
        return;
    }
    const DBC::FIELD* picture = Cell(kIconTable, icons->Search_Index_EQU(iconId->iValue), 1, DBC::T_STRING);
    if (!picture || !picture->pString) {
        OnClose(nullptr);
        return;
    }
    const std::string name = GetSkillName(m_nSkillID);
    // "恭喜您学会了" in GBK, with the name in colour 002.
    SetAttr(ATTRIB_TEXT, GBKToUtf8("\xb9\xa7\xcf\xb2\xc4\xfa\xd1\xa7\xbb\xe1\xc1\xcb{002" + name + "}"), kDialog,
            "Text_Name");
    SetAttr(ATTRIB_PIC, std::string(picture->pString), kDialog, "Pic_Skill", "Pic_Skill");
}

void CSkillNoticeState::OnClose(UIEventEx*) {
    NGuideMgr()->OnEvent(kStateID);
    HideForm();
}

void CSkillNoticeState::OnLook(UIEventEx*) {
    NGuideMgr()->OnEvent(kStateID);
    if (UIManager()) UIManager()->ShowState(kSkillScreen);
    MainState()->OnlyChange();
}

int CSkillNoticeState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) OnShow(event);
        return 1;
    }
    if (event->getCtrlID() != kDialog) return 1;
    UIEventEx* button = event->getParam();
    if (!button) return 1;
    UIEventEx* inner = button->getParam();
    if (!inner || inner->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    if (button->getCtrlID() == "Button_Close") {
        if (CUIEventRecord::Allowed(inner, this)) OnClose(inner);
    } else if (button->getCtrlID() == "Button_Look") {
        if (CUIEventRecord::Allowed(inner, this)) OnLook(inner);
    }
    return 1;
}
