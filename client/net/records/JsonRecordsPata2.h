// Second tower: layer state, refreshes, sweep steps, fought layers with their battle,
// and the answers to operations that need the player's consent. Server to client,
// except the operation request.
#pragma once

#include "net/records/JsonRecordBase.h"

// One award; also an element of the dungeon pass award.
struct strRewardItem : CJsonRecord<strRewardItem, JSONID_strRewardItem> {
    int itemType;  // 0 an item (itemID), else a row of the quest-award table
    int itemID;
    int itemQulity;
    int itemStrong;
    int itemBind;
    int itemCount;
    strRewardItem() {
        JSON_MEMBER(itemType);
        JSON_MEMBER(itemID);
        JSON_MEMBER(itemQulity);
        JSON_MEMBER(itemStrong);
        JSON_MEMBER(itemBind);
        JSON_MEMBER(itemCount);
    }
};

struct strPata2Partner : CJsonRecord<strPata2Partner, JSONID_strPata2Partner> {
    int nPartnerID;
    int nFragment;
    int nTime;
    int nLevel;
    strPata2Partner() {
        JSON_MEMBER(nPartnerID);
        JSON_MEMBER(nFragment);
        JSON_MEMBER(nTime);
        JSON_MEMBER(nLevel);
    }
};

// The client's second-tower operation.
struct strClientRequestPata2Op : CJsonRecord<strClientRequestPata2Op, JSONID_strClientRequestPata2Op> {
    int nOpID;
    int nParam1;
    int nParam2;
    int nParam3;
    strClientRequestPata2Op() {
        JSON_MEMBER(nOpID);
        JSON_MEMBER(nParam1);
        JSON_MEMBER(nParam2);
        JSON_MEMBER(nParam3);
    }
};

// One action of a fighter.
struct strAction : CJsonRecord<strAction, JSONID_strAction> {
    int nBeAttackID;  // nID of the fighter hit
    int nSkillID;
    int nEffectID;
    int nHurtNum;
    int nLeftBlood;
    int nBaoJi;
    strAction() {
        JSON_MEMBER(nBeAttackID);
        JSON_MEMBER(nSkillID);
        JSON_MEMBER(nEffectID);
        JSON_MEMBER(nHurtNum);
        JSON_MEMBER(nLeftBlood);
        JSON_MEMBER(nBaoJi);
    }
};

// One fighter and its actions, in play order.
struct strBattleUnitInfo : CJsonRecord<strBattleUnitInfo, JSONID_strBattleUnitInfo> {
    char szName[4096];
    int nID;
    int nType;  // 0 drawn like a player, 1 a monster
    int nModelID;
    int nWeaponID;
    int nPos;
    int nDir;
    int nHp;
    int nPower;
    CJsonArrayList<strAction> arrAction;
    strBattleUnitInfo() {
        JSON_MEMBER(szName);
        JSON_MEMBER(nID);
        JSON_MEMBER(nType);
        JSON_MEMBER(nModelID);
        JSON_MEMBER(nWeaponID);
        JSON_MEMBER(nPos);
        JSON_MEMBER(nDir);
        JSON_MEMBER(nHp);
        JSON_MEMBER(nPower);
        JSON_MEMBER(arrAction);
    }
};

// A fought layer with its whole battle.
struct strPata2ChallengeResult : CJsonRecord<strPata2ChallengeResult, JSONID_strPata2ChallengeResult> {
    int isChallengeWin;
    int nPassLayer;
    int nStandLayer;
    CJsonArrayList<strBattleUnitInfo> m_challengeTeam;
    CJsonArrayList<strBattleUnitInfo> m_bechallengeTeam;
    CJsonArrayList<strRewardItem> m_arrAward;
    strPata2ChallengeResult() {
        JSON_MEMBER(isChallengeWin);
        JSON_MEMBER(nPassLayer);
        JSON_MEMBER(nStandLayer);
        JSON_MEMBER(m_challengeTeam);
        JSON_MEMBER(m_bechallengeTeam);
        JSON_MEMBER(m_arrAward);
    }
};

// Result of a layer refresh.
struct strPata2StandLayer : CJsonRecord<strPata2StandLayer, JSONID_strPata2StandLayer> {
    int nStandLayerID;
    int nLeftRefreshTimes;
    int nNextRefreshYuanBao;  // 0: the next refresh is free
    strPata2StandLayer() {
        JSON_MEMBER(nStandLayerID);
        JSON_MEMBER(nLeftRefreshTimes);
        JSON_MEMBER(nNextRefreshYuanBao);
    }
};

// One sweep step; the list stands between the two values.
struct strPata2Prctice : CJsonRecord<strPata2Prctice, JSONID_strPata2Prctice> {
    int nStandLayer;
    CJsonArrayList<strRewardItem> m_arrDrops;
    int nIsPractice;
    strPata2Prctice() {
        JSON_MEMBER(nStandLayer);
        JSON_MEMBER(m_arrDrops);
        JSON_MEMBER(nIsPractice);
    }
};

// The player's second-tower state; the partner list stands before the sweep flag.
struct strPata2BaseInfo : CJsonRecord<strPata2BaseInfo, JSONID_strPata2BaseInfo> {
    int nPata2jf;
    int nPata2jflevel;
    int nPata2PassLayer;
    int nPata2StandLayer;
    int nLeftPata2RefreshTimes;
    int nNextLeftRefreshTimes;
    int nPata2leftimes;
    int nPata2maxtimes;
    int nPata2partnerlevel;
    CJsonArrayList<strPata2Partner> arrayPartner;
    int nIsPractice;
    strPata2BaseInfo() {
        JSON_MEMBER(nPata2jf);
        JSON_MEMBER(nPata2jflevel);
        JSON_MEMBER(nPata2PassLayer);
        JSON_MEMBER(nPata2StandLayer);
        JSON_MEMBER(nLeftPata2RefreshTimes);
        JSON_MEMBER(nNextLeftRefreshTimes);
        JSON_MEMBER(nPata2leftimes);
        JSON_MEMBER(nPata2maxtimes);
        JSON_MEMBER(nPata2partnerlevel);
        JSON_MEMBER(arrayPartner);
        JSON_MEMBER(nIsPractice);
    }
};

struct strPata2AwardItem : CJsonRecord<strPata2AwardItem, JSONID_strPata2AwardItem> {
    int isGain;
    int nType;
    int nId;
    int nCount;
    strPata2AwardItem() {
        JSON_MEMBER(isGain);
        JSON_MEMBER(nType);
        JSON_MEMBER(nId);
        JSON_MEMBER(nCount);
    }
};

struct strPata2AwardInfo : CJsonRecord<strPata2AwardInfo, JSONID_strPata2AwardInfo> {
    CJsonArrayList<strPata2AwardItem> m_arrPata2Award;
    strPata2AwardInfo() { JSON_MEMBER(m_arrPata2Award); }
};

// The server asks for consent: 5 continue the challenge, 3 continue the sweep.
struct strPata2ClientOpRes : CJsonRecord<strPata2ClientOpRes, JSONID_strPata2ClientOpRes> {
    int nOpResID;
    int nParam1;
    strPata2ClientOpRes() {
        JSON_MEMBER(nOpResID);
        JSON_MEMBER(nParam1);
    }
};
