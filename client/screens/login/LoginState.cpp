#include "screens/login/LoginState.h"

#include <cstdlib>
#include <exception>
#include <thread>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GamePro_Login.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"
#include "app/PlatformHelper.h"
#include "modules/player/ModPlayer.h"
#include "net/ServerNet.h"
#include "object/GameClock.h"
#include "object/SpecialSound.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "res/LocalUserRecords.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kRoot = "Dialog_Login";
const char* const kClientVersion = "\xbf\xcd\xbb\xa7\xb6\xcb\xb0\xe6\xb1\xbe\xa3\xba";  // 客户端版本：

// Form X of the first-server card's enter button, read once for the life of the process.
float s_fEnterGameX = 0;

long long Now() { return (long long)GetMSTime(); }

CSoundEngine* Sound() { return CGameProcedure::s_pSoundEngine; }


bool IsKeyboardEvent(int id) {
    return id == UIEVT_KEYBOARD_WILL_SHOW || id == UIEVT_KEYBOARD_DID_SHOW || id == UIEVT_KEYBOARD_WILL_HIDE ||
           id == UIEVT_KEYBOARD_DID_HIDE || id == UIEVT_TEXT_CHANGED || id == UIEVT_EDIT_TOUCHED;
}

}  // namespace

CLoginState* LoginState() {
    CUIObjectManager* ui = UIManager();
    return ui ? dynamic_cast<CLoginState*>(ui->GetState(CLoginState::kStateID)) : nullptr;
}

CLoginState::CLoginState() : m_pNotice(std::make_shared<NoticeBox>()) {}

CLoginState::~CLoginState() {}

void CLoginState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    m_nEnterLockTime = Now();
    m_bEnterLocked = false;
    SetForm(kFormID);
}

void CLoginState::Release() { CUIState::Release(); }

// ---------------------------------------------------------------- user store

void CLoginState::ReadServers() {
    CLoginServer record;
    record.ReadFromLoginServer();
    m_nSelectServerID = record.m_nCurServer;
    m_nRecordServer1 = record.m_nPrevServer;
    m_nRecordServer2 = record.m_nOlderServer;
    m_strSelectServerName = record.m_strText;
}

void CLoginState::SaveServers() {
    CLoginServer record;
    record.m_nCurServer = m_nSelectServerID;
    record.m_nNewServer = m_nPrevServerID;
    record.m_nPrevServer = m_nRecordServer1;
    record.m_nOlderServer = m_nRecordServer2;
    record.m_strText = m_strSelectServerName;
    record.SaveLoginServer();
    m_nRecordServer1 = record.m_nPrevServer;
    m_nRecordServer2 = record.m_nOlderServer;
}

void CLoginState::ReadRoleNums() {
    CServerRoleNum record;
    record.ReadServerRoleNum();
    m_vecServerRoleNum = record.m_vRoleNum;
}

void CLoginState::SaveRoleNums() {
    CServerRoleNum record;
    record.m_vRoleNum = m_vecServerRoleNum;
    record.SaveServerRoleNum();
}

void CLoginState::ReadSound() {
    CSoundInfor record;
    record.m_nSound[0] = m_nMusicOn;
    record.m_nSound[1] = m_nEffectOn;
    record.ReadFromCSoundInfor();
    m_nMusicOn = record.m_nSound[0];
    m_nEffectOn = record.m_nSound[1];
}

void CLoginState::SaveSound() {
    CSoundInfor record;
    record.m_nSound[0] = m_nMusicOn;
    record.m_nSound[1] = m_nEffectOn;
    record.SaveCSoundInfor();
}

void CLoginState::ReadAccount() {
    CLoginInfor record;
    record.ReadFromLoginInfor();
    m_strAccount = record.m_strAccount;
    m_strPassword = record.m_strPassword;
}

void CLoginState::SaveAccount() {
    CLoginInfor record;
    record.m_strAccount = m_strAccount;
    record.m_strPassword = m_strPassword;
    record.SaveLoginInfor();
}

void CLoginState::ReadVersion() {
    CLoginVersion record;
    record.ReadFromLoginVersion();
    m_strLastVersion = record.m_strVersion;
}

