// Castle siege: the siege schedule with the defending and attacking guilds, the castle's
// ranking positions, the defending guild and the castle tax. Server to client.
#pragma once

#include "net/records/JsonRecordBase.h"

// One attacking guild (the field name is the server's).
struct strAttackGuild : CJsonRecord<strAttackGuild, JSONID_strAttackGuild> {
    char szDefendGuild[4096];
    strAttackGuild() { JSON_MEMBER(szDefendGuild); }
};

// The guilds of one siege day.
struct strSignUpGuildList : CJsonRecord<strSignUpGuildList, JSONID_strSignUpGuildList> {
    int noGuild;
    unsigned char nType;
    char defendGuild[4096];  // empty when the castle has no holder
    CJsonArrayList<strAttackGuild> AttackGuildArray;
    strSignUpGuildList() {
        JSON_MEMBER(noGuild);
        JSON_MEMBER(nType);
        JSON_MEMBER(defendGuild);
        JSON_MEMBER(AttackGuildArray);
    }
};

// Today's siege, then tomorrow's.
struct strResponseSBKInfo : CJsonRecord<strResponseSBKInfo, JSONID_strResponseSBKInfo> {
    CJsonArrayList<strSignUpGuildList> todayAndtomorrowGuildArray;
    strResponseSBKInfo() { JSON_MEMBER(todayAndtomorrowGuildArray); }
};

// One ranking position of the castle.
struct strSBKBaseItemInfo : CJsonRecord<strSBKBaseItemInfo, JSONID_strSBKBaseItemInfo> {
    int nRank;
    char szName[64];
    int nItemNum;
    strSBKBaseItemInfo() {
        JSON_MEMBER(nRank);
        JSON_MEMBER(szName);
        JSON_MEMBER(nItemNum);
    }
};

// The list stands before the text.
struct strSBKBaseInfo : CJsonRecord<strSBKBaseInfo, JSONID_strSBKBaseInfo> {
    CJsonArrayList<strSBKBaseItemInfo> BaseItemArray;  // row i is position i
    char szSbkGuild[64];
    strSBKBaseInfo() {
        JSON_MEMBER(BaseItemArray);
        JSON_MEMBER(szSbkGuild);
    }
};

struct strSbkDefendInfo : CJsonRecord<strSbkDefendInfo, JSONID_strSbkDefendInfo> {
    unsigned char nType;
    int nGuildId;
    char szGuildName[4096];
    int nTimes;
    strSbkDefendInfo() {
        JSON_MEMBER(nType);
        JSON_MEMBER(nGuildId);
        JSON_MEMBER(szGuildName);
        JSON_MEMBER(nTimes);
    }
};

// The figures of the castle tax box.
struct strTaxing : CJsonRecord<strTaxing, JSONID_strTaxing> {
    int curWorldNum;
    int nTaxing;
    int maxTaxing;
    int nRate;
    int rData;
    strTaxing() {
        JSON_MEMBER(curWorldNum);
        JSON_MEMBER(nTaxing);
        JSON_MEMBER(maxTaxing);
        JSON_MEMBER(nRate);
        JSON_MEMBER(rData);
    }
};
