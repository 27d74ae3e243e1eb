#include "screens/msgbox/MsgBoxState.h"

#include <vector>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/DBCFile.h"
#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"
#include "screens/guide/NGuideMgr.h"
#include "ui/UIObject.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_MsgBox";
const char* const kBG = "Static_BG";
const int kBoxTable = 5222;
const int kPictureTable = 5233;
const int kBoxAttackGuard = 79;
const float kSingleButtonX = 150.0f;

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

// A cell of the row only when the table's column is of that kind: a table laid out otherwise
// reads as missing instead of a number taken for a text pointer.
bool ColumnIs(CDataBase* table, int column, int type) {
    return table && column >= 0 && column < table->GetFieldsNum() && table->GetDBCFile()->GetFieldType(column) == type;
}

int IntCell(int tableId, const DBC::FIELD* row, int column) {
    CDataBase* table = Table(tableId);
    return row && ColumnIs(table, column, DBC::T_INT) ? row[column].iValue : 0;
}

std::string TextCell(int tableId, const DBC::FIELD* row, int column) {
    CDataBase* table = Table(tableId);
    if (!row || !ColumnIs(table, column, DBC::T_STRING) || !row[column].pString) return std::string();
    return row[column].pString;
}

int FormOfType(int type) {
    switch (type) {
        case 1:
        case 2: return 23;
        case 3:
        case 4: return 24;
        case 6:
        case 7:
        case 8: return 25;
        case 5: return 26;
        default: return -1;
    }
}

bool TextInView(int type) { return type == 1 || type == 2 || type == 5; }

UIEventEx* Innermost(UIEventEx* event) {
    while (event && event->getParam()) event = event->getParam();
    return event;
}

}  // namespace

UICallBack (*CMsgBoxState::s_pFindCallBack)(std::string) = &G_UICallBackFunc;

// ---------------------------------------------------------------- asking

void CMsgBoxState::CreateBox(int id, std::string text, SParam a1, SParam a2, SParam a3, SParam a4) {
    if (!GetMsgBoxInfo(id)) {
        NGuideMgr()->OnEvent(id);
        cocos2d::CCLog("not find the box , the box id = %d", id);
        return;
    }
    if (IsNoShowAgain(id)) {
        NGuideMgr()->OnEvent(id);
        cocos2d::CCLog("the check already select no show again ");
        return;
    }
    // The box on display keeps its record and its guide entry: its answer still runs.
    if (IsShowing(id)) {
        cocos2d::CCLog("the check showing------");
        return;
    }
    // A newer request replaces a waiting one, guide entry included, and goes to the end.
    for (auto it = boxQueue.begin(); it != boxQueue.end();) {
        if (it->id != id) {
            ++it;
            continue;
        }
        NGuideMgr()->RemoveOtherGuide(CNGuideMgr::kKindMsgBox, id);
        it = boxQueue.erase(it);
    }
    if ((int)boxQueue.size() >= m_nMaxQueued) {
        cocos2d::CCLog("message box queue full (%d waiting), box %d dropped", (int)boxQueue.size(), id);
        return;
    }
    if (NGuideMgr()->CreateOtherGuide(CNGuideMgr::kKindMsgBox, id) != 1) return;
    CMsgBox box;
    box.id = id;
    box.text = text;
    box.params[0] = a1;
    box.params[1] = a2;
    box.params[2] = a3;
    box.params[3] = a4;
    boxQueue.push_back(box);
    cocos2d::CCLog(" ---------------create msgbox %d", id);
}

// ---------------------------------------------------------------- showing

void CMsgBoxState::ShowBox(int id) {
    auto found = boxQueue.begin();
    while (found != boxQueue.end() && found->id != id) ++found;
    if (found == boxQueue.end() || id < 1) {
        // Released or never queued: the guide entry closes so that later boxes come.
        if (found != boxQueue.end()) {
            cocos2d::CCLog("delete invaild msg box the box id %d", id);
            boxQueue.erase(found);
        }
        NGuideMgr()->OnEvent(id);
        if (!IsFormShow()) ClearMsgBox();
        return;
    }
    const CMsgBox box = *found;
    boxQueue.erase(found);
    ShowBox(id, box.text, box.params[0], box.params[1], box.params[2], box.params[3]);
}

