#include "screens/shop/ECShopBox.h"

#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

void CECShopBox::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

int CECShopBox::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        CUIEventRecord::Allowed(event, this);
        return 1;
    }
    UIEventEx* control = event->getParam();
    if (event->getCtrlID() == "Dialog_ECShop_Box" && control && control->getCtrlID() == "ECShop_Box_Close" &&
        event->getEventID() == UIEVT_TOUCH_UP_IN && CUIEventRecord::Allowed(control, this))
        HideForm();
    return 1;
}

CECShopBox* ECShopBoxState() {
    if (CUIObjectManager* ui = UIManager())
        if (CECShopBox* screen = dynamic_cast<CECShopBox*>(ui->GetState(CECShopBox::kStateID))) return screen;
    static CECShopBox s_spare;
    return &s_spare;
}
