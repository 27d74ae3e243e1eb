// Tower: the tower screen's data, sweep state and pass awards; the award wheel after a
// passed dungeon; the main-screen button that collects an arena ranking award.
// Server to client.
#pragma once

#include "net/records/JsonRecordBase.h"
#include "net/records/JsonRecordsPata2.h"

struct strPataFbAwardItem : CJsonRecord<strPataFbAwardItem, JSONID_strPataFbAwardItem> {
    int nType;  // 0 an item, 2 experience
    int nId;
    int nCount;
    strPataFbAwardItem() {
        JSON_MEMBER(nType);
        JSON_MEMBER(nId);
        JSON_MEMBER(nCount);
    }
};

// The award of one pass of a sweep.
struct strPataPassFbAward : CJsonRecord<strPataPassFbAward, JSONID_strPataPassFbAward> {
    int nIndex;
    CJsonArrayList<strPataFbAwardItem> arrAwardItem;
    strPataPassFbAward() {
        JSON_MEMBER(nIndex);
        JSON_MEMBER(arrAwardItem);
    }
};

struct strPataFbInfo : CJsonRecord<strPataFbInfo, JSONID_strPataFbInfo> {
    int fubenId;
    char masterName[4096];
    strPataFbInfo() {
        JSON_MEMBER(fubenId);
        JSON_MEMBER(masterName);
    }
};

struct strPataRankItem : CJsonRecord<strPataRankItem, JSONID_strPataRankItem> {
    int nRank;
    int nID;
    char szName[128];
    int point;
    strPataRankItem() {
        JSON_MEMBER(nRank);
        JSON_MEMBER(nID);
        JSON_MEMBER(szName);
        JSON_MEMBER(point);
    }
};

struct strPataInitData : CJsonRecord<strPataInitData, JSONID_strPataInitData> {
    int nMyRank;
    int nMyPoint;
    int useTimes;
    int allTimes;
    CJsonArrayList<strPataFbInfo> arrfbInfo;
    CJsonArrayList<strPataRankItem> arrPataRank;
    strPataInitData() {
        JSON_MEMBER(nMyRank);
        JSON_MEMBER(nMyPoint);
        JSON_MEMBER(useTimes);
        JSON_MEMBER(allTimes);
        JSON_MEMBER(arrfbInfo);
        JSON_MEMBER(arrPataRank);
    }
};

struct strPataFbAward : CJsonRecord<strPataFbAward, JSONID_strPataFbAward> {
    CJsonArrayList<strPataFbAwardItem> arrAwardItem;
    strPataFbAward() { JSON_MEMBER(arrAwardItem); }
};

// A sweep finished at once.
struct strSendImmediatelyAward : CJsonRecord<strSendImmediatelyAward, JSONID_strSendImmediatelyAward> {
    int nTimes;
    CJsonArrayList<strPataPassFbAward> arrPassFbAwardItem;
    strSendImmediatelyAward() {
        JSON_MEMBER(nTimes);
        JSON_MEMBER(arrPassFbAwardItem);
    }
};

// A sweep notice: 2 started, 3 over, 4 counts changed.
struct strPaTaOptToClient : CJsonRecord<strPaTaOptToClient, JSONID_strPaTaOptToClient> {
    int nCmd;
    int nParam1;
    int nParam2;
    strPaTaOptToClient() {
        JSON_MEMBER(nCmd);
        JSON_MEMBER(nParam1);
        JSON_MEMBER(nParam2);
    }
};

struct strPataSetState : CJsonRecord<strPataSetState, JSONID_strPataSetState> {
    int nFbID;
    int selectTimes;
    int diffSecs;  // above 0: running
    CJsonArrayList<strPataPassFbAward> arrPassTimes;
    strPataSetState() {
        JSON_MEMBER(nFbID);
        JSON_MEMBER(selectTimes);
        JSON_MEMBER(diffSecs);
        JSON_MEMBER(arrPassTimes);
    }
};

struct strPataOneAward : CJsonRecord<strPataOneAward, JSONID_strPataOneAward> {
    int nIndex;
    CJsonArrayList<strPataFbAwardItem> arrAwardItem;
    strPataOneAward() {
        JSON_MEMBER(nIndex);
        JSON_MEMBER(arrAwardItem);
    }
};

// The award wheel after a passed dungeon.
struct strFuBenPassReward : CJsonRecord<strFuBenPassReward, JSONID_strFuBenPassReward> {
    char szTitle[4096];
    int nFbID;
    CJsonArrayList<strRewardItem> itemVec;  // wheel order, eight places
    int nRandIndex;                         // 1 to 8: where the wheel stops
    strFuBenPassReward() {
        JSON_MEMBER(szTitle);
        JSON_MEMBER(nFbID);
        JSON_MEMBER(itemVec);
        JSON_MEMBER(nRandIndex);
    }
};

struct strSendShowAwardBotton : CJsonRecord<strSendShowAwardBotton, JSONID_strSendShowAwardBotton> {
    int nRanking;
    strSendShowAwardBotton() { JSON_MEMBER(nRanking); }
};
