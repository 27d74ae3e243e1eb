// The new-skill notice (state 209): congratulates the player on a newly learnt skill with its
// name and icon; "Button_Look" opens the skill screen on that skill. Shown through the guide,
// it fills itself on every show or closes at once when the skill cannot be shown.
#pragma once

#include "uimanager/UIState.h"

class CSkillNoticeState : public CUIState {
public:
    enum { kStateID = 209, kFormID = 211, kSkillScreen = 20, kIconTable = 5031 };

    CSkillNoticeState() {}
    ~CSkillNoticeState() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override { CUIState::Release(); }
    void OnClose(UIEventEx* event) override;
    virtual void Init() {}

    void OnShow(UIEventEx* event);
    void OnLook(UIEventEx* event);

    int m_nSkillID = -1;
};

CSkillNoticeState* SkillNoticeState();
