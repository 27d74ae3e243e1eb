#include "modules/player/ModPlayer.h"

#include <cstring>
#include <map>
#include <string>

#include "CCCommon.h"
#include "app/PlatformHelper.h"
#include "core/GamePro_CharSel.h"
#include "core/GameProcedure.h"
#include "net/ServerNet.h"
#include "net/records/JsonRecordsTown.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "screens/charsel/CharCreateState.h"
#include "screens/charsel/CharSelectState.h"
#include "screens/login/LoginState.h"
#include "uimanager/UIObjectManager.h"

namespace {

const char* const kLoginReply = "%d%d%d%s%[%d%s%d%d%d%d%d]";
const char* const kLoginSDK = "%s%s%s%s%s%s%d%d%d%d%s%s";
// A device id longer than this is not sent as it is.
const size_t kMaxDriverID = 64;

int Send(FLASH_MSG& msg) { return Net()->SendCmdMsg(&msg, (unsigned int)-1); }

}  // namespace

void CModPlayer::Init() {
    RegistHandleCMD(CMD_LOGIN, 0, 0, &CModPlayer::Handle_Login, "%s%s%d", kLoginReply);
    RegistHandleCMD(CMD_PLAYER_FIRST_INIT, 0, 1, &CModPlayer::Handle_PlayerFirstInit, "%d%s%d", "%b");
    RegistHandleCMD(CMD_ENTER_GAME, 0, 201, nullptr, "%d%d", "");
    RegistHandleCMD(CMD_LOGIN_SDK, 0, 223, nullptr, kLoginSDK, "");
    InitRegister();
    InitTips();
    InitMsgBox();
    InitNpcTalk();
    RegistHandleCMD(CMD_DELETE_ACTOR, 0, 122, nullptr, "%d%d", "");
    RegistHandleCMD(CMD_KILL_NPC, 0, 53, nullptr, "%d%d%d", "%d%d%[%d%d]");
    RegistHandleCMD(CMD_DELETE_ACTOR_RESULT, 0, 131, &CModPlayer::Handle_DeleteActorResult, "", "%d%d%d");
    RegistHandleCMD(CMD_ACTOR_SAVING, 0, 134, &CModPlayer::Handle_ActorSaveMySqlUnfinished, "", "%d%d");
}

int CModPlayer::Request_LoginSDK() {
    if (CGameProcedure::s_driverID.size() > kMaxDriverID) CGameProcedure::s_driverID = "02:02:02:02:02";
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_LOGIN_SDK, GetClientRequest(CMD_LOGIN_SDK), CGameProcedure::s_szGameUser,
                   CGameProcedure::s_szSpid, CGameProcedure::s_szUserID, CGameProcedure::s_szToken,
                   CGameProcedure::s_szSign, CGameProcedure::s_Version, CGameProcedure::s_nLoginServerID,
                   (int)CGameProcedure::s_nTime, CGameProcedure::s_osType, CGameProcedure::s_netType,
                   CGameProcedure::s_szKey, CGameProcedure::s_driverID) == 1)
        Send(msg);
    else
        cocos2d::CCLog("CModPlayer::Request_LoginSDK: the request could not be packed");
    return 1;
}

int CModPlayer::Request_Login(char* account, char* password, int serverId) {
    if (!account || !password) {
        cocos2d::CCLog("login without account or password: nothing sent");
        return -1;
    }
    cocos2d::CCLog("account  %s ", account);
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_LOGIN, GetClientRequest(CMD_LOGIN), (const char*)account, (const char*)password, serverId) == 1)
        Send(msg);
    return -1;
}

