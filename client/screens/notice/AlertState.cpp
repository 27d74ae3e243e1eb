#include "AlertState.h"

#include "CCCommon.h"
#include "object/GameClock.h"
#include "screens/notice/NoticeBox.h"
#include "screens/notice/SystemNoticeState.h"
#include "screens/notice/UpNoticeState.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dlg_Alert";
const char* const kScroll = "Static_AlertNotice";
const char* const kText = "TXT_Contxt";
const int kCharCreateState = 3;
const int kLoginState = 4;
const int kLoadingState = 54;

bool Shown(int stateId) { return UIManager() && UIManager()->IsFormShow(stateId); }

}  // namespace

CAlertState::CAlertState() {}

CAlertState::~CAlertState() { noteList.clear(); }

void CAlertState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CAlertState::Release() {
    noteList.clear();
    m_bFullLogged = false;
    HideForm();
}

int CAlertState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (event && event->getEventID() == UIEVT_DIALOG_SHOW) CUIEventRecord::Allowed(event, this);
    // The box's own controls take no input.
    return 1;
}

int CAlertState::OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) {
    if (name == "ChangeArea") OnChangeArea(p1, p2, p3, p4);
    return 1;
}

void CAlertState::OnChangeArea(SParam p1, SParam, SParam, SParam) {
    const std::string area = p1.stdString();
    if (area.empty()) return;
    // The name goes in through the notice's own placeholder, where it is made markup-safe.
    ShowClientNotice(kAreaNotice, SParam(area), SParam(0), SParam(0), SParam(0), SParam(0), SParam(0), SParam(0),
                     SParam(0), SParam(0), SParam(0));
}

void CAlertState::ShowNoteInfo(std::string text, bool allowRepeat) {
    if (Shown(kLoginState) || Shown(kCharCreateState)) {
        UpNoticeState()->AddNoticeMsg(text);
        return;
    }
    const std::string line = "{007" + KeepColourRuns(text) + "}";
    if (!allowRepeat)
        for (const std::string& waiting : noteList)
            if (waiting == line) return;
    if (noteList.size() >= NoticeQueueLimit()) {
        if (!m_bFullLogged) cocos2d::CCLog("alert line: queue full, newer notices dropped");
        m_bFullLogged = true;
        return;
    }
    noteList.push_back(line);
}

void CAlertState::Tick() {
    if (Shown(kLoadingState)) return;
    if (!noteList.empty() && !IsFormShow()) ShowForm();
    const long long now = (long long)GetMSTime();
    if (now - lastLineTime < kLineInterval) return;
    if (!IsFormShow()) return;
    if (!noteList.empty()) {
        if (m_nBoxLines >= NoticeQueueLimit()) {
            // A full box takes no more lines until it empties; the newest is the one dropped.
            if (!m_bBoxFullLogged) cocos2d::CCLog("alert line: box full, newer notices dropped");
            m_bBoxFullLogged = true;
            noteList.pop_front();
            return;
        }
        ++m_nBoxLines;
        AppendGrowingLine(*this, kDialog, kScroll, kText, noteList.front());
        noteList.pop_front();
        lastLineTime = (long long)GetMSTime();
        if (noteList.size() < NoticeQueueLimit()) m_bFullLogged = false;
        return;
    }
    m_bFullLogged = false;
    if (now - lastLineTime >= kIdleHide) {
        SetAttr(ATTRIB_TEXT, "", kDialog, kScroll, kText);
        m_nBoxLines = 0;
        m_bBoxFullLogged = false;
        HideForm();
    }
}

CAlertState* AlertState() {
    if (CUIObjectManager* ui = UIManager())
        if (CAlertState* screen = dynamic_cast<CAlertState*>(ui->GetState(CAlertState::kStateID))) return screen;
    // No screen manager yet: a formless screen, so notices go nowhere harmful.
    static CAlertState s_spare;
    return &s_spare;
}
