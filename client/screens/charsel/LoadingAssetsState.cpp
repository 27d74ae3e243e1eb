#include "LoadingAssetsState.h"

#include <climits>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "res/GamePro_Assets.h"
#include "screens/airplane/AirPlane.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_LoadingAssets";
const int kAirPlaneState = 75;

// In the order their visibility is set.
const char* const kLoadingControls[10] = {
    "Picture_Loading", "Picture_LoadingMove", "Loading",      "Picture_banben",     "Picture_server",
    "ScrollPicture",   "StaticText_Content1", "StaticText_Content2", "airplaneblack", "airplane",
};

// The step lines, GBK. "客户端版本:"
const char* const kVersionLabel = "\xbf\xcd\xbb\xa7\xb6\xcb\xb0\xe6\xb1\xbe\x3a";
// "加载平台信息", "加载平台信息成功", "检查版本更新", "检查补丁更新"
const char* const kPtStart = "\xbc\xd3\xd4\xd8\xc6\xbd\xcc\xa8\xd0\xc5\xcf\xa2";
const char* const kPtEnd = "\xbc\xd3\xd4\xd8\xc6\xbd\xcc\xa8\xd0\xc5\xcf\xa2\xb3\xc9\xb9\xa6";
const char* const kVersionCheck = "\xbc\xec\xb2\xe9\xb0\xe6\xb1\xbe\xb8\xfc\xd0\xc2";
const char* const kPatchCheck = "\xbc\xec\xb2\xe9\xb2\xb9\xb6\xa1\xb8\xfc\xd0\xc2";
// "资源", "加载进度(", "解压进度(", "主资源下载进度(", "主资源解压进度("
const char* const kRes = "\xd7\xca\xd4\xb4";
const char* const kLoadProgress = "\xbc\xd3\xd4\xd8\xbd\xf8\xb6\xc8\x28";
const char* const kUnzipProgress = "\xbd\xe2\xd1\xb9\xbd\xf8\xb6\xc8\x28";
const char* const kMainDownload = "\xd6\xf7\xd7\xca\xd4\xb4\xcf\xc2\xd4\xd8\xbd\xf8\xb6\xc8\x28";
const char* const kMainUnzip = "\xd6\xf7\xd7\xca\xd4\xb4\xbd\xe2\xd1\xb9\xbd\xf8\xb6\xc8\x28";
// "加载服务器列表", "加载服务器列表成功"
const char* const kServerListStart = "\xbc\xd3\xd4\xd8\xb7\xfe\xce\xf1\xc6\xf7\xc1\xd0\xb1\xed";
const char* const kServerListEnd = "\xbc\xd3\xd4\xd8\xb7\xfe\xce\xf1\xc6\xf7\xc1\xd0\xb1\xed\xb3\xc9\xb9\xa6";


// An int, or the low 32 bits of a 64-bit value; 0 for any other kind.
int IntOf(const SParam& value) {
    return value.GetType() == SPARAM_INT || value.GetType() == SPARAM_INT64 ? value.GetInt() : 0;
}

// The GBK line of a step; empty for the sign-in steps and unknown ones.
std::string StepLine(int step, int percent, const std::string& name, bool quiet) {
    const std::string amount = CUIState::tostring(percent, 0) + "%)";
    switch (step) {
        case 0: return kPtStart;
        case 1: return kPtEnd;
        case 2: return kVersionCheck;
        case 3: return kPatchCheck;
        case 4: return quiet ? std::string() : kRes + name + kLoadProgress + amount;
        case 5: return quiet ? std::string() : kMainDownload + amount;
        case 6: return quiet ? std::string() : kMainUnzip + amount;
        case 7: return quiet ? std::string() : kRes + name + kUnzipProgress + amount;
        case 12: return kServerListStart;
        case 13: return kServerListEnd;
        default: return std::string();
    }
}

}  // namespace

void CLoadingAssetsState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CLoadingAssetsState::Release() { CUIState::Release(); }

