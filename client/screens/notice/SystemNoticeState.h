// Pending notices: the notice record, the one entry point that routes a notice by its type to
// the notice list or the head notice, the notice list screen (state 151) with the lookups and
// removals both holders share, and the actions a tapped notice runs.
#pragma once

#include <string>
#include <vector>

#include "core/DBCFile.h"
#include "uimanager/MarkupText.h"
#include "uimanager/UIState.h"

// What a tap on a notice runs, with copies of the notice's four values; the result is not read.
typedef SParam (*NoticeAction)(SParam, SParam, SParam, SParam);

// One pending notice. The poster fills the action, the type and the values; the holder that
// stores it gives the id, the count, the lifetime and (head notice) the priority.
struct CNotice {
    NoticeAction m_pfnAction = nullptr;
    int m_nID = -1;
    int m_nCount = 0;
    int m_nType = 0;
    int m_nLifeTime = 60;
    int m_nPriority = -1;
    SParam m_Param1, m_Param2, m_Param3, m_Param4;
};

// The record that stands for "no notice" (id -1).
extern CNotice g_InvaildNotice;

// Posts a notice: "notice.txt" (table 5131) sends its type to the notice list or the head notice.
void AddNotice(CNotice notice);

// The longest head of a UTF-8 text that fits in `limit` bytes without splitting a character.
std::string NoticeCutUtf8(const std::string& text, size_t limit);
// How many notices one holder keeps at most (global parameter 900; 200 when unset).
size_t NoticeQueueLimit();

class CSystemNoticeState : public CUIState {
public:
    enum { kStateID = 151, kFormID = 154, kTable = 5131, kQueueLimitParam = 900 };
    // Columns of "notice.txt".
    enum {
        COL_TYPE = 0,
        COL_IN_LIST = 1,
        COL_NO_EXPIRY = 2,
        COL_ONE_ENTRY = 3,
        COL_LIFETIME = 4,
        COL_PRIORITY = 5,
        COL_REPLACE = 6,
        COL_PICTURE = 7,
        COL_COUNT = 8
    };

    CSystemNoticeState();
    ~CSystemNoticeState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    void OnClose(UIEventEx* event) override;

    // ---- the list ----
    void AddNotice(CNotice notice);
    void UpdateNotice();
    void OnNotice(UIEventEx* itemEvent);
    void TickRemoveFailureMessage();

    // ---- services of both holders ----
    // The row of a type; null without the table, the row, or the table's columns (logged once).
    static const DBC::FIELD* GetNotice(int type);
    static int NoticeInt(const DBC::FIELD* row, int column) { return row ? row[column].iValue : 0; }
    static std::string NoticePicture(const DBC::FIELD* row);
    int CheckNoticeByType(int type);
    int CheckSingleChat(const CNotice& notice);
    bool RemoveAllNoticeByType(int type);
    CNotice* FindNoticeByID(int id);
    CNotice FindNoticeByType(int type);
    CNotice FindSingleChatNotice(std::string name, int type);
    void RemoveNotice(int id, int type);
    void RemoveAllRelativeGuildInformation();

    // ---- the actions a tapped notice runs ----
    static SParam HandleSingleChatMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleGuildReviewMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleGuildChatMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleSystemMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleInviteJoinTeamMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleApplyJoinTeamMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleAddRelationMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleBusinessMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleInviteJoinGuildMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleTipCanJoinGuildMsg(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleMsgToMove(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleMsgBagFull(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleMsgFix(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleGoToReincarnation(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleAuctionStart(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleAuctionOver(SParam v1, SParam v2, SParam v3, SParam v4);
    static SParam HandleCombatPowerDecrease(SParam v1, SParam v2, SParam v3, SParam v4);

    std::vector<CNotice> m_vecNotice;
    unsigned long long m_nNextID = 1;
    float m_fPassX = 380.0f;
    bool m_bPassMoving = false;
    float m_fPassSpeed = 30.0f;
    // Set while notices are being refused at the bound, so a flood logs one line.
    bool m_bFullLogged = false;

private:
    // The list that holds a type (this list or the head notice's); null without a row.
    std::vector<CNotice>* Holder(int type, bool* inList = nullptr);
    void RedrawHolder(bool inList);
    void ResetPass();
};

// The live notice list, made on first use; null without a screen manager.
CSystemNoticeState* SystemNoticeState();
