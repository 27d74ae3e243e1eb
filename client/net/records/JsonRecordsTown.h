// Town entry, the own character's identity and attribute sheet, broadcast texts and
// name colours. Server to client.
#pragma once

#include "net/records/JsonRecordBase.h"

struct strBuff : CJsonRecord<strBuff, JSONID_strBuff> {
    int nBuffID;
    strBuff() { JSON_MEMBER(nBuffID); }
};

// The handle is declared with the identity values but travels 27th, behind the lucky
// wheel count: the wire follows registration, not declaration.
struct strEnterTown : CJsonRecord<strEnterTown, JSONID_strEnterTown> {
    int bFuBen;
    long long lHandleID;
    int nPID;
    int nJob;
    char szName[4096];
    char szMapFileName[4096];
    char szSceneName[4096];
    int nSpeed;
    int sX;
    int sY;
    int nClothesID;
    int nWeaponID;
    int nRideModelID;
    int nSwingModelID;
    int nLastTownID;
    int nHp;
    int nMaxHp;
    int nMp;
    int nMaxMp;
    int nSex;
    CJsonArrayList<strBuff> BuffArray;
    int nVocation;
    char szFactionName[4096];
    int faction_id;
    int sceneWidth;
    int sceneHeight;
    int nLukyTableFreeCount;
    int nLevel;
    strEnterTown() {
        JSON_MEMBER(bFuBen);
        JSON_MEMBER(nPID);
        JSON_MEMBER(nJob);
        JSON_MEMBER(szName);
        JSON_MEMBER(szMapFileName);
        JSON_MEMBER(szSceneName);
        JSON_MEMBER(nSpeed);
        JSON_MEMBER(sX);
        JSON_MEMBER(sY);
        JSON_MEMBER(nClothesID);
        JSON_MEMBER(nWeaponID);
        JSON_MEMBER(nRideModelID);
        JSON_MEMBER(nSwingModelID);
        JSON_MEMBER(nLastTownID);
        JSON_MEMBER(nHp);
        JSON_MEMBER(nMaxHp);
        JSON_MEMBER(nMp);
        JSON_MEMBER(nMaxMp);
        JSON_MEMBER(nSex);
        JSON_MEMBER(BuffArray);
        JSON_MEMBER(nVocation);
        JSON_MEMBER(szFactionName);
        JSON_MEMBER(faction_id);
        JSON_MEMBER(sceneWidth);
        JSON_MEMBER(sceneHeight);
        JSON_MEMBER(nLukyTableFreeCount);
        JSON_MEMBER(lHandleID);
        JSON_MEMBER(nLevel);
    }
};

// The own character's identity and purse at game entry.
struct strGetPlayerInfo : CJsonRecord<strGetPlayerInfo, JSONID_strGetPlayerInfo> {
    long long nHandle;
    char szName[4096];
    int nLevel;
    int nNonBindCoin;
    long long nBindCoin;
    int nHp;
    int nMaxHp;
    int nMp;
    int nMaxMp;
    int sceneID;
    int nVipFlag;
    int nGmLevel;
    int nSex;
    int nBagActNum;
    int nWareHouseActNum;
    int nShaBaKeFactionID;
    int nVocation;
    int nCircle;
    int nIngot;
    int nBindIngot;
    int nStatue;
    strGetPlayerInfo() {
        JSON_MEMBER(nHandle);
        JSON_MEMBER(szName);
        JSON_MEMBER(nLevel);
        JSON_MEMBER(nNonBindCoin);
        JSON_MEMBER(nBindCoin);
        JSON_MEMBER(nHp);
        JSON_MEMBER(nMaxHp);
        JSON_MEMBER(nMp);
        JSON_MEMBER(nMaxMp);
        JSON_MEMBER(sceneID);
        JSON_MEMBER(nVipFlag);
        JSON_MEMBER(nGmLevel);
        JSON_MEMBER(nSex);
        JSON_MEMBER(nBagActNum);
        JSON_MEMBER(nWareHouseActNum);
        JSON_MEMBER(nShaBaKeFactionID);
        JSON_MEMBER(nVocation);
        JSON_MEMBER(nCircle);
        JSON_MEMBER(nIngot);
        JSON_MEMBER(nBindIngot);
        JSON_MEMBER(nStatue);
    }
};