int CModPlayer::Handle_Login(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    int result = -1, userId = 0, value = 0;
    std::string text;
    CJSON roles;
    if (msg->GetCMD(kLoginReply, &result, &userId, &value, &text, &roles) != 1) {
        cocos2d::CCLog("CModPlayer::Handle_Login: the reply could not be read");
        return -1;
    }
    CCharSelectState* select = CharSelectState();
    select->m_nUserID = userId;
    if (UIManager()) UIManager()->SetEvent(4, "LoginStatus", result, userId);

    CGamePro_CharSel* proc = CGameProcedure::s_pProcCharSel;
    switch (result) {
        case 0:
            if (CGameProcedure::m_bAutoLogin) {
                CGameProcedure::ReLoginEnterGame();
                break;
            }
            if (proc) {
                proc->SetLoginState(0);
                CGameProcedure::SetActiveProc(proc, false);
            }
            {
                int slot = 0;
                for (int i = 0; i < roles.ArrayCount() && slot < 3; ++i) {
                    CJSON_ARRAY* row = roles[i];
                    if (!row || row->ValueCount() < 7 || !(*row)[1]->IsType(JSON_TYPE_STRING)) continue;
                    SelectRoleInfo role;
                    role.nRoleID = (*row)[0]->ReadInt();
                    const char* name = (*row)[1]->ReadString();
                    if (role.nRoleID <= 0 || !name || !*name) continue;
                    snprintf(role.szName, sizeof(role.szName), "%s", name);
                    role.nParam = (*row)[2]->ReadInt();
                    role.nSex = (*row)[3]->ReadInt();
                    role.nLevel = (*row)[4]->ReadInt();
                    role.nJob = (*row)[5]->ReadInt();
                    role.nReincarnation = (*row)[6]->ReadInt();
                    select->AddRole(role, slot++);
                }
                // The role list has come: the change-role waiting box has done its work.
                if (UIManager()) UIManager()->HideState(196);
                select->UpdateUI();
                LoginState()->SaveServerNum(slot);
            }
            break;
        case 2:
            if (proc) {
                proc->SetLoginState(2);
                CGameProcedure::SetActiveProc(proc, false);
            }
            break;
        case 1:
        case 4:
            ShowClientNotice(230);
            break;
        default:
            break;
    }
    return 0;
}

int CModPlayer::Request_DeleteActor(int userId, int roleId) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_DELETE_ACTOR, GetClientRequest(CMD_DELETE_ACTOR), userId, roleId) != 1) {
        cocos2d::CCLog("CModPlayer::Request_DeleteActor: the request could not be packed");
        return -1;
    }
    return Send(msg);
}

int CModPlayer::Handle_DeleteActorResult(FLASH_MSG* msg, CObject*) {
    int userId = 0, roleId = 0, result = 1;
    if (!msg || msg->GetCMD(GetClientResponse(CMD_DELETE_ACTOR_RESULT), &userId, &roleId, &result) != 1) {
        cocos2d::CCLog("CModPlayer::Handle_DeleteActorResult: the reply could not be read");
        return -1;
    }
    if (result <= 0) {
        CharSelectState()->UpdateUI(roleId);
        if (UIManager()) UIManager()->CreateMessageBox(93, GetMsgBoxDescrib(93), SParam(), SParam(), SParam(), SParam());
    } else if (UIManager()) {
        UIManager()->CreateMessageBox(94, GetMsgBoxDescrib(94), SParam(), SParam(), SParam(), SParam());
    }
    return 0;
}

int CModPlayer::Handle_ActorSaveMySqlUnfinished(FLASH_MSG* msg, CObject*) {
    int first = 0, second = 0;
    if (!msg || msg->GetCMD(GetClientResponse(CMD_ACTOR_SAVING), &first, &second) != 1)
        cocos2d::CCLog("CModPlayer::Handle_ActorSaveMySqlUnfinished: the reply could not be read");
    CharSelectState()->SetEnterGameEnable(true);
    if (UIManager()) UIManager()->CreateMessageBox(92, GetMsgBoxDescrib(92), SParam(), SParam(), SParam(), SParam());
    return 0;
}

