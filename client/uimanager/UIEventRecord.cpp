#include "UIEventRecord.h"

#include "CCCommon.h"
#include "UIState.h"
#include "screens/guide/NGuideMgr.h"
#include "screens/msgbox/InputState.h"

CUIEventRecord* CUIEventRecord::shareUIEventRecord() {
    static CUIEventRecord s_record;
    return &s_record;
}

int CUIEventRecord::OnEvent(UIEventEx* event, CUIState* screen) {
    if (!event) return 1;
    switch (event->getEventID()) {
        case UIEVT_DIALOG_SHOW:
            NGuideMgr()->CreateGuide(1, screen ? screen->GetStateID() : -1, -1, -1);
            NGuideMgr()->OnShowEvent(event, screen);
            return 1;
        case UIEVT_TOUCH_BEGAN:
        case UIEVT_TOUCH_UP_IN:
        case UIEVT_TOUCH_UP_OUT:
        case UIEVT_TOUCH_CANCEL:
        case UIEVT_DOUBLE_CLICK:
        case UIEVT_DIR_UP_RIGHT:
        case UIEVT_DIR_RIGHT:
        case UIEVT_DIR_DOWN_RIGHT:
        case UIEVT_DIR_DOWN_LEFT:
        case UIEVT_DIR_LEFT:
        case UIEVT_DIR_UP_LEFT:
        case UIEVT_DROP:
            return NGuideMgr()->OnEvent(event, screen);
        default:
            return 1;
    }
}

void CUIEventRecord::OnSystemKeyBoardShowOrHide(UIEventEx* event, CUIState* screen) {
    if (!event || !screen || !screen->m_pForm) return;
    switch (event->getEventID()) {
        case UIEVT_KEYBOARD_WILL_HIDE:
        case UIEVT_KEYBOARD_DID_HIDE:
            InputState()->OnKeyBoardHide(event, screen);
            break;
        case UIEVT_KEYBOARD_WILL_SHOW:
        case UIEVT_KEYBOARD_DID_SHOW:
            InputState()->OnKeyBoardShow(event, screen);
            break;
        case UIEVT_TEXT_CHANGED:
            InputState()->OnTextValueChange(event, screen);
            break;
        case UIEVT_EDIT_TOUCHED:
            InputState()->OnEditGetFocus(event, screen);
            break;
        default:
            break;
    }
}

int CUIEventRecord::AnalyseCtrl(UIEventEx* event, std::vector<std::string>& out) {
    if (!event) return 0;
    for (UIEventEx* e = event; e; e = e->m_pOuter) out.push_back(e->getCtrlID());
    return 1;
}
