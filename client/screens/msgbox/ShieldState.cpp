#include "screens/msgbox/ShieldState.h"

#include <string>

#include "CCAction.h"
#include "uimanager/UIAction.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_Shield";
const char* const kPoem = "Pic_Poem";

std::string Line(int n) { return "Pic_Font" + std::to_string(n); }

}  // namespace

CShieldState::~CShieldState() {
    // The fade ends reach the live screen through the action helper; a gone screen takes its
    // hooks with it.
    SUIActionScreens& hooks = GetUIAction()->Screens();
    hooks.shieldNextAction = nullptr;
    hooks.shieldHidePoem = nullptr;
}

void CShieldState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
    SUIActionScreens& hooks = GetUIAction()->Screens();
    hooks.shieldNextAction = [] { ShieldState()->NextAction(); };
    hooks.shieldHidePoem = [] { ShieldState()->HidePoem(); };
}

void CShieldState::OnClose(UIEventEx*) {
    HideForm();
    poemStep = 1;
}

void CShieldState::SetFontVisible(int line, bool visible) {
    if (line < 1 || line > kLines) return;
    SetAttr(ATTRIB_VISIBLE, visible, kDialog, kPoem, Line(line));
}

bool CShieldState::Fade(int n) {
    cocos2d::CCFiniteTimeAction* fade = GetUIAction()->GetFadeInActionForPoem(n);
    if (!fade) return false;
    SetAttr(ATTRIB_ACTION, static_cast<cocos2d::CCAction*>(fade), kDialog, kPoem, Line(n));
    SetFontVisible(n, true);
    return true;
}

void CShieldState::ShowPoem() {
    poemStep = 1;
    ShowForm();
    for (int n = 1; n <= kLines; ++n) SetFontVisible(n, n == 1);
    if (!Fade(2)) return;
    poemStep = 3;
}

void CShieldState::NextAction() {
    const int n = poemStep;
    if (n > kLines) {
        poemStep = 1;
        HideForm();
        return;
    }
    if (n % 2 == 1) {
        SetFontVisible(n, true);
        ++poemStep;
        NextAction();
        return;
    }
    if (Fade(n)) ++poemStep;
}

void CShieldState::HidePoem() {
    poemStep = 1;
    HideForm();
}

int CShieldState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        CUIEventRecord::Allowed(event, this);
        return 1;
    }
    UIEventEx* inner = event->getParam();
    if (event->getCtrlID() == kDialog && inner && inner->getEventID() == UIEVT_TOUCH_UP_IN)
        CUIEventRecord::Allowed(inner, this);
    return 1;
}

CShieldState* ShieldState() {
    if (CUIObjectManager* ui = UIManager())
        if (auto* screen = dynamic_cast<CShieldState*>(ui->GetState(CShieldState::kStateID))) return screen;
    static CShieldState s_early;
    return &s_early;
}
