// The combat-power arena: opponents, own figures, ranking pages, boosts, bought
// challenges, rank awards, fight replays and fight records. Server to client. Every
// name here is 31 bytes at most.
#pragma once

#include "net/records/JsonRecordBase.h"

// One opponent offered for challenge.
struct strSendChallageMemInfo : CJsonRecord<strSendChallageMemInfo, JSONID_strSendChallageMemInfo> {
    int nId;
    int nStartIndex;  // arena rank
    int nWeaponApper;
    int nLevel;
    char szName[32];
    int nIcon;
    int nSex;
    int nModeId;
    strSendChallageMemInfo() {
        JSON_MEMBER(nId);
        JSON_MEMBER(nStartIndex);
        JSON_MEMBER(nWeaponApper);
        JSON_MEMBER(nLevel);
        JSON_MEMBER(szName);
        JSON_MEMBER(nIcon);
        JSON_MEMBER(nSex);
        JSON_MEMBER(nModeId);
    }
};

struct strSendChallageMemInfoList
    : CJsonRecord<strSendChallageMemInfoList, JSONID_strSendChallageMemInfoList> {
    CJsonArrayList<strSendChallageMemInfo> CombatChallageMemArray;  // slots 1 to 4
    strSendChallageMemInfoList() { JSON_MEMBER(CombatChallageMemArray); }
};

struct strSendCombatBaseInfo : CJsonRecord<strSendCombatBaseInfo, JSONID_strSendCombatBaseInfo> {
    int nRank;  // above 1000 the record is ignored
    int nChallageWinTimes;
    int nCurTimes;
    int nMaxChallageTimes;
    int nNextChanllageTime;  // seconds of cooldown
    int nAdditionTime;
    int nMaxRefreshTimes;
    int nBAddTimesFlag;
    int nBRefreshFlag;
    strSendCombatBaseInfo() {
        JSON_MEMBER(nRank);
        JSON_MEMBER(nChallageWinTimes);
        JSON_MEMBER(nCurTimes);
        JSON_MEMBER(nMaxChallageTimes);
        JSON_MEMBER(nNextChanllageTime);
        JSON_MEMBER(nAdditionTime);
        JSON_MEMBER(nMaxRefreshTimes);
        JSON_MEMBER(nBAddTimesFlag);
        JSON_MEMBER(nBRefreshFlag);
    }
};

// One ranking row.
struct strSendCombatTanking : CJsonRecord<strSendCombatTanking, JSONID_strSendCombatTanking> {
    int nRank;
    char szName[32];
    int SubData2;  // class
    int nPoint;    // combat power
    int nId;
    strSendCombatTanking() {
        JSON_MEMBER(nRank);
        JSON_MEMBER(szName);
        JSON_MEMBER(SubData2);
        JSON_MEMBER(nPoint);
        JSON_MEMBER(nId);
    }
};

struct strSendCombatTankingList : CJsonRecord<strSendCombatTankingList, JSONID_strSendCombatTankingList> {
    int curPage;
    int totalPage;
    CJsonArrayList<strSendCombatTanking> CombatTankingArray;
    strSendCombatTankingList() {
        JSON_MEMBER(curPage);
        JSON_MEMBER(totalPage);
        JSON_MEMBER(CombatTankingArray);
    }
};

struct strSendRefreshCombatPower : CJsonRecord<strSendRefreshCombatPower, JSONID_strSendRefreshCombatPower> {
    int curTimes;
    int randCnt;  // grade 1 to 6
    int addPower;
    int maxChallageTimes;
    strSendRefreshCombatPower() {
        JSON_MEMBER(curTimes);
        JSON_MEMBER(randCnt);
        JSON_MEMBER(addPower);
        JSON_MEMBER(maxChallageTimes);
    }
};

struct strSendAddChallageTimes : CJsonRecord<strSendAddChallageTimes, JSONID_strSendAddChallageTimes> {
    int nLeftTimes;
    strSendAddChallageTimes() { JSON_MEMBER(nLeftTimes); }
};

// One award item of a top rank.
struct strAwardInfo : CJsonRecord<strAwardInfo, JSONID_strAwardInfo> {
    int awardType;  // 20 experience, 21 honour
    int nAward;
    strAwardInfo() {
        JSON_MEMBER(awardType);
        JSON_MEMBER(nAward);
    }
};

struct strSendCombatAwardInfo : CJsonRecord<strSendCombatAwardInfo, JSONID_strSendCombatAwardInfo> {
    int nRank;
    char szName[32];
    CJsonArrayList<strAwardInfo> AwardList;
    strSendCombatAwardInfo() {
        JSON_MEMBER(nRank);
        JSON_MEMBER(szName);
        JSON_MEMBER(AwardList);
    }
};

struct strSendCombatAwardInfoList
    : CJsonRecord<strSendCombatAwardInfoList, JSONID_strSendCombatAwardInfoList> {
    CJsonArrayList<strSendCombatAwardInfo> CombatAwardInfoArray;  // rank 1 first
    strSendCombatAwardInfoList() { JSON_MEMBER(CombatAwardInfoArray); }
};

