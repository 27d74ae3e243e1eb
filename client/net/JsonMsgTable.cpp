// The receiving functions of the record-bodied messages, by record. Each function takes
// its own record type, so a record cannot be bound to another record's function; ids not
// bound here are ignored on receipt.
#include "modules/guild/ModFaction.h"
#include "modules/player/ModPlayer.h"
#include "net/ModNet.h"
#include "net/records/JsonRecordCatalogue.h"
#include "world/ModTown.h"

namespace {

// The module is reached through its accessor on every call, never kept.
template <class T, class M>
void Bind(CModNet& mod, M* (*accessor)(), int (M::*receive)(T&)) {
    mod.RegistJsonMsg<T>([accessor, receive](CJSONMSG<T>& record) { (accessor()->*receive)(record); });
}

}  // namespace

void RegistJsonMsgTable(CModNet& mod) {
    Bind(mod, &ModTown, &CModTown::EnterTown);
    Bind(mod, &ModPlayer, &CModPlayer::GetPlayerInfo);
    Bind(mod, &ModPlayer, &CModPlayer::GetPlayerDetallInfo);
    Bind(mod, &ModPlayer, &CModPlayer::GetBroadCastMsg);
    Bind(mod, &ModPlayer, &CModPlayer::SetActorNameColor);
    Bind(mod, &ModFaction, &CModFaction::HandleSBKInfo);
    Bind(mod, &ModFaction, &CModFaction::HandleSBKBaseInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandleCountDown);
    Bind(mod, &ModFaction, &CModFaction::HandleSBKDefendInfo);
    Bind(mod, &ModFaction, &CModFaction::HandleTaxingInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandleCombatPKResult);
    Bind(mod, &ModPlayer, &CModPlayer::HandleChallageMemInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandleCombatBaseInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandleRefreshCombatPower);
    Bind(mod, &ModPlayer, &CModPlayer::HandleClearCombatCD);
    Bind(mod, &ModPlayer, &CModPlayer::HandleCombatAwardInfoList);
    Bind(mod, &ModPlayer, &CModPlayer::HandleGetMyCombatAward);
    Bind(mod, &ModPlayer, &CModPlayer::HandleSendShowAwardBotton);
    Bind(mod, &ModPlayer, &CModPlayer::HandleCombatRankList);
    Bind(mod, &ModPlayer, &CModPlayer::HandleAddChallageTimes);
    Bind(mod, &ModPlayer, &CModPlayer::HandleSendChallageRecordList);
    Bind(mod, &ModPlayer, &CModPlayer::HandleAfterCombatInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandleCombatAwardInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandleActiveSendRankAward);
    Bind(mod, &ModPlayer, &CModPlayer::HandleEnterActivityScene);
    Bind(mod, &ModPlayer, &CModPlayer::HandleChangeActivityProgres);
    Bind(mod, &ModPlayer, &CModPlayer::HandleChangeActivityNotify);
    Bind(mod, &ModPlayer, &CModPlayer::HandleCloseActivityWind);
    Bind(mod, &ModPlayer, &CModPlayer::HandleSetExitSceneButtonState);
    Bind(mod, &ModPlayer, &CModPlayer::HandleFuBenPassReward);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePataInitData);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePataFbAward);
    Bind(mod, &ModPlayer, &CModPlayer::HandleSendImmediatelyAward);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePaTaOptToClient);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePataSetState);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePataOneAward);
    Bind(mod, &ModPlayer, &CModPlayer::HandleFinishAchieve);
    Bind(mod, &ModPlayer, &CModPlayer::HandleAreaConfig);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePlayScrSceneEffect);
    Bind(mod, &ModPlayer, &CModPlayer::HandleMonsterNearSay);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePata2ChallengeResult);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePata2StandLayer);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePata2PracticeResult);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePata2BaseInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePata2AwardInfo);
    Bind(mod, &ModPlayer, &CModPlayer::HandlePata2ClientOpRes);
}
