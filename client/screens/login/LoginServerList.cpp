// The server panel: the first-server card, the areas, the server list with its shortcut buttons,
// the choice of a server, entering login on it and the answers that follow.
#include <map>

#include "CCCommon.h"
#include "app/PlatformHelper.h"
#include "core/Common.h"
#include "core/GamePro_CharSel.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "modules/player/ModPlayer.h"
#include "net/ServerNet.h"
#include "object/SpecialSound.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "screens/login/LoginState.h"
#include "uimanager/ClientNotice.h"

namespace {

const char* const kRoot = "Dialog_Login";
const char* const kPanel = "Static_ServerList_BG";

enum { COL_ID = 0, COL_NAME = 1, COL_IP = 2, COL_PORT = 3, COL_AREA = 4, COL_AREA_NAME = 5, COL_TEL_IP = 6,
       COL_CNC_IP = 7, COL_STATE = 12 };

const char* const kBusy = "{001\xb7\xb1\xc3\xa6}";    // {001繁忙}
const char* const kCrowded = "{007\xd3\xb5\xbc\xb7}";  // {007拥挤}
const char* const kSmooth = "{002\xc1\xf7\xb3\xa9}";   // {002流畅}

CDataBase* Servers() {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(CLoginState::kServerTable)
                                             : nullptr;
}

const DBC::FIELD* Row(int id) {
    CDataBase* table = Servers();
    return table ? table->Search_Index_EQU(id) : nullptr;
}

// A cell that the table holds as text (a missing column reads as empty).
const char* Text(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column >= table->GetFieldsNum()) return "";
    return row[column].pString ? row[column].pString : "";
}

int Int(CDataBase* table, const DBC::FIELD* row, int column) {
    if (!table || !row || column >= table->GetFieldsNum()) return 0;
    return row[column].iValue;
}

int AreaOf(int serverId) {
    CDataBase* table = Servers();
    const DBC::FIELD* row = table ? table->Search_Index_EQU(serverId) : nullptr;
    return row ? Int(table, row, COL_AREA) : -1;
}

// Bubble sort, largest key first (a pair moves when the later key is not smaller).
template <class Key>
void SortDescending(std::vector<int>& ids, Key key) {
    const int n = (int)ids.size();
    for (int k = 0; k + 1 < n; ++k)
        for (int p = 0; p + 1 < n - k; ++p)
            if (key(ids[p + 1]) >= key(ids[p])) std::swap(ids[p], ids[p + 1]);
}

}  // namespace

// ---------------------------------------------------------------- panel visibility

void CLoginState::ChangeUpdateNoticeValible(bool show) {
    SetAttr(ATTRIB_VISIBLE, show, kRoot, kPanel, "Static_UpdateNotice");
    for (const char* name : {"Static_FirstServer", "Button_Close", "Button_RecordServer", "Static_LoginblackPic",
                             "Static_up", "Static_down", "Area_List", "Button_RecommendServer", "Server_List",
                             "Button_Enter", "StaticText_Content1", "Ani_Wait", "Button_Update",
                             "Button_ChangeAccount"})
        SetAttr(ATTRIB_VISIBLE, !show, kRoot, kPanel, name);
}

void CLoginState::ShowFirstServerValible(bool show) {
    SetAttr(ATTRIB_VISIBLE, show, kRoot, kPanel, "Static_FirstServer");
    for (const char* name : {"Static_UpdateNotice", "Button_Close", "Button_RecordServer", "Static_LoginblackPic",
                             "Static_up", "Static_down", "Area_List", "Button_RecommendServer", "Server_List",
                             "Button_Enter", "Button_Server", "Ani_Wait", "Button_Update", "Button_ChangeAccount"})
        SetAttr(ATTRIB_VISIBLE, !show, kRoot, kPanel, name);
}

// ---------------------------------------------------------------- first server and areas

int CLoginState::GetMaxServerID() {
    CDataBase* table = Servers();
    if (!table || table->GetRecordsNum() < 1) return -1;
    int best = -1;
    for (int line = 0; line < table->GetRecordsNum(); ++line)
        if (const DBC::FIELD* row = table->Search_LineNum_EQU(line))
            if (row[COL_ID].iValue > best) best = row[COL_ID].iValue;
    return best;
}

