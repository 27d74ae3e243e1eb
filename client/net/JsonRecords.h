// Records without members: those the client never builds (they only hold their
// ids) and the two requests that carry nothing but their id.
#pragma once

#include "net/JsonMsg.h"

#define JSON_EMPTY_RECORD(name) \
    struct name : CJsonRecord<name, JSONID_##name> {}

// Requests with no members.
JSON_EMPTY_RECORD(strRequestSBKInfo);
JSON_EMPTY_RECORD(strGetSbkWeal);

// Reserved: never sent, never dispatched.
JSON_EMPTY_RECORD(strVarnelMoveTo);
JSON_EMPTY_RECORD(strSbkStartMsg);
JSON_EMPTY_RECORD(strChangeName);
JSON_EMPTY_RECORD(strRequestAttackGuild);
JSON_EMPTY_RECORD(strStartChallage);
JSON_EMPTY_RECORD(strGetChallageMemInfo);
JSON_EMPTY_RECORD(strGetCombatBaseInfo);
JSON_EMPTY_RECORD(strAddChallagePower);
JSON_EMPTY_RECORD(strClearCombatCD);
JSON_EMPTY_RECORD(strGetRankingInfoAndAward);
JSON_EMPTY_RECORD(strGetMyRankingAward);
JSON_EMPTY_RECORD(strCombatCurRank);
JSON_EMPTY_RECORD(strGetCombatTanking);
JSON_EMPTY_RECORD(strAddChallageTimes);
JSON_EMPTY_RECORD(strGetChallageRecord);
JSON_EMPTY_RECORD(strMiscSystem);
JSON_EMPTY_RECORD(strPataSystem);
JSON_EMPTY_RECORD(strSendSbkKillTips);
JSON_EMPTY_RECORD(strSendSbkKillRank);
JSON_EMPTY_RECORD(strPata2OffLineDrops);
JSON_EMPTY_RECORD(strLogin);
JSON_EMPTY_RECORD(strLoginResult);
JSON_EMPTY_RECORD(strDrawYB);
JSON_EMPTY_RECORD(strResponseDrawYB);
JSON_EMPTY_RECORD(strClientDrawYB);
JSON_EMPTY_RECORD(strLoginError);

#undef JSON_EMPTY_RECORD
