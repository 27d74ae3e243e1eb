#include "screens/charsel/CharSelectState.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCCommon.h"
#include "CCSprite.h"
#include "app/PlatformHelper.h"
#include "core/Common.h"
#include "core/DBCFile.h"
#include "core/GameProcedure.h"
#include "core/RFObj_Actor.h"
#include "core/RenderSystem.h"
#include "core/SoundEngine.h"
#include "modules/social/ChatSystem.h"
#include "modules/social/PlayerTeamSystem.h"
#include "net/CmdRegistry.h"
#include "net/FlashMsg.h"
#include "net/NetCommon.h"
#include "net/ServerNet.h"
#include "object/GameClock.h"
#include "object/Object.h"
#include "object/SpecialSound.h"
#include "res/DataBaseSystem.h"
#include "res/LocalUserRecords.h"
#include "screens/charsel/CharCreateState.h"
#include "screens/charsel/LoadingState.h"
#include "screens/login/LoginState.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/popup/PopupState.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIEventRecord.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kDialog = "Dialog_SelectDilog";
const int kEnterGameCmd = 3;
const int kServerTable = 5001;
const int kBodyTable = 5034;
const int kWeaponTable = 5035;
// Tables the preview needs loaded although it reads only the two above.
const int kPreviewTables[] = {5042, 5034, 5035, 5037, 5068};
const int kEntranceKeyBase = 10001;
const int kStandingKeyBase = 20001;
// Above the last scene layer: the sprite waits for its picture control.
const SENCELAYER kPreviewLayer = SENCELAYER_NUM;
const int kBoxDeleteRole = 87;
const int kBoxConnectionLost = 128;
const int kLoadingState = 54;
const int kButtonSound = 1;
const int kThunderSound = 40;

// Lightning flash timing, milliseconds.
const long long kLightHideAfter = 300;
const long long kLightLength = 5000;
const long long kLightRollEvery = 200;

// "转", "亲,请选择一个角色进入游戏", "正在玩命加载资源，请稍后", "【当前服务器】： " in GBK.
const char* const kTurn = "\xD7\xAA";
const char* const kPickRole =
    "\xC7\xD7\x2C\xC7\xEB\xD1\xA1\xD4\xF1\xD2\xBB\xB8\xF6\xBD\xC7\xC9\xAB\xBD\xF8\xC8\xEB\xD3\xCE\xCF\xB7";
const char* const kLoadingRes =
    "\xD5\xFD\xD4\xDA\xCD\xE6\xC3\xFC\xBC\xD3\xD4\xD8\xD7\xCA\xD4\xB4\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3";
const char* const kServerPrefix = "\xA1\xBE\xB5\xB1\xC7\xB0\xB7\xFE\xCE\xF1\xC6\xF7\xA1\xBF\xA3\xBA\x20";

std::string SlotName(int index) { return "Button_RoleName" + CUIState::tostring(index + 1, 0, '0'); }
std::string EntranceNode(int index) { return "Node_Role_" + CUIState::tostring(index + 1, 0, '0'); }
std::string StandingNode(int index) { return "Node_Role_1" + CUIState::tostring(index + 1, 0, '0'); }

CDataBase* Table(int id) {
    return CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(id) : nullptr;
}

bool PreviewTablesLoaded() {
    for (int id : kPreviewTables)
        if (!Table(id)) return false;
    return true;
}

// A text cell, empty when the column holds no text.
const char* TextCell(CDataBase* table, const DBC::FIELD* row, int column) {
    const DBC::DBCFile* file = table ? table->GetDBCFile() : nullptr;
    if (!row || !file || column >= (int)file->GetFieldsNum() || file->GetFieldType(column) != DBC::T_STRING)
        return "";
    return row[column].pString ? row[column].pString : "";
}

