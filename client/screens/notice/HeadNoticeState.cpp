#include "screens/notice/HeadNoticeState.h"

#include <algorithm>

#include "CCCommon.h"
#include "CCDirector.h"
#include "object/GameClock.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_HeadNotice";
const char* const kButton = "Button_Notice";
const char* const kNum = "Text_Num";
const float kSlideSpeed = 30.0f;

typedef CSystemNoticeState SN;

}  // namespace

CHeadNoticeState* HeadNoticeState() {
    return UIManager() ? dynamic_cast<CHeadNoticeState*>(UIManager()->GetState(CHeadNoticeState::kStateID)) : nullptr;
}

CHeadNoticeState::~CHeadNoticeState() { m_vecNotice.clear(); }

void CHeadNoticeState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CHeadNoticeState::Release() {
    m_vecNotice.clear();
    m_bFullLogged = false;
    CUIState::Release();
}

void CHeadNoticeState::OnClose(UIEventEx*) { HideForm(); }

int CHeadNoticeState::NoticeCompare(const void* a, const void* b) {
    // The sign of (second - first), without the overflow of a subtraction of table numbers.
    const int pa = static_cast<const CNotice*>(a)->m_nPriority, pb = static_cast<const CNotice*>(b)->m_nPriority;
    return (pb > pa) - (pb < pa);
}

void CHeadNoticeState::SetPosition(float x) { SetAttr(ATTRIB_X, x, kDialog, kButton); }

void CHeadNoticeState::SetVisible(bool visible) { SetAttr(ATTRIB_VISIBLE, visible, kDialog, kButton); }

bool CHeadNoticeState::GetVisible() {
    const SParam v = GetAttr(ATTRIB_VISIBLE, kDialog, kButton);
    return v.GetType() == SPARAM_BOOL && v.GetBool();
}

int CHeadNoticeState::CheckNoticeIfBusiness(const CNotice& notice) {
    for (size_t i = 0; i < m_vecNotice.size(); ++i) {
        const CNotice& q = m_vecNotice[i];
        if (q.m_nType == notice.m_nType && CallBackText(q.m_Param1) == CallBackText(notice.m_Param1) &&
            CallBackInt64(q.m_Param2) == CallBackInt64(notice.m_Param2))
            return (int)i;
    }
    return -1;
}

void CHeadNoticeState::CheckNoticePriority(CNotice notice) {
    ++notice.m_nCount;
    const bool wasEmpty = m_vecNotice.empty();
    const int firstBefore = wasEmpty ? -1 : m_vecNotice.front().m_nID;
    m_vecNotice.push_back(notice);
    if (wasEmpty) return;
    // Equal priorities keep their arrival order: a newcomer waits behind its equals.
    std::stable_sort(m_vecNotice.begin(), m_vecNotice.end(),
                     [](const CNotice& a, const CNotice& b) { return NoticeCompare(&a, &b) < 0; });
    if (m_vecNotice.front().m_nID != firstBefore) {
        m_nState = STATE_REDRAW;
        SetVisible(false);
    }
}

void CHeadNoticeState::AddNotice(CNotice notice) {
    if (notice.m_nType < 1 || notice.m_nType > 28) return;
    const DBC::FIELD* row = SN::GetNotice(notice.m_nType);
    CSystemNoticeState* list = SystemNoticeState();
    if (!row || !list) return;

    const int merge = notice.m_nType == 3 ? CheckNoticeIfBusiness(notice) : list->CheckNoticeByType(notice.m_nType);
    if (merge < 0 && m_vecNotice.size() >= NoticeQueueLimit()) {
        if (!m_bFullLogged) {
            m_bFullLogged = true;
            cocos2d::CCLog("head notice queue full (%d): newer notices are dropped", (int)m_vecNotice.size());
        }
        return;
    }

    notice.m_nID = (int)(list->m_nNextID & 0xFFFFFFFFull);
    notice.m_nLifeTime = SN::NoticeInt(row, SN::COL_LIFETIME);
    notice.m_nPriority = SN::NoticeInt(row, SN::COL_PRIORITY);
    ++list->m_nNextID;

    if (merge < 0) {
        CheckNoticePriority(notice);
    } else if ((size_t)merge < m_vecNotice.size()) {
        CNotice& found = m_vecNotice[(size_t)merge];
        ++found.m_nCount;
        found.m_nLifeTime = SN::NoticeInt(row, SN::COL_LIFETIME);
        if (merge == 0 && m_nState == STATE_SHOWN &&
            GetAttr(ATTRIB_PARAM_INT64, kDialog, kButton, kNum).GetInt64() == (long long)found.m_nID)
            SetAttr(ATTRIB_CAPTION, tostring(found.m_nCount, 0), kDialog, kButton, kNum);
    }
    ShowForm();
    UpdateNotice();
}

