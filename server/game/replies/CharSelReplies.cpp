#include "game/replies/CharSelReplies.h"

#include "modules/player/ModPlayer.h"

namespace standin {

namespace {

enum { DELETED = 0, NOT_DELETED = 1 };

// Only a role of the account logged in on this connection can go.
void ReplyDeleteActor(CStandinServer& server, const Request& req, LoginSession& session) {
    int userId = 0, roleId = 0;
    if (req.Decode(&userId, &roleId) != 1) return;
    int result = NOT_DELETED;
    {
        std::lock_guard<std::mutex> hold(session.lock);
        auto owner = session.accountOfConn.find(req.conn);
        auto account = owner == session.accountOfConn.end() ? session.world.accounts.end()
                                                            : session.world.accounts.find(owner->second);
        if (account != session.world.accounts.end() && account->second.userId == userId) {
            std::vector<LoginRole>& roles = account->second.roles;
            for (auto it = roles.begin(); it != roles.end(); ++it) {
                if (it->id != roleId) continue;
                roles.erase(it);
                result = DELETED;
                break;
            }
        }
    }
    FLASH_MSG msg;
    const unsigned short cmd = CModPlayer::CMD_DELETE_ACTOR_RESULT;
    if (msg.SetCMD(cmd, GetClientResponse(cmd), userId, roleId, result) == 1) server.Push(msg, req.conn);
}

}  // namespace

void InstallCharSelReplies(CStandinServer& server, std::shared_ptr<LoginSession> session) {
    server.OnRequest(CModPlayer::CMD_DELETE_ACTOR,
                     [session](CStandinServer& s, const Request& req) { ReplyDeleteActor(s, req, *session); });
}

}  // namespace standin