int IntCell(CDataBase* table, const DBC::FIELD* row, int column) {
    const DBC::DBCFile* file = table ? table->GetDBCFile() : nullptr;
    if (!row || !file || column >= (int)file->GetFieldsNum() || file->GetFieldType(column) != DBC::T_INT) return 0;
    return row[column].iValue;
}

int RoleVoice(int job, int sex) {
    static const int kVoices[3][2] = {{38, 39}, {41, 42}, {43, 44}};
    if (job < 1 || job > 3) return 0;
    return kVoices[job - 1][sex == 0 ? 0 : 1];
}

int DefaultRandom() { return rand(); }

// The creation screen's class voice, when that screen exists.
void StopCreationVoice() {
    CUIObjectManager* ui = UIManager();
    if (CCharCreateState* create = ui ? dynamic_cast<CCharCreateState*>(ui->GetDialog(3)) : nullptr)
        StopSound(create->m_nRoleSound);
}

void ShowCreationForm() { CharCreateState()->ShowForm(); }

// The login screen's switches take the stored values; without a stored record they stay.
void ReadSoundSwitches(int& music, int& effect) {
    CLoginState* login = LoginState();
    CSoundInfor stored;
    stored.m_nSound[0] = login->m_nMusicOn;
    stored.m_nSound[1] = login->m_nEffectOn;
    stored.ReadFromCSoundInfor();
    login->m_nMusicOn = music = stored.m_nSound[0];
    login->m_nEffectOn = effect = stored.m_nSound[1];
}

void SaveServerRoleCount(int count) { LoginState()->SaveServerNum(count); }

// The entrance run's completion reaches the screen through this object: the engine calls a
// member of the object it is handed, so that object must really be of the member's class.
class CPreviewDone : public cocos2d::CCObject {
public:
    void Done(cocos2d::CCNode* node, void* data) { CharSelectState()->ShowSeleteStaticRoleModel(node, data); }
    static CPreviewDone* Get() {
        static CPreviewDone* s_done = new CPreviewDone();  // lives for the run
        return s_done;
    }
};

}  // namespace

int (*CCharSelectState::s_pfnRandom)() = &DefaultRandom;

CCharSelectState::CCharSelectState() {}

CCharSelectState::~CCharSelectState() {
    CUIState::Release();
    Release();
}

void CCharSelectState::Initial(CUIObjectManager* manager, int stateId) {
    CUIState::Initial(manager, stateId);
    SetForm(kFormID);
    SYSTEM_STATE_BREAK_FLAG = false;
    SOCKET_BREAK_FLAG = false;
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Node_Role_1", "Button_Role");
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Node_Role_2", "Button_Role");
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Node_Role_3", "Button_Role_3");
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Select_Role_1");
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Select_Role_2");
    SetAttr(ATTRIB_VISIBLE, false, kDialog, "Select_Role_3");
    SetSelectRoleInfoClear();
}

void CCharSelectState::Release() {
    m_bWaitEnterGame = false;
    m_nChoseRoleID = 0;
    SetSelectRoleInfoClear();
    ReleaseRender();
    ReleaseStaticRender();
    m_nNextEnterTime = 0;
}

void CCharSelectState::SetSelectRoleInfoClear() {
    for (SelectRoleInfo& role : m_RoleInfo) role = SelectRoleInfo();
}

void CCharSelectState::AddRole(SelectRoleInfo info, int index) {
    if (index < 0 || index >= kSlots) {
        cocos2d::CCLog("CCharSelectState::AddRole: no slot %d", index);
        return;
    }
    SelectRoleInfo& slot = m_RoleInfo[index];
    slot.nRoleID = info.nRoleID;
    slot.nParam = info.nParam;
    slot.nSex = info.nSex;
    slot.nLevel = info.nLevel < 1 ? 1 : info.nLevel;
    slot.nJob = info.nJob;
    slot.nReincarnation = info.nReincarnation;
    // At most 31 bytes of text, the rest of the field zero.
    memset(slot.szName, 0, sizeof(slot.szName));
    memcpy(slot.szName, info.szName, strnlen(info.szName, sizeof(slot.szName) - 1));
}

