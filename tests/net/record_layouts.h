// The record catalogue as the game server defines it: every record's id and its members
// in wire order ("name:letter", texts with their buffer size, lists with their element
// record). Tests check the record classes against it and drive round trips from it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/StandinServer.h"
#include "net/ModNet.h"
#include "net/records/JsonRecordCatalogue.h"

namespace rectest {

// The items of a group's inside: "%d", "%s", or a whole nested "%[...]".
inline std::vector<std::string> GroupItems(const std::string& group) {
    std::vector<std::string> items;
    size_t i = 0;
    while (i + 1 < group.size()) {
        if (group[i + 1] == '[') {
            int step = JasonParamStep(group.c_str() + i + 1);
            if (step < 0) return {};
            items.push_back(group.substr(i, (size_t)step + 1));
            i += (size_t)step + 1;
        } else {
            items.push_back(group.substr(i, 2));
            i += 2;
        }
    }
    return items;
}

// The inside of the record's group: the message format less "%d%[" and "]".
inline std::string RowFormat(const std::string& messageFormat) {
    if (messageFormat.size() < 5) return "";
    return messageFormat.substr(4, messageFormat.size() - 5);
}

// Fills a row for a group with distinct, non-zero values; each list gets listRows rows
// and each text textLen bytes (non-ASCII bytes included).
class RowMaker {
public:
    RowMaker(int textLen, int listRows) : m_textLen(textLen), m_listRows(listRows) {}