// One fighter of a replay: row 1 the own side, row 2 the opponent.
struct strTeamInfo : CJsonRecord<strTeamInfo, JSONID_strTeamInfo> {
    int nModelId;
    int nWeaper;
    int nBlood;
    int nIcon;
    int nSex;
    char szName[32];
    strTeamInfo() {
        JSON_MEMBER(nModelId);
        JSON_MEMBER(nWeaper);
        JSON_MEMBER(nBlood);
        JSON_MEMBER(nIcon);
        JSON_MEMBER(nSex);
        JSON_MEMBER(szName);
    }
};

// One step of a fight.
struct strAttackArray : CJsonRecord<strAttackArray, JSONID_strAttackArray> {
    int isMy;  // non-zero: the own side is struck
    int nSkillID;
    int nEffectID;
    int nHurtNum;
    int nBaoJi;
    strAttackArray() {
        JSON_MEMBER(isMy);
        JSON_MEMBER(nSkillID);
        JSON_MEMBER(nEffectID);
        JSON_MEMBER(nHurtNum);
        JSON_MEMBER(nBaoJi);
    }
};

struct strCombatPKAwardArray : CJsonRecord<strCombatPKAwardArray, JSONID_strCombatPKAwardArray> {
    int nType;  // 20 experience, 21 honour
    int nCount;
    strCombatPKAwardArray() {
        JSON_MEMBER(nType);
        JSON_MEMBER(nCount);
    }
};

struct strCombatPKResult : CJsonRecord<strCombatPKResult, JSONID_strCombatPKResult> {
    int nIndex;  // outcome
    CJsonArrayList<strTeamInfo> TeamArray;
    CJsonArrayList<strAttackArray> attackArray;
    CJsonArrayList<strCombatPKAwardArray> AwardArray;
    strCombatPKResult() {
        JSON_MEMBER(nIndex);
        JSON_MEMBER(TeamArray);
        JSON_MEMBER(attackArray);
        JSON_MEMBER(AwardArray);
    }
};

// One award item of the own rank.
struct strCombatAwardInfo : CJsonRecord<strCombatAwardInfo, JSONID_strCombatAwardInfo> {
    int nType;  // 20 experience, 21 honour
    int nCount;
    strCombatAwardInfo() {
        JSON_MEMBER(nType);
        JSON_MEMBER(nCount);
    }
};

struct strActiveSendRankAward : CJsonRecord<strActiveSendRankAward, JSONID_strActiveSendRankAward> {
    int nLeftTime;  // seconds until the rank award is given
    CJsonArrayList<strCombatAwardInfo> CombatAwardArray;
    strActiveSendRankAward() {
        JSON_MEMBER(nLeftTime);
        JSON_MEMBER(CombatAwardArray);
    }
};

// The same two values as the rank award.
struct strSendCombatAwardOnTime : CJsonRecord<strSendCombatAwardOnTime, JSONID_strSendCombatAwardOnTime> {
    int nLeftTime;
    CJsonArrayList<strCombatAwardInfo> CombatAwardArray;
    strSendCombatAwardOnTime() {
        JSON_MEMBER(nLeftTime);
        JSON_MEMBER(CombatAwardArray);
    }
};

struct strCombatPowerInfo : CJsonRecord<strCombatPowerInfo, JSONID_strCombatPowerInfo> {
    int nAdditionTimes;
    int nFreshCombatType;
    int nAdditionPower;
    strCombatPowerInfo() {
        JSON_MEMBER(nAdditionTimes);
        JSON_MEMBER(nFreshCombatType);
        JSON_MEMBER(nAdditionPower);
    }
};

// One fight record.
struct strSendChallageRecord : CJsonRecord<strSendChallageRecord, JSONID_strSendChallageRecord> {
    int nResult;  // 0 lost
    int nTime;
    int nActorId;
    int nRanking;
    char szName[32];
    int aValue;
    int bValue;
    int cValue;
    strSendChallageRecord() {
        JSON_MEMBER(nResult);
        JSON_MEMBER(nTime);
        JSON_MEMBER(nActorId);
        JSON_MEMBER(nRanking);
        JSON_MEMBER(szName);
        JSON_MEMBER(aValue);
        JSON_MEMBER(bValue);
        JSON_MEMBER(cValue);
    }
};

struct strSendChallageRecordList : CJsonRecord<strSendChallageRecordList, JSONID_strSendChallageRecordList> {
    CJsonArrayList<strSendChallageRecord> RecordArray;
    strSendChallageRecordList() { JSON_MEMBER(RecordArray); }
};

// No members: the id alone is the message.
struct strSendMyCombatAward : CJsonRecord<strSendMyCombatAward, JSONID_strSendMyCombatAward> {};
struct strResponseClearCombatCD : CJsonRecord<strResponseClearCombatCD, JSONID_strResponseClearCombatCD> {};