void CCharSelectState::SetSelectRoleInfo(SelectRoleInfo& info, int index) {
    const std::string slot = SlotName(index);
    SetAttr(ATTRIB_PIC, PopupState()->GetHeroPic(info.nJob, info.nSex, 1), kDialog, slot, "Pic_Role");
    SetAttr(ATTRIB_CAPTION, GetStringJob(info.nJob), kDialog, slot, "Static_Job");
    SetAttr(ATTRIB_CAPTION, std::string(info.szName), kDialog, slot, "Static_Name");
    int turns = info.nReincarnation;
    if (turns < 0) turns = 0;
    if (turns > 20) turns = 20;
    SetAttr(ATTRIB_CAPTION, tostring(turns, 0) + GBKToUtf8(kTurn) + tostring(info.nLevel, 0), kDialog, slot,
            "Static_Lv");
}

void CCharSelectState::SetEnterGameEnable(bool enable) { SetAttr(ATTRIB_ENABLED, enable, kDialog, "Button_EnterGame"); }

void CCharSelectState::UpdateUI() {
    SetAttr(ATTRIB_ANI_PLAY, false, kDialog, "Ani_Wait");
    SetEnterGameEnable(true);
    CChoseRoleInfor remembered;
    remembered.ReadFromChoseRoleInfor();
    m_nChoseRoleID = remembered.m_nChoseRole;
    int count = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (m_RoleInfo[i].nRoleID < 1) {
            SetAttr(ATTRIB_VISIBLE, false, kDialog, SlotName(i));
            continue;
        }
        SetSelectRoleInfo(m_RoleInfo[i], i);
        SetAttr(ATTRIB_VISIBLE, true, kDialog, SlotName(i));
        ++count;
    }
    SetAttr(ATTRIB_ENABLED, count > 0, kDialog, "Button_EnterGame");
    SetAttr(ATTRIB_ENABLED, count > 0, kDialog, "Button_DelRole");
    SetAttr(ATTRIB_ENABLED, count < kSlots, kDialog, "Button_CreateRole");
}

int CCharSelectState::OnSelect(UIEventEx*, int index) {
    if (index < 0 || index >= kSlots || m_RoleInfo[index].nRoleID < 0) return 0;
    for (int i = 0; i < kSlots; ++i) SetAttr(ATTRIB_VISIBLE, false, kDialog, EntranceNode(i));
    for (int i = 0; i < kSlots; ++i) SetAttr(ATTRIB_SELECTED, false, kDialog, SlotName(i), "Button_NameBox");
    SetAttr(ATTRIB_VISIBLE, true, kDialog, EntranceNode(index));
    SetAttr(ATTRIB_SELECTED, true, kDialog, SlotName(index), "Button_NameBox");
    m_nChoseIndex = index;
    ShowSeleteRoleModel();
    m_nChoseRoleID = m_RoleInfo[index].nRoleID;
    CChoseRoleInfor remembered;
    remembered.m_nChoseRole = m_nChoseRoleID;
    remembered.SaveChoseRoleInfor();
    return 1;
}

int CCharSelectState::ChosenSlot() const {
    for (int i = 0; i < kSlots; ++i)
        if (m_RoleInfo[i].nRoleID >= 1 && m_RoleInfo[i].nRoleID == m_nChoseRoleID) return i;
    return 0;
}

