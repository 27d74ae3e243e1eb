#include "MaterialsNotice.h"

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GameProcedure.h"
#include "modules/player/ModPlayer.h"
#include "object/SpecialSound.h"
#include "res/DataBaseSystem.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/shop/ECShopBox.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"
#include "world/ModQuest.h"

namespace {

const char* const kDialog = "Dialog_MaterialsNotice";
const char* const kBG = "Static_BG";
// Columns of "materialsnotice.txt".
enum { COL_GOODS = 1, COL_NAME = 2, COL_HOW = 4, COL_FAST_FINISH = 5, COL_COUNT = 6 };
// The unit price column of "ecshop.txt".
enum { COL_GOODS_PRICE = 8, GOODS_COL_COUNT = 9 };
const int kPurchaseBoxState = 56;

// GBK texts of the title and the purchase box.
const char* const kNoGuildFunds = "\xd0\xd0\xbb\xe1\xd7\xca\xbd\xf0\xb2\xbb\xd7\xe3!";  // 行会资金不足!
const char* const kNoGold = "\xbd\xf0\xb1\xd2\xb2\xbb\xd7\xe3!";                         // 金币不足!
const char* const kOpen = "\xa1\xbe";                                                    // 【
const char* const kCloseLacking = "\xa1\xbf\xb2\xbb\xd7\xe3!";                          // 】不足!
const char* const kBuying = "\xc4\xfa\xb9\xba\xc2\xf2\xb5\xc4\xce\xef\xc6\xb7\xa3\xba";  // 您购买的物品：

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

// A table is read only when it has the columns of the kinds this screen reads.
bool Fits(CDataBase* table, int columns, std::initializer_list<int> texts) {
    if (!table || table->GetFieldsNum() < columns) return false;
    for (int c : texts)
        if (table->GetDBCFile()->GetFieldType(c) != DBC::T_STRING) return false;
    return true;
}

CDataBase* NoticeTable() {
    CDataBase* table = Table(CMaterialsNotice::kTable);
    if (table && !Fits(table, COL_COUNT, {COL_NAME, COL_HOW})) {
        cocos2d::CCLog("materialsnotice.txt: columns do not fit");
        return nullptr;
    }
    return table;
}

CDataBase* GoodsTable() {
    CDataBase* table = Table(CMaterialsNotice::kGoodsTable);
    if (table && !Fits(table, GOODS_COL_COUNT, {})) {
        cocos2d::CCLog("ecshop.txt: columns do not fit");
        return nullptr;
    }
    return table;
}

std::string Text(const DBC::FIELD& cell) { return cell.pString ? std::string(cell.pString) : std::string(); }

}  // namespace

void CMaterialsNotice::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
}

void CMaterialsNotice::SetItemID(int id) {
    itemID = id;
    // A new raise: only what the raiser sets next belongs to it.
    noticeType = 0;
    for (SParam& p : params) p = SParam();
    // Showing an open notice again raises no shown event: fill it here.
    if (IsFormShow()) ShowGetPath();
}

void CMaterialsNotice::SetParam(SParam p0, SParam p1, SParam p2, SParam p3) {
    params[0] = p0;
    params[1] = p1;
    params[2] = p2;
    params[3] = p3;
}

int CMaterialsNotice::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) ShowGetPath();
        return 1;
    }
    if (event->getCtrlID() != kDialog) return 1;
    UIEventEx* bg = event->getParam();
    if (!bg || bg->getCtrlID() != kBG) return 1;
    UIEventEx* control = bg->getParam();
    if (!control || event->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    const std::string name = control->getCtrlID();
    if (name == "Button_Close" || name == "Button_Return") {
        if (CUIEventRecord::Allowed(control, this)) HideForm();
    } else if (name == "Button_FastBuy") {
        if (CUIEventRecord::Allowed(control, this)) OnClickFastBuy(control);
    } else if (name == "Button_FastFinish") {
        if (CUIEventRecord::Allowed(control, this)) OnClickFastFinishOp(control);
    }
    return 1;
}

