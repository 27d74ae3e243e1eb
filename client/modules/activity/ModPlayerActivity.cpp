// The player module's receivers for activity scenes, scene notices and achievements.
#include "CCCommon.h"
#include "modules/player/ModPlayer.h"
#include "net/records/JsonRecordsActivity.h"

// The activity board, the quest tracker, the main screen and the achievement system are
// not built yet: these records are taken and nothing is shown.
int CModPlayer::HandleCountDown(strCountDown&) {
    return 0;
}
int CModPlayer::HandleEnterActivityScene(strEnterActivityScene&) {
    return 0;
}
int CModPlayer::HandleChangeActivityProgres(strChangeActivityProgress&) {
    return 0;
}
int CModPlayer::HandleChangeActivityNotify(strChangeActivityNotify&) {
    return 0;
}
int CModPlayer::HandleCloseActivityWind(strCloseActivityWind&) {
    return 0;
}
int CModPlayer::HandleFinishAchieve(strFinishAchieve&) {
    return 0;
}
int CModPlayer::HandleAreaConfig(strAreaConfig&) {
    return 0;
}
int CModPlayer::HandlePlayScrSceneEffect(strPlayScrSceneEffect&) {
    return 0;
}
int CModPlayer::HandleMonsterNearSay(strMonsterNearSay&) {
    return 0;
}

// The server only reports the button; the client shows nothing for it.
int CModPlayer::HandleSetExitSceneButtonState(strSetExitSceneButtonState& record) {
    cocos2d::CCLog("%s", record.isopen ? "显示" : "关闭");
    return 0;
}
