// The player module's receivers for activity scenes, scene notices and achievements.
#include <cstring>

#include "CCCommon.h"
#include "modules/player/ModPlayer.h"
#include "net/records/JsonRecordsActivity.h"
#include "screens/notice/NotifyWinState.h"
#include "uimanager/UIObjectManager.h"

// The activity board, the main screen and the achievement system are not built yet: their
// records are taken and nothing is shown.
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
// The server ends the limited activity: the quest tracker forgets it.
int CModPlayer::HandleCloseActivityWind(strCloseActivityWind&) {
    NotifyWinState()->CloseActivityUI();
    return 0;
}
int CModPlayer::HandleFinishAchieve(strFinishAchieve&) {
    return 0;
}
// Another area: every live screen hears its name (the alert line raises the area notice).
int CModPlayer::HandleAreaConfig(strAreaConfig& record) {
    const std::string name(record.szName, strnlen(record.szName, sizeof record.szName));
    if (UIManager()) UIManager()->SetEvent(-1, "ChangeArea", name);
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