void CLoginState::SaveVersion() {
    CLoginVersion record;
    record.m_strVersion = m_strLastVersion;
    record.SaveLastVersion();
}

std::string CLoginState::Display(const char* text) {
    if (!text) return std::string();
    if (CPlatformHelper::sharedHelper()->getPlatform() == -1) return GBKToUtf8(text);
    return text;
}

// ---------------------------------------------------------------- showing

int CLoginState::OnShow(UIEventEx*) {
    m_bNoticeShown = false;
    // One fetch at a time: a show while one runs lets that one deliver.
    if (!m_pNotice->m_bFetching.exchange(true)) {
        std::shared_ptr<NoticeBox> box = m_pNotice;
        try {
            std::thread([box] {
                LoadUpdateNotice(box.get());
                box->m_bFetching.store(false);
            }).detach();
        } catch (const std::exception&) {
            m_pNotice->m_bFetching.store(false);
            cocos2d::CCLog("the update notice fetch could not be started");
        }
    }
    ChangeUpdateNoticeValible(false);
    ReadRoleNums();
    ReadServers();
    m_nPrevServerID = m_nSelectServerID;
    ShowFirstServerValible(true);
    CheckUpdateServerList();
    cocos2d::CCLog("relogin loginstate");

    ReadSound();
    if (m_nMusicOn == 1) {
        SetAttr(ATTRIB_VISIBLE, false, kRoot, "Button_OpenSound");
        SetAttr(ATTRIB_VISIBLE, true, kRoot, "Button_CloseSound");
        if (CSoundEngine* sound = Sound()) {
            sound->m_bMusicOn = true;
            sound->ResumeBackgroundMusic();
            sound->PlayBackgroundMusic(0, true);
        }
    } else {
        SetAttr(ATTRIB_VISIBLE, true, kRoot, "Button_OpenSound");
        SetAttr(ATTRIB_VISIBLE, false, kRoot, "Button_CloseSound");
        if (CSoundEngine* sound = Sound()) {
            sound->PauseBackgroundMusic();
            sound->m_bMusicOn = false;
        }
    }
    if (CSoundEngine* sound = Sound()) {
        sound->m_bEffectOn = m_nEffectOn == 1;
        if (m_nEffectOn != 1) sound->StopAllEffect();
    }

    if (!CPlatformHelper::sharedHelper()->IsChangeAccountShow()) {
        SetAttr(ATTRIB_VISIBLE, false, kRoot, "Static_ServerList_BG", "Static_FirstServer", "Button_ChangeAccount");
        if (!(s_fEnterGameX > 0)) {
            SParam x = GetAttr(ATTRIB_X, kRoot, "Static_ServerList_BG", "Static_FirstServer", "Button_EnterGame");
            s_fEnterGameX = x.GetType() == SPARAM_FLOAT ? x.GetFloat() : 0.0f;
        }
        SetAttr(ATTRIB_X, s_fEnterGameX - 185.0f, kRoot, "Static_ServerList_BG", "Static_FirstServer",
                "Button_EnterGame");
    }

    SetAttr(ATTRIB_VISIBLE, false, kRoot, "Static_BG");
    SetAttr(ATTRIB_SELECTED, false, kRoot, "Static_BG", "Button_Register");
    SetAttr(ATTRIB_SELECTED, false, kRoot, "Static_BG", "Button_EnterGame");
    SetAttr(ATTRIB_CAPTION, "", kRoot, "Static_BG", "Edit_Name");
    SetAttr(ATTRIB_CAPTION, "", kRoot, "Static_BG", "Edit_PassWord");
    SetAttr(ATTRIB_VISIBLE, false, kRoot, "Static_BG1");

    SetAttr(ATTRIB_VISIBLE, true, kRoot, "Static_ServerList_BG");
    SetAttr(ATTRIB_ANI_PLAY, true, kRoot, "Static_ServerList_BG", "Ani_Fire");
    SetAttr(ATTRIB_ANI_PLAY, false, kRoot, "Static_ServerList_BG", "Ani_Wait");
    SetAttr(ATTRIB_ANI_PLAY, false, kRoot, "Ani_Wait");
    SetAttr(ATTRIB_VISIBLE, true, kRoot, "Static_ServerList_BG", "Button_ChangeAccount");
    SetAttr(ATTRIB_VISIBLE, true, kRoot, "Static_ServerList_BG", "Button_Update");
    SetAttr(ATTRIB_CAPTION, GBKToUtf8(std::string(kClientVersion) + CGamePro_Assets::m_ClientVersion), kRoot,
            "Static_ServerList_BG", "StaticText_Content1");

    ShowFirstServerButton();
    ShowAreaButton();
    return 1;
}

