#include "screens/msgbox/ExitBox.h"

#include <string>

#include "CCCommon.h"
#include "app/PlatformHelper.h"
#include "core/Common.h"
#include "core/DBCFile.h"
#include "core/GameProcedure.h"
#include "core/TimeSystem.h"
#include "modules/player/ModPlayer.h"
#include "object/SpecialSound.h"
#include "res/DataBaseSystem.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/settings/SystemState.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_ExitBox";
const int kActiveTable = 5079;
const int kWaitRoleState = 196;
const int kButtonSound = 1;

// The cells this box reads, checked against the table's columns once per fill.
struct ActiveColumns {
    CDataBase* table = nullptr;
    bool Int(int column) const {
        return column < table->GetFieldsNum() && table->GetDBCFile()->GetFieldType(column) == DBC::T_INT;
    }
    bool Usable() const {
        if (table->GetFieldsNum() <= 24 || table->GetDBCFile()->GetFieldType(1) != DBC::T_STRING) return false;
        for (int c : {8, 16, 17, 18, 19, 20, 21, 22, 23, 24})
            if (!Int(c)) return false;
        return true;
    }
};

}  // namespace

void CExitBox::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    CreateForm(kFormID);
    // Built now but opened only when asked: the opening is what requests the prompt.
    HideForm();
}

void CExitBox::OnClose(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    HideForm();
}

int CExitBox::OnShow(UIEventEx*) {
    ModPlayer()->Request_ExitPrompt();
    CPlatformHelper* helper = CPlatformHelper::sharedHelper();
    if (helper && helper->IsCheckVersion() == 1) SetAttr(ATTRIB_VISIBLE, false, kDialog, "Button_Exit");
    return 1;
}

void CExitBox::SetNoticeInfor(const char* text) {
    std::string shown;
    if (ComposeNoticeInfor(text, shown)) SetAttr(ATTRIB_TEXT, shown, kDialog, "Static_Red", "Infor");
}

bool CExitBox::ComposeNoticeInfor(const char* text, std::string& out) {
    CDataBase* table =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kActiveTable) : nullptr;
    if (!table) return false;
    ActiveColumns columns;
    columns.table = table;
    if (!columns.Usable()) {
        cocos2d::CCLog("Active.txt: columns do not fit, exit prompt not updated");
        return false;
    }
    if (!CGameProcedure::s_pTimeSystem) return false;
    const SYSTEMTIME_EX& time = CGameProcedure::s_pTimeSystem->m_ServerTime;
    const int day = time.wDayOfWeek;
    if (day < 0 || day > 6) return false;
    const int hour = time.wHour, minute = time.wMinute;
    const int now = hour * 100 + minute;

    // Built in UTF-8: each name is converted first and made inert, so that a GBK byte can never
    // be taken for markup.
    std::string list = "活动：";
    int running = 0;
    for (int line = 0; line < table->GetRecordsNum(); ++line) {
        const DBC::FIELD* row = table->Search_LineNum_EQU(line);
        if (!row) continue;
        const int kind = row[8].iValue;
        if (kind != 1 && kind != 5) continue;
        if (row[16 + day].iValue < 1) continue;
        const int start = row[23].iValue, end = row[24].iValue;
        bool listed;
        if (kind == 1) {
            listed = start <= now && now <= end;
        } else {
            const bool started = hour > start / 100 || (hour == start / 100 && minute >= start % 100);
            const bool before = hour < end / 100 || (hour == end / 100 && minute < end % 100);
            listed = started && before;
        }
        if (!listed) continue;
        const std::string name = row[1].pString ? GBKToUtf8(row[1].pString) : std::string();
        list += "{007" + EscapeMarkup(name) + "},";
        ++running;
    }
    list += "{002正在进行中!}\\n";
    const std::string server = KeepColourRuns(text ? text : "");
    out = running >= 1 ? server + list : server;
    return true;
}

void CExitBox::OnLoginBack(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    SystemState()->OnHeroLoginBack(nullptr);
    HideForm();
}

void CExitBox::OnChange(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    SystemState()->OnHeroChangeHero();
    ModPlayer()->Request_BackSelectRole();
    HideForm();
    if (CUIObjectManager* ui = UIManager()) ui->ShowState(kWaitRoleState);
}

int CExitBox::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event) || !event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) OnShow(event);
        return 1;
    }
    UIEventEx* control = event->getParam();
    if (event->getCtrlID() != kDialog || !control) return 1;
    UIEventEx* leaf = control->getParam();
    if (!leaf || leaf->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    const std::string name = control->getCtrlID();
    if (name != "Button_Exit" && name != "Button_LoginBack" && name != "Button_Change" && name != "Button_Close")
        return 1;
    if (!CUIEventRecord::Allowed(leaf, this)) return 1;
    if (name == "Button_Exit") {
        PlaySpecialSound(kButtonSound, false);
        SystemState()->OnQuit(event);
    } else if (name == "Button_LoginBack") {
        OnLoginBack(event);
    } else if (name == "Button_Change") {
        OnChange(event);
    } else {
        OnClose(event);
    }
    return 1;
}

CExitBox* ExitBox() {
    if (CUIObjectManager* ui = UIManager())
        if (auto* screen = dynamic_cast<CExitBox*>(ui->GetState(CExitBox::kStateID))) return screen;
    static CExitBox s_early;
    return &s_early;
}
