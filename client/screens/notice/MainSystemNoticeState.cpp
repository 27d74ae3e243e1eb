#include "screens/notice/MainSystemNoticeState.h"

#include "screens/notice/SystemNoticeState.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_MainSystemNotice";
const char* const kIndicator = "Button_SystemNotice";
const char* const kPass = "Button_Notice";

}  // namespace

CMainSystemNoticeState* MainSystemNoticeState() {
    return UIManager() ? dynamic_cast<CMainSystemNoticeState*>(UIManager()->GetState(CMainSystemNoticeState::kStateID))
                       : nullptr;
}

CMainSystemNoticeState::~CMainSystemNoticeState() {}

void CMainSystemNoticeState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CMainSystemNoticeState::Release() { CUIState::Release(); }

void CMainSystemNoticeState::OnClose(UIEventEx*) { HideForm(); }

void CMainSystemNoticeState::SetSystemNoticeVisible(bool visible) {
    SetAttr(ATTRIB_VISIBLE, visible, kDialog, kIndicator);
}

bool CMainSystemNoticeState::GetSystemNoticeVisible() {
    const SParam v = GetAttr(ATTRIB_VISIBLE, kDialog, kIndicator);
    return v.GetType() == SPARAM_BOOL && v.GetBool();
}

void CMainSystemNoticeState::SetSystemNoticePassVisble(bool visible) {
    SetAttr(ATTRIB_VISIBLE, visible, kDialog, kPass);
}

void CMainSystemNoticeState::SetSystemNoticePassPic(std::string picture) {
    SetAttr(ATTRIB_PIC, picture, kDialog, kPass);
}

void CMainSystemNoticeState::SetSystemNoticePosition(float x) { SetAttr(ATTRIB_X, x, kDialog, kPass); }

int CMainSystemNoticeState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        CUIEventRecord::Allowed(event, this);
        return 1;
    }
    if (event->getCtrlID() != kDialog) return 1;
    UIEventEx* button = event->getParam();
    if (!button || button->getCtrlID() != kIndicator) return 1;
    UIEventEx* inner = button->getParam();
    if (!inner || inner->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    if (CUIEventRecord::Allowed(inner, this) && UIManager()) UIManager()->ShowOrHideState(CSystemNoticeState::kStateID);
    return 1;
}
