// The purchase box (state 56, form 57) that every shop opens. Least version: the box with the
// goods' name and unit price and what a shop hands it (purchase kind, price, product, goods);
// buying and paying come with the item mall's own work.
#pragma once

#include "uimanager/UIState.h"

class CECShopBox : public CUIState {
public:
    enum { kStateID = 56, kFormID = 57 };
    // Purchase kinds; 2 is an item-mall purchase.
    enum BuyType { BUY_NONE = 0, BUY_MALL = 2 };

    int ProcessEvent(UIEventEx* event) override;
    void Initial(CUIObjectManager* manager, int stateId) override;

    void SetBuyType(int type) { buyType = type; }
    void GetPrice(int price) { unitPrice = price; }
    void GetProTID(int id) { productId = id; }
    void SetEcShopPic(int goods) { goodsId = goods; }

    int buyType = BUY_NONE;
    int unitPrice = 0;
    int productId = 0;
    int goodsId = 0;
};

// The live purchase box, made on first use; a formless spare without a screen manager.
CECShopBox* ECShopBoxState();
