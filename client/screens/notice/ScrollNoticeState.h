// The marquee (state 175): broadcast and system texts run right to left across one band, one at
// a time, in arrival order; it hides itself when none is left. Motion follows the millisecond
// clock, one point per 10 ms.
#pragma once

#include <deque>

#include "modules/player/NoticeMsg.h"
#include "uimanager/UIState.h"

class CScrollNoticeState : public CUIState {
public:
    enum { kStateID = 175, kFormID = 177 };
    // The band's start offset, and the longest text placed (bytes, before the colour run).
    static constexpr float kStartX = 444.0f;
    static const size_t kMaxTextBytes = 1023;

    CScrollNoticeState() {}
    ~CScrollNoticeState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    void OnClose(UIEventEx* event) override;

    void AddNoticeMsg(NoticeMsg msg);
    void UpdateNotice();
    void RemoveAllItem();
    // The markup a message is shown with: quest markup expanded, cut to the band's limit on a
    // character boundary, its colour runs kept, the whole in colour 002.
    static std::string MessageMarkup(const std::string& text);

    std::deque<NoticeMsg> m_NoticeQueue;
    int m_nMsgCount = 0;
    int m_nCurMsgID = -1;
    float m_fOffsetX = 0.0f;
    long long m_nLastTick = 0;
    bool m_bFirstStep = true;
    bool m_bFullLogged = false;

private:
    void Place(const NoticeMsg& msg);
};

CScrollNoticeState* ScrollNoticeState();
