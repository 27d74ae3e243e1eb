// The fixed action sequences three screens play on their own controls: the new-function notice
// (acknowledge picture shrinks, icon flies to its place), the shield screen's poem (lines fade in
// one after another) and the skill wheel (turns to a page and snaps to its resting angle).
// Each operation finds its control on its screen, builds the sequence and returns it (null when
// the screen has no form or no such control); the screen runs it on that control.
#pragma once

#include <functional>
#include <string>

#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {
class CCFiniteTimeAction;
class CCNode;
}  // namespace cocos2d

// What the sequences' ends call on the screens. The new-function notice, the shield screen and
// the skill wheel install their parts when they are built; a missing part is skipped.
struct SUIActionScreens {
    std::function<void()> openSystemPlayEffect;                // new-function notice: PlayEffect
    std::function<cocos2d::CCPoint()> openSystemEndPosition;  // where its icon flies; (0, 0) without
    std::function<void()> shieldNextAction;                    // poem: fade the next line
    std::function<void()> shieldHidePoem;                      // poem: finished, form hidden
    std::function<void(int)> setWheelPage;                     // skill wheel: page 0, 1 or 2
    std::function<void()> setSliderStatus;                     // skill wheel: show the page
    std::function<void()> saveSkillMove;                       // skill wheel: remember the page
};

class CUIAction : public cocos2d::CCObject {
public:
    enum { kOpenSystemState = 183, kShieldState = 184, kSkillWheelState = 211 };

    cocos2d::CCFiniteTimeAction* GetScaleToActionForOpenSytem();
    cocos2d::CCFiniteTimeAction* GetMoveToActionForOpenSytem();
    cocos2d::CCFiniteTimeAction* GetFadeInActionForPoem(int n);
    cocos2d::CCFiniteTimeAction* GetRotationForSkill(float angle);
    cocos2d::CCFiniteTimeAction* GetRotationForButton(float angle, std::string name);

    // The ends of the sequences.
    void ScaleToActionForOpenSystemCallFunc();
    void MoveToActionForOpenSystemCallFunc();
    void WaitActionForpoemCallFunc();
    void FadeInActionForPoemCallFunc();
    // Snaps the wheel to 0, 90 or 180 degrees when it rests within 5 degrees of one, selects that
    // page, and saves the page in every case where the wheel was found.
    void SetAngleToFBTalkOutCallFunc();

    SUIActionScreens& Screens() { return m_screens; }

private:
    SUIActionScreens m_screens;
};

CUIAction* GetUIAction();