int CLoadingAssetsState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) OnShow(event);
        return 1;
    }
    UIEventEx* inner = event->getParam();
    if (event->getCtrlID() != kDialog || !inner) return 1;
    const std::string control = inner->getCtrlID();
    if (control == "ScrollPicture") {
        if (inner->getEventID() == UIEVT_TOUCH_BEGAN) {
            // Held still while the finger is down.
            if (CUIEventRecord::Allowed(inner, this)) m_nScrollCount = -100;
        } else {
            m_nScrollCount = 1;
        }
    } else if (control == "airplane" && inner->getEventID() == UIEVT_TOUCH_UP_IN) {
        if (CUIEventRecord::Allowed(inner, this)) OnAirPlane(event);
    }
    return 1;
}

int CLoadingAssetsState::OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) {
    if (name == "LoadingAssetsChange")
        OnLoadingChange(p1, p2, p3, p4);
    else if (name == "LoadingAssetsError")
        OnShowErrorInfo(p1, p2, p3, p4);
    return 1;
}

int CLoadingAssetsState::OnShow(UIEventEx*) {
    // Back from an earlier start-up (a later resource download): the start-up music again.
    if (m_bShowLoading && CGameProcedure::s_pSoundEngine) CGameProcedure::s_pSoundEngine->PlayBackgroundMusic(0, true);
    SetAttr(ATTRIB_PERCENTAGE, 0.0f, kDialog, "Loading");
    m_nScrollCount = 1;
    SetAttr(ATTRIB_REMOVE_ALL_ITEM, std::string(), kDialog, "ScrollPicture");
    SetAttr(ATTRIB_CAPTION, GBKToUtf8(kVersionLabel) + CGamePro_Assets::m_ClientVersion, kDialog,
            "StaticText_Content1");
    SetLoadState(0);
    return 1;
}

void CLoadingAssetsState::SetLoadState(int state) {
    if (state == 0 || state == 2 || state == 3)
        OnLoadingFlag(false);
    else if (state == 1)
        OnLoadingFlag(true);
    SetAttr(ATTRIB_VISIBLE, state == 3, kDialog, "Picture_Wait");
    SetAttr(ATTRIB_VISIBLE, state == 3, kDialog, "Picture_Noticeblack");
}

void CLoadingAssetsState::OnLoadingFlag(bool show) {
    for (const char* control : kLoadingControls) SetAttr(ATTRIB_VISIBLE, show, kDialog, control);
    m_bShowLoading = show;
}

void CLoadingAssetsState::OnLoadingChange(SParam p1, SParam p2, SParam p3, SParam) {
    const std::string line = StepLine(IntOf(p1), IntOf(p2), p3.stdString(), m_bQuietUpdate);
    SetAttr(ATTRIB_CAPTION, line.empty() ? std::string() : GBKToUtf8(line), kDialog, "Text");
    if (!m_bShowLoading) OnLoadingFlag(true);
}

void CLoadingAssetsState::OnShowErrorInfo(SParam p1, SParam, SParam, SParam) {
    SetAttr(ATTRIB_CAPTION, p1.stdString(), kDialog, "Text");
}

void CLoadingAssetsState::Tick() {
    if (!IsFormShow()) return;
    const int before = m_nScrollCount;
    if (m_nScrollCount < INT_MAX) ++m_nScrollCount;
    if (before < 1) return;
    if (!m_bShowLoading) return;
    const SParam offset = GetAttr(ATTRIB_OFFSET_X, kDialog, "ScrollPicture");
    const float x = (offset.GetType() == SPARAM_FLOAT ? offset.GetFloat() : 0.0f) - 2.0f;
    SetAttr(ATTRIB_OFFSET_X, x, kDialog, "ScrollPicture");
}

void CLoadingAssetsState::OnAirPlane(UIEventEx*) {
    AirPlaneState()->SetAirPlayType(0);
    if (UIManager()) UIManager()->ShowState(kAirPlaneState);
    // No game-server connection during start-up: rounds start without asking.
    AirPlaneState()->m_bOfflinePlay = true;
}

CLoadingAssetsState* LoadingAssetsState() {
    if (CUIObjectManager* ui = UIManager())
        if (CLoadingAssetsState* screen = dynamic_cast<CLoadingAssetsState*>(ui->GetState(CLoadingAssetsState::kStateID)))
            return screen;
    // No screen manager yet: a formless screen, so the bridge's flag writes still land.
    static CLoadingAssetsState s_spare;
    return &s_spare;
}
