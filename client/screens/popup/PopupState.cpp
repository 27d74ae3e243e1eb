#include "screens/popup/PopupState.h"

#include "CCCommon.h"
#include "modules/guild/GuildSystem.h"
#include "modules/social/ModFriend.h"
#include "object/Object_PlayerMySelf.h"
#include "screens/msgbox/MsgBoxState.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIObjectManager.h"

namespace {

const int kBoxKickOutGuild = 88;
const int kBoxDelFriend = 89;
const int kTouchObject = 1;

SParam Missing(const char* callback, int line) {
    cocos2d::CCLog("Error in %s %s %d\n", __FILE__, callback, line);
    return SParam(-1);
}

// The relation request of the named player, or -1 (logged) without a name.
SParam Relation(const char* callback, int line, int operation, int relation) {
    CPopupState* popup = PopupState();
    const std::string name = popup->name;
    const int playerId = popup->playerId;
    if (name.empty()) return Missing(callback, line);
    ModFriend()->Request_AddSocialRelation(operation, relation, playerId, name.c_str());
    popup->Reset();
    return SParam(1);
}

// A confirmation box whose text names the player; the name goes into the text made inert.
void Confirm(int boxId, const std::string& name, SParam a1, SParam a2) {
    if (!UIManager()) return;
    UIManager()->CreateMessageBox(boxId, GetMsgBoxDescrib(boxId, SParam(EscapeMarkup(name))), a1, a2, SParam(0),
                                  SParam(0));
}

}  // namespace

std::string CPopupState::GetHeroPic(int job, int sex, int kind) {
    if (job < 1 || sex < 0 || kind < 0 || kind > 1) return std::string();
    return GetUIPic(46000 + 100 * job + 10 * sex + kind);
}

void CPopupState::Reset() {
    name.clear();
    job = sex = level = playerId = -1;
}

SParam CPopupState::OnAddFriend(SParam, SParam, SParam, SParam) {
    return Relation("OnAddFriend", __LINE__, CModFriend::RELATION_ADD, CModFriend::RELATION_FRIEND);
}

SParam CPopupState::OnAddEnemy(SParam, SParam, SParam, SParam) {
    return Relation("OnAddEnemy", __LINE__, CModFriend::RELATION_ADD, CModFriend::RELATION_ENEMY);
}

SParam CPopupState::OnDelEnemy(SParam, SParam, SParam, SParam) {
    return Relation("OnDelEnemy", __LINE__, CModFriend::RELATION_REMOVE, CModFriend::RELATION_ENEMY);
}

SParam CPopupState::OnMaster(SParam, SParam, SParam, SParam) {
    return Relation("OnMaster", __LINE__, CModFriend::RELATION_ADD, CModFriend::RELATION_MASTER);
}

SParam CPopupState::OnDisciple(SParam, SParam, SParam, SParam) {
    return Relation("OnDisciple", __LINE__, CModFriend::RELATION_ADD, CModFriend::RELATION_DISCIPLE);
}

SParam CPopupState::OnDelFriend(SParam, SParam, SParam, SParam) {
    CPopupState* popup = PopupState();
    const std::string name = popup->name;
    const int playerId = popup->playerId;
    if (name.empty()) return SParam(-1);
    // The box carries its own copy of the id and the name: the data may be cleared meanwhile.
    Confirm(kBoxDelFriend, name, SParam(playerId), SParam(name));
    popup->Reset();
    return SParam(1);
}

SParam CPopupState::OnKickOutGuild(SParam, SParam, SParam, SParam) {
    CPopupState* popup = PopupState();
    const std::string name = popup->name;
    const int playerId = popup->playerId;
    if (playerId < 0 || name.empty()) return SParam(-1);
    Confirm(kBoxKickOutGuild, name, SParam(playerId), SParam(0));
    popup->Reset();
    return SParam(1);
}

SParam CPopupState::OnInviteJoinFaction(SParam, SParam, SParam, SParam) {
    CPopupState* popup = PopupState();
    const std::string name = popup->name;
    const int playerId = popup->playerId;
    if (name.empty()) return Missing("OnInviteJoinFaction", __LINE__);
    // A chat name link knows no id: -1 widened with its sign invites by name.
    GetGuildSystem()->InviteActor((long long)playerId, name.c_str());
    popup->Reset();
    return SParam(1);
}

SParam CPopupState::OnTalkNPC(SParam npc, SParam, SParam, SParam) {
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero) return SParam(1);
    CActionMsg msg;
    msg.nKind = kTouchObject;
    msg.nTargetID = CallBackInt(npc);
    hero->GetActionStatusMachine()->OnMsg(msg);
    return SParam(0);
}

CPopupState* PopupState() {
    static CPopupState s_popup;
    return &s_popup;
}
