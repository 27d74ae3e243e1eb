#include "screens/notice/SystemNoticeState.h"

#include <cstdlib>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "modules/item/Object_Item.h"
#include "object/GameClock.h"
#include "res/DataBaseSystem.h"
#include "screens/chat/SingleChatState.h"
#include "screens/guild/FactionDetailState.h"
#include "screens/hud/RoleTargetState.h"
#include "screens/notice/HeadNoticeState.h"
#include "screens/notice/MainSystemNoticeState.h"
#include "screens/trade/BusinessState.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

CNotice g_InvaildNotice;

namespace {

const char* const kDialog = "Dialog_SystemNotice";
const char* const kList = "List_Notice";
const char* const kPic = "Pic_Notice";

const float kPassStartX = 380.0f;
const float kPassEndX = 740.0f;
const float kPassSpeed = 30.0f;
const float kItemWidth = 55.0f;

// Private-chat senders: the name (a text value, else empty) and a number widened to 64 bits.
bool SameSender(const CNotice& a, const CNotice& b) {
    return CallBackText(a.m_Param1) == CallBackText(b.m_Param1) &&
           CallBackInt64(a.m_Param2) == CallBackInt64(b.m_Param2);
}

// One text argument made safe for the box text's markup.
SParam Safe(const SParam& value) { return SParam(EscapeMarkup(CallBackText(value))); }

// Raises box `box` with its text filled from the given text arguments.
void RaiseBox(int box, const std::vector<SParam>& args, SParam b1 = SParam(), SParam b2 = SParam(),
              SParam b3 = SParam(), SParam b4 = SParam()) {
    SParam a[10];
    for (size_t i = 0; i < args.size() && i < 10; ++i) a[i] = args[i];
    const std::string text = GetMsgBoxDescrib(box, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
    if (UIManager()) UIManager()->CreateMessageBox(box, text, b1, b2, b3, b4);
}

bool IsIntTag(const SParam& v) { return v.GetType() == SPARAM_INT || v.GetType() == SPARAM_INT64; }


}  // namespace

// ---------------------------------------------------------------- text helpers

std::string NoticeCutUtf8(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    // Back up over continuation bytes to the start of the character that does not fit.
    while (end > 0 && ((unsigned char)text[end] & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

size_t NoticeQueueLimit() {
    const int value = GetParamByType(CSystemNoticeState::kQueueLimitParam);
    return value > 0 ? (size_t)value : 200;
}

// ---------------------------------------------------------------- posting

void AddNotice(CNotice notice) {
    CSystemNoticeState* list = SystemNoticeState();
    const DBC::FIELD* row = CSystemNoticeState::GetNotice(notice.m_nType);
    if (!list || !row) return;
    if (CSystemNoticeState::NoticeInt(row, CSystemNoticeState::COL_IN_LIST) == 1) {
        list->AddNotice(notice);
    } else if (CHeadNoticeState* head = HeadNoticeState()) {
        head->AddNotice(notice);
    }
}

CSystemNoticeState* SystemNoticeState() {
    return UIManager() ? dynamic_cast<CSystemNoticeState*>(UIManager()->GetState(CSystemNoticeState::kStateID))
                       : nullptr;
}

// ---------------------------------------------------------------- the screen

CSystemNoticeState::CSystemNoticeState() {}

CSystemNoticeState::~CSystemNoticeState() {
    m_vecNotice.clear();
    ResetPass();
}

void CSystemNoticeState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CSystemNoticeState::ResetPass() {
    m_fPassX = kPassStartX;
    m_fPassSpeed = kPassSpeed;
}

void CSystemNoticeState::Release() {
    m_vecNotice.clear();
    m_bFullLogged = false;
    ResetPass();
    CUIState::Release();
}

void CSystemNoticeState::OnClose(UIEventEx*) { HideForm(); }

const DBC::FIELD* CSystemNoticeState::GetNotice(int type) {
    if (!CGameProcedure::s_pDataBaseSystem) return nullptr;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(kTable);
    if (!table) return nullptr;
    // A table of other columns would be read as numbers it does not hold.
    bool shaped = table->GetFieldsNum() >= COL_COUNT;
    for (int c = 0; shaped && c < COL_PICTURE; ++c) shaped = table->GetDBCFile()->GetFieldType(c) == DBC::T_INT;
    if (shaped) shaped = table->GetDBCFile()->GetFieldType(COL_PICTURE) == DBC::T_STRING;
    if (!shaped) {
        static const CDataBase* s_logged = nullptr;
        if (s_logged != table) {
            s_logged = table;
            cocos2d::CCLog("notice.txt: the table does not have its eight columns; notices are dropped");
        }
        return nullptr;
    }
    return table->Search_Index_EQU(type);
}

std::string CSystemNoticeState::NoticePicture(const DBC::FIELD* row) {
    return row && row[COL_PICTURE].pString ? std::string(row[COL_PICTURE].pString) : std::string();
}

std::vector<CNotice>* CSystemNoticeState::Holder(int type, bool* inList) {
    const DBC::FIELD* row = GetNotice(type);
    if (!row) return nullptr;
    const bool list = NoticeInt(row, COL_IN_LIST) == 1;
    if (inList) *inList = list;
    if (list) return &m_vecNotice;
    CHeadNoticeState* head = HeadNoticeState();
    return head ? &head->m_vecNotice : nullptr;
}

void CSystemNoticeState::RedrawHolder(bool inList) {
    if (inList) {
        UpdateNotice();
    } else if (CHeadNoticeState* head = HeadNoticeState()) {
        head->UpdateNotice();
    }
}

void CSystemNoticeState::AddNotice(CNotice notice) {
    if (notice.m_nType < 1 || notice.m_nType > 28) return;
    const DBC::FIELD* row = GetNotice(notice.m_nType);
    if (!row) return;

    bool flight = true;
    if (NoticeInt(row, COL_REPLACE) >= 1) flight = !RemoveAllNoticeByType(notice.m_nType);

    const int merge = notice.m_nType == 2 ? CheckSingleChat(notice) : CheckNoticeByType(notice.m_nType);
    if (merge < 0 && m_vecNotice.size() >= NoticeQueueLimit()) {
        // A flood keeps what is pending in its order; the newcomer is not taken.
        if (!m_bFullLogged) {
            m_bFullLogged = true;
            cocos2d::CCLog("notice list full (%d): newer notices are dropped", (int)m_vecNotice.size());
        }
        return;
    }

    CMainSystemNoticeState* button = MainSystemNoticeState();
    if (button) {
        if (!button->IsFormShow()) button->ShowForm();
        button->SetSystemNoticePassVisble(false);
        button->SetSystemNoticeVisible(true);
    }

    notice.m_nID = (int)(m_nNextID & 0xFFFFFFFFull);
    notice.m_nLifeTime = NoticeInt(row, COL_LIFETIME);
    ++m_nNextID;

    if (merge < 0) {
        ++notice.m_nCount;
        m_vecNotice.push_back(notice);
        if (flight) {
            m_fPassX = kPassStartX;
            m_bPassMoving = true;
            m_fPassSpeed = kPassSpeed;
            if (button) {
                button->SetSystemNoticePosition(kPassStartX);
                button->SetSystemNoticePassPic(NoticePicture(row));
                button->SetSystemNoticePassVisble(true);
            }
        }
    } else if ((size_t)merge < m_vecNotice.size()) {
        ++m_vecNotice[(size_t)merge].m_nCount;
        m_vecNotice[(size_t)merge].m_nLifeTime = NoticeInt(row, COL_LIFETIME);
    }
    UpdateNotice();
}

void CSystemNoticeState::UpdateNotice() {
    SetAttr(ATTRIB_REMOVE_ALL_ITEM, std::string(), kDialog, kList);
    if (m_vecNotice.size() < NoticeQueueLimit()) m_bFullLogged = false;
    if (m_vecNotice.empty()) {
        HideForm();
        if (CMainSystemNoticeState* button = MainSystemNoticeState()) {
            button->SetSystemNoticeVisible(false);
            button->SetSystemNoticePassVisble(false);
        }
        return;
    }
    for (const CNotice& notice : m_vecNotice) {
        if (notice.m_nCount < 1) continue;
        const std::string name = tostring(notice.m_nID, 0);
        SetAttr(ATTRIB_ADD_ITEM, name, kDialog, kList);
        if (const DBC::FIELD* row = GetNotice(notice.m_nType)) {
            SetAttr(ATTRIB_PIC, NoticePicture(row), kDialog, kList, name, kPic);
            SetAttr(ATTRIB_PARAM_INT64, NoticeInt(row, COL_TYPE), kDialog, kList, name, kPic);
        }
    }
    SetAttr(ATTRIB_SCROLL_TO_TOP, true, kDialog, kList);
    const size_t n = m_vecNotice.size();
    if (n <= 4)
        SetAttr(ATTRIB_OFFSET_X, (float)(5 - (int)n) * kItemWidth, kDialog, kList);
    else
        SetAttr(ATTRIB_SCROLL_TO_TOP, true, kDialog, kList);
}

void CSystemNoticeState::OnNotice(UIEventEx* itemEvent) {
    if (!itemEvent) return;
    const std::string name = itemEvent->getCtrlID();
    const SParam typeValue = GetAttr(ATTRIB_PARAM_INT64, kDialog, kList, name, kPic);
    const int type = IsIntTag(typeValue) ? (int)typeValue.GetInt64() : 0;
    const int id = std::atoi(name.c_str());

    CNotice* found = FindNoticeByID(id);
    if (found->m_nID < 0) return;
    // The action may change the lists; keep what it needs before calling it.
    const CNotice tapped = *found;
    if (tapped.m_pfnAction) tapped.m_pfnAction(tapped.m_Param1, tapped.m_Param2, tapped.m_Param3, tapped.m_Param4);

    CNotice* again = FindNoticeByID(id);
    const DBC::FIELD* row = type != 0 ? GetNotice(type) : nullptr;
    if (again->m_nID >= 0 && row) {
        if (NoticeInt(row, COL_ONE_ENTRY) == 1) {
            RemoveNotice(id, again->m_nType);
        } else {
            --again->m_nCount;
            if (again->m_nCount <= 0) RemoveNotice(id, again->m_nType);
        }
    }
    UpdateNotice();
}

void CSystemNoticeState::TickRemoveFailureMessage() {
    for (const CNotice& notice : m_vecNotice) {
        if (notice.m_nLifeTime > 0) continue;
        RemoveNotice(notice.m_nID, notice.m_nType);
        return;
    }
}

void CSystemNoticeState::Tick() {
    static long long s_nLastTime = 0;
    if (m_vecNotice.empty()) return;
    CMainSystemNoticeState* button = MainSystemNoticeState();
    if (button && !button->GetSystemNoticeVisible()) button->SetSystemNoticeVisible(true);
    TickRemoveFailureMessage();

    const long long now = (long long)(GetMSTime() / 1000);
    if (now != s_nLastTime) {
        s_nLastTime = now;
        for (CNotice& notice : m_vecNotice) {
            const DBC::FIELD* row = GetNotice(notice.m_nType);
            if (row && NoticeInt(row, COL_NO_EXPIRY) != 1 && notice.m_nLifeTime >= 1) --notice.m_nLifeTime;
        }
    }
    if (m_bPassMoving) {
        if (m_fPassX < kPassEndX) {
            if (button) button->SetSystemNoticePosition(m_fPassX);
            m_fPassX += m_fPassSpeed;
            if (m_fPassSpeed > 1.0f) m_fPassSpeed -= 1.0f;
        } else {
            m_bPassMoving = false;
            if (button) button->SetSystemNoticePassVisble(false);
        }
    }
}

int CSystemNoticeState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) UpdateNotice();
        return 1;
    }
    if (event->getCtrlID() != kDialog) return 1;
    UIEventEx* list = event->getParam();
    if (!list || list->getCtrlID() != kList) return 1;
    UIEventEx* item = list->getParam();
    if (!item || item->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    if (CUIEventRecord::Allowed(item, this)) OnNotice(item);
    return 1;
}

// ---------------------------------------------------------------- lookups and removals

int CSystemNoticeState::CheckNoticeByType(int type) {
    const DBC::FIELD* row = GetNotice(type);
    std::vector<CNotice>* holder = Holder(type);
    if (!row || !holder || NoticeInt(row, COL_ONE_ENTRY) != 1) return -1;
    for (size_t i = 0; i < holder->size(); ++i)
        if ((*holder)[i].m_nType == type) return (int)i;
    return -1;
}

int CSystemNoticeState::CheckSingleChat(const CNotice& notice) {
    for (size_t i = 0; i < m_vecNotice.size(); ++i)
        if (m_vecNotice[i].m_nType == notice.m_nType && SameSender(m_vecNotice[i], notice)) return (int)i;
    return -1;
}

bool CSystemNoticeState::RemoveAllNoticeByType(int type) {
    std::vector<CNotice>* holder = Holder(type);
    if (!holder) return false;
    const size_t before = holder->size();
    for (auto it = holder->begin(); it != holder->end();) {
        if (it->m_nType == type)
            it = holder->erase(it);
        else
            ++it;
    }
    return holder->size() != before;
}

CNotice* CSystemNoticeState::FindNoticeByID(int id) {
    for (CNotice& notice : m_vecNotice)
        if (notice.m_nID == id) return &notice;
    if (CHeadNoticeState* head = HeadNoticeState())
        for (CNotice& notice : head->m_vecNotice)
            if (notice.m_nID == id) return &notice;
    // A fresh copy each time, so that no caller can spoil the record that means "none".
    g_InvaildNotice = CNotice();
    return &g_InvaildNotice;
}

CNotice CSystemNoticeState::FindNoticeByType(int type) {
    std::vector<CNotice>* holder = Holder(type);
    if (holder)
        for (const CNotice& notice : *holder)
            if (notice.m_nType == type) return notice;
    return CNotice();
}

CNotice CSystemNoticeState::FindSingleChatNotice(std::string name, int type) {
    std::vector<CNotice>* holder = Holder(type);
    if (holder)
        for (const CNotice& notice : *holder)
            if (notice.m_nType == type && CallBackText(notice.m_Param1) == name) return notice;
    return CNotice();
}

void CSystemNoticeState::RemoveNotice(int id, int type) {
    bool inList = true;
    std::vector<CNotice>* holder = Holder(type, &inList);
    if (!holder) return;
    for (auto it = holder->begin(); it != holder->end(); ++it) {
        if (it->m_nID != id) continue;
        holder->erase(it);
        RedrawHolder(inList);
        return;
    }
}

void CSystemNoticeState::RemoveAllRelativeGuildInformation() {
    CHeadNoticeState* head = HeadNoticeState();
    if (!head) return;
    for (auto it = head->m_vecNotice.begin(); it != head->m_vecNotice.end();) {
        if (it->m_nType == 4 || it->m_nType == 16)
            it = head->m_vecNotice.erase(it);
        else
            ++it;
    }
    head->m_nState = CHeadNoticeState::STATE_IDLE;
    head->UpdateNotice();
}

// ---------------------------------------------------------------- actions

SParam CSystemNoticeState::HandleGuildChatMsg(SParam, SParam, SParam, SParam) {
    FactionDetailState()->Info_OnFactionChat(nullptr);
    return SParam(1);
}

SParam CSystemNoticeState::HandleSingleChatMsg(SParam v1, SParam, SParam, SParam) {
    if (UIManager()) UIManager()->ShowState(CSingleChatState::kStateID);
    SingleChatState()->MoveMsgToCurrent(CallBackText(v1));
    return SParam(1);
}

SParam CSystemNoticeState::HandleBusinessMsg(SParam v1, SParam v2, SParam, SParam) {
    const std::string name = CallBackText(v1);
    const long long id = CallBackInt64(v2);
    BusinessState()->SetRequester(id, name);
    RaiseBox(32, {Safe(v1)}, SParam(id), SParam(name));
    return SParam(1);
}

SParam CSystemNoticeState::HandleInviteJoinGuildMsg(SParam v1, SParam v2, SParam v3, SParam v4) {
    RaiseBox(19, {Safe(v1), Safe(v2)}, SParam(CallBackInt(v3)), SParam(CallBackInt64(v4)));
    return SParam(1);
}

SParam CSystemNoticeState::HandleAddRelationMsg(SParam v1, SParam v2, SParam v3, SParam) {
    if (!IsIntTag(v3)) return SParam(1);
    const int kind = CallBackInt(v3);
    int box = 0;
    switch (kind) {
        case 1: box = 20; break;
        case 5: box = 21; break;
        case 6: box = 22; break;
        default: return SParam(1);
    }
    RaiseBox(box, {Safe(v1)}, SParam(kind), SParam(CallBackInt(v2)));
    return SParam(1);
}

SParam CSystemNoticeState::HandleApplyJoinTeamMsg(SParam v1, SParam v2, SParam, SParam) {
    RaiseBox(26, {Safe(v1)}, SParam(CallBackInt(v2)));
    return SParam(1);
}

SParam CSystemNoticeState::HandleInviteJoinTeamMsg(SParam v1, SParam, SParam, SParam) {
    RaiseBox(25, {Safe(v1)}, SParam(CallBackText(v1)));
    return SParam(1);
}

SParam CSystemNoticeState::HandleGoToReincarnation(SParam v1, SParam v2, SParam v3, SParam v4) {
    const DBC::FIELD* scene = GetSceneCity(CallBackInt(v1));
    CDataBase* table = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(701) : nullptr;
    // The name is read only from a text column.
    const bool named = scene && table && table->GetDBCFile()->GetFieldType(1) == DBC::T_STRING;
    const char* name = named ? scene[1].pString : nullptr;
    if (!name || !*name) return SParam(1);
    RaiseBox(144,
             {SParam(EscapeMarkup(GBKToUtf8(name))), Safe(v4), SParam(CallBackInt(v2)), SParam(CallBackInt(v3))},
             SParam(CallBackInt(v1)), SParam(CallBackInt(v2)), SParam(CallBackInt(v3)), SParam(CallBackText(v4)));
    return SParam(1);
}

SParam CSystemNoticeState::HandleTipCanJoinGuildMsg(SParam, SParam, SParam, SParam) {
    if (UIManager()) UIManager()->ShowState(27);
    return SParam(1);
}

SParam CSystemNoticeState::HandleGuildReviewMsg(SParam, SParam, SParam, SParam) {
    if (UIManager()) UIManager()->ShowState(93);
    return SParam(1);
}

SParam CSystemNoticeState::HandleSystemMsg(SParam v1, SParam, SParam, SParam) {
    if (CallBackText(v1).empty()) return SParam(1);
    RaiseBox(78, {Safe(v1)});
    return SParam(1);
}

SParam CSystemNoticeState::HandleMsgToMove(SParam v1, SParam v2, SParam v3, SParam v4) {
    RaiseBox(90, {Safe(v4)}, v1, v2, v3);
    return SParam(1);
}

SParam CSystemNoticeState::HandleMsgBagFull(SParam, SParam, SParam, SParam) {
    RoleTargetState()->OnClickKeySell(nullptr);
    return SParam(1);
}

SParam CSystemNoticeState::HandleMsgFix(SParam, SParam, SParam, SParam) {
    RoleTargetState()->OnClickNotice(nullptr);
    return SParam(1);
}

namespace {

SParam Auction(int box, const SParam& templateId) {
    const std::string name = CObject_Item::GetItemName(CallBackInt(templateId));
    if (name.empty()) return SParam(1);
    RaiseBox(box, {SParam(EscapeMarkup(GBKToUtf8(name)))});
    return SParam(1);
}

}  // namespace

SParam CSystemNoticeState::HandleAuctionStart(SParam v1, SParam, SParam, SParam) { return Auction(145, v1); }

SParam CSystemNoticeState::HandleAuctionOver(SParam v1, SParam, SParam, SParam) { return Auction(146, v1); }

SParam CSystemNoticeState::HandleCombatPowerDecrease(SParam v1, SParam, SParam, SParam) {
    const int number = CallBackInt(v1);
    if (number < 0) return SParam(1);
    RaiseBox(147, {SParam(number)});
    return SParam(1);
}