void CLoginState::ShowFirstServerButton() {
    CDataBase* table = Servers();
    if (!table) return;
    if (m_nSelectServerID <= 0) {
        if (const DBC::FIELD* row = table->Search_Index_EQU(GetMaxServerID())) {
            m_nSelectServerID = row[COL_ID].iValue;
            m_strSelectServerName = Display(Text(table, row, COL_NAME));
        }
        m_nPrevServerID = m_nSelectServerID;
        SaveServers();
    }
    const DBC::FIELD* row = table->Search_Index_EQU(m_nSelectServerID);
    if (!row) return;
    SetAttr(ATTRIB_CAPTION, Display(Text(table, row, COL_NAME)), kRoot, kPanel, "Static_FirstServer",
            "FirstServiceName");
}

void CLoginState::SortArea() { SortDescending(m_vecArea, AreaOf); }

void CLoginState::ShowAreaButton() {
    CDataBase* table = Servers();
    if (!table) return;
    SetAttr(ATTRIB_REMOVE_ALL_ITEM, 0, kRoot, kPanel, "Area_List");
    if (const DBC::FIELD* row = table->Search_Index_EQU(m_nSelectServerID))
        m_strSelectServerName = Display(Text(table, row, COL_NAME));

    m_vecArea.clear();
    int currentArea = -1;
    for (int line = 0; line < table->GetRecordsNum(); ++line) {
        const DBC::FIELD* row = table->Search_LineNum_EQU(line);
        if (!row) continue;
        const int area = Int(table, row, COL_AREA);
        if (m_nSelectServerID > 0 && row[COL_ID].iValue == m_nSelectServerID) currentArea = area;
        bool known = false;
        for (int id : m_vecArea) known = known || AreaOf(id) == area;
        if (!known) m_vecArea.push_back(row[COL_ID].iValue);
    }
    SortArea();

    m_vecAreaButton.clear();
    int n = 1;
    for (int id : m_vecArea) {
        const DBC::FIELD* row = table->Search_Index_EQU(id);
        if (!row) continue;
        const std::string item = "AreaButton" + std::to_string(n);
        SetAttr(ATTRIB_ADD_ITEM, item, kRoot, kPanel, "Area_List");
        SetAttr(ATTRIB_CAPTION, Display(Text(table, row, COL_AREA_NAME)), kRoot, kPanel, "Area_List", item,
                "Button_Area", "ServiceName");
        SetAttr(ATTRIB_PARAM_INT64, (long long)Int(table, row, COL_AREA), kRoot, kPanel, "Area_List", item,
                "Button_Area", "ServiceName");
        m_vecAreaButton.push_back(Int(table, row, COL_AREA));
        ++n;
    }
    m_nAreaCount = n - 1;
    for (int k = 1; k <= m_nAreaCount; ++k)
        SetAttr(ATTRIB_SELECTED, false, kRoot, kPanel, "Area_List", "AreaButton" + std::to_string(k), "Button_Area");

    if (m_nSelectServerID > 0 && currentArea > 0)
        m_nCurAreaID = currentArea;
    else
        m_nCurAreaID = m_vecAreaButton.empty() ? 0 : m_vecAreaButton.front();
    OnSelectArea(m_nCurAreaID);
}

void CLoginState::OnSelectArea(int area) {
    // The ids are those the buttons were given: rows not yet built need not be read back.
    for (int k = 1; k <= m_nAreaCount && k <= (int)m_vecAreaButton.size(); ++k)
        SetAttr(ATTRIB_SELECTED, m_vecAreaButton[(size_t)k - 1] == area, kRoot, kPanel, "Area_List",
                "AreaButton" + std::to_string(k), "Button_Area");
    ShowServerButton(area);
}

