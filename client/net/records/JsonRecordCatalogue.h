// Every record family, and the lists of records by role. The lists are X-macros so that
// the dispatch table, the stand-in server, tests and fuzzers walk the same catalogue.
#pragma once

#include "net/JsonRecords.h"
#include "net/records/JsonRecordsActivity.h"
#include "net/records/JsonRecordsArena.h"
#include "net/records/JsonRecordsPata.h"
#include "net/records/JsonRecordsPata2.h"
#include "net/records/JsonRecordsSiege.h"
#include "net/records/JsonRecordsTown.h"

// The 46 records the server sends and the client dispatches, in id order.
#define RPG_RECEIVED_JSON_RECORDS(X) \
    X(strEnterTown)                  \
    X(strGetPlayerInfo)              \
    X(strGetPlayerDetallInfo)        \
    X(strBroadCastMsg)               \
    X(strActorNameColor)             \
    X(strResponseSBKInfo)            \
    X(strSBKBaseInfo)                \
    X(strCountDown)                  \
    X(strSbkDefendInfo)              \
    X(strTaxing)                     \
    X(strCombatPKResult)             \
    X(strSendChallageMemInfoList)    \
    X(strSendCombatBaseInfo)         \
    X(strSendRefreshCombatPower)     \
    X(strResponseClearCombatCD)      \
    X(strSendCombatAwardInfoList)    \
    X(strSendMyCombatAward)          \
    X(strSendShowAwardBotton)        \
    X(strSendCombatTankingList)      \
    X(strSendAddChallageTimes)       \
    X(strSendChallageRecordList)     \
    X(strCombatPowerInfo)            \
    X(strSendCombatAwardOnTime)      \
    X(strActiveSendRankAward)        \
    X(strEnterActivityScene)         \
    X(strChangeActivityProgress)     \
    X(strChangeActivityNotify)       \
    X(strCloseActivityWind)          \
    X(strSetExitSceneButtonState)    \
    X(strFuBenPassReward)            \
    X(strPataInitData)               \
    X(strPataFbAward)                \
    X(strSendImmediatelyAward)       \
    X(strPaTaOptToClient)            \
    X(strPataSetState)               \
    X(strPataOneAward)               \
    X(strFinishAchieve)              \
    X(strAreaConfig)                 \
    X(strPlayScrSceneEffect)         \
    X(strMonsterNearSay)             \
    X(strPata2ChallengeResult)       \
    X(strPata2StandLayer)            \
    X(strPata2Prctice)               \
    X(strPata2BaseInfo)              \
    X(strPata2AwardInfo)             \
    X(strPata2ClientOpRes)

// Records that travel only inside the lists of others.
#define RPG_ELEMENT_JSON_RECORDS(X) \
    X(strBuff)                      \
    X(strAttackGuild)               \
    X(strSignUpGuildList)           \
    X(strSBKBaseItemInfo)           \
    X(strCombatPKAwardArray)        \
    X(strAttackArray)               \
    X(strTeamInfo)                  \
    X(strSendChallageMemInfo)       \
    X(strAwardInfo)                 \
    X(strSendCombatAwardInfo)       \
    X(strSendCombatTanking)         \
    X(strSendChallageRecord)        \
    X(strCombatAwardInfo)           \
    X(strProgress)                  \
    X(strProgressTitle)             \
    X(strRewardItem)                \
    X(strPataRankItem)              \
    X(strPataFbInfo)                \
    X(strPataFbAwardItem)           \
    X(strPataPassFbAward)           \
    X(strPata2Partner)              \
    X(strAction)                    \
    X(strBattleUnitInfo)            \
    X(strPata2AwardItem)

// The message format of a record by id, for the records above and the sent ones defined
// here; null for an id without a record class.
const char* JsonMsgFormatOf(int id);