    CJSON_ARRAY* Row(const std::string& rowFormat) {
        CJSON_ARRAY* row = JSON_ARRAY();
        for (const std::string& item : GroupItems(rowFormat)) {
            int n = ++m_seed;
            switch (item[1]) {
                case 'b':
                    row->Append((unsigned char)(1 + n % 250));
                    break;
                case 'd':
                    row->Append(n % 2 ? n * 7919 : -n * 104729);
                    break;
                case 'l':
                    row->Append((long long)n << 35 | n);
                    break;
                case 'f':
                    row->Append(n + 0.25f);
                    break;
                case 's':
                    row->Append(Text(n).c_str());
                    break;
                case '[': {
                    CJSON* table = JSON();
                    std::string inner = item.substr(2, item.size() - 3);
                    for (int r = 0; r < m_listRows; ++r) table->AddArray(Row(inner));
                    row->Append(table);
                    break;
                }
                default:
                    ADD_FAILURE() << "letter " << item;
                    break;
            }
        }
        return row;
    }

private:
    std::string Text(int n) {
        std::string t = "t" + std::to_string(n) + "\xd5\xbd-";
        while ((int)t.size() < m_textLen) t += (char)('a' + (t.size() + n) % 26);
        t.resize((size_t)m_textLen);
        return t;
    }
    int m_seed = 0;
    int m_textLen;
    int m_listRows;
};

inline void ExpectRowsEqual(const CJSON_ARRAY& want, const CJSON_ARRAY& got, const std::string& at);

inline void ExpectTablesEqual(const CJSON& want, const CJSON& got, const std::string& at) {
    ASSERT_EQ(want.ArrayCount(), got.ArrayCount()) << at;
    for (int r = 0; r < want.ArrayCount(); ++r)
        ExpectRowsEqual(*want[r], *got[r], at + "[" + std::to_string(r) + "]");
}

inline void ExpectRowsEqual(const CJSON_ARRAY& want, const CJSON_ARRAY& got, const std::string& at) {
    ASSERT_EQ(want.ValueCount(), got.ValueCount()) << at;
    for (int i = 0; i < want.ValueCount(); ++i) {
        const CJSON_VALUE& a = *want[i];
        const CJSON_VALUE& b = *got[i];
        std::string here = at + "." + std::to_string(i);
        ASSERT_EQ(a.Type(), b.Type()) << here;
        switch (a.Type()) {
            case JSON_TYPE_BYTE:
                EXPECT_EQ(a.ReadByte(), b.ReadByte()) << here;
                break;
            case JSON_TYPE_INT:
                EXPECT_EQ(a.ReadInt(), b.ReadInt()) << here;
                break;
            case JSON_TYPE_LONG:
                EXPECT_EQ(a.ReadLong(), b.ReadLong()) << here;
                break;
            case JSON_TYPE_FLOAT:
                EXPECT_EQ(a.ReadFloat(), b.ReadFloat()) << here;
                break;
            case JSON_TYPE_STRING:
                EXPECT_STREQ(a.ReadString(), b.ReadString()) << here;
                break;
            case JSON_TYPE_JSON:
                ExpectTablesEqual(*a.ReadJson(), *b.ReadJson(), here);
                break;
            default:
                ADD_FAILURE() << here << " type " << a.Type();
        }
    }
}

// One record class behind a uniform face.
struct RecordLayout;
void PrintTo(const RecordLayout& l, std::ostream* os);

struct RecordLayout {
    std::string name;
    int id = -1;          // the class's id
    int expectedId = -1;  // the server's id
    std::vector<std::string> members;
    std::function<std::string()> format;  // message format
    std::function<int()> memberCount;
    std::function<std::string()> letters;
    std::function<int(const char*)> varIndex;
    // Fills a fresh record from the row; *back gets the record converted back (null for a
    // record without members). Returns DeFormat's result.
    std::function<int(CJSON_ARRAY&, std::unique_ptr<CJSON_ARRAY>*)> refill;
    // The same from a received packet, through the dispatcher's reader.
    std::function<int(const FLASH_MSG&, std::unique_ptr<CJSON_ARRAY>*)> decode;
    // Fills a message record from the row (none: no members) and has the stand-in server
    // push it; *sent gets the record converted back. False when the push failed.
    std::function<bool(standin::CStandinServer&, CJSON_ARRAY*, std::unique_ptr<CJSON_ARRAY>*)> push;
};

inline void PrintTo(const RecordLayout& l, std::ostream* os) {
    *os << l.name;
}

template <class T>
RecordLayout Layout(const char* name, int expectedId, std::vector<std::string> members) {
    RecordLayout l;
    l.name = name;
    l.id = T::m_ID;
    l.expectedId = expectedId;
    l.members = std::move(members);
    l.format = [] {
        CJSONMSG<T> m;
        return std::string(m.FormatChar());
    };
    l.memberCount = [] {
        std::unique_ptr<T> r(new T());
        return r->MemberCount();
    };
    l.letters = [] {
        std::unique_ptr<T> r(new T());  // the first instance builds the letters
        return std::string(T::m_szFormat);
    };
    l.varIndex = [](const char* n) {
        std::unique_ptr<T> r(new T());
        return r->GetVarIndex(n);
    };
    l.refill = [](CJSON_ARRAY& row, std::unique_ptr<CJSON_ARRAY>* back) {
        std::unique_ptr<T> r(new T());
        int ok = r->DeFormat(row);
        back->reset(r->FormatToJsonArray());
        return ok;
    };
    l.decode = [](const FLASH_MSG& msg, std::unique_ptr<CJSON_ARRAY>* back) {
        std::unique_ptr<CJSONMSG<T>> r(new CJSONMSG<T>());
        int ok = DecodeJsonMsg(msg, *r);
        back->reset(r->FormatToJsonArray());
        return ok;
    };
    l.push = [](standin::CStandinServer& server, CJSON_ARRAY* row, std::unique_ptr<CJSON_ARRAY>* sent) {
        std::unique_ptr<CJSONMSG<T>> r(new CJSONMSG<T>());
        if (row) {
            EXPECT_EQ(1, r->DeFormat(*row));
        }
        sent->reset(r->FormatToJsonArray());
        return server.PushJson(*r);
    };
    return l;
}

#define LAYOUT(T, ID, ...) Layout<T>(#T, ID, {__VA_ARGS__})
#define LAYOUT0(T, ID) Layout<T>(#T, ID, {})

inline const std::vector<RecordLayout>& Layouts() {
    static const std::vector<RecordLayout> layouts = {
        LAYOUT(strRewardItem, 63, "itemType:d", "itemID:d", "itemQulity:d", "itemStrong:d", "itemBind:d",
               "itemCount:d"),
        LAYOUT(strPata2BaseInfo, 90, "nPata2jf:d", "nPata2jflevel:d", "nPata2PassLayer:d",
               "nPata2StandLayer:d", "nLeftPata2RefreshTimes:d", "nNextLeftRefreshTimes:d",
               "nPata2leftimes:d", "nPata2maxtimes:d", "nPata2partnerlevel:d",
               "arrayPartner:j/strPata2Partner", "nIsPractice:d"),
        LAYOUT(strPata2Partner, 83, "nPartnerID:d", "nFragment:d", "nTime:d", "nLevel:d"),
        LAYOUT(strPata2StandLayer, 88, "nStandLayerID:d", "nLeftRefreshTimes:d", "nNextRefreshYuanBao:d"),
        LAYOUT(strPata2Prctice, 89, "nStandLayer:d", "m_arrDrops:j/strRewardItem", "nIsPractice:d"),
        LAYOUT(strPata2AwardItem, 91, "isGain:d", "nType:d", "nId:d", "nCount:d"),
        LAYOUT(strPata2AwardInfo, 92, "m_arrPata2Award:j/strPata2AwardItem"),
        LAYOUT(strPata2ChallengeResult, 85, "isChallengeWin:d", "nPassLayer:d", "nStandLayer:d",
               "m_challengeTeam:j/strBattleUnitInfo", "m_bechallengeTeam:j/strBattleUnitInfo",
               "m_arrAward:j/strRewardItem"),
        LAYOUT(strBattleUnitInfo, 87, "szName:s4096", "nID:d", "nType:d", "nModelID:d", "nWeaponID:d",
               "nPos:d", "nDir:d", "nHp:d", "nPower:d", "arrAction:j/strAction"),
        LAYOUT(strAction, 86, "nBeAttackID:d", "nSkillID:d", "nEffectID:d", "nHurtNum:d", "nLeftBlood:d",
               "nBaoJi:d"),
        LAYOUT(strPata2ClientOpRes, 95, "nOpResID:d", "nParam1:d"),
        LAYOUT(strPataFbAwardItem, 69, "nType:d", "nId:d", "nCount:d"),
        LAYOUT(strPataPassFbAward, 71, "nIndex:d", "arrAwardItem:j/strPataFbAwardItem"),
        LAYOUT(strPataFbInfo, 67, "fubenId:d", "masterName:s4096"),
        LAYOUT(strPataRankItem, 66, "nRank:d", "nID:d", "szName:s128", "point:d"),
        LAYOUT(strPataInitData, 68, "nMyRank:d", "nMyPoint:d", "useTimes:d", "allTimes:d",
               "arrfbInfo:j/strPataFbInfo", "arrPataRank:j/strPataRankItem"),
        LAYOUT(strPataFbAward, 70, "arrAwardItem:j/strPataFbAwardItem"),
        LAYOUT(strSendImmediatelyAward, 72, "nTimes:d", "arrPassFbAwardItem:j/strPataPassFbAward"),
        LAYOUT(strPaTaOptToClient, 73, "nCmd:d", "nParam1:d", "nParam2:d"),
        LAYOUT(strPataSetState, 74, "nFbID:d", "selectTimes:d", "diffSecs:d",
               "arrPassTimes:j/strPataPassFbAward"),
        LAYOUT(strPataOneAward, 75, "nIndex:d", "arrAwardItem:j/strPataFbAwardItem"),
        LAYOUT(strFuBenPassReward, 64, "szTitle:s4096", "nFbID:d", "itemVec:j/strRewardItem", "nRandIndex:d"),
        LAYOUT(strSendShowAwardBotton, 42, "nRanking:d"),
        LAYOUT(strEnterActivityScene, 58, "szName:s4096", "nTime:d", "szFbProgressTitles:j/strProgressTitle",
               "szFbProgressList:j/strProgress", "szFbProgressTips:s4096"),
        LAYOUT(strProgressTitle, 57, "szProgressTitle:s4096"),
        LAYOUT(strProgress, 56, "nProgress:d"),
        LAYOUT(strChangeActivityProgress, 59, "szFbProgressList:j/strProgress"),
        LAYOUT(strChangeActivityNotify, 60, "szFbProgressTips:s4096"),
        LAYOUT(strSetExitSceneButtonState, 62, "isopen:b"),
        LAYOUT(strCountDown, 17, "nTime:d"),
        LAYOUT(strMonsterNearSay, 80, "nPID:l", "szContent:s4096"),
        LAYOUT(strPlayScrSceneEffect, 79, "nEffectID:d", "nSec:d", "nX:d", "nY:d"),
        LAYOUT(strAreaConfig, 78, "szName:s4096"),
        LAYOUT(strFinishAchieve, 77, "nAchieveId:d", "nBadgeId:d"),
        LAYOUT(strSendChallageMemInfoList, 29, "CombatChallageMemArray:j/strSendChallageMemInfo"),
        LAYOUT(strSendChallageMemInfo, 28, "nId:d", "nStartIndex:d", "nWeaponApper:d", "nLevel:d",
               "szName:s32", "nIcon:d", "nSex:d", "nModeId:d"),
        LAYOUT(strSendCombatBaseInfo, 31, "nRank:d", "nChallageWinTimes:d", "nCurTimes:d",
               "nMaxChallageTimes:d", "nNextChanllageTime:d", "nAdditionTime:d", "nMaxRefreshTimes:d",
               "nBAddTimesFlag:d", "nBRefreshFlag:d"),
        LAYOUT(strSendCombatTankingList, 46, "curPage:d", "totalPage:d",
               "CombatTankingArray:j/strSendCombatTanking"),
        LAYOUT(strSendCombatTanking, 45, "nRank:d", "szName:s32", "SubData2:d", "nPoint:d", "nId:d"),
        LAYOUT(strSendRefreshCombatPower, 33, "curTimes:d", "randCnt:d", "addPower:d", "maxChallageTimes:d"),
        LAYOUT(strSendAddChallageTimes, 48, "nLeftTimes:d"),
        LAYOUT(strSendCombatAwardInfoList, 39, "CombatAwardInfoArray:j/strSendCombatAwardInfo"),
        LAYOUT(strSendCombatAwardInfo, 38, "nRank:d", "szName:s32", "AwardList:j/strAwardInfo"),
        LAYOUT(strAwardInfo, 37, "awardType:d", "nAward:d"),
        LAYOUT(strCombatPKResult, 26, "nIndex:d", "TeamArray:j/strTeamInfo", "attackArray:j/strAttackArray",
               "AwardArray:j/strCombatPKAwardArray"),
        LAYOUT(strTeamInfo, 25, "nModelId:d", "nWeaper:d", "nBlood:d", "nIcon:d", "nSex:d", "szName:s32"),
        LAYOUT(strAttackArray, 24, "isMy:d", "nSkillID:d", "nEffectID:d", "nHurtNum:d", "nBaoJi:d"),
        LAYOUT(strCombatPKAwardArray, 23, "nType:d", "nCount:d"),
        LAYOUT(strActiveSendRankAward, 55, "nLeftTime:d", "CombatAwardArray:j/strCombatAwardInfo"),
        LAYOUT(strCombatAwardInfo, 53, "nType:d", "nCount:d"),
        LAYOUT(strCombatPowerInfo, 52, "nAdditionTimes:d", "nFreshCombatType:d", "nAdditionPower:d"),
        LAYOUT(strSendChallageRecordList, 51, "RecordArray:j/strSendChallageRecord"),
        LAYOUT(strSendChallageRecord, 50, "nResult:d", "nTime:d", "nActorId:d", "nRanking:d", "szName:s32",
               "aValue:d", "bValue:d", "cValue:d"),
        LAYOUT(strResponseSBKInfo, 14, "todayAndtomorrowGuildArray:j/strSignUpGuildList"),
        LAYOUT(strSignUpGuildList, 11, "noGuild:d", "nType:b", "defendGuild:s4096",
               "AttackGuildArray:j/strAttackGuild"),
        LAYOUT(strAttackGuild, 10, "szDefendGuild:s4096"),
        LAYOUT(strSBKBaseInfo, 16, "BaseItemArray:j/strSBKBaseItemInfo", "szSbkGuild:s64"),
        LAYOUT(strSBKBaseItemInfo, 15, "nRank:d", "szName:s64", "nItemNum:d"),
        LAYOUT(strSbkDefendInfo, 19, "nType:b", "nGuildId:d", "szGuildName:s4096", "nTimes:d"),
        LAYOUT(strTaxing, 21, "curWorldNum:d", "nTaxing:d", "maxTaxing:d", "nRate:d", "rData:d"),
        LAYOUT(strEnterTown, 1, "bFuBen:d", "nPID:d", "nJob:d", "szName:s4096", "szMapFileName:s4096",
               "szSceneName:s4096", "nSpeed:d", "sX:d", "sY:d", "nClothesID:d", "nWeaponID:d",
               "nRideModelID:d", "nSwingModelID:d", "nLastTownID:d", "nHp:d", "nMaxHp:d", "nMp:d", "nMaxMp:d",
               "nSex:d", "BuffArray:j/strBuff", "nVocation:d", "szFactionName:s4096", "faction_id:d",
               "sceneWidth:d", "sceneHeight:d", "nLukyTableFreeCount:d", "lHandleID:l", "nLevel:d"),
        LAYOUT(strBuff, 0, "nBuffID:d"),
        LAYOUT(strGetPlayerInfo, 2, "nHandle:l", "szName:s4096", "nLevel:d", "nNonBindCoin:d", "nBindCoin:l",
               "nHp:d", "nMaxHp:d", "nMp:d", "nMaxMp:d", "sceneID:d", "nVipFlag:d", "nGmLevel:d", "nSex:d",
               "nBagActNum:d", "nWareHouseActNum:d", "nShaBaKeFactionID:d", "nVocation:d", "nCircle:d",
               "nIngot:d", "nBindIngot:d", "nStatue:d"),
        LAYOUT(strGetPlayerDetallInfo, 3, "nHandle:l", "nMinPhyAttack:d", "nMaxPhyAttack:d",
               "nMinMagicAttack:d", "nMaxMagicAttack:d", "nMinDoxiAttack:d", "nMaxDoxiAttack:d",
               "nMinPhyDefense:d", "nMaxPhyDefense:d", "nMinMagicDefense:d", "nMaxMagicDefense:d",
               "nHitValue:d", "nDoValue:d", "nLuck:d", "nCurse:d", "nWareCoin:d", "nWareGold:d", "nHonour:d",
               "nPKValue:d", "nCircle_Soul:d", "nCharmValue:d", "nMagicPower:d", "nCombatPower:d", "nAnger:d",
               "nRideID:d", "nWorkDay_1:l", "nWorkDay_2:l", "nWorkDay_3:l", "nActvity:d", "nCheckins:d",
               "nSignIn:d", "fMagicHitRate:f", "fMagicDogeRate:f", "fToxicDogeRate:f", "fHpRenew:f",
               "fMpRenew:f", "fToxicRenew:f", "nIdentifyTimes:d", "nStorePoint:d", "nPkMode:d",
               "nDiamondCombatValue:d", "nDiamondHeroCombatValue:d", "nSocialMask:d", "lExp:l", "lMaxExp:l",
               "nAirPlaneBean:d", "nIngotInvestTime:l", "nRideInvestTime:l", "nStoneInvestTime:l",
               "nSwingInvestTime:l", "nIngotInvestFlag:d", "nRideInvestFlag:d", "nStoneInvestFlag:d",
               "nSwingInvestFlag:d", "depotLockPwd:s4096", "nAchievePoint:d", "nGMLevel:d", "nHonourLevel:d",
               "nHonourUseLevel:d", "nMaxAirPlaneScore:d", "strAccount:s4096", "nOnlineTime:d"),
        LAYOUT(strBroadCastMsg, 6, "szTipMsg:s4096", "nType:d"),
        LAYOUT(strActorNameColor, 7, "nHandle:l", "nColor:d"),
        LAYOUT(strSendCombatAwardOnTime, 54, "nLeftTime:d", "CombatAwardArray:j/strCombatAwardInfo"),
        LAYOUT(strClientRequestPata2Op, 84, "nOpID:d", "nParam1:d", "nParam2:d", "nParam3:d"),
        LAYOUT0(strCloseActivityWind, 61),
        LAYOUT0(strSendMyCombatAward, 41),
        LAYOUT0(strResponseClearCombatCD, 35),
    };
    return layouts;
}

#undef LAYOUT
#undef LAYOUT0

inline const RecordLayout* FindLayout(const std::string& name) {
    for (const RecordLayout& l : Layouts())
        if (l.name == name) return &l;
    return nullptr;
}

// The names of the records the client receives, in id order.
inline std::vector<std::string> ReceivedNames() {
    std::vector<std::string> names;
#define RPG_NAME(T) names.push_back(#T);
    RPG_RECEIVED_JSON_RECORDS(RPG_NAME)
#undef RPG_NAME
    return names;
}

}  // namespace rectest
