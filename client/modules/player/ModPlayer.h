// The player module (module byte 0). Least version: its accessor, the login requests and the
// login reply, and the receivers of the record-bodied messages it owns. The receivers are
// grouped by the module folder whose work completes them: player (here), activity, arena and
// tower.
#pragma once

#include <string>

#include "net/CmdRegistry.h"

struct strGetPlayerInfo;
struct strGetPlayerDetallInfo;
struct strBroadCastMsg;
struct strActorNameColor;
struct strCountDown;
struct strEnterActivityScene;
struct strChangeActivityProgress;
struct strChangeActivityNotify;
struct strCloseActivityWind;
struct strSetExitSceneButtonState;
struct strFinishAchieve;
struct strAreaConfig;
struct strPlayScrSceneEffect;
struct strMonsterNearSay;
struct strCombatPKResult;
struct strSendChallageMemInfoList;
struct strSendCombatBaseInfo;
struct strSendRefreshCombatPower;
struct strResponseClearCombatCD;
struct strSendCombatAwardInfoList;
struct strSendMyCombatAward;
struct strSendShowAwardBotton;
struct strSendCombatTankingList;
struct strSendAddChallageTimes;
struct strSendChallageRecordList;
struct strCombatPowerInfo;
struct strSendCombatAwardOnTime;
struct strActiveSendRankAward;
struct strFuBenPassReward;
struct strPataInitData;
class CObject_PlayerMySelf;
struct strPataFbAward;
struct strSendImmediatelyAward;
struct strPaTaOptToClient;
struct strPataSetState;
struct strPataOneAward;
struct strPata2ChallengeResult;
struct strPata2StandLayer;
struct strPata2Prctice;
struct strPata2BaseInfo;
struct strPata2AwardInfo;
struct strPata2ClientOpRes;

class CModPlayer : public CBaseModule {
public:
    enum {
        CMD_LOGIN = 0x0001,
        CMD_PLAYER_FIRST_INIT = 0x0002,
        CMD_ENTER_GAME = 0x0003,
        CMD_LOGIN_SDK = 0x00A1,
        CMD_REGISTER = 0x0035,
        CMD_DELETE_ACTOR = 124,
        CMD_DELETE_ACTOR_RESULT = 133,
        CMD_ACTOR_SAVING = 136,
        CMD_MESSAGE_BOX = 91,
        CMD_BACK_SELECT_ROLE = 129,
        CMD_EXIT_PROMPT = 147,
        CMD_KILL_NPC = 0x0025,
    };

    void Init() override;

    // Login: the platform hand-off (always 1) and the account login (always -1; the password is
    // never logged).
    int Request_LoginSDK();
    int Request_Login(char* account, char* password, int serverId);
    // The reply to both logins: the login screen's status, then character selection (result 0
    // or 2), the enter-game request during an automatic re-login, or client notice 230.
    int Handle_Login(FLASH_MSG* msg, CObject* object);

    // The first role: class, name (sent as it is; null or empty sends nothing) and sex; always -1.
    int Request_PlayerFirstInit(int profession, char* name, int sex);
    // Its one-byte result: 0 the role exists (the enter-town message follows), else the creation
    // screen stops waiting (8 name taken, 7 refused).
    int Handle_PlayerFirstInit(FLASH_MSG* msg, CObject* object);
    // Account registration (command 53; the password is never logged) and its answer, which
    // closes the connection and hands the result to the login screen as "RegisterResult".
    void InitRegister();
    int Request_Register(char* account, char* password);
    int Handle_Register(FLASH_MSG* msg, CObject* object);

    // Role deletion (the send result) and its reply; the reply that the role is still being saved.
    int Request_DeleteActor(int userId, int roleId);
    int Handle_DeleteActorResult(FLASH_MSG* msg, CObject* object);
    int Handle_ActorSaveMySqlUnfinished(FLASH_MSG* msg, CObject* object);

    // The server message box (91, both ways), the exit prompt (147) and the return to role
    // selection (129, no answer).
    void InitMsgBox();
    int Handle_MessageBox(FLASH_MSG* msg, CObject* object);
    int Request_ExitPrompt();
    int Handle_ExitPrompt(FLASH_MSG* msg, CObject* object);
    int Request_BackSelectRole();
    // The own character killed an NPC: its template id and map position; the reply is ignored.
    int Request_Kill_NPC(CObject_PlayerMySelf& hero, int templateId, int x, int y);