// ---------------------------------------------------------------- tick

void CLoginState::Tick() {
    if (!IsFormShow()) return;
    if (m_bEnterLocked && Now() - m_nEnterLockTime > 3000) {
        SetAttr(ATTRIB_ENABLED, true, kRoot, "Static_BG", "Button_EnterGame");
        m_bEnterLocked = false;
    }
    ShowPic1Move();
    ShowPic2Move();
    ShowPic3Move();
    if (m_pNotice->m_bNoticeLoaded.load(std::memory_order_acquire) && !m_bNoticeShown) OnLoadNoticeOver();
}

namespace {

// One drift step of a title picture: at most once per 10 ms; at or past the limit it starts again at 800.
void Drift(CUIState& screen, long long& stamp, const char* picture, float step, float limit) {
    if (Now() - stamp < 10) return;
    stamp = Now();
    SParam x = screen.GetAttr(ATTRIB_X, kRoot, "Static_ServerList_BG", picture);
    float next = (x.GetType() == SPARAM_FLOAT ? x.GetFloat() : 0.0f) + step;
    screen.SetAttr(ATTRIB_X, next > limit ? next : 800.0f, kRoot, "Static_ServerList_BG", picture);
}

}  // namespace

void CLoginState::ShowPic1Move() { Drift(*this, m_nPic1MoveTime, "Static_MovePic1", -1.0f, -1400.0f); }

void CLoginState::ShowPic2Move() { Drift(*this, m_nPic2MoveTime, "Static_MovePic2", -1.2f, -320.0f); }

void CLoginState::ShowPic3Move() {
    static const char* const kFlash[] = {"Pic_LoginLightblack", "Ani_Fire1", "Ani_Fire2"};
    auto showAll = [this](bool visible) {
        for (const char* name : kFlash) SetAttr(ATTRIB_VISIBLE, visible, kRoot, "Static_ServerList_BG", name);
    };
    const long long d = Now() - m_nFlashTime;
    if (d >= 300) showAll(false);
    if (m_nFlashOn != 0) {
        if (d <= 4999) {
            const bool light = (d >= 1000 && d <= 1200) || (d >= 2000 && d <= 2200) || (d >= 3000 && d <= 3200);
            SetAttr(ATTRIB_VISIBLE, light, kRoot, "Static_ServerList_BG", "Pic_LoginLightblack");
            return;
        }
        m_nFlashOn = 0;
    } else if (d < 200) {
        return;
    }
    if (rand() % 10 == 4) {
        showAll(true);
        PlaySpecialSound(40, false);
        m_nFlashOn = 1;
    } else {
        showAll(false);
    }
    m_nFlashTime = Now();
}

// ---------------------------------------------------------------- routing

