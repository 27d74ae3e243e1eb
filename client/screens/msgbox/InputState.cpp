#include "screens/msgbox/InputState.h"

#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_Input";

int IntOf(const SParam& v) { return v.GetType() == SPARAM_INT || v.GetType() == SPARAM_INT64 ? v.GetInt() : 0; }

// The screen's form, read only through the screen the event came with.
IForm* SourceForm(UIEventEx* event, CUIState* screen) { return event && screen ? screen->m_pForm : nullptr; }

}  // namespace

void CInputState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CInputState::OnClose(UIEventEx*) { HideForm(); }

void CInputState::OnEditGetFocus(UIEventEx* event, CUIState*) {
    focusPath.clear();
    if (event) CUIEventRecord::shareUIEventRecord()->AnalyseCtrl(event, focusPath);
}

void CInputState::OnKeyBoardShow(UIEventEx* event, CUIState* screen) {
    IForm* source = SourceForm(event, screen);
    if (!source) return;
    if (event->getEventID() == UIEVT_KEYBOARD_WILL_SHOW) {
        HideForm();
        return;
    }
    if (focusPath.empty()) return;
    std::vector<std::string> path;
    CUIEventRecord::shareUIEventRecord()->AnalyseCtrl(event, path);
    // The keyboard of another field than the one touched last is not mirrored.
    if (path.size() < focusPath.size()) return;
    for (size_t i = 0; i < focusPath.size(); ++i)
        if (path[i] != focusPath[i]) return;
    ShowForm();
    std::vector<std::string> at = path;
    const int editType = IntOf(source->GetCtrlAttributeEX(at, ATTRIB_EDIT_TYPE));
    at = path;
    const int limit = IntOf(source->GetCtrlAttributeEX(at, ATTRIB_TEXT_LIMIT));
    SetAttr(ATTRIB_EDIT_TYPE, editType, kDialog, "Edit_Input");
    SetAttr(ATTRIB_TEXT_LIMIT, limit, kDialog, "Edit_Input");
    at = path;
    std::string text = source->GetCtrlAttributeEX(at, ATTRIB_CAPTION).stdString();
    if (text.empty() || text[0] != '@') {
        at = path;
        text = source->GetCtrlAttributeEX(at, ATTRIB_EDIT_TEXT).stdString();
    }
    SetEditContent("");
    SetEditContent(text);
}

void CInputState::OnTextValueChange(UIEventEx* event, CUIState* screen) {
    IForm* source = SourceForm(event, screen);
    if (!source) return;
    std::vector<std::string> path;
    CUIEventRecord::shareUIEventRecord()->AnalyseCtrl(event, path);
    const std::string text = source->GetCtrlAttributeEX(path, ATTRIB_EDIT_TEXT).stdString();
    SetEditContent("");
    SetEditContent(text);
}

void CInputState::OnKeyBoardHide(UIEventEx*, CUIState*) { HideForm(); }

void CInputState::SetEditContent(std::string text) {
    if (!m_pForm) return;
    if (!text.empty())
        SetAttr(ATTRIB_EDIT_TEXT, text, kDialog, "Edit_Input");
    else
        SetAttr(ATTRIB_CAPTION, std::string(), kDialog, "Edit_Input");
}

int CInputState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        CUIEventRecord::Allowed(event, this);
        return 1;
    }
    UIEventEx* control = event->getParam();
    if (event->getCtrlID() != kDialog || !control || control->getCtrlID() != "Pic_Editbox_bg") return 1;
    if (control->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    UIEventEx* inner = control;
    while (inner->getParam()) inner = inner->getParam();
    if (CUIEventRecord::Allowed(inner, this)) OnClose(event);
    return 1;
}

CInputState* InputState() {
    if (CUIObjectManager* ui = UIManager())
        if (auto* screen = dynamic_cast<CInputState*>(ui->GetState(CInputState::kStateID))) return screen;
    static CInputState s_early;
    return &s_early;
}