void CHeadNoticeState::UpdateNotice() {
    if (m_vecNotice.size() < NoticeQueueLimit()) m_bFullLogged = false;
    if (m_vecNotice.empty()) {
        if (GetVisible()) SetVisible(false);
        m_nState = STATE_IDLE;
        return;
    }
    if (m_nState == STATE_SHOWN || m_nState == STATE_SLIDING) return;
    const CNotice& first = m_vecNotice.front();
    const DBC::FIELD* row = SN::GetNotice(first.m_nType);
    if (!row) return;
    SetAttr(ATTRIB_PIC, SN::NoticePicture(row), kDialog, kButton);
    SetAttr(ATTRIB_CAPTION, tostring(first.m_nCount, 0), kDialog, kButton, kNum);
    SetAttr(ATTRIB_PARAM_INT64, first.m_nID, kDialog, kButton, kNum);
    SetAttr(ATTRIB_PARAM_INT64, SN::NoticeInt(row, SN::COL_TYPE), kDialog, kButton);
    m_fButtonX = cocos2d::CCDirector::sharedDirector()->getWinSize().width / 2.0f + 48.0f;
    SetPosition(m_fButtonX);
    m_fSlideSpeed = kSlideSpeed;
    SetVisible(true);
    m_nState = STATE_SLIDING;
}

void CHeadNoticeState::Tick() {
    static long long s_nLastTime = 0;
    switch (m_nState) {
        case STATE_IDLE:
            if (m_vecNotice.empty()) {
                if (GetVisible()) SetVisible(false);
            } else {
                m_nState = STATE_REDRAW;
            }
            break;
        case STATE_REDRAW:
            m_nState = STATE_IDLE;
            if (!m_vecNotice.empty()) UpdateNotice();
            break;
        case STATE_SLIDING:
            if (m_fButtonX <= 0.0f) {
                m_nState = STATE_SHOWN;
            } else {
                SetPosition(m_fButtonX);
                m_fButtonX -= m_fSlideSpeed;
                if (m_fSlideSpeed > 1.0f) m_fSlideSpeed -= 1.0f;
            }
            break;
        case STATE_SHOWN:
            if (m_vecNotice.empty()) {
                m_nState = STATE_IDLE;
                SetVisible(false);
                break;
            }
            TickRemoveFailureMessage();
            if (!m_vecNotice.empty()) {
                const long long now = (long long)(GetMSTime() / 1000);
                if (now != s_nLastTime) {
                    s_nLastTime = now;
                    CNotice& first = m_vecNotice.front();
                    if (SN::GetNotice(first.m_nType) && first.m_nLifeTime >= 1) --first.m_nLifeTime;
                }
            }
            break;
        default:
            break;
    }
}

void CHeadNoticeState::TickRemoveFailureMessage() {
    if (m_vecNotice.empty() || m_vecNotice.front().m_nLifeTime >= 1) return;
    CSystemNoticeState* list = SystemNoticeState();
    const CNotice first = m_vecNotice.front();
    const DBC::FIELD* row = SN::GetNotice(first.m_nType);
    if (!list) return;
    if (row && SN::NoticeInt(row, SN::COL_NO_EXPIRY) == 1) {
        if (m_vecNotice.size() < 2) return;
        list->RemoveNotice(first.m_nID, first.m_nType);
        CNotice back = first;
        back.m_nCount = 1;
        back.m_nLifeTime = SN::NoticeInt(row, SN::COL_LIFETIME);
        m_vecNotice.push_back(back);
    } else {
        list->RemoveNotice(first.m_nID, first.m_nType);
        // Without its row the holder cannot be named; the notice on show goes all the same.
        if (!row && !m_vecNotice.empty() && m_vecNotice.front().m_nID == first.m_nID)
            m_vecNotice.erase(m_vecNotice.begin());
    }
    m_nState = STATE_REDRAW;
    SetVisible(false);
}

void CHeadNoticeState::OnNotice(UIEventEx* event) {
    if (!event) return;
    if (m_vecNotice.empty()) {
        SetVisible(false);
        m_nState = STATE_IDLE;
        return;
    }
    const SParam shownType = GetAttr(ATTRIB_PARAM_INT64, kDialog, kButton);
    const int type = (int)shownType.GetInt64();
    SetAttr(ATTRIB_PARAM_INT64, -1, kDialog, kButton, kNum);

    const CNotice tapped = m_vecNotice.front();
    if (tapped.m_nID < 0) return;
    if (tapped.m_pfnAction) tapped.m_pfnAction(tapped.m_Param1, tapped.m_Param2, tapped.m_Param3, tapped.m_Param4);

    const DBC::FIELD* row = SN::GetNotice(type);
    CSystemNoticeState* list = SystemNoticeState();
    if (row && list) {
        auto it = std::find_if(m_vecNotice.begin(), m_vecNotice.end(),
                               [&](const CNotice& n) { return n.m_nID == tapped.m_nID; });
        if (it != m_vecNotice.end()) {
            if (SN::NoticeInt(row, SN::COL_ONE_ENTRY) == 1) {
                list->RemoveNotice(tapped.m_nID, type);
            } else {
                const int before = it->m_nCount;
                --it->m_nCount;
                if (before <= 1) list->RemoveNotice(tapped.m_nID, type);
            }
        }
    }
    m_nState = STATE_REDRAW;
    SetVisible(false);
}

int CHeadNoticeState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        CUIEventRecord::Allowed(event, this);
        return 1;
    }
    if (event->getCtrlID() != kDialog) return 1;
    UIEventEx* button = event->getParam();
    if (!button || button->getCtrlID() != kButton) return 1;
    UIEventEx* inner = button->getParam();
    if (!inner || inner->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    if (CUIEventRecord::Allowed(inner, this)) OnNotice(inner);
    return 1;
}