int CCharSelectState::OnEnterGame(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    SetAttr(ATTRIB_ANI_PLAY, true, kDialog, "Ani_Wait");
    if (m_nChoseRoleID <= 0) {
        SendMsgTips(2, GBKToUtf8(kPickRole));
        return 0;
    }
    SetEnterGameEnable(false);
    if (!CGameProcedure::IsCanEnterGame()) {
        m_bWaitEnterGame = true;
        SendMsgTips(2, GBKToUtf8(kLoadingRes));
        return 0;
    }
    LoadingState()->m_bShowOnline = true;
    const int slot = ChosenSlot();
    CGameProcedure::m_nReloginUID = m_nUserID;
    CGameProcedure::m_nReloginRoleID = m_nChoseRoleID;
    if ((long long)time(nullptr) < m_nNextEnterTime) return 1;
    FLASH_MSG packet;
    if (packet.SetCMD(kEnterGameCmd, GetClientRequest(kEnterGameCmd), m_nUserID, m_nChoseRoleID) != 1)
        cocos2d::CCLog("CCharSelectState::OnEnterGame: the request could not be packed");
    PlayerTeamSystem()->m_strSelfName = m_RoleInfo[slot].szName;
    Net()->SendCmdMsg(&packet, (unsigned int)-1);
    m_nNextEnterTime = (long long)time(nullptr) + 5;
    LoadingState()->m_bShowClose = true;
    if (CUIObjectManager* ui = UIManager()) {
        ui->ShowState(kLoadingState);
        ui->SetEvent(kLoadingState, "LoadingChange", 10.0f);
    }
    GetChatSystem()->DeleteAllVoice();
    return 1;
}

void CCharSelectState::Tick() {
    if (!IsFormShow()) return;
    if (SOCKET_BREAK_FLAG && !SYSTEM_STATE_BREAK_FLAG && UIManager()) {
        UIManager()->CreateMessageBox(kBoxConnectionLost, GetMsgBoxDescrib(kBoxConnectionLost), SParam(), SParam(),
                                      SParam(), SParam());
        SOCKET_BREAK_FLAG = false;
    }
    if (m_bWaitEnterGame && CGameProcedure::IsCanEnterGame()) {
        OnEnterGame(nullptr);
        m_bWaitEnterGame = false;
    }
    ShowLightMove();
}

void CCharSelectState::OnDeleteRole(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    if (m_nUserID < 0 || m_nChoseRoleID < 1) return;
    const int slot = ChosenSlot();
    if (!UIManager()) return;
    UIManager()->CreateMessageBox(kBoxDeleteRole,
                                  GetMsgBoxDescrib(kBoxDeleteRole, SParam(EscapeMarkup(m_RoleInfo[slot].szName))),
                                  SParam(m_nUserID), SParam(m_nChoseRoleID), SParam(slot), SParam(0));
}

void CCharSelectState::UpdateUI(int deletedRoleId) {
    for (int i = 0; i < kSlots; ++i)
        if (m_RoleInfo[i].nRoleID == deletedRoleId) SortRole(0, i);
    int count = 0;
    for (const SelectRoleInfo& role : m_RoleInfo)
        if (role.nRoleID > 0) ++count;
    SaveServerRoleCount(count);
    if (count >= 1) {
        m_nChoseIndex = count - 1;
        m_nChoseRoleID = m_RoleInfo[m_nChoseIndex].nRoleID;
        CChoseRoleInfor remembered;
        remembered.m_nChoseRole = m_nChoseRoleID;
        remembered.SaveChoseRoleInfor();
        OnSelect(nullptr, m_nChoseIndex);
    } else {
        ReleaseRender();
        ReleaseStaticRender();
    }
    UpdateUI();
}

void CCharSelectState::SortRole(int, int index) {
    if ((unsigned)index > 2u) return;
    for (int i = index; i < kSlots - 1; ++i) m_RoleInfo[i] = m_RoleInfo[i + 1];
    m_RoleInfo[kSlots - 1] = SelectRoleInfo();
}

int CCharSelectState::OnCloseSelect(UIEventEx*) {
    PlaySpecialSound(kButtonSound, false);
    SetAttr(ATTRIB_ANI_PLAY, false, kDialog, "Ani_Wait");
    SetAttr(ATTRIB_ENABLED, true, kDialog, "Button_EnterGame");
    Release();
    StopSound(m_nRoleSound);
    m_nRoleSound = -1;
    HideForm();
    CGameProcedure::ReLoginEnd();
    CGameProcedure::SetActiveProc((CGameProcedure*)CGameProcedure::s_pProcLogIn, false);
    return 1;
}

