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

CModFaction* ModFaction() {
    static CModFaction mod;
    return &mod;
}