void CLoginState::ClickButtonArea(UIEventEx* event) {
    PlaySpecialSound(1, false);
    if (!event) return;
    const int area = GetAttr(ATTRIB_PARAM_INT64, kRoot, kPanel, "Area_List", event->getCtrlID(), "Button_Area",
                             "ServiceName")
                         .GetInt();
    m_nCurAreaID = area;
    OnSelectArea(area);
}

// ---------------------------------------------------------------- server list

void CLoginState::SortServer() {
    SortDescending(m_vecAreaServer, [](int id) { return id; });
}

void CLoginState::ShowOldServerName(int) {
    SetAttr(ATTRIB_CAPTION, "", kRoot, kPanel, "Button_RecordServer");
    SetAttr(ATTRIB_CAPTION, "", kRoot, kPanel, "Button_RecommendServer");
    CDataBase* table = Servers();
    if (!table) return;
    ReadServers();
    m_nPrevServerID = m_nSelectServerID;
    if (const DBC::FIELD* row = table->Search_Index_EQU(m_nSelectServerID)) {
        const std::string name = Display(Text(table, row, COL_NAME));
        SetAttr(ATTRIB_CAPTION, name, kRoot, kPanel, "Button_RecordServer");
        m_strSelectServerName = name;
        SetAttr(ATTRIB_PARAM_INT64, (long long)m_nSelectServerID, kRoot, kPanel, "Button_RecordServer");
    }
    for (int line = table->GetRecordsNum() - 1; line >= 0; --line) {
        const DBC::FIELD* row = table->Search_LineNum_EQU(line);
        if (!row || Int(table, row, COL_AREA) != m_nCurAreaID) continue;
        SetAttr(ATTRIB_CAPTION, Display(Text(table, row, COL_NAME)), kRoot, kPanel, "Button_RecommendServer");
        SetAttr(ATTRIB_PARAM_INT64, (long long)row[COL_ID].iValue, kRoot, kPanel, "Button_RecommendServer");
        break;
    }
}

void CLoginState::ShowServerButton(int area) {
    CDataBase* table = Servers();
    if (!table) return;
    SetAttr(ATTRIB_REMOVE_ALL_ITEM, 0, kRoot, kPanel, "Server_List");
    m_vecAreaServer.clear();
    for (int line = 0; line < table->GetRecordsNum(); ++line) {
        const DBC::FIELD* row = table->Search_LineNum_EQU(line);
        if (row && Int(table, row, COL_AREA) == area) m_vecAreaServer.push_back(row[COL_ID].iValue);
    }
    const int count = (int)m_vecAreaServer.size();
    ShowOldServerName(area);
    m_nServerRowNum = (count + 1) / 2;
    for (int r = 0; count >= 1 && r < m_nServerRowNum; ++r) {
        const std::string item = "ButtonServer" + std::to_string(r);
        SetAttr(ATTRIB_ADD_ITEM, item, kRoot, kPanel, "Server_List");
        for (int c = 0; c < 3; ++c)
            SetAttr(ATTRIB_VISIBLE, false, kRoot, kPanel, "Server_List", item, "Button_ServerName" + std::to_string(c));
    }
    SortServer();
    m_nCurAreaID = area;

    m_vecSlotServer.clear();
    int slot = 0;
    for (int id : m_vecAreaServer) {
        const DBC::FIELD* row = table->Search_Index_EQU(id);
        if (!row) continue;
        const std::string name = Display(Text(table, row, COL_NAME));
        if (m_nSelectServerID <= 0 && row[COL_ID].iValue == 1) {
            m_nSelectServerID = 1;
            m_strSelectServerName = name;
        }
        if (Int(table, row, COL_AREA) != area) continue;
        const std::string item = "ButtonServer" + std::to_string(slot / 2);
        const std::string button = "Button_ServerName" + std::to_string(slot % 2);
        SetAttr(ATTRIB_VISIBLE, true, kRoot, kPanel, "Server_List", item, button);
        SetAttr(ATTRIB_SELECTED, false, kRoot, kPanel, "Server_List", item, button);
        SetAttr(ATTRIB_CAPTION, "S" + tostring(row[COL_ID].iValue, 3, '0') + "-" + name, kRoot, kPanel, "Server_List",
                item, button, "ServiceName");
        SetAttr(ATTRIB_PARAM_INT64, (long long)row[COL_ID].iValue, kRoot, kPanel, "Server_List", item, button);
        SetAttr(ATTRIB_VISIBLE, IsHaveRole(row[COL_ID].iValue) == 1, kRoot, kPanel, "Server_List", item, button,
                "Pic_Role");
        const int state = Int(table, row, COL_STATE);
        SetAttr(ATTRIB_VISIBLE, state == 1, kRoot, kPanel, "Server_List", item, button, "serverstatus_new");
        SetAttr(ATTRIB_VISIBLE, state != 1 && state != 3, kRoot, kPanel, "Server_List", item, button,
                "serverstatus_hot");
        SetAttr(ATTRIB_VISIBLE, state == 3, kRoot, kPanel, "Server_List", item, button, "serverstatus_stop");
        SetAttr(ATTRIB_PIC, GetUIPic(state == 3 ? 54003 : 54001), kRoot, kPanel, "Server_List", item, button);
        SetAttr(ATTRIB_PIC_LIGHT, GetUIPic(state == 3 ? 54003 : 54002), kRoot, kPanel, "Server_List", item, button);
        SetAttr(ATTRIB_TEXT, GBKToUtf8(state == 3 ? kBusy : state == 1 ? kCrowded : kSmooth), kRoot, kPanel,
                "Server_List", item, button, "Text_State");
        if (row[COL_ID].iValue == m_nSelectServerID)
            SetAttr(ATTRIB_SELECTED, true, kRoot, kPanel, "Server_List", item, button);
        m_vecSlotServer.push_back(row[COL_ID].iValue);
        ++slot;
    }
}