void CMsgBoxState::ShowBox(int id, std::string text, SParam a1, SParam a2, SParam a3, SParam a4) {
    const DBC::FIELD* row = GetMsgBoxInfo(id);
    if (!row) {
        cocos2d::CCLog("Not Find MSGBOX ID %d ", id);
        NGuideMgr()->OnEvent(id);
        ClearMsgBox();
        return;
    }
    RemoveForm();
    const int type = IntCell(kBoxTable, row, 2);
    const int formId = FormOfType(type);
    if (formId < 0) {
        cocos2d::CCLog("Invaild Msgbox type , not find!! (box %d, type %d)", id, type);
        NGuideMgr()->OnEvent(id);
        ClearMsgBox();
        return;
    }
    CreateForm(formId);
    if (!m_pForm) {
        NGuideMgr()->OnEvent(id);
        ClearMsgBox();
        return;
    }
    cocos2d::CCLog("------------Show msg box %d", id);
    curBoxType = type;
    curParams[0] = a1;
    curParams[1] = a2;
    curParams[2] = a3;
    curParams[3] = a4;
    curBoxId = IntCell(kBoxTable, row, 0);
    curTitle = GBKToUtf8(TextCell(kBoxTable, row, 5));
    curText = text;
    ShowForm();

    const std::string enterPic = GetMsgBoxButtonPicture(IntCell(kBoxTable, row, 12));
    if (!enterPic.empty()) SetAttr(ATTRIB_PIC, enterPic, kDialog, kBG, "Button_Enter", "Pic_Font");
    const std::string cancelPic = GetMsgBoxButtonPicture(IntCell(kBoxTable, row, 13));
    if (!cancelPic.empty()) SetAttr(ATTRIB_PIC, cancelPic, kDialog, kBG, "Button_Cancel", "Pic_Font");
    SetAttr(ATTRIB_CAPTION, curTitle, kDialog, kBG, "Static_title");
    if (type == 3 || type == 4) {
        SetAttr(ATTRIB_TEXT_LIMIT, IntCell(kBoxTable, row, 3), kDialog, kBG, "Edit_Input");
        SetAttr(ATTRIB_EDIT_TYPE, IntCell(kBoxTable, row, 4), kDialog, kBG, "Edit_Input");
    }
    if (type >= 6 && type <= 8) {
        SetAttr(ATTRIB_ANI_SPEED, IntCell(kBoxTable, row, 8), kDialog, kBG, "Progress");
        SetAttr(ATTRIB_ANI_PLAY, true, kDialog, kBG, "Progress");
    }
    SetContent(ATTRIB_TEXT_ALIGN_H, SParam(IntCell(kBoxTable, row, 17)));
    SetContent(ATTRIB_TEXT_ALIGN_V, SParam(IntCell(kBoxTable, row, 18)));
    SetContent(ATTRIB_TEXT, SParam(curText));
    // A long question is read from its start.
    if (TextInView(type)) SetAttr(ATTRIB_SCROLL_TO_TOP, true, kDialog, kBG, "View_Msg");
    SetAttr(ATTRIB_VISIBLE, IntCell(kBoxTable, row, 14) > 0, kDialog, kBG, "Button_Close");
    if (type == 1 || type == 3 || type == 6) {
        SetAttr(ATTRIB_X, kSingleButtonX, kDialog, kBG, "Button_Enter");
        SetAttr(ATTRIB_VISIBLE, false, kDialog, kBG, "Button_Cancel");
    } else if (type == 8) {
        SetAttr(ATTRIB_X, kSingleButtonX, kDialog, kBG, "Button_Cancel");
        SetAttr(ATTRIB_VISIBLE, false, kDialog, kBG, "Button_Enter");
    }
    if (type == 5) {
        std::string warning = GBKToUtf8(TextCell(kBoxTable, row, 7));
        if (warning == "NULL") warning.clear();
        SetAttr(ATTRIB_TEXT, warning, kDialog, kBG, "StaticText_Waring");
        SetAttr(ATTRIB_VISIBLE, IntCell(kBoxTable, row, 15) > 0, kDialog, kBG, "Button_Check", "Pic_Check");
    }
    if (IntCell(kBoxTable, row, 16) > 0 && checkMap.find(id) == checkMap.end()) {
        CheckMsgBox record;
        record.id = id;
        record.noShowAgain = true;
        checkMap[id] = record;
    }
}

