// Message-box callbacks of the login, the client itself and the character screens.
#include <climits>
#include <cstdlib>

#include "CCCommon.h"
#include "app/PlatformHelper.h"
#include "core/GamePro_Enter.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "modules/player/ModPlayer.h"
#include "net/ServerNet.h"
#include "res/GamePro_Assets.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIObjectManager.h"

namespace {

const int kCharCreate = 3;
const int kCharSelect = 2;
const int kLoading = 54;
const int kLoadingAssets = 120;
const int kActivityStart = 127;
const int kVip = 68;

void Hide(int state) {
    if (UIManager()) UIManager()->HideState(state);
}
void Show(int state) {
    if (UIManager()) UIManager()->ShowState(state);
}

}  // namespace

// Box 87's confirmation: the first two values are the user id and the role id to delete.
SParam OnDeleteRole(SParam userId, SParam roleId, SParam, SParam) {
    ModPlayer()->Request_DeleteActor(CallBackInt(userId), CallBackInt(roleId));
    return SParam(1);
}

SParam OnBackLogin(SParam, SParam, SParam, SParam) {
    SystemState()->OnHeroLoginBack(nullptr);
    Hide(kActivityStart);
    return SParam(1);
}

SParam OnReLogin(SParam, SParam, SParam, SParam) {
    // While set, entering a scene shows no loading screen.
    SystemState()->m_bReLogin = true;
    CGameProcedure::ReLoginStart();
    return SParam(1);
}

SParam OnLoginBreakNotice(SParam, SParam, SParam, SParam) {
    Hide(kCharCreate);
    Hide(kCharSelect);
    Hide(kLoading);
    CGameProcedure::ReLoginEnd();
    CGameProcedure::SetActiveProc(CGameProcedure::s_pProcLogIn);
    CPlatformHelper::sharedHelper()->call("relogin");
    return SParam(0);
}

SParam OnRetrunLogin(SParam, SParam, SParam, SParam) {
    Show(kLoading);
    if (UIManager()) UIManager()->SetEvent(kLoading, "LoadingChange", 10.0f);
    Hide(kLoadingAssets);
    CGameProcedure::SetActiveProc(CGameProcedure::s_pProcEnter);
    return SParam(1);
}

SParam OnCloseGame(SParam, SParam, SParam, SParam) {
    CPlatformHelper::sharedHelper()->call("exit");
    exit(0);
}

// Value 1: the chunk to fetch; the start-up sequence runs again for it.
SParam OnUpdateMapChunk(SParam chunk, SParam, SParam, SParam) {
    // Chunks are numbered from 1: anything else would leave the game for a folder that is none.
    if (CallBackInt(chunk) < 1) {
        cocos2d::CCLog("OnUpdateMapChunk: no chunk number");
        return SParam(0);
    }
    if (CServerNet* net = Net()) net->ShutDown(UINT_MAX);
    Show(kLoadingAssets);
    CGameProcedure::s_bIsLoadRes = true;
    if (CGamePro_Assets* assets = CGameProcedure::s_pProcAssets) {
        assets->m_nRequestChunk = CallBackInt(chunk);
        CGameProcedure::SetActiveProc(assets);
    }
    return SParam(1);
}

SParam OnDownLoad(SParam, SParam, SParam, SParam) {
    CGameProcedure::ReLoadDownRes();
    return SParam(1);
}

SParam OnContinueUnzip(SParam, SParam, SParam, SParam) {
    CGameProcedure::ReLoadDownRes();
    return SParam(1);
}

SParam OnContinueEnterGame(SParam, SParam, SParam, SParam) {
    if (CGamePro_Assets* assets = CGameProcedure::s_pProcAssets) assets->endDownLoadAndStartGame();
    return SParam(1);
}

SParam OnVIPNotice(SParam, SParam, SParam, SParam) {
    // The bag family closes first: bag, auction, fast sell, warehouse, small bag, bag shop.
    for (int state : {7, 162, 60, 11, 8, 53}) Hide(state);
    Show(kVip);
    return SParam(0);
}
