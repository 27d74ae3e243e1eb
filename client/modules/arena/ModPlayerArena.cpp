// The player module's receivers for the combat-power arena.
#include "modules/player/ModPlayer.h"
#include "net/records/JsonRecordsArena.h"
#include "net/records/JsonRecordsPata.h"

// The own character, the arena screens and the main screen's award list are not built
// yet: these records are taken and nothing is shown. Without an own character the
// opponents' receiver answers 1.
int CModPlayer::HandleCombatPKResult(strCombatPKResult&) {
    return 0;
}
int CModPlayer::HandleChallageMemInfo(strSendChallageMemInfoList&) {
    return 1;
}
int CModPlayer::HandleCombatBaseInfo(strSendCombatBaseInfo&) {
    return 0;
}
int CModPlayer::HandleRefreshCombatPower(strSendRefreshCombatPower&) {
    return 0;
}
int CModPlayer::HandleClearCombatCD(strResponseClearCombatCD&) {
    return 0;
}
int CModPlayer::HandleCombatAwardInfoList(strSendCombatAwardInfoList&) {
    return 0;
}
int CModPlayer::HandleSendShowAwardBotton(strSendShowAwardBotton&) {
    return 0;
}
int CModPlayer::HandleCombatRankList(strSendCombatTankingList&) {
    return 0;
}
int CModPlayer::HandleAddChallageTimes(strSendAddChallageTimes&) {
    return 0;
}
int CModPlayer::HandleSendChallageRecordList(strSendChallageRecordList&) {
    return 0;
}
int CModPlayer::HandleActiveSendRankAward(strActiveSendRankAward&) {
    return 0;
}

// The server sends these, the client uses nothing of them.
int CModPlayer::HandleGetMyCombatAward(strSendMyCombatAward&) {
    return 0;
}
int CModPlayer::HandleAfterCombatInfo(strCombatPowerInfo&) {
    return 0;
}
int CModPlayer::HandleCombatAwardInfo(strSendCombatAwardOnTime&) {
    return 0;
}
