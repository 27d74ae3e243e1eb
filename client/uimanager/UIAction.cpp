#include "UIAction.h"

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "UIObjectManager.h"
#include "UIState.h"
#include "ui/UIObject.h"

namespace {

// The pointer an attribute of a screen's control yields, or null when it yields none.
void* ControlPointer(int stateId, int attrib, const std::vector<std::string>& path) {
    CUIState* screen = UIManager() ? UIManager()->GetState(stateId) : nullptr;
    if (!screen) return nullptr;
    std::string n[8];
    for (size_t i = 0; i < path.size() && i < 8; ++i) n[i] = path[i];
    const SParam value = screen->GetAttr(attrib, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]);
    return value.GetType() == SPARAM_POINTER ? value.GetPointer() : nullptr;
}

cocos2d::CCNode* ControlNode(int stateId, const std::vector<std::string>& path) {
    return static_cast<CUIObject*>(ControlPointer(stateId, ATTRIB_CONTROL, path));
}

cocos2d::CCNode* ControlSprite(int stateId, const std::vector<std::string>& path) {
    return static_cast<cocos2d::CCNode*>(ControlPointer(stateId, ATTRIB_SPRITE, path));
}

const std::vector<std::string> kWheel = {"Dialog_Main2", "Skill_BackGround"};

}  // namespace

CUIAction* GetUIAction() {
    static CUIAction action;
    return &action;
}

cocos2d::CCFiniteTimeAction* CUIAction::GetScaleToActionForOpenSytem() {
    if (!ControlSprite(kOpenSystemState, {"Dialog_OpenSystem", "Pic_IKnown"})) return nullptr;
    return cocos2d::CCSequence::create(
        {cocos2d::CCScaleTo::create(1.0f, 0.2f), cocos2d::CCHide::create(),
         cocos2d::CCCallFunc::create(this, callfunc_selector(CUIAction::ScaleToActionForOpenSystemCallFunc))});
}

cocos2d::CCFiniteTimeAction* CUIAction::GetMoveToActionForOpenSytem() {
    if (!ControlSprite(kOpenSystemState, {"Dialog_OpenSystem", "Ani_New"})) return nullptr;
    const cocos2d::CCPoint end =
        m_screens.openSystemEndPosition ? m_screens.openSystemEndPosition() : cocos2d::CCPoint(0, 0);
    return cocos2d::CCSequence::create(
        {cocos2d::CCMoveTo::create(1.5f, end),
         cocos2d::CCCallFunc::create(this, callfunc_selector(CUIAction::MoveToActionForOpenSystemCallFunc))});
}

cocos2d::CCFiniteTimeAction* CUIAction::GetFadeInActionForPoem(int n) {
    if (!ControlSprite(kShieldState, {"Dialog_Shield", "Pic_Poem", "Pic_Font" + std::to_string(n)})) return nullptr;
    // The last line stays a while and then the poem closes; the others hand on to the next line.
    const bool last = n == 8;
    return cocos2d::CCSequence::create(
        {cocos2d::CCFadeIn::create(1.0f), cocos2d::CCDelayTime::create(last ? 2.0f : 0.5f),
         cocos2d::CCCallFunc::create(this, last ? callfunc_selector(CUIAction::WaitActionForpoemCallFunc)
                                                : callfunc_selector(CUIAction::FadeInActionForPoemCallFunc))});
}

cocos2d::CCFiniteTimeAction* CUIAction::GetRotationForSkill(float angle) {
    if (!ControlNode(kSkillWheelState, kWheel)) return nullptr;
    return cocos2d::CCSequence::create(
        {cocos2d::CCRotateBy::create(0.5f, angle),
         cocos2d::CCCallFunc::create(this, callfunc_selector(CUIAction::SetAngleToFBTalkOutCallFunc))});
}

cocos2d::CCFiniteTimeAction* CUIAction::GetRotationForButton(float angle, std::string name) {
    if (!ControlNode(kSkillWheelState, {kWheel[0], kWheel[1], name})) return nullptr;
    return cocos2d::CCSequence::create(std::vector<cocos2d::CCFiniteTimeAction*>{cocos2d::CCRotateBy::create(0.5f, angle)});
}

void CUIAction::ScaleToActionForOpenSystemCallFunc() {
    if (m_screens.openSystemPlayEffect) m_screens.openSystemPlayEffect();
}

void CUIAction::MoveToActionForOpenSystemCallFunc() {
    if (CUIState* screen = UIManager() ? UIManager()->GetState(kOpenSystemState) : nullptr) screen->OnClose(nullptr);
}

void CUIAction::WaitActionForpoemCallFunc() {
    if (m_screens.shieldHidePoem) m_screens.shieldHidePoem();
}

void CUIAction::FadeInActionForPoemCallFunc() {
    if (m_screens.shieldNextAction) m_screens.shieldNextAction();
}

void CUIAction::SetAngleToFBTalkOutCallFunc() {
    cocos2d::CCNode* wheel = ControlNode(kSkillWheelState, kWheel);
    if (!wheel) return;
    // Not reduced modulo 360: a wheel turned past the last page is left where it is.
    const float r = wheel->getRotation();
    int page = -1;
    if (r >= -5 && r <= 5)
        page = 0;
    else if (r >= 85 && r <= 95)
        page = 1;
    else if (r >= 175 && r <= 185)
        page = 2;
    if (page >= 0) {
        wheel->setRotation(90.0f * (float)page);
        if (m_screens.setWheelPage) m_screens.setWheelPage(page);
        if (m_screens.setSliderStatus) m_screens.setSliderStatus();
    }
    if (m_screens.saveSkillMove) m_screens.saveSkillMove();
}
