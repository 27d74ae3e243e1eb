#include "game/replies/CharCreateReplies.h"

#include <string>

#include "CCCommon.h"
#include "game/SampleWorld.h"
#include "modules/player/ModPlayer.h"

namespace standin {

namespace {

const int kMaxRoles = 3;
// The role list carries names in a 32-byte field with its terminator.
const size_t kMaxNameBytes = 31;
const int kFirstRoleId = 6001;

void SendResult(CStandinServer& server, int conn, int result) {
    unsigned char byte = (unsigned char)result;
    FLASH_MSG msg;
    const unsigned short cmd = CModPlayer::CMD_PLAYER_FIRST_INIT;
    if (msg.SetCMD(cmd, GetClientResponse(cmd), &byte) == 1) server.Push(msg, conn);
}

bool NameTaken(const LoginWorld& world, const std::string& name) {
    for (const auto& entry : world.accounts)
        for (const LoginRole& role : entry.second.roles)
            if (role.name == name) return true;
    return false;
}

int NextRoleId(const LoginWorld& world) {
    int id = kFirstRoleId - 1;
    for (const auto& entry : world.accounts)
        for (const LoginRole& role : entry.second.roles)
            if (role.id > id) id = role.id;
    return id + 1;
}

void ReplyCreate(CStandinServer& server, const Request& req, LoginSession& session) {
    int job = 0, sex = 0;
    std::string typed;
    if (req.Decode(&job, &typed, &sex) != 1) return;
    std::lock_guard<std::mutex> hold(session.lock);
    LoginWorld& world = session.world;
    auto owner = session.accountOfConn.find(req.conn);
    auto account = owner == session.accountOfConn.end() ? world.accounts.end() : world.accounts.find(owner->second);
    if (account == world.accounts.end()) {
        cocos2d::CCLog("stand-in: create request on connection %d without a login", req.conn);
        SendResult(server, req.conn, CREATE_NOT_LOGGED_IN);
        return;
    }
    // The typed name is kept as sent: UTF-8, as the role list carries names.
    const std::string& name = typed;
    if (job < 1 || job > 3 || sex < 0 || sex > 1 || typed.empty() || !IsUtf8(typed) ||
        name.size() > kMaxNameBytes || (int)account->second.roles.size() >= kMaxRoles) {
        SendResult(server, req.conn, CREATE_REFUSED);
        return;
    }
    if (NameTaken(world, name)) {
        SendResult(server, req.conn, CREATE_NAME_TAKEN);
        return;
    }
    LoginRole role;
    role.id = NextRoleId(world);
    role.name = name;
    role.sex = sex;
    role.level = 1;
    role.job = job;
    account->second.roles.push_back(role);
    SendResult(server, req.conn, CREATE_OK);
    SendEnterTown(server, req.conn, world, role);
}

}  // namespace

void InstallCharCreateReplies(CStandinServer& server, std::shared_ptr<LoginSession> session) {
    ModPlayer()->Init();
    server.OnRequest(CModPlayer::CMD_PLAYER_FIRST_INIT,
                     [session](CStandinServer& s, const Request& req) { ReplyCreate(s, req, *session); });
}

}  // namespace standin