void CMsgBoxState::SetContent(int attrib, SParam value) {
    if (TextInView(curBoxType))
        SetAttr(attrib, value, kDialog, kBG, "View_Msg", "StaticText_Content");
    else
        SetAttr(attrib, value, kDialog, kBG, "StaticText_Content");
}

void CMsgBoxState::ClearMsgBox() {
    curBoxType = 0;
    curBoxId = 0;
    curTitle.clear();
    curText.clear();
    for (SParam& p : curParams) p = SParam();
}

std::string CMsgBoxState::GetMsgBoxButtonPicture(int pictureId) {
    CDataBase* table = Table(kPictureTable);
    const DBC::FIELD* row = table ? table->Search_Index_EQU(pictureId) : nullptr;
    return TextCell(kPictureTable, row, 1);
}

bool CMsgBoxState::IsShowing(int id) { return id == curBoxId && IsFormShow(); }

bool CMsgBoxState::IsNoShowAgain(int id) {
    auto it = checkMap.find(id);
    return it != checkMap.end() && it->second.noShowAgain;
}

void CMsgBoxState::ReleaseMsgBox() {
    boxQueue.clear();
    checkMap.clear();
    // A box on display ends unanswered; its guide entry closes so that the guide is not held.
    if (IsFormShow() && curBoxId > 0) {
        const int id = curBoxId;
        ClearMsgBox();
        NGuideMgr()->OnEvent(id);
    }
    HideForm();
}

// ---------------------------------------------------------------- answers

bool CMsgBoxState::Answerable() { return !m_bAnswering && curBoxId > 0 && IsFormShow(); }

int CMsgBoxState::ProcessEvent(UIEventEx* event) {
    if (!event || event->getCtrlID() != kDialog) return 1;
    UIEventEx* bg = event->getParam();
    if (!bg || bg->getCtrlID() != kBG) return 1;
    UIEventEx* control = bg->getParam();
    if (!control) return 1;
    const std::string name = control->getCtrlID();
    const int id = control->getEventID();
    UIEventEx* inner = Innermost(control);
    void (CMsgBoxState::*action)(UIEventEx*) = nullptr;
    if (name == "Button_Enter" && id == UIEVT_TOUCH_UP_IN) {
        action = &CMsgBoxState::OnEnter;
    } else if (name == "Button_Cancel" && id == UIEVT_TOUCH_UP_IN) {
        action = &CMsgBoxState::OnCancel;
    } else if (name == "Edit_Input") {
        switch (id) {
            case UIEVT_KEYBOARD_WILL_SHOW:
            case UIEVT_KEYBOARD_DID_SHOW:
            case UIEVT_KEYBOARD_WILL_HIDE:
            case UIEVT_KEYBOARD_DID_HIDE:
            case UIEVT_TEXT_CHANGED:
            case UIEVT_EDIT_TOUCHED:
                CUIEventRecord::shareUIEventRecord()->OnSystemKeyBoardShowOrHide(inner, this);
                break;
            default:
                break;
        }
        return 1;
    } else if (name == "Progress" && id == UIEVT_ANI_END) {
        action = &CMsgBoxState::OnEnter;
    } else if (name == "Button_Check" && id == UIEVT_TOUCH_UP_IN) {
        action = &CMsgBoxState::OnClickCheck;
    } else if (name == "Button_Close" && id == UIEVT_TOUCH_UP_IN) {
        if (CUIEventRecord::Allowed(inner, this)) OnClose(event);
        return 1;
    }
    if (action && CUIEventRecord::Allowed(inner, this)) (this->*action)(event);
    return 1;
}