// ---------------------------------------------------------------- shown and events

int CCharSelectState::OnShow(UIEventEx*) {
    SYSTEM_STATE_BREAK_FLAG = false;
    SOCKET_BREAK_FLAG = false;
    StopCreationVoice();
    UpdateUI();
    CChoseRoleInfor remembered;
    remembered.ReadFromChoseRoleInfor();
    m_nChoseRoleID = remembered.m_nChoseRole;
    int count = 0, found = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (m_RoleInfo[i].nRoleID < 1) continue;
        if (m_RoleInfo[i].nRoleID == m_nChoseRoleID) found = i;
        ++count;
    }
    int index = 0;
    if (m_nChoseRoleID >= 1) index = found < count - 1 ? found : count - 1;
    OnSelect(nullptr, index);
    cocos2d::CCLog("CCharSelectState info");

    CLoginServer servers;
    servers.ReadFromLoginServer();
    const int serverId = servers.m_nCurServer;
    CDataBase* table = Table(kServerTable);
    if (!table) return 0;
    const DBC::FIELD* row = table->Search_Index_EQU(serverId);
    if (row && row[0].iValue == serverId) {
        const std::string name = TextCell(table, row, 1);
        const bool gbk = CPlatformHelper::sharedHelper()->getPlatform() == -1;
        SetAttr(ATTRIB_CAPTION, GBKToUtf8(kServerPrefix) + "    " + (gbk ? GBKToUtf8(name) : name), kDialog,
                "StaticText_Server");
    }

    int music = 1, effect = 1;
    ReadSoundSwitches(music, effect);
    CSoundEngine* sound = CGameProcedure::s_pSoundEngine;
    if (music == 1) {
        SetAttr(ATTRIB_VISIBLE, false, "Dialog_Login", "Button_OpenSound");
        SetAttr(ATTRIB_VISIBLE, true, "Dialog_Login", "Button_CloseSound");
        if (sound) {
            sound->m_bMusicOn = true;
            sound->ResumeBackgroundMusic();
            sound->PlayBackgroundMusic(0, true);
        }
    } else {
        SetAttr(ATTRIB_VISIBLE, true, "Dialog_Login", "Button_OpenSound");
        SetAttr(ATTRIB_VISIBLE, false, "Dialog_Login", "Button_CloseSound");
        if (sound) {
            sound->PauseBackgroundMusic();
            sound->m_bMusicOn = false;
        }
    }
    if (sound) {
        sound->m_bEffectOn = effect == 1;
        if (effect != 1) sound->StopAllEffect();
    }
    return 1;
}

int CCharSelectState::ProcessEvent(UIEventEx* event) {
    if (CUIState::ProcessEvent(event)) return 1;
    if (!event) return 1;
    if (event->getEventID() == UIEVT_DIALOG_SHOW) {
        if (CUIEventRecord::Allowed(event, this)) OnShow(event);
        return 1;
    }
    if (event->getCtrlID() != kDialog) return 1;
    UIEventEx* control = event->getParam();
    if (!control) return 1;
    const std::string name = control->getCtrlID();
    // The matched control's event; what lies inside it must be the raw touch, not another control.
    UIEventEx* matched = control;
    int slot = -1;
    for (int i = 0; i < kSlots; ++i)
        if (name == SlotName(i)) slot = i;
    if (slot >= 0) {
        matched = control->getParam();
        if (!matched || matched->getCtrlID() != "Button_NameBox") return 1;
    }
    UIEventEx* inner = matched->getParam();
    if (inner && !inner->getCtrlID().empty()) return 1;
    UIEventEx* innermost = inner ? inner : matched;
    if (innermost->getEventID() != UIEVT_TOUCH_UP_IN) return 1;
    if (slot < 0 && name != "Button_Close" && name != "Button_EnterGame" && name != "Button_CreateRole" &&
        name != "Button_DelRole")
        return 1;
    if (!CUIEventRecord::Allowed(innermost, this)) return 1;
    if (slot >= 0) {
        OnSelect(event, slot);
    } else if (name == "Button_Close") {
        OnCloseSelect(event);
    } else if (name == "Button_EnterGame") {
        OnEnterGame(event);
    } else if (name == "Button_CreateRole") {
        PlaySpecialSound(kButtonSound, false);
        HideForm();
        ShowCreationForm();
    } else if (name == "Button_DelRole") {
        OnDeleteRole(event);
    }
    return 1;
}

