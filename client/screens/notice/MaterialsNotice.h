// The missing-materials notice (state 163, form 166): names what an action lacked (an item,
// gold coins or guild funds), says how to get it, and offers Fast Buy (the purchase box on the
// mall goods of its row) and Fast Finish (the failed operation again, paying ingots).
#pragma once

#include "uimanager/UIState.h"

class CMaterialsNotice : public CUIState {
public:
    enum { kStateID = 163, kFormID = 166 };
    // Tables: what can be missing, and the mall goods.
    enum { kTable = 5166, kGoodsTable = 5019 };
    // Item ids that stand for money.
    enum { ITEM_GUILD_FUNDS = 315, ITEM_GOLD = 618 };
    // Operations of the callers that replay their request here.
    enum { TYPE_ESCORT_WITH_CARD = 23, TYPE_NPC_TALK_WITH_CARD = 24 };
    // The confirmation box of Fast Finish, and the notice for goods that cannot be bought.
    enum { kConfirmBox = 135, kNoGoodsNotice = 92 };

    CMaterialsNotice() {}
    ~CMaterialsNotice() override {}

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;
    void Tick() override {}

    // A raise: the missing thing. It starts a new notice, so the operation and values of an
    // earlier raise are forgotten, and an open notice shows the new thing at once.
    void SetItemID(int id);
    void SetNoticeType(int type) { noticeType = type; }
    // The values Fast Finish replays for operations 23 and 24.
    void SetParam(SParam p0, SParam p1, SParam p2, SParam p3);

    void ShowGetPath();
    int OnClickFastBuy(UIEventEx* event);
    int OnClickFastFinishOp(UIEventEx* event);
    void FastFinishOp();

    int itemID = 0;
    int noticeType = 0;
    SParam params[4];
};

// The live notice, made on first use; a formless spare without a screen manager.
CMaterialsNotice* MaterialsNoticeState();

// The Enter callback of message box 135: Fast Finish once confirmed.
SParam OnEquipOpNotice(SParam p1, SParam p2, SParam p3, SParam p4);