    // Tips from the server (command 78): a destination bit set and a text, shown once per
    // destination, lowest bit first; broadcasts take the same routes.
    enum { CMD_SHOW_TIP_MSG = 0x004E };
    enum {
        TIP_CHAT = 1,
        TIP_UP_NOTICE = 2,
        TIP_CLIENT_NOTICE = 4,
        TIP_MARQUEE = 8,
        TIP_NOTICE_LIST = 16,
        TIP_MARQUEE_2 = 32,
        TIP_MARQUEE_3 = 64,
        TIP_CHAT_FLAGGED = 128,
        TIP_CLIENT_NOTICE_2 = 256,
    };
    void InitTips();
    int Handle_ShowTipMsg(FLASH_MSG* msg, CObject* object);
    static void RouteTip(int bits, const std::string& text);

    // Talking to an NPC (command 49): kind, the NPC's id, the chosen text and an item id; the
    // NPC's answer belongs to the NPC dialogue.
    enum { CMD_NPC_TALK = 0x0031 };
    void InitNpcTalk();
    int RequestNPCTalk(int kind, long long npcId, const char* text, int itemId);

    // Player: entry data, broadcasts, name colours.
    int GetPlayerInfo(strGetPlayerInfo& record);
    int GetPlayerDetallInfo(strGetPlayerDetallInfo& record);
    int GetBroadCastMsg(strBroadCastMsg& record);
    int SetActorNameColor(strActorNameColor& record);  // 1 a player character was found, else -1

    // Activity scenes, scene notices, achievements.
    int HandleCountDown(strCountDown& record);
    int HandleEnterActivityScene(strEnterActivityScene& record);
    int HandleChangeActivityProgres(strChangeActivityProgress& record);
    int HandleChangeActivityNotify(strChangeActivityNotify& record);
    int HandleCloseActivityWind(strCloseActivityWind& record);
    int HandleSetExitSceneButtonState(strSetExitSceneButtonState& record);
    int HandleFinishAchieve(strFinishAchieve& record);
    int HandleAreaConfig(strAreaConfig& record);
    int HandlePlayScrSceneEffect(strPlayScrSceneEffect& record);
    int HandleMonsterNearSay(strMonsterNearSay& record);

    // Arena.
    int HandleCombatPKResult(strCombatPKResult& record);
    int HandleChallageMemInfo(strSendChallageMemInfoList& record);  // 1 without an own character
    int HandleCombatBaseInfo(strSendCombatBaseInfo& record);
    int HandleRefreshCombatPower(strSendRefreshCombatPower& record);
    int HandleClearCombatCD(strResponseClearCombatCD& record);
    int HandleCombatAwardInfoList(strSendCombatAwardInfoList& record);
    int HandleGetMyCombatAward(strSendMyCombatAward& record);
    int HandleSendShowAwardBotton(strSendShowAwardBotton& record);
    int HandleCombatRankList(strSendCombatTankingList& record);
    int HandleAddChallageTimes(strSendAddChallageTimes& record);
    int HandleSendChallageRecordList(strSendChallageRecordList& record);
    int HandleAfterCombatInfo(strCombatPowerInfo& record);
    int HandleCombatAwardInfo(strSendCombatAwardOnTime& record);
    int HandleActiveSendRankAward(strActiveSendRankAward& record);

    // Tower, second tower, dungeon pass award.
    int HandleFuBenPassReward(strFuBenPassReward& record);
    int HandlePataInitData(strPataInitData& record);
    int HandlePataFbAward(strPataFbAward& record);
    int HandleSendImmediatelyAward(strSendImmediatelyAward& record);
    int HandlePaTaOptToClient(strPaTaOptToClient& record);
    int HandlePataSetState(strPataSetState& record);
    int HandlePataOneAward(strPataOneAward& record);
    int HandlePata2ChallengeResult(strPata2ChallengeResult& record);  // 1 without an own character
    int HandlePata2StandLayer(strPata2StandLayer& record);
    int HandlePata2PracticeResult(strPata2Prctice& record);
    int HandlePata2BaseInfo(strPata2BaseInfo& record);  // 1 without an own character
    int HandlePata2AwardInfo(strPata2AwardInfo& record);
    int HandlePata2ClientOpRes(strPata2ClientOpRes& record);
};

CModPlayer* ModPlayer();
