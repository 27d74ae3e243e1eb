#include "modules/guild/ModFaction.h"

#include "net/records/JsonRecordsSiege.h"

// The siege tab and message box 72 belong to the guild screens, which are not built yet:
// the records are taken and nothing is shown.
int CModFaction::HandleSBKInfo(strResponseSBKInfo&) {
    return 0;
}
int CModFaction::HandleSBKBaseInfo(strSBKBaseInfo&) {
    return 0;
}
int CModFaction::HandleSBKDefendInfo(strSbkDefendInfo&) {
    return 0;
}
int CModFaction::HandleTaxingInfo(strTaxing&) {
    return 0;
}

void CModFaction::Init() {
    // The invitation's answer (a received invitation) is taken by the guild work.
    RegistHandleCMD(CMD_INVITE_ACTOR, 10, 61, nullptr, "%l%s", "%d%l%s%s%d%d");
    RegistHandleCMD(CMD_DEAL_MONEY_ENOUGH, 10, 127, &CModFaction::Handle_DealMoneyEnough, "", "%d");
}

CModFaction* ModFaction() {
    static CModFaction mod;
    return &mod;
}