int CLoginState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) OnShow(event);
        return 1;
    }
    if (event->getCtrlID() != kRoot) return 1;
    UIEventEx* top = event->getParam();
    if (!top) return 1;
    const std::string name = top->getCtrlID();

    // A leaf with its expected event id and action.
    auto leaf = [this](UIEventEx* at, int id, auto action) {
        UIEventEx* e = at ? at->getParam() : nullptr;
        if (!e || e->getEventID() != id) return;
        if (CUIEventRecord::Allowed(e, this)) action(e);
    };
    auto child = [](UIEventEx* at) { return at ? at->getParam() : nullptr; };

    if (name == "Button_TestDoubleClick") {
        leaf(top, UIEVT_DOUBLE_CLICK, [this](UIEventEx* e) { DoubleClick(e); });
    } else if (name == "Animate_Door") {
        leaf(top, UIEVT_ANI_END, [this](UIEventEx* e) { OnOpenDoor(e); });
    } else if (name == "Button_OpenSound") {
        leaf(top, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnOpenSound(e); });
    } else if (name == "Button_CloseSound") {
        leaf(top, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnCloseSound(e); });
    } else if (name == "Static_ServerList_BG") {
        UIEventEx* at = child(top);
        if (!at) return 1;
        const std::string n = at->getCtrlID();
        if (n == "Server_List") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { ClickButtonServer(e); });
        } else if (n == "Button_RecommendServer") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { ClickRecommendServer(e); });
        } else if (n == "Button_RecordServer") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { ClickRecordServer(e); });
        } else if (n == "Button_Close") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx*) { ShowFirstServerValible(true); });
        } else if (n == "Area_List") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { ClickButtonArea(e); });
        } else if (n == "Button_Update") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnUpdateButton(e); });
        } else if (n == "Button_Server") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnServerButton(e); });
        } else if (n == "Button_left") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnClickButtonLeft(e); });
        } else if (n == "Button_right") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnClickButtonRight(e); });
        } else if (n == "Static_UpdateNotice") {
            UIEventEx* in = child(at);
            if (in && in->getCtrlID() == "Button_Certain")
                leaf(in, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnCloseUpdateNotice(e); });
        } else if (n == "Static_FirstServer") {
            UIEventEx* in = child(at);
            if (!in) return 1;
            const std::string m = in->getCtrlID();
            if (m == "Button_ShowServerArea") {
                leaf(in, UIEVT_TOUCH_UP_IN, [this](UIEventEx*) {
                    ShowFirstServerValible(false);
                    CPlatformHelper::sharedHelper()->call("server");
                });
            } else if (m == "Button_ChangeAccount") {
                leaf(in, UIEVT_TOUCH_UP_IN, [](UIEventEx*) {
                    PlaySpecialSound(1, false);
                    CPlatformHelper::sharedHelper()->call("relogin");
                });
            } else if (m == "Button_EnterGame") {
                leaf(in, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnFirstEnterLogin(e); });
            } else if (m == "Button_Update") {
                leaf(in, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnOpenUpdateNotice(e); });
            }
        }
    } else if (name == "Static_BG") {
        UIEventEx* at = child(top);
        if (!at) return 1;
        const std::string n = at->getCtrlID();
        if (n == "Button_EnterGame") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnLogin(e); });
        } else if (n == "Button_Close") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnClose(e); });
        } else if (n == "Button_Remenber") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { Onremenber(e); });
        } else if (n == "Button_Register") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnRegister(e); });
        } else if (n == "Edit_Name" || n == "Edit_PassWord") {
            UIEventEx* e = child(at);
            if (e && IsKeyboardEvent(e->getEventID()))
                CUIEventRecord::shareUIEventRecord()->OnSystemKeyBoardShowOrHide(e, this);
        }
    } else if (name == "Static_BG1") {
        UIEventEx* at = child(top);
        if (!at) return 1;
        const std::string n = at->getCtrlID();
        if (n == "Button_Close_Register") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnCloseRegister(e); });
        } else if (n == "Button_Register_Remenber") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnRegisterRemenber(e); });
        } else if (n == "Edit_Name" || n == "Edit_PassWord") {
            UIEventEx* e = child(at);
            if (!e || !IsKeyboardEvent(e->getEventID())) return 1;
            CUIEventRecord::shareUIEventRecord()->OnSystemKeyBoardShowOrHide(e, this);
            if (e->getEventID() != UIEVT_TEXT_CHANGED || !CUIEventRecord::Allowed(e, this)) return 1;
            if (n == "Edit_Name")
                OnNameInputChange(e);
            else
                OnPassInputChange(e);
        } else if (n == "Button_Register") {
            leaf(at, UIEVT_TOUCH_UP_IN, [this](UIEventEx* e) { OnCommitRegister(e); });
        }
    }
    return 1;
}

