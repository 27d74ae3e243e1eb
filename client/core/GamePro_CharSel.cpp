#include "GamePro_CharSel.h"

#include "CCCommon.h"
#include "CCMotionStreak.h"
#include "CCTexture2D.h"
#include "GamePro_CharCreate.h"
#include "InputSystem.h"
#include "RenderSystem.h"
#include "SoundEngine.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "screens/charsel/CharSelectState.h"
#include "uimanager/UIObjectManager.h"

// ---------------------------------------------------------------- selection

void CGamePro_CharSel::SetRolePID(int slot, int roleId) {
    if (slot < 0 || slot > 2) return;
    m_nRoleID[slot] = roleId;
}

void CGamePro_CharSel::Init() {
    cocos2d::CCTexture2D::setDefaultAlphaPixelFormat(cocos2d::kCCTexture2DPixelFormat_RGBA8888);
    CUIObjectManager* ui = UIManager();
    if (m_nLoginState == LOGIN_STATE_CREATE) {
        if (ui) ui->ShowState(kCreateState);
        cocos2d::CCLog("CGamePro_CharSel::Init CHAR_CREATE_STATE");
    } else if (m_nLoginState == LOGIN_STATE_ROLES) {
        if (ui) ui->ShowState(kSelectState);
        cocos2d::CCLog("CGamePro_CharSel::Init CHARSEL_STATE");
    }
}

void CGamePro_CharSel::Render() {
    if (s_pGfxSystem) s_pGfxSystem->RenderFrame();
}

void CGamePro_CharSel::Release() {
    if (CUIObjectManager* ui = UIManager()) {
        ui->HideState(kCreateState);
        ui->HideState(kSelectState);
        // Only a live screen has slots to clear; shut-down must not make one.
        if (CCharSelectState* select = dynamic_cast<CCharSelectState*>(ui->GetDialog(kSelectState)))
            select->SetSelectRoleInfoClear();
    }
    if (s_pSoundEngine) s_pSoundEngine->StopBackgroundMusic(false);
    cocos2d::CCLog("CGamePro_CharSel::Release");
}

// ---------------------------------------------------------------- creation

void CGamePro_CharCreate::Init() {
    cocos2d::CCTexture2D::setDefaultAlphaPixelFormat(cocos2d::kCCTexture2DPixelFormat_RGBA8888);
    if (CUIObjectManager* ui = UIManager()) {
        if (tUserInterface* screen = ui->NewObject("CCharCreateState", -1, nullptr)) m_listUI.push_back(screen);
    }
    cocos2d::CCLog("CGamePro_CharCreate::Init");
    CObjectManager* objects = CObjectManager::s_pMe;
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero && objects) hero = dynamic_cast<CObject_PlayerMySelf*>(objects->NewObject("CObject_PlayerMySelf", -1));
    if (!hero) return;
    hero->SetActorID(0);
    hero->Initial(nullptr);
}

void CGamePro_CharCreate::Tick() {
    CGameProcedure::Tick();
    if (CObject_PlayerMySelf* hero = GetHero()) hero->Tick();
}

void CGamePro_CharCreate::Render() {
    if (s_pGfxSystem) s_pGfxSystem->RenderFrame();
}

void CGamePro_CharCreate::Release() {
    if (CUIObjectManager* ui = UIManager()) {
        for (tUserInterface* screen : m_listUI) ui->DestroyObject(screen);
    }
    m_listUI.clear();
    cocos2d::CCLog("CGamePro_CharCreate::Release");
}

void CGamePro_CharCreate::ProcessInput() {
    if (!s_pInputSystem) return;
    for (InputEvent& event : s_pInputSystem->GetInputQueue()) {
        if (event.bProcessed) continue;
        if (event.nEvent == EVENT_MOUSE_LDOWN) {
            cocos2d::CCMotionStreak* streak = cocos2d::CCMotionStreak::create(
                0.5f, 3, 20, cocos2d::ccc3(255, 255, 255), "ArtRes/tousle/alpha.png");
            if (!streak) continue;
            m_pStreak = streak;
            // Earlier trails stay in the layer and fade out there.
            CRenderSystem::AddSenceChild(SENCELAYER_CURSOR, streak, 1);
        } else if (event.nEvent == EVENT_MOUSE_MOVE && m_pStreak) {
            m_pStreak->setPosition(s_pInputSystem->MouseGetPos());
        }
    }
}