// ---------------------------------------------------------------- previews

void CCharSelectState::ClearPreview(const std::string& node) {
    SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, node, "Model_Pic_role");
    SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, node, "Model_Pic_role_Weapon");
    SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, node, "Model_Pic_role_Swing");
    SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, node, "Model_Pic_role_BodyEffect");
}

void CCharSelectState::ReleaseRender() {
    for (int i = 0; i < kSlots; ++i) ClearPreview(EntranceNode(i));
    for (CRFObj_Actor*& actor : m_pRoleRender) {
        if (!actor) continue;
        actor->Destroy();
        actor = nullptr;
    }
}

void CCharSelectState::ReleaseStaticRender() {
    for (int i = 0; i < kSlots; ++i) {
        ClearPreview(StandingNode(i));
        if (!m_pStaticRender[i]) continue;
        m_pStaticRender[i]->Destroy();
        m_pStaticRender[i] = nullptr;
    }
}

bool CCharSelectState::BuildModel(CRFObj_Actor*& actor, int key, const SelectRoleInfo& role, int repeat,
                                  bool closeLoop, const std::string& node) {
    CDataBase* bodies = Table(kBodyTable);
    CDataBase* weapons = Table(kWeaponTable);
    const DBC::FIELD* body = bodies->Search_Index_EQU(key);
    const DBC::FIELD* weapon = weapons->Search_Index_EQU(key);
    if (actor) {
        actor->Destroy();
        actor = nullptr;
    }
    if (CGameProcedure::s_pGfxSystem)
        actor = dynamic_cast<CRFObj_Actor*>(CGameProcedure::s_pGfxSystem->New_EntityObject(tEntityNode::ETYPE_ACTOR));
    if (!actor || !body) return false;
    actor->Actor_SetFile(TextCell(bodies, body, 3), "", IntCell(bodies, body, 5), TextCell(bodies, body, 4), false,
                         repeat, IntCell(bodies, body, 6), closeLoop, nullptr, nullptr, kPreviewLayer, 1.0f, false);
    if (weapon) {
        const int first = role.nSex == 1 ? 7 : 4;
        actor->Actor_SetWeapon(TextCell(weapons, weapon, 3), "", IntCell(weapons, weapon, first + 1),
                               TextCell(weapons, weapon, first), false, repeat, IntCell(weapons, weapon, first + 2),
                               closeLoop, 1.0f, false, -1, false, nullptr, 0, 0, SENCELAYER_BEYOND);
    } else {
        actor->Detach_Object();
        SetAttr(ATTRIB_CHANGE_SPRITE, 0, kDialog, node, "Model_Pic_role_Weapon");
    }
    if (CRFObj_Actor* arm = dynamic_cast<CRFObj_Actor*>(actor->AttachObjNode()))
        SetAttr(ATTRIB_CHANGE_SPRITE, (void*)arm->GetBodySprite(), kDialog, node, "Model_Pic_role_Weapon");
    SetAttr(ATTRIB_CHANGE_SPRITE, (void*)actor->GetBodySprite(), kDialog, node, "Model_Pic_role");
    return true;
}