int CLoginState::OnEvent(std::string name, SParam p1, SParam p2, SParam p3, SParam p4) {
    if (name == "LoginStatus")
        OnLoginStatus(p1, p2, p3, p4);
    else if (name == "RegisterResult")
        OnRegisterResult(p1, p2, p3, p4);
    else if (name == "CheckUpdate")
        OnCheckUpdate(p1, p2, p3, p4);
    else if (name == "UpdateServerList")
        OnUpdateServerList(p1, p2, p3, p4);
    return 1;
}

void CLoginState::OnClose(UIEventEx* event) {
    PlaySpecialSound(1, false);
    if (Net()->Socket() != -1) Net()->ShutDown((unsigned int)-1);
    OnShow(event);
}

void CLoginState::OnCheckUpdate(SParam p1, SParam, SParam, SParam) {
    SetAttr(ATTRIB_CAPTION, p1.stdString(), kRoot, "Text_Update");
}

// ---------------------------------------------------------------- account panel

int CLoginState::OnLogin(UIEventEx*) {
    SetAttr(ATTRIB_SELECTED, false, kRoot, "Static_BG", "Button_Register");
    SetAttr(ATTRIB_SELECTED, true, kRoot, "Static_BG", "Button_EnterGame");
    const std::string account = GetAttr(ATTRIB_CAPTION, kRoot, "Static_BG", "Edit_Name").stdString();
    const std::string password = GetAttr(ATTRIB_CAPTION, kRoot, "Static_BG", "Edit_PassWord").stdString();
    if (account.empty() || password.empty()) {
        ShowClientNotice(186);
        return 0;
    }
    CDataBase* servers =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kServerTable) : nullptr;
    const DBC::FIELD* row = servers ? servers->Search_Index_EQU(m_nSelectServerID) : nullptr;
    if (!row) return 0;
    CGameProcedure::s_nLoginServerID = row[0].iValue;
    const std::string spid = CPlatformHelper::sharedHelper()->getSPID();
    CGameProcedure::s_UserName = spid.empty() ? account : account + "_" + spid;
    CGameProcedure::s_Password = password;
    if (CGameProcedure::s_pProcLogIn) CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_CHECK_UPDATE);
    if (m_bNoRemember == 0) {
        m_strAccount = account;
        m_strPassword = password;
        SaveAccount();
    }
    SaveServers();
    SetAttr(ATTRIB_ENABLED, false, kRoot, "Static_BG", "Button_EnterGame");
    SetAttr(ATTRIB_ANI_PLAY, true, kRoot, "Ani_Wait");
    m_bEnterLocked = true;
    m_nEnterLockTime = Now();
    return 1;
}

int CLoginState::OnRegister(UIEventEx*) {
    PlaySpecialSound(1, false);
    SetAttr(ATTRIB_VISIBLE, false, kRoot, "Static_BG");
    SetAttr(ATTRIB_VISIBLE, true, kRoot, "Static_BG1");
    SetAttr(ATTRIB_CAPTION, "", kRoot, "Static_BG1", "Edit_Name");
    SetAttr(ATTRIB_CAPTION, "", kRoot, "Static_BG1", "Edit_PassWord");
    SetAttr(ATTRIB_VISIBLE, false, kRoot, "Static_BG1", "Static_notice");
    return 1;
}

int CLoginState::OnCloseRegister(UIEventEx*) {
    PlaySpecialSound(1, false);
    SetAttr(ATTRIB_CAPTION, "", kRoot, "Static_BG1", "Edit_Name");
    SetAttr(ATTRIB_CAPTION, "", kRoot, "Static_BG1", "Edit_PassWord");
    SetAttr(ATTRIB_VISIBLE, true, kRoot, "Static_BG");
    SetAttr(ATTRIB_VISIBLE, false, kRoot, "Static_BG1");
    return 1;
}