void CLoginState::ShowSelectButton() {
    // The slots are known from the last build, so rows the list has not made yet are not read.
    for (size_t slot = 0; slot < m_vecSlotServer.size(); ++slot)
        SetAttr(ATTRIB_SELECTED, m_vecSlotServer[slot] == m_nSelectServerID, kRoot, kPanel, "Server_List",
                "ButtonServer" + std::to_string(slot / 2), "Button_ServerName" + std::to_string(slot % 2));
    for (const char* shortcut : {"Button_RecommendServer", "Button_RecordServer"})
        SetAttr(ATTRIB_SELECTED, GetAttr(ATTRIB_PARAM_INT64, kRoot, kPanel, shortcut).GetInt() == m_nSelectServerID,
                kRoot, kPanel, shortcut);
}

void CLoginState::ClickButtonServer(UIEventEx* event) {
    PlaySpecialSound(1, false);
    UIEventEx* inner = event ? event->getParam() : nullptr;
    if (!inner) return;
    const std::string item = event->getCtrlID(), button = inner->getCtrlID();
    m_nSelectServerID = GetAttr(ATTRIB_PARAM_INT64, kRoot, kPanel, "Server_List", item, button).GetInt();
    m_strSelectServerName =
        GetAttr(ATTRIB_CAPTION, kRoot, kPanel, "Server_List", item, button, "ServiceName").stdString();
    ShowSelectButton();
    OnEnterLogin(event);
}

void CLoginState::ClickRecommendServer(UIEventEx* event) {
    PlaySpecialSound(1, false);
    m_nSelectServerID = GetAttr(ATTRIB_PARAM_INT64, kRoot, kPanel, "Button_RecommendServer").GetInt();
    m_strSelectServerName = GetAttr(ATTRIB_CAPTION, kRoot, kPanel, "Button_RecommendServer").stdString();
    ShowSelectButton();
    OnEnterLogin(event);
}

void CLoginState::ClickRecordServer(UIEventEx* event) {
    PlaySpecialSound(1, false);
    m_nSelectServerID = GetAttr(ATTRIB_PARAM_INT64, kRoot, kPanel, "Button_RecordServer").GetInt();
    m_strSelectServerName = GetAttr(ATTRIB_CAPTION, kRoot, kPanel, "Button_RecordServer").stdString();
    ShowSelectButton();
    OnEnterLogin(event);
}

