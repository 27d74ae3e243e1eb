#include "SystemState.h"

#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "uimanager/UIObjectManager.h"

void CSystemState::OnHeroLoginBack(UIEventEx*) {
    if (CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->StopBackgroundMusic(false);
    if (CUIObjectManager* ui = UIManager()) {
        // The screens of the world.
        for (int id : {5, 13, 35, 36, 41, 54, 67, 144, 173, 211, 213}) ui->HideState(id);
    }
    if (CObjectManager::s_pMe) {
        if (CObject_PlayerMySelf* hero = GetHero()) CObjectManager::s_pMe->DestroyObject(hero);
    }
    m_bReLogin = false;
    CGameProcedure::ReLoginEnd();
    CGameProcedure::SetActiveProc((CGameProcedure*)CGameProcedure::s_pProcLogIn, false);
    SYSTEM_STATE_BREAK_FLAG = true;
}

void CSystemState::ReleaseState(bool keepCharSelect) {
    CUIObjectManager* ui = UIManager();
    if (!ui) return;
    for (int id : {3, 5, 13, 35, 36, 39, 45, 65, 67, 144, 173, 211, 213, 214, 215, 216}) ui->HideState(id);
    if (!keepCharSelect) ui->HideState(2);
}

CSystemState* SystemState() {
    static CSystemState s_state;
    return &s_state;
}
