// The item module's missing-materials message: the notice opens on the material that was short.
#include "CCCommon.h"
#include "core/GameProcedure.h"
#include "modules/item/ModItem.h"
#include "res/DataBaseSystem.h"
#include "screens/notice/MaterialsNotice.h"
#include "uimanager/UIObjectManager.h"

int CModItem::Handle_GetMaterialsNotice(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    int itemId = 0;
    if (msg->GetCMD(GetClientResponse(CMD_MATERIALS_NOTICE), &itemId) != 1) {
        cocos2d::CCLog("CModItem::Handle_GetMaterialsNotice: command %d could not be read", (int)CMD_MATERIALS_NOTICE);
        return -1;
    }
    if (itemId < 0) return -1;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem
                           ? CGameProcedure::s_pDataBaseSystem->GetDataBase(CMaterialsNotice::kTable)
                           : nullptr;
    if (!table) return -1;
    if (!table->Search_Index_EQU(itemId)) return 1;
    // The strengthening and forging screens add their operation here once they are built.
    MaterialsNoticeState()->SetItemID(itemId);
    if (UIManager()) UIManager()->ShowState(CMaterialsNotice::kStateID);
    return 1;
}