// The page value stays within the shown area's servers, six to a page; the area shown is
// the current one (the value is never taken as an area id).
void CLoginState::OnClickButtonLeft(UIEventEx*) {
    PlaySpecialSound(1, false);
    m_nServerPage = m_nServerPage - 6 > 0 ? m_nServerPage - 6 : 0;
    ShowServerButton(m_nCurAreaID);
}

void CLoginState::OnClickButtonRight(UIEventEx*) {
    PlaySpecialSound(1, false);
    if (!Servers()) return;
    const int count = (int)m_vecAreaServer.size();
    m_nServerPage += 6;
    if (m_nServerPage >= count) m_nServerPage = count > 0 ? 6 * ((count - 1) / 6) : 0;
    ShowServerButton(m_nCurAreaID);
}

void CLoginState::OnServerButton(UIEventEx*) {
    PlaySpecialSound(1, false);
    ChangeUpdateNoticeValible(false);
    OnSelectArea(m_nCurAreaID);
    CPlatformHelper::sharedHelper()->call("server");
}

void CLoginState::OnUpdateServerList(SParam, SParam, SParam, SParam) {
    ReadRoleNums();
    ReadServers();
    m_nPrevServerID = m_nSelectServerID;
    ShowFirstServerButton();
    ShowAreaButton();
}

// ---------------------------------------------------------------- entering a server

int CLoginState::EnterServer(bool fromList) {
    if (m_nSelectServerID < 0) {
        ShowClientNotice(193);
        return 0;
    }
    SetAttr(ATTRIB_VISIBLE, false, kRoot, kPanel, "Button_ChangeAccount");
    SetAttr(ATTRIB_VISIBLE, false, kRoot, kPanel, "Button_Update");
    CDataBase* table = Servers();
    const DBC::FIELD* row = table ? table->Search_Index_EQU(m_nSelectServerID) : nullptr;
    if (!row) return 0;
    CPlatformHelper* helper = CPlatformHelper::sharedHelper();
    int column = COL_IP;
    if (helper->getPlatform() != -1) {
        const std::string line = CGameProcedure::s_pProcAssets ? CGameProcedure::s_pProcAssets->m_NetLine : "";
        column = line == "tel" ? COL_TEL_IP : COL_CNC_IP;
    }
    m_strServerIP = Text(table, row, column);
    m_nServerPort = Int(table, row, COL_PORT);
    CGameProcedure::s_LoginIP = m_strServerIP;
    CGameProcedure::s_LoginPort = m_nServerPort;
    CGameProcedure::s_nLoginServerID = row[COL_ID].iValue;
    if (helper->getPlatform() == 0) {
        if (CGameProcedure::s_pProcLogIn) CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_CHECK_UPDATE);
    } else {
        SetAttr(ATTRIB_VISIBLE, false, kRoot, kPanel);
        SetAttr(ATTRIB_VISIBLE, true, kRoot, "Static_BG");
        SetAttr(ATTRIB_VISIBLE, false, kRoot, "Static_BG1");
    }
    if (fromList) SetAttr(ATTRIB_ANI_PLAY, true, kRoot, "Ani_Wait");
    if (!fromList) SaveRoleNums();
    SaveServers();
    ReadAccount();
    SetAttr(ATTRIB_CAPTION, m_strAccount, kRoot, "Static_BG", "Edit_Name");
    // The remembered password is display text already (typed into the box); it goes back as it is.
    SetAttr(ATTRIB_CAPTION, m_strPassword, kRoot, "Static_BG", "Edit_PassWord");
    std::map<std::string, std::string> params{{"servername", Text(table, row, COL_NAME)}};
    helper->getParam("selectServer", params);
    helper->call("selectServer", params);
    cocos2d::CCLog("getenterlogin info");
    return 1;
}

int CLoginState::OnFirstEnterLogin(UIEventEx*) { return EnterServer(false); }

int CLoginState::OnEnterLogin(UIEventEx*) { return EnterServer(true); }

