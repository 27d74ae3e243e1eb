#include "LoadingState.h"

#include "core/GamePro_Enter.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"

void CLoadingState::OnHide() {
    m_bShowClose = false;
    if (CGameProcedure::s_pSoundEngine && CGameProcedure::s_pProcEnter)
        CGameProcedure::s_pSoundEngine->PlayBackgroundMusic(CGameProcedure::s_pProcEnter->GetSceneMusic(), true);
}

CLoadingState* LoadingState() {
    static CLoadingState s_state;
    return &s_state;
}
