#include "UIObjectManager.h"

#include "CCCommon.h"
#include "core/GameProcedure.h"

KL_IMPLEMENT_DYNAMIC(CUIObjectManager, &tUserInterfaceSystem::m_classtUserInterfaceSystem)

CUIObjectManager* UIManager() { return CGameProcedure::s_pUISystem; }

void ShowClientNotice(int id) { cocos2d::CCLog("client notice %d", id); }

void ShowClientNotice(std::string text) {
    if (!text.empty()) cocos2d::CCLog("client notice: %s", text.c_str());
}
