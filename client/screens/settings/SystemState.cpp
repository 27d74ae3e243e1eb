#include "SystemState.h"

#include "CCCommon.h"
#include "CCDirector.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/notice/AlertState.h"
#include "screens/notice/NotifyWinState.h"
#include "screens/notice/UpNoticeState.h"
#include "uimanager/UIObjectManager.h"

void CSystemState::OnHeroLoginBack(UIEventEx*) {
    if (CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->StopBackgroundMusic(false);
    if (CUIObjectManager* ui = UIManager()) {
        // The screens of the world.
        for (int id : {5, 13, 35, 36, 41, 54, 67, 144, 173, 211, 213}) ui->HideState(id);
        MsgBoxState()->ReleaseMsgBox();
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
    // Questions of the character being left go with it.
    MsgBoxState()->ReleaseMsgBox();
    for (int id : {3, 5, 13, 35, 36, 39, 45, 65, 67, 144, 173, 211, 213, 214, 215, 216}) ui->HideState(id);
    if (!keepCharSelect) ui->HideState(2);
    // The notices and marquee lines of the character that leaves go with it.
    for (int id : {151, 182, 175})
        if (CUIState* screen = ui->GetDialog(id)) screen->Release();
    // Waiting tips and alert lines go too; the quest tracker forgets its activity and its list.
    UpNoticeState()->OnBackClose();
    AlertState()->Release();
    NotifyWinState()->OnBack();
}

void CSystemState::OnHeroChangeHero() {
    if (CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->StopBackgroundMusic(false);
    ReleaseState(true);
    if (CObjectManager::s_pMe) {
        if (CObject_PlayerMySelf* hero = GetHero()) CObjectManager::s_pMe->DestroyObject(hero);
    }
    m_bReLogin = false;
}

void CSystemState::OnQuit(UIEventEx*) {
    cocos2d::CCLog("quit the game");
    cocos2d::CCDirector::sharedDirector()->end();
}

CSystemState* SystemState() {
    static CSystemState s_state;
    return &s_state;
}
