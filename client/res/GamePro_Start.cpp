#include "GamePro_Start.h"

#include "CCCommon.h"
#include "GamePro_Assets.h"
#include "ResScreens.h"

CGamePro_Start::CGamePro_Start() { cocos2d::CCLog(" CGamePro_Start::CGamePro_Start "); }

CGamePro_Start::~CGamePro_Start() { cocos2d::CCLog(" CGamePro_Start::~CGamePro_Start "); }

void CGamePro_Start::Init() {
    cocos2d::CCLog(" CGamePro_Start::Init ");
    ResShowState(CGamePro_Assets::kLoadingState);
}

void CGamePro_Start::Tick() {
    static bool s_logged = false;
    if (s_logged) return;
    s_logged = true;
    cocos2d::CCLog(" CGamePro_Start::Tick ");
}

void CGamePro_Start::Release() { cocos2d::CCLog(" CGamePro_Start::Release "); }