void CCharSelectState::ShowSeleteRoleModel() {
    ReleaseRender();
    ReleaseStaticRender();
    if (!PreviewTablesLoaded()) return;
    if (m_nChoseIndex < 0 || m_nChoseIndex >= kSlots) return;
    const SelectRoleInfo& role = m_RoleInfo[m_nChoseIndex];
    if (role.nRoleID < 1) return;
    StopCreationVoice();
    StopSound(m_nRoleSound);
    if (const int voice = RoleVoice(role.nJob, role.nSex)) m_nRoleSound = PlaySpecialSound(voice, false);
    const int key = kEntranceKeyBase + 100 * role.nJob + role.nSex;
    CRFObj_Actor*& actor = m_pRoleRender[m_nChoseIndex];
    if (!BuildModel(actor, key, role, 1, true, EntranceNode(m_nChoseIndex))) return;
    // The standing model follows once the single run has played: frames plus the closing one.
    cocos2d::CCSprite* sprite = actor->GetBodySprite();
    CDataBase* bodies = Table(kBodyTable);
    const DBC::FIELD* body = bodies->Search_Index_EQU(key);
    if (!sprite || !actor->GetCurAction()) return;
    const float run = (float)(IntCell(bodies, body, 5) + 1) * (float)IntCell(bodies, body, 6) / 1000.0f;
    sprite->runAction(cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCDelayTime::create(run),
        cocos2d::CCCallFuncND::create(CPreviewDone::Get(), (cocos2d::SEL_CallFuncND)&CPreviewDone::Done, nullptr)));
}

void CCharSelectState::ShowSeleteStaticRoleModel(cocos2d::CCNode*, void*) {
    CCharSelectState* screen = CharSelectState();
    screen->ReleaseRender();
    if (!PreviewTablesLoaded()) return;
    const int index = screen->m_nChoseIndex;
    if (index < 0 || index >= kSlots) return;
    const SelectRoleInfo& role = screen->m_RoleInfo[index];
    if (role.nRoleID < 1) return;
    screen->BuildModel(screen->m_pStaticRender[index], kStandingKeyBase + 100 * role.nJob + role.nSex, role, -1,
                       false, StandingNode(index));
}

// ---------------------------------------------------------------- lightning

void CCharSelectState::ShowLightMove() {
    const long long elapsed = (long long)GetMSTime() - m_nLightStartTime;
    const char* const parts[] = {"Pic_LoginLightblack", "Ani_Fire1", "Ani_Fire2"};
    if (elapsed >= kLightHideAfter)
        for (const char* part : parts) SetAttr(ATTRIB_VISIBLE, false, kDialog, part);
    if (m_bLightMove) {
        if (elapsed < kLightLength) {
            const bool lit = (elapsed >= 1000 && elapsed <= 1200) || (elapsed >= 2000 && elapsed <= 2200) ||
                             (elapsed >= 3000 && elapsed <= 3200);
            SetAttr(ATTRIB_VISIBLE, lit, kDialog, "Pic_LoginLightblack");
            return;
        }
        m_bLightMove = 0;
    } else if (elapsed < kLightRollEvery) {
        return;
    }
    const bool strike = s_pfnRandom() % 10 == 4;
    for (const char* part : parts) SetAttr(ATTRIB_VISIBLE, strike, kDialog, part);
    if (strike) {
        PlaySpecialSound(kThunderSound, false);
        m_bLightMove = 1;
    }
    m_nLightStartTime = (long long)GetMSTime();
}

CCharSelectState* CharSelectState() {
    if (CUIObjectManager* ui = UIManager())
        if (CCharSelectState* screen = dynamic_cast<CCharSelectState*>(ui->GetState(CCharSelectState::kStateID)))
            return screen;
    // Before the screen manager exists the slots still have a home.
    static CCharSelectState s_early;
    return &s_early;
}
