#include "screens/notice/ScrollNoticeState.h"

#include "CCCommon.h"
#include "object/GameClock.h"
#include "screens/notice/SystemNoticeState.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"
#include "world/QuestObj.h"

namespace {

const char* const kDialog = "Dialog_ScrollNotice";
const char* const kBand = "Scroll_Font";
const char* const kText = "TXT_Message";

long long TenMs() { return (long long)(GetMSTime() / 10); }

}  // namespace

CScrollNoticeState* ScrollNoticeState() {
    return UIManager() ? dynamic_cast<CScrollNoticeState*>(UIManager()->GetState(CScrollNoticeState::kStateID)) : nullptr;
}

CScrollNoticeState::~CScrollNoticeState() {
    m_NoticeQueue.clear();
    m_nMsgCount = 0;
    m_nCurMsgID = -1;
}

void CScrollNoticeState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

std::string CScrollNoticeState::MessageMarkup(const std::string& text) {
    // Expanded into a string of its own, then cut where a character starts.
    std::string expanded = CQuestObj::ProcessContentText(text);
    if (expanded.empty()) expanded = text;
    expanded = NoticeCutUtf8(expanded, kMaxTextBytes);
    return "{002" + KeepColourRuns(expanded) + "}";
}

void CScrollNoticeState::Place(const NoticeMsg& msg) {
    const std::string name = tostring(msg.m_nMsgID, 0);
    SetAttr(ATTRIB_ADD_ITEM, name, kDialog, kBand);
    const std::string markup = MessageMarkup(msg.m_strMsg);
    SetAttr(ATTRIB_TEXT, markup, kDialog, kBand, name, kText);
    SetAttr(ATTRIB_PARAM_INT64, (long long)markup.size(), kDialog, kBand, name, kText);
    m_nCurMsgID = msg.m_nMsgID;
}

void CScrollNoticeState::RemoveAllItem() {
    SetAttr(ATTRIB_REMOVE_ALL_ITEM, std::string(), kDialog, kBand);
    SetAttr(ATTRIB_OFFSET_X, kStartX, kDialog, kBand);
    m_fOffsetX = 0.0f;
}

void CScrollNoticeState::AddNoticeMsg(NoticeMsg msg) {
    if (msg.m_strMsg.empty()) return;
    if (m_nCurMsgID >= 0 && m_NoticeQueue.size() >= NoticeQueueLimit()) {
        // A flood keeps the queue in its order; the newcomer is not taken.
        if (!m_bFullLogged) {
            m_bFullLogged = true;
            cocos2d::CCLog("marquee queue full (%d): newer lines are dropped", (int)m_NoticeQueue.size());
        }
        return;
    }
    ++m_nMsgCount;
    msg.m_nMsgID = m_nMsgCount;
    if (m_nCurMsgID >= 0) {
        m_NoticeQueue.push_back(msg);
        return;
    }
    if (!IsFormShow()) ShowForm();
    RemoveAllItem();
    Place(msg);
}

void CScrollNoticeState::UpdateNotice() {
    if (m_NoticeQueue.empty()) {
        m_nCurMsgID = -1;
        OnClose(nullptr);
        return;
    }
    RemoveAllItem();
    Place(m_NoticeQueue.front());
    m_NoticeQueue.pop_front();
    if (m_NoticeQueue.size() < NoticeQueueLimit()) m_bFullLogged = false;
}

void CScrollNoticeState::Tick() {
    const long long now = TenMs();
    if (now == m_nLastTick) return;
    if (m_nCurMsgID == -1) {
        if (IsFormShow()) OnClose(nullptr);
        return;
    }
    const SParam length = GetAttr(ATTRIB_PARAM_INT64, kDialog, kBand, tostring(m_nCurMsgID, 0), kText);
    const long long bytes =
        length.GetType() == SPARAM_INT || length.GetType() == SPARAM_INT64 ? length.GetInt64() : 0;
    const float L = (float)bytes;
    if (m_fOffsetX < -6.0f * L) {
        UpdateNotice();
        m_bFirstStep = true;
    } else {
        const SParam at = GetAttr(ATTRIB_OFFSET_X, kDialog, kBand);
        const float current = at.GetType() == SPARAM_FLOAT ? at.GetFloat() : 0.0f;
        float x;
        if (m_bFirstStep) {
            x = current - 3.0f;
            m_bFirstStep = false;
        } else {
            x = current - (float)(TenMs() - m_nLastTick);
        }
        m_fOffsetX = x;
        SetAttr(ATTRIB_OFFSET_X, x, kDialog, kBand);
    }
    m_nLastTick = TenMs();
}

void CScrollNoticeState::OnClose(UIEventEx*) {
    HideForm();
    m_nMsgCount = 0;
    m_nLastTick = 0;
    m_bFirstStep = true;
}

void CScrollNoticeState::Release() {
    m_NoticeQueue.clear();
    m_nMsgCount = 0;
    m_nCurMsgID = -1;
    m_nLastTick = 0;
    m_bFirstStep = true;
    m_bFullLogged = false;
    CUIState::Release();
}

int CScrollNoticeState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (event && event->getEventID() == UIEVT_DIALOG_SHOW) CUIEventRecord::Allowed(event, this);
    // The band takes no input of its own.
    return 1;
}