void CMaterialsNotice::ShowGetPath() {
    CDataBase* table = NoticeTable();
    const DBC::FIELD* row = table ? table->Search_Index_EQU(itemID) : nullptr;
    if (!row) return;
    std::string title;
    if (itemID == ITEM_GUILD_FUNDS)
        title = GBKToUtf8(kNoGuildFunds);
    else if (itemID == ITEM_GOLD)
        title = GBKToUtf8(kNoGold);
    else
        title = GBKToUtf8(kOpen) + GBKToUtf8(Text(row[COL_NAME])) + GBKToUtf8(kCloseLacking);
    SetAttr(ATTRIB_CAPTION, title, kDialog, kBG, "Static_Read");
    SetAttr(ATTRIB_TEXT, GBKToUtf8(Text(row[COL_HOW])), kDialog, kBG, "TXT_Type");
    SetAttr(ATTRIB_VISIBLE, row[COL_GOODS].iValue >= 1, kDialog, kBG, "Button_FastBuy");
    SetAttr(ATTRIB_VISIBLE, row[COL_FAST_FINISH].iValue == 1, kDialog, kBG, "Button_FastFinish");
}

int CMaterialsNotice::OnClickFastBuy(UIEventEx*) {
    PlaySpecialSound(1, false);
    CDataBase* table = NoticeTable();
    CDataBase* goods = GoodsTable();
    if (!table || !goods) return 0;
    const DBC::FIELD* row = table->Search_Index_EQU(itemID);
    if (!row) {
        HideForm();
        return 1;
    }
    const int goodsId = row[COL_GOODS].iValue;
    if (goodsId < 1) {
        ShowClientNotice(kNoGoodsNotice, SParam(0), SParam(0), SParam(0), SParam(0), SParam(0), SParam(0), SParam(0),
                         SParam(0), SParam(0), SParam(0));
        HideForm();
        return 1;
    }
    const DBC::FIELD* goodsRow = goods->Search_Index_EQU(goodsId);
    if (!goodsRow) {
        HideForm();
        return 1;
    }
    const int price = goodsRow[COL_GOODS_PRICE].iValue;
    if (UIManager()) UIManager()->ShowState(kPurchaseBoxState);
    CECShopBox* box = ECShopBoxState();
    box->SetAttr(ATTRIB_CAPTION, GBKToUtf8(kBuying) + GBKToUtf8(Text(row[COL_NAME])), "Dialog_ECShop_Box",
                 "ECShop_Box_Name");
    box->SetAttr(ATTRIB_CAPTION, tostring(price, 0), "Dialog_ECShop_Box", "ECShop_Box_Price_Value");
    box->SetBuyType(CECShopBox::BUY_MALL);
    box->GetPrice(price);
    box->GetProTID(goodsId);
    box->SetEcShopPic(goodsId);
    HideForm();
    return 1;
}

int CMaterialsNotice::OnClickFastFinishOp(UIEventEx*) {
    PlaySpecialSound(1, false);
    if (noticeType == TYPE_ESCORT_WITH_CARD || noticeType == TYPE_NPC_TALK_WITH_CARD ||
        (MsgBoxState() && MsgBoxState()->IsNoShowAgain(kConfirmBox))) {
        FastFinishOp();
        return 1;
    }
    const std::string text = GetMsgBoxDescrib(kConfirmBox, SParam(0), SParam(0), SParam(0), SParam(0), SParam(0),
                                              SParam(0), SParam(0), SParam(0), SParam(0), SParam(0));
    if (UIManager()) UIManager()->CreateMessageBox(kConfirmBox, text, SParam(0), SParam(0), SParam(0), SParam(0));
    return 1;
}

void CMaterialsNotice::FastFinishOp() {
    if (noticeType < 1) return;
    switch (noticeType) {
        case TYPE_ESCORT_WITH_CARD:
            ModQuest()->Request_StartAdvDart(params[0].GetInt(), params[1].GetInt(), params[2].GetInt(),
                                             params[3].GetInt());
            break;
        case TYPE_NPC_TALK_WITH_CARD: {
            const std::string text = params[2].stdString();
            ModPlayer()->RequestNPCTalk(params[0].GetInt(), params[1].GetInt64(), text.c_str(), params[3].GetInt());
            break;
        }
        case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 11: case 12: case 16: case 17: case 18:
        case 19: case 22:
            // The strengthening and forging screens replay these once they are built.
            cocos2d::CCLog("materials notice: operation %d has no screen to replay it yet", noticeType);
            break;
        default:
            break;
    }
    HideForm();
}

CMaterialsNotice* MaterialsNoticeState() {
    if (CUIObjectManager* ui = UIManager())
        if (CMaterialsNotice* screen = dynamic_cast<CMaterialsNotice*>(ui->GetState(CMaterialsNotice::kStateID)))
            return screen;
    static CMaterialsNotice s_spare;
    return &s_spare;
}

SParam OnEquipOpNotice(SParam, SParam, SParam, SParam) {
    MaterialsNoticeState()->FastFinishOp();
    return SParam();
}
