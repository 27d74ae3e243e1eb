#include "screens/charsel/ChangeRoleWaitState.h"

#include <string>

#include "core/Common.h"
#include "object/GameClock.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_ChangeRoleWait";
const int kBoxNoRoleList = 102;
const int kMostDots = 6;
// "正在请求角色信息" in GBK.
const char* const kWaitText = "\xD5\xFD\xD4\xDA\xC7\xEB\xC7\xF3\xBD\xC7\xC9\xAB\xD0\xC5\xCF\xA2";

}  // namespace

long long CChangeRoleWaitState::s_nLastTime = 0;
bool CChangeRoleWaitState::bIsCreate = false;

void CChangeRoleWaitState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CChangeRoleWaitState::Release() {
    CUIState::Release();
    m_nWaitSeconds = 0;
    m_nDotCount = 1;
}

void CChangeRoleWaitState::OnClose(UIEventEx*) { HideForm(); }

int CChangeRoleWaitState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) m_nWaitSeconds = kWaitSeconds;
        return 1;
    }
    UIEventEx* control = event->getParam();
    if (event->getCtrlID() != kDialog || !control || control->getCtrlID() != "Button_Close") return 1;
    // Inside the button only the raw touch may follow, not a child control.
    UIEventEx* inner = control->getParam();
    if ((inner && !inner->getCtrlID().empty()) || control->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    if (CUIEventRecord::Allowed(control, this)) OnClose(event);
    return 1;
}

void CChangeRoleWaitState::Tick() {
    if (!IsFormShow()) return;
    const long long now = (long long)(GetMSTime() / 1000);
    if (now == s_nLastTime) return;
    s_nLastTime = now;
    if (m_nWaitSeconds > 0) {
        std::string text = kWaitText;
        if (m_nDotCount >= 1) text.append((size_t)m_nDotCount, '.');
        if (m_nDotCount >= kMostDots) m_nDotCount = 1;
        ++m_nDotCount;
        SetAttr(ATTRIB_CAPTION, GBKToUtf8(text), kDialog, "Text_Content");
        --m_nWaitSeconds;
    } else if (!bIsCreate && UIManager()) {
        bIsCreate = true;
        UIManager()->CreateMessageBox(kBoxNoRoleList, GetMsgBoxDescrib(kBoxNoRoleList), SParam(), SParam(), SParam(),
                                      SParam());
    }
}

CChangeRoleWaitState* ChangeRoleWaitState() {
    if (CUIObjectManager* ui = UIManager())
        if (auto* screen = dynamic_cast<CChangeRoleWaitState*>(ui->GetState(CChangeRoleWaitState::kStateID)))
            return screen;
    static CChangeRoleWaitState s_early;
    return &s_early;
}
