// The guild module's not-enough-money message: the missing-materials notice names the money.
#include "CCCommon.h"
#include "modules/guild/ModFaction.h"
#include "screens/notice/MaterialsNotice.h"
#include "uimanager/UIObjectManager.h"

int CModFaction::Handle_DealMoneyEnough(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    int result = 0;
    if (msg->GetCMD(GetClientResponse(CMD_DEAL_MONEY_ENOUGH), &result) != 1) {
        cocos2d::CCLog("CModFaction::Handle_DealMoneyEnough: command %d could not be read", (int)CMD_DEAL_MONEY_ENOUGH);
        return 0;
    }
    int item = 0;
    if (result == 1)
        item = CMaterialsNotice::ITEM_GOLD;
    else if (result == 27)
        item = CMaterialsNotice::ITEM_GUILD_FUNDS;
    else
        return 0;
    MaterialsNoticeState()->SetItemID(item);
    if (UIManager()) UIManager()->ShowState(CMaterialsNotice::kStateID);
    return 0;
}
