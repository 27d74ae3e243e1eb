#include "screens/notice/AttribChangeMessage.h"

#include "core/Common.h"
#include "modules/social/ChatSystem.h"
#include "object/GameClock.h"
#include "object/Object_PlayerMySelf.h"
#include "screens/charsel/LoadingState.h"
#include "screens/tooltip/TipTextHelpers.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

bool IsJobMessage(int attribute) {
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero) return false;
    const int job = hero->GetPlayerJob();
    switch (attribute) {
        case 13:
        case 14: return job == 1;
        case 15:
        case 16: return job == 2;
        case 17:
        case 18: return job == 3;
        case 19:
        case 20: return job != 2;
        case 21:
        case 22: return job != 3;
        default: return true;
    }
}

CAttribChangeMessage* AttribChangeMessage() {
    return UIManager() ? dynamic_cast<CAttribChangeMessage*>(UIManager()->GetState(CAttribChangeMessage::kStateID))
                       : nullptr;
}

void CAttribChangeMessage::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CAttribChangeMessage::AddMessageValue(int attribute, float delta, bool toNotice) {
    if (UIManager() && UIManager()->IsFormShow(CLoadingState::kStateID)) return;
    std::string name, value;
    GetPlayAttribName(attribute, delta, name, value, false);
    if (name.empty() || value.empty() || !IsJobMessage(attribute)) return;
    const std::string run = delta > 0.0f ? "{020" : "{001";
    if (toNotice) {
        ShowClientNotice(GBKToUtf8(name + run + value + "}"));
    } else {
        const std::string line = GBKToUtf8(run + name + value + "}");
        GetChatSystem()->AddSystemMsg(line.c_str(), true);
    }
}

void CAttribChangeMessage::ShowEnd() {
    if (!IsFormShow()) return;
    m_bShowEnd = true;
    m_nShowEndTime = (long long)GetMSTime();
}

int CAttribChangeMessage::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (event && event->getEventID() == UIEVT_DIALOG_SHOW) CUIEventRecord::Allowed(event, this);
    return 1;
}