int CLoginState::OnCommitRegister(UIEventEx*) {
    PlaySpecialSound(1, false);
    const std::string account = GetAttr(ATTRIB_CAPTION, kRoot, "Static_BG1", "Edit_Name").stdString();
    const std::string password = GetAttr(ATTRIB_CAPTION, kRoot, "Static_BG1", "Edit_PassWord").stdString();
    if (account.empty() || password.empty()) {
        ShowClientNotice(39);
        return 0;
    }
    if (m_bRegisterUnticked == 1) {
        ShowClientNotice(187);
        return 0;
    }
    if (Net()->Socket() == -1 && Net()->Connect(m_strServerIP.c_str(), (unsigned long)m_nServerPort) == -1)
        ShowClientNotice(188);
    if (Net()->Socket() == -1) {
        cocos2d::CCLog("Connect Server Faild !check out! IP:%s,Port:%d", m_strServerIP.c_str(), m_nServerPort);
        ShowClientNotice(189);
    } else {
        cocos2d::CCLog("Connect Server Success!\xef\xbc\x8cIP:%s, Port:%d", m_strServerIP.c_str(), m_nServerPort);
        std::string a = account, p = password;
        ModPlayer()->Request_Register(&a[0], &p[0]);
    }
    m_strAccount = account;
    m_strPassword = password;
    SaveAccount();
    SaveServers();
    return 1;
}

int CLoginState::OnOpenSound(UIEventEx*) {
    PlaySpecialSound(1, false);
    SetAttr(ATTRIB_VISIBLE, false, kRoot, "Button_OpenSound");
    SetAttr(ATTRIB_VISIBLE, true, kRoot, "Button_CloseSound");
    if (CSoundEngine* sound = Sound()) {
        sound->m_bEffectOn = true;
        sound->m_bMusicOn = true;
        sound->ResumeBackgroundMusic();
        sound->PlayBackgroundMusic(0, true);
    }
    m_nMusicOn = 1;
    m_nEffectOn = 1;
    SaveSound();
    return 1;
}

int CLoginState::OnCloseSound(UIEventEx*) {
    PlaySpecialSound(1, false);
    SetAttr(ATTRIB_VISIBLE, true, kRoot, "Button_OpenSound");
    SetAttr(ATTRIB_VISIBLE, false, kRoot, "Button_CloseSound");
    if (CSoundEngine* sound = Sound()) {
        sound->PauseBackgroundMusic();
        sound->m_bEffectOn = false;
        sound->m_bMusicOn = false;
    }
    m_nMusicOn = 0;
    m_nEffectOn = 0;
    SaveSound();
    return 1;
}

void CLoginState::DoubleClick(UIEventEx* event) {
    // A hook for trying the double click; it only looks at the name.
    if (event) (void)event->getCtrlID().find("Button_Server");
}

namespace {

// Toggles a tick member and its mark: the mark shows exactly while the member is 0.
void Toggle(CUIState& screen, int& member, const char* panel, const char* mark) {
    PlaySpecialSound(1, false);
    if (member == 1) {
        screen.SetAttr(ATTRIB_VISIBLE, true, kRoot, panel, mark);
        member = 0;
    } else if (member == 0) {
        screen.SetAttr(ATTRIB_VISIBLE, false, kRoot, panel, mark);
        member = 1;
    }
}

// A blank anywhere refuses the text: the notice, and the box is emptied.
void CheckNoBlank(CUIState& screen, const char* edit, int notice) {
    SParam caption = screen.GetAttr(ATTRIB_CAPTION, kRoot, "Static_BG1", edit);
    std::string text = caption.GetType() == SPARAM_STRING ? caption.stdString() : std::string();
    if (text.find(' ') != std::string::npos) {
        ShowClientNotice(notice, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        text.clear();
    }
    // The box holds display text already: it goes back as it is.
    screen.SetAttr(ATTRIB_CAPTION, text, kRoot, "Static_BG1", edit);
}

}  // namespace

int CLoginState::Onremenber(UIEventEx*) {
    Toggle(*this, m_bNoRemember, "Static_BG", "Static_Check");
    return 1;
}

int CLoginState::OnRegisterRemenber(UIEventEx*) {
    Toggle(*this, m_bRegisterUnticked, "Static_BG1", "Static_Check1");
    return 1;
}

void CLoginState::OnNameInputChange(UIEventEx*) { CheckNoBlank(*this, "Edit_Name", 165); }

void CLoginState::OnPassInputChange(UIEventEx*) { CheckNoBlank(*this, "Edit_PassWord", 194); }
