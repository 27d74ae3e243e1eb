#include "LoadingState.h"

#include <cstdlib>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GamePro_Enter.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "modules/activity/ModActive.h"
#include "object/SpecialSound.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_Loading";
// "客户端版本:" (GBK).
const char* const kVersionLabel = "\xbf\xcd\xbb\xa7\xb6\xcb\xb0\xe6\xb1\xbe\x3a";
const int kOnlineState = 139;
const int kNoticeState = 144;


float FloatOf(const SParam& value) { return value.GetType() == SPARAM_FLOAT ? value.GetFloat() : 0.0f; }

}  // namespace

void CLoadingState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CLoadingState::Release() { CUIState::Release(); }

int CLoadingState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) OnShow(event);
        return 1;
    }
    UIEventEx* inner = event->getParam();
    if (event->getCtrlID() == kDialog && inner && inner->getCtrlID() == "Button_Close" &&
        inner->getEventID() == UIEVT_TOUCH_UP_IN) {
        if (CUIEventRecord::Allowed(event, this)) OnReturnLogin(event);
    }
    return 1;
}

int CLoadingState::OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) {
    if (name == "LoadingChange") OnLoadingChange(p1, p2, p3, p4);
    return 1;
}

int CLoadingState::OnShow(UIEventEx*) {
    SetAttr(ATTRIB_VISIBLE, m_bShowClose, kDialog, "Button_Close");
    SetAttr(ATTRIB_PERCENTAGE, 0.0f, kDialog, "Loading");

    CDataBase* tips = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kTipsTable)
                                                        : nullptr;
    if (!tips || tips->GetRecordsNum() < 1) return 1;
    const int rows = tips->GetRecordsNum();
    // Single-precision throughout, so keys 1 to rows - 2 come up in practice.
    const float r = (float)rand() * (1.0f / 2147483648.0f);
    const int key = 1 + (int)((float)(rows - 2) * r);
    const DBC::FIELD* row = tips->Search_Index_EQU(key);
    if (!row) return 0;
    if (tips->GetFieldsNum() < 2 || tips->GetDBCFile()->GetFieldType(1) != DBC::T_STRING || !row[1].pString) {
        cocos2d::CCLog("read table[%d] failed", kTipsTable);
        return 0;
    }
    SetAttr(ATTRIB_CAPTION, GBKToUtf8(row[1].pString), kDialog, "Tips");
    SetAttr(ATTRIB_CAPTION, GBKToUtf8(kVersionLabel) + CGamePro_Assets::m_ClientVersion, kDialog,
            "StaticText_Content1");
    return 1;
}

void CLoadingState::OnLoadingChange(SParam p1, SParam, SParam, SParam) {
    const float value = FloatOf(p1);
    const float current = FloatOf(GetAttr(ATTRIB_PERCENTAGE, kDialog, "Loading"));
    const float shown = value < 100.0f ? value : 100.0f;
    if (shown < (current > 0.0f ? current : 0.0f)) return;
    if (value >= 100.0f) {
        SetAttr(ATTRIB_VISIBLE, false, kDialog, "Picture_LoadingMove");
    } else {
        SetAttr(ATTRIB_VISIBLE, true, kDialog, "Picture_LoadingMove");
        // The bar spans x 94 to 698 of the dialog.
        SetAttr(ATTRIB_X, shown * 6.04f + 94.0f, kDialog, "Picture_LoadingMove");
    }
    SetAttr(ATTRIB_PERCENTAGE, shown, kDialog, "Loading");
}

int CLoadingState::OnHide() {
    HideForm();
    m_bShowClose = false;
    const int music = CGameProcedure::s_pProcEnter ? CGameProcedure::s_pProcEnter->GetSceneMusic() : 1;
    if (CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->PlayBackgroundMusic(music, true);
    if (m_bShowOnline) {
        if (UIManager()) UIManager()->ShowState(kOnlineState);
    } else {
        ModActive()->Request_GetLogOutExp();
    }
    m_bShowOnline = false;
    return 1;
}

void CLoadingState::OnReturnLogin(UIEventEx*) {
    PlaySpecialSound(1, false);
    if (UIManager()) UIManager()->HideState(kNoticeState);
    SystemState()->ReleaseState(false);
    HideForm();
    CGameProcedure::ReLoginEnd();
    CGameProcedure::SetActiveProc(CGameProcedure::s_pProcLogIn, false);
}

CLoadingState* LoadingState() {
    if (CUIObjectManager* ui = UIManager())
        if (CLoadingState* screen = dynamic_cast<CLoadingState*>(ui->GetState(CLoadingState::kStateID)))
            return screen;
    // No screen manager yet: a formless screen, so callers' flag writes and calls still land.
    static CLoadingState s_spare;
    return &s_spare;
}
