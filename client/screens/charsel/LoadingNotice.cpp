#include "LoadingNotice.h"

#include "object/GameClock.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_LodingNotice";

}  // namespace

void CLoadingNotice::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CLoadingNotice::Release() { CUIState::Release(); }

int CLoadingNotice::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (event && event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) {
            ShowHideBlack();
            m_bWaitPending = false;
        }
    }
    // The notice takes no input of its own.
    return 1;
}

void CLoadingNotice::SetIsShowWait(bool show) {
    m_bWaitPending = show;
    if (show) {
        m_nWaitStartTime = (long long)GetMSTime();
        return;
    }
    SetAttr(ATTRIB_ANI_PLAY, false, kDialog, "Ani_Wait");
    HideForm();
}

void CLoadingNotice::Tick() {
    if (!m_bWaitPending) return;
    const long long elapsed = (long long)GetMSTime() - m_nWaitStartTime;
    const long long delay = GetParamByType(kDelayParam);
    if (elapsed < delay) return;
    // Showing raises the screen-shown event at once, which gives the still look; the
    // animation then replaces it.
    ShowForm();
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "StaticText_Content");
    SetAttr(ATTRIB_ANI_PLAY, true, kDialog, "Ani_Wait");
    // A notice armed while already up gets no shown event; it is done all the same, so the
    // animation is not restarted on every tick.
    m_bWaitPending = false;
}

void CLoadingNotice::ShowHideBlack() {
    SetAttr(ATTRIB_VISIBLE, true, kDialog, "StaticText_Content");
    SetAttr(ATTRIB_ANI_PLAY, false, kDialog, "Ani_Wait");
}

CLoadingNotice* LodingNoticeState() {
    if (CUIObjectManager* ui = UIManager())
        if (CLoadingNotice* screen = dynamic_cast<CLoadingNotice*>(ui->GetState(CLoadingNotice::kStateID)))
            return screen;
    // No screen manager yet: a formless screen, so arming and disarming stay harmless.
    static CLoadingNotice s_spare;
    return &s_spare;
}