int CModPlayer::Request_PlayerFirstInit(int profession, char* name, int sex) {
    if (!name || !*name) {
        cocos2d::CCLog("error role name!");
        return -1;
    }
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_PLAYER_FIRST_INIT, GetClientRequest(CMD_PLAYER_FIRST_INIT), profession, (const char*)name,
                   sex) == 1)
        Send(msg);
    else
        cocos2d::CCLog("CModPlayer::Request_PlayerFirstInit: the request could not be packed");
    return -1;
}

int CModPlayer::Handle_PlayerFirstInit(FLASH_MSG* msg, CObject*) {
    if (!msg) return -1;
    unsigned char result = 0xFF;
    if (msg->GetCMD(GetClientResponse(CMD_PLAYER_FIRST_INIT), &result) != 1) {
        cocos2d::CCLog("CModPlayer::Handle_PlayerFirstInit: the reply could not be read");
        CharCreateState()->PlayWaitAnima(false);
        return -1;
    }
    switch (result) {
        case 0: {
            cocos2d::CCLog("Handle_PlayerFirstInit Succeed");
            CGameProcedure::s_FirstLogin = true;
            std::map<std::string, std::string> values;
            values["serverid"] = std::to_string(CGameProcedure::s_nLoginServerID);
            CPlatformHelper::sharedHelper()->call("createrole", values);
            LoginState()->SaveServerNum(1);
            break;
        }
        case 8:
            CharCreateState()->PlayWaitAnima(false);
            cocos2d::CCLog("DUPLICATED_NICKNAME");
            ShowClientNotice(231);
            break;
        case 7:
            CharCreateState()->PlayWaitAnima(false);
            ShowClientNotice(61);
            break;
        default:
            CharCreateState()->PlayWaitAnima(false);
            cocos2d::CCLog("Handle_PlayerFirstInit fail");
            break;
    }
    return 0;
}

// Entry records: the own character is taken (made when there is none) and given its identity;
// the chat system and the notice screens are not built yet. The attribute sheet's warehouse
// password is never copied out of its record.
int CModPlayer::GetPlayerInfo(strGetPlayerInfo& record) {
    CObjectManager* objects = CObjectManager::s_pMe;
    if (!objects) return 0;
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero) hero = dynamic_cast<CObject_PlayerMySelf*>(objects->NewObject("CObject_PlayerMySelf", record.nHandle));
    if (!hero) return 0;
    objects->SetObjectServerID(hero->GetID(), record.nHandle);
    hero->SetSex(record.nSex & 0xFF);
    hero->SetPlayerJob(record.nVocation);
    hero->SetLevel((short)record.nLevel);
    hero->SetCharName(record.szName);
    hero->SetShowName(record.szName);
    hero->SetMp(record.nMp);
    hero->SetMaxMp(record.nMaxMp);
    CObject_PlayerNPC::m_ShaBaKeFactionID = record.nShaBaKeFactionID;
    return 0;
}
int CModPlayer::GetPlayerDetallInfo(strGetPlayerDetallInfo&) {
    return 0;
}
int CModPlayer::GetBroadCastMsg(strBroadCastMsg& record) {
    // The text field is fixed; an unterminated one is read up to its end only.
    RouteTip(record.nType, std::string(record.szTipMsg, strnlen(record.szTipMsg, sizeof(record.szTipMsg))));
    return 0;
}

// No object carries a name label yet, so no player character can be found.
int CModPlayer::SetActorNameColor(strActorNameColor&) {
    return -1;
}

CModPlayer* ModPlayer() {
    static CModPlayer mod;
    return &mod;
}

int CModPlayer::Request_Kill_NPC(CObject_PlayerMySelf&, int templateId, int x, int y) {
    FLASH_MSG msg;
    if (msg.SetCMD(CMD_KILL_NPC, GetClientRequest(CMD_KILL_NPC), templateId, x, y) == 1) Net()->SendCmdMsg(&msg, (unsigned int)-1);
    return 0;
}
