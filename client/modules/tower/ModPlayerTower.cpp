// The player module's receivers for the tower, the second tower and the dungeon pass award.
#include "modules/player/ModPlayer.h"
#include "net/records/JsonRecordsPata.h"
#include "net/records/JsonRecordsPata2.h"

// The own character's tower state, the tower screens, the award wheel and the guide are
// not built yet: these records are taken and nothing is kept. Without an own character
// the second tower's state and battle receivers answer 1.
int CModPlayer::HandleFuBenPassReward(strFuBenPassReward&) {
    return 0;
}
int CModPlayer::HandlePataInitData(strPataInitData&) {
    return 0;
}
int CModPlayer::HandleSendImmediatelyAward(strSendImmediatelyAward&) {
    return 0;
}
int CModPlayer::HandlePaTaOptToClient(strPaTaOptToClient&) {
    return 0;
}
int CModPlayer::HandlePataSetState(strPataSetState&) {
    return 0;
}
int CModPlayer::HandlePataOneAward(strPataOneAward&) {
    return 0;
}
int CModPlayer::HandlePata2ChallengeResult(strPata2ChallengeResult&) {
    return 1;
}
int CModPlayer::HandlePata2StandLayer(strPata2StandLayer&) {
    return 0;
}
int CModPlayer::HandlePata2PracticeResult(strPata2Prctice&) {
    return 0;
}
int CModPlayer::HandlePata2BaseInfo(strPata2BaseInfo&) {
    return 1;
}
int CModPlayer::HandlePata2ClientOpRes(strPata2ClientOpRes&) {
    return 0;
}

// The server sends these, the client uses nothing of them.
int CModPlayer::HandlePataFbAward(strPataFbAward&) {
    return 0;
}
int CModPlayer::HandlePata2AwardInfo(strPata2AwardInfo&) {
    return 0;
}
