// The head notice (state 182): the notices whose type "notice.txt" keeps out of the notice list
// wait here by priority; the first slides in as one button with a picture and a count.
#pragma once

#include <vector>

#include "screens/notice/SystemNoticeState.h"

class CHeadNoticeState : public CUIState {
public:
    enum { kStateID = 182, kFormID = 184 };
    enum { STATE_IDLE = 0, STATE_SHOWN = 1, STATE_REDRAW = 2, STATE_SLIDING = 3 };

    CHeadNoticeState() {}
    ~CHeadNoticeState() override;

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Release() override;
    void Tick() override;
    void OnClose(UIEventEx* event) override;

    void AddNotice(CNotice notice);
    // Index of the queued trade request from the same name and id; -1 when none.
    int CheckNoticeIfBusiness(const CNotice& notice);
    void CheckNoticePriority(CNotice notice);
    // The order of the queue: higher priority first.
    static int NoticeCompare(const void* a, const void* b);
    void UpdateNotice();
    void SetPosition(float x);
    void SetVisible(bool visible);
    bool GetVisible();
    void OnNotice(UIEventEx* event);
    void TickRemoveFailureMessage();

    std::vector<CNotice> m_vecNotice;
    int m_nState = STATE_IDLE;
    float m_fButtonX = 0.0f;
    float m_fSlideSpeed = 30.0f;
    bool m_bFullLogged = false;
};

// The live head notice, made on first use; null without a screen manager.
CHeadNoticeState* HeadNoticeState();