void CMsgBoxState::OnEnter(UIEventEx*) {
    // One answer per box: a second click or the count-down running out after Enter finds no box.
    if (!Answerable()) return;
    const int id = curBoxId;
    const DBC::FIELD* row = GetMsgBoxInfo(id);
    if (!row) {
        cocos2d::CCLog("Not Find MSGBOX ID %d ", id);
        NGuideMgr()->OnEvent(id);
        ClearMsgBox();
        HideForm();
        return;
    }
    const int type = curBoxType;
    bool ticked = false;
    if (type == 5) {
        const SParam tick = GetAttr(ATTRIB_VISIBLE, kDialog, kBG, "Button_Check", "Pic_Check");
        ticked = tick.GetType() == SPARAM_BOOL && tick.GetBool();
    }
    const SParam params[4] = {curParams[0], curParams[1], curParams[2], curParams[3]};
    const std::string typed =
        type == 3 || type == 4 ? GetAttr(ATTRIB_CAPTION, kDialog, kBG, "Edit_Input").stdString() : std::string();
    HideForm();
    m_bAnswering = true;
    if (UICallBack callback = s_pFindCallBack(TextCell(kBoxTable, row, 9))) {
        if (type == 5 && IntCell(kBoxTable, row, 16) <= 0) {
            CheckMsgBox record;
            record.id = id;
            record.noShowAgain = ticked;
            checkMap[id] = record;
            callback(params[0], params[1], params[2], params[3]);
        } else if (type == 3 || type == 4) {
            callback(params[0], params[1], params[2], SParam(typed));
        } else {
            callback(params[0], params[1], params[2], params[3]);
        }
    }
    m_bAnswering = false;
    if (type == 3 || type == 4) SetAttr(ATTRIB_CAPTION, "", kDialog, kBG, "Edit_Input");
    // The callback may have raised the next box; this box's own record is what ends here.
    if (curBoxId == id && !IsFormShow()) ClearMsgBox();
    NGuideMgr()->OnEvent(id);
}

void CMsgBoxState::OnCancel(UIEventEx*) {
    if (!Answerable()) return;
    const int id = curBoxId;
    const DBC::FIELD* row = GetMsgBoxInfo(id);
    if (!row) {
        cocos2d::CCLog("Not Find MSGBOX ID %d ", id);
        NGuideMgr()->OnEvent(id);
        ClearMsgBox();
        HideForm();
        return;
    }
    const SParam params[4] = {curParams[0], curParams[1], curParams[2], curParams[3]};
    const int type = curBoxType;
    // The callback runs while the box is still shown, so it cannot ask the same box again.
    m_bAnswering = true;
    if (UICallBack callback = s_pFindCallBack(TextCell(kBoxTable, row, 10)))
        callback(params[0], params[1], params[2], params[3]);
    m_bAnswering = false;
    if (type == 3 || type == 4) SetAttr(ATTRIB_CAPTION, "", kDialog, kBG, "Edit_Input");
    NGuideMgr()->OnEvent(id);
    ClearMsgBox();
    HideForm();
}

void CMsgBoxState::OnClose(UIEventEx*) {
    if (!Answerable()) {
        HideForm();
        return;
    }
    const int id = curBoxId;
    if (id == kBoxAttackGuard)
        if (UICallBack cancelGuard = s_pFindCallBack("OnCancleAttackShouWei"))
            cancelGuard(SParam(), SParam(), SParam(), SParam());
    if (curBoxType == 3 || curBoxType == 4) SetAttr(ATTRIB_CAPTION, "", kDialog, kBG, "Edit_Input");
    HideForm();
    NGuideMgr()->OnEvent(id);
    ClearMsgBox();
}

void CMsgBoxState::OnClickCheck(UIEventEx*) {
    if (curBoxType != 5) return;
    const SParam tick = GetAttr(ATTRIB_VISIBLE, kDialog, kBG, "Button_Check", "Pic_Check");
    const bool ticked = tick.GetType() == SPARAM_BOOL && tick.GetBool();
    SetAttr(ATTRIB_VISIBLE, !ticked, kDialog, kBG, "Button_Check", "Pic_Check");
}

CMsgBoxState* MsgBoxState() {
    if (CUIObjectManager* ui = UIManager())
        if (auto* screen = dynamic_cast<CMsgBoxState*>(ui->GetState(CMsgBoxState::kStateID))) return screen;
    static CMsgBoxState s_early;
    return &s_early;
}