// The own character's attribute sheet and account data, 62 values.
struct strGetPlayerDetallInfo : CJsonRecord<strGetPlayerDetallInfo, JSONID_strGetPlayerDetallInfo> {
    long long nHandle;
    int nMinPhyAttack;
    int nMaxPhyAttack;
    int nMinMagicAttack;
    int nMaxMagicAttack;
    int nMinDoxiAttack;
    int nMaxDoxiAttack;
    int nMinPhyDefense;
    int nMaxPhyDefense;
    int nMinMagicDefense;
    int nMaxMagicDefense;
    int nHitValue;
    int nDoValue;
    int nLuck;
    int nCurse;
    int nWareCoin;
    int nWareGold;
    int nHonour;
    int nPKValue;
    int nCircle_Soul;
    int nCharmValue;
    int nMagicPower;
    int nCombatPower;
    int nAnger;
    int nRideID;
    long long nWorkDay_1;
    long long nWorkDay_2;
    long long nWorkDay_3;
    int nActvity;
    int nCheckins;
    int nSignIn;
    float fMagicHitRate;
    float fMagicDogeRate;
    float fToxicDogeRate;
    float fHpRenew;
    float fMpRenew;
    float fToxicRenew;
    int nIdentifyTimes;
    int nStorePoint;
    int nPkMode;
    int nDiamondCombatValue;
    int nDiamondHeroCombatValue;
    int nSocialMask;  // 0x200000: the character lock is active
    long long lExp;
    long long lMaxExp;
    int nAirPlaneBean;
    long long nIngotInvestTime;
    long long nRideInvestTime;
    long long nStoneInvestTime;
    long long nSwingInvestTime;
    int nIngotInvestFlag;
    int nRideInvestFlag;
    int nStoneInvestFlag;
    int nSwingInvestFlag;
    // The warehouse lock password as the server holds it. Nothing reads it, nothing logs
    // it, and it is wiped when the record goes.
    char depotLockPwd[4096];
    int nAchievePoint;
    int nGMLevel;
    int nHonourLevel;
    int nHonourUseLevel;
    int nMaxAirPlaneScore;
    char strAccount[4096];
    int nOnlineTime;
    strGetPlayerDetallInfo() {
        JSON_MEMBER(nHandle);
        JSON_MEMBER(nMinPhyAttack);
        JSON_MEMBER(nMaxPhyAttack);
        JSON_MEMBER(nMinMagicAttack);
        JSON_MEMBER(nMaxMagicAttack);
        JSON_MEMBER(nMinDoxiAttack);
        JSON_MEMBER(nMaxDoxiAttack);
        JSON_MEMBER(nMinPhyDefense);
        JSON_MEMBER(nMaxPhyDefense);
        JSON_MEMBER(nMinMagicDefense);
        JSON_MEMBER(nMaxMagicDefense);
        JSON_MEMBER(nHitValue);
        JSON_MEMBER(nDoValue);
        JSON_MEMBER(nLuck);
        JSON_MEMBER(nCurse);
        JSON_MEMBER(nWareCoin);
        JSON_MEMBER(nWareGold);
        JSON_MEMBER(nHonour);
        JSON_MEMBER(nPKValue);
        JSON_MEMBER(nCircle_Soul);
        JSON_MEMBER(nCharmValue);
        JSON_MEMBER(nMagicPower);
        JSON_MEMBER(nCombatPower);
        JSON_MEMBER(nAnger);
        JSON_MEMBER(nRideID);
        JSON_MEMBER(nWorkDay_1);
        JSON_MEMBER(nWorkDay_2);
        JSON_MEMBER(nWorkDay_3);
        JSON_MEMBER(nActvity);
        JSON_MEMBER(nCheckins);
        JSON_MEMBER(nSignIn);
        JSON_MEMBER(fMagicHitRate);
        JSON_MEMBER(fMagicDogeRate);
        JSON_MEMBER(fToxicDogeRate);
        JSON_MEMBER(fHpRenew);
        JSON_MEMBER(fMpRenew);
        JSON_MEMBER(fToxicRenew);
        JSON_MEMBER(nIdentifyTimes);
        JSON_MEMBER(nStorePoint);
        JSON_MEMBER(nPkMode);
        JSON_MEMBER(nDiamondCombatValue);
        JSON_MEMBER(nDiamondHeroCombatValue);
        JSON_MEMBER(nSocialMask);
        JSON_MEMBER(lExp);
        JSON_MEMBER(lMaxExp);
        JSON_MEMBER(nAirPlaneBean);
        JSON_MEMBER(nIngotInvestTime);
        JSON_MEMBER(nRideInvestTime);
        JSON_MEMBER(nStoneInvestTime);
        JSON_MEMBER(nSwingInvestTime);
        JSON_MEMBER(nIngotInvestFlag);
        JSON_MEMBER(nRideInvestFlag);
        JSON_MEMBER(nStoneInvestFlag);
        JSON_MEMBER(nSwingInvestFlag);
        JSON_MEMBER(depotLockPwd);
        JSON_MEMBER(nAchievePoint);
        JSON_MEMBER(nGMLevel);
        JSON_MEMBER(nHonourLevel);
        JSON_MEMBER(nHonourUseLevel);
        JSON_MEMBER(nMaxAirPlaneScore);
        JSON_MEMBER(strAccount);
        JSON_MEMBER(nOnlineTime);
    }
    ~strGetPlayerDetallInfo() override { WipeText(depotLockPwd, sizeof depotLockPwd); }

    // Overwrites a secret so that it does not outlive the record in freed memory.
    static void WipeText(char* text, size_t size) {
        volatile char* p = text;
        for (size_t i = 0; i < size; ++i) p[i] = 0;
    }
};

struct strBroadCastMsg : CJsonRecord<strBroadCastMsg, JSONID_strBroadCastMsg> {
    char szTipMsg[4096];
    int nType;  // display channels, one bit each
    strBroadCastMsg() {
        JSON_MEMBER(szTipMsg);
        JSON_MEMBER(nType);
    }
};

struct strActorNameColor : CJsonRecord<strActorNameColor, JSONID_strActorNameColor> {
    long long nHandle;
    int nColor;  // 0xRRGGBB
    strActorNameColor() {
        JSON_MEMBER(nHandle);
        JSON_MEMBER(nColor);
    }
};