int CLoginState::ClickSock(std::string ip, int port) {
    if (Net()->Socket() == -1) {
        if (Net()->Connect(ip.c_str(), (unsigned long)port) == -1) {
            ShowClientNotice(192);
            return 0;
        }
        cocos2d::CCLog("OnLogin connect cuccess!");
    }
    if (Net()->Socket() != -1)
        cocos2d::CCLog("Connect Server Success!,IP:%s, Port:%d", m_strServerIP.c_str(), m_nServerPort);
    return 1;
}

namespace {

// The first value as a number: an int (sign-extended) or a 64-bit int; false for anything else.
bool Number(const SParam& value, long long& out) {
    if (value.GetType() != SPARAM_INT && value.GetType() != SPARAM_INT64) return false;
    out = value.GetInt64();
    return true;
}

}  // namespace

void CLoginState::OnRegisterResult(SParam p1, SParam, SParam, SParam) {
    long long result = 0;
    if (!Number(p1, result)) return;
    if (result == 1) {
        ShowClientNotice(190);
        return;
    }
    if (result != 2) return;
    ShowClientNotice(191);
    const std::string name = GetAttr(ATTRIB_CAPTION, kRoot, "Static_BG1", "Edit_Name").stdString();
    const std::string password = GetAttr(ATTRIB_CAPTION, kRoot, "Static_BG1", "Edit_PassWord").stdString();
    if (ClickSock(m_strServerIP, m_nServerPort) != 1) return;
    const DBC::FIELD* row = Row(m_nSelectServerID);
    if (!row) return;
    CGameProcedure::s_nLoginServerID = row[COL_ID].iValue;
    const std::string spid = CPlatformHelper::sharedHelper()->getSPID();
    CGameProcedure::s_UserName = spid.empty() ? name : name + "_" + spid;
    CGameProcedure::s_Password = password;
    std::string account = CGameProcedure::s_UserName, secret = password;
    ModPlayer()->Request_Login(&account[0], &secret[0], row[COL_ID].iValue);
    cocos2d::CCLog("Send Login Request!");
}

void CLoginState::OnLoginStatus(SParam p1, SParam, SParam, SParam) {
    long long status = 0;
    if (!Number(p1, status)) return;
    if (status != 0) SetAttr(ATTRIB_ANI_PLAY, false, kRoot, "Ani_Wait");
}

int CLoginState::OnOpenDoor(UIEventEx*) {
    CGamePro_CharSel* select = CGameProcedure::s_pProcCharSel;
    if (m_LoginStatus == 2) {
        cocos2d::CCLog("LogState OnOpenDoor m_LoginStatus = 2 ");
        if (select) {
            CGameProcedure::SetActiveProc(select, false);
            select->SetRolePID(0, m_nRoleID);
        }
        return 1;
    }
    if (m_LoginStatus == 0) {
        cocos2d::CCLog("LogState OnOpenDoor m_LoginStatus = 0 ");
        if (select) select->SetRolePID(0, m_nRoleID);
        return 1;
    }
    cocos2d::CCLog("\xce\xb4\xd6\xaa\xb5\xc7\xc2\xbd\xb4\xed\xce\xf3 %d\n", m_LoginStatus);  // 未知登陆错误
    return 0;
}

// ---------------------------------------------------------------- role counts

void CLoginState::SaveServerNum(int count) {
    const int s = m_nSelectServerID;
    auto found = m_vecServerRoleNum.end();
    for (auto it = m_vecServerRoleNum.begin(); it != m_vecServerRoleNum.end(); ++it)
        if (*it / 10 == s) {
            found = it;
            break;
        }
    if (count < 1) {
        if (found == m_vecServerRoleNum.end()) return;
        m_vecServerRoleNum.erase(found);
    } else if (found != m_vecServerRoleNum.end()) {
        *found = s * 10 + count;
    } else {
        m_vecServerRoleNum.push_back(s * 10 + count);
    }
    SaveRoleNums();
}

int CLoginState::IsHaveRole(int serverId) {
    for (int entry : m_vecServerRoleNum)
        if (entry / 10 == serverId && entry % 10 >= 1) return 1;
    return 0;
}
