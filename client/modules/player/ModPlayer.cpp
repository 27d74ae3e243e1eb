#include "modules/player/ModPlayer.h"

#include "net/records/JsonRecordsTown.h"

// The own character, the chat system and the notice screens are not built yet: the entry
// records are taken and nothing is applied. The attribute sheet's warehouse password is
// never copied out of its record.
int CModPlayer::GetPlayerInfo(strGetPlayerInfo&) {
    return 0;
}
int CModPlayer::GetPlayerDetallInfo(strGetPlayerDetallInfo&) {
    return 0;
}
int CModPlayer::GetBroadCastMsg(strBroadCastMsg&) {
    return 0;
}

// No object carries a name label yet, so no player character can be found.
int CModPlayer::SetActorNameColor(strActorNameColor&) {
    return -1;
}

CModPlayer* ModPlayer() {
    static CModPlayer mod;
    return &mod;
}
