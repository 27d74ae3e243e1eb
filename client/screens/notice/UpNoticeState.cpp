#include "UpNoticeState.h"

#include "CCCommon.h"
#include "object/GameClock.h"
#include "screens/notice/NoticeBox.h"
#include "screens/notice/SystemNoticeState.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"
#include "world/QuestObj.h"

namespace {

const char* const kDialog = "Dialog_UpNotice";
const char* const kScroll = "Static_UpNotice";
const char* const kText = "TXT_Contxt";
const int kLoadingState = 54;

bool SceneLoading() { return UIManager() && UIManager()->IsFormShow(kLoadingState); }

}  // namespace

long long CUpNoticeState::s_nLastTime = 0;

CUpNoticeState::CUpNoticeState() {}

CUpNoticeState::~CUpNoticeState() {
    noticeList.clear();
    CUIState::Release();
}

void CUpNoticeState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CUpNoticeState::Release() {
    noticeList.clear();
    CUIState::Release();
}

void CUpNoticeState::OnClose(UIEventEx*) { HideForm(); }

void CUpNoticeState::OnBackClose() {
    noticeList.clear();
    OnClose(nullptr);
}

int CUpNoticeState::OnShow(UIEventEx*) {
    SetAttr(ATTRIB_TEXT, "", kDialog, kScroll, kText);
    m_nBoxLines = 0;
    return 1;
}

int CUpNoticeState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (event && event->getEventID() == UIEVT_DIALOG_SHOW && CUIEventRecord::Allowed(event, this)) OnShow(event);
    // The box takes no input of its own.
    return 1;
}

void CUpNoticeState::AddNoticeMsg(std::string text) {
    if (text.empty() || SceneLoading()) return;
    // Tips are designers' and the server's texts: their quest markup is expanded, their colour
    // runs kept and any other markup made plain, and a long tip is cut on a character boundary.
    std::string shown = CQuestObj::ProcessContentText(text);
    if (shown.empty()) shown = text;
    shown = NoticeCutUtf8(KeepColourRuns(shown), kMaxTipBytes);
    const std::string line = "{007" + shown + "}";
    for (const upNotice& waiting : noticeList)
        if (waiting.noticeText == line) return;
    if (noticeList.size() >= NoticeQueueLimit()) {
        if (!m_bFullLogged) cocos2d::CCLog("floating tips: queue full, newer tips dropped");
        m_bFullLogged = true;
        return;
    }
    upNotice tip;
    tip.noticeText = line;
    noticeList.push_back(tip);
}

void CUpNoticeState::Tick() {
    if (SceneLoading()) return;
    if (!noticeList.empty() && !IsFormShow()) ShowForm();
    DecreaseTime();
}

void CUpNoticeState::DecreaseTime() {
    const long long now = (long long)GetMSTime();
    if (now - s_nLastTime < kLineInterval) return;
    if (!noticeList.empty()) {
        if (m_nBoxLines >= NoticeQueueLimit()) {
            // A full box takes no more lines until it empties; the newest is the one dropped.
            if (!m_bBoxFullLogged) cocos2d::CCLog("floating tips: box full, newer tips dropped");
            m_bBoxFullLogged = true;
            noticeList.pop_front();
            return;
        }
        ++m_nBoxLines;
        AppendGrowingLine(*this, kDialog, kScroll, kText, noticeList.front().noticeText);
        noticeList.pop_front();
        s_nLastTime = (long long)GetMSTime();
        if (noticeList.size() < NoticeQueueLimit()) m_bFullLogged = false;
        return;
    }
    m_bFullLogged = false;
    if ((long long)GetMSTime() - s_nLastTime >= kIdleHide && IsFormShow()) {
        SetAttr(ATTRIB_TEXT, "", kDialog, kScroll, kText);
        m_nBoxLines = 0;
        m_bBoxFullLogged = false;
        HideForm();
    }
}

CUpNoticeState* UpNoticeState() {
    if (CUIObjectManager* ui = UIManager())
        if (CUpNoticeState* screen = dynamic_cast<CUpNoticeState*>(ui->GetState(CUpNoticeState::kStateID)))
            return screen;
    // No screen manager yet: a formless screen, so queued tips go nowhere harmful.
    static CUpNoticeState s_spare;
    return &s_spare;
}
