#include "game/replies/RegisterReplies.h"

#include <string>

#include "CCCommon.h"
#include "game/SampleWorld.h"
#include "modules/player/ModPlayer.h"

namespace standin {

namespace {

// The results the login screen tells apart.
enum { REGISTER_REFUSED = 1, REGISTER_CREATED = 2 };
// Longer names and passwords are refused, as a real server refuses them.
const size_t kMaxField = 31;

bool Acceptable(const std::string& text) { return !text.empty() && text.size() <= kMaxField && IsUtf8(text); }

void ReplyRegister(CStandinServer& server, const Request& req, LoginSession& session) {
    std::string account, password;
    if (req.Decode(&account, &password) != 1) return;
    int result = REGISTER_REFUSED;
    if (Acceptable(account) && Acceptable(password)) {
        std::lock_guard<std::mutex> hold(session.lock);
        std::map<std::string, LoginAccount>& accounts = session.world.accounts;
        if (!accounts.count(account)) {
            int userId = 1000;
            for (const auto& entry : accounts) userId = entry.second.userId > userId ? entry.second.userId : userId;
            LoginAccount& created = accounts[account];
            created.password = password;
            created.userId = userId + 1;
            result = REGISTER_CREATED;
        }
    }
    if (result == REGISTER_REFUSED) cocos2d::CCLog("stand-in: registration of \"%s\" refused", account.c_str());
    FLASH_MSG msg;
    const unsigned short cmd = CModPlayer::CMD_REGISTER;
    if (msg.SetCMD(cmd, GetClientResponse(cmd), result) == 1) server.Push(msg, req.conn);
}

}  // namespace

void InstallRegisterReplies(CStandinServer& server, std::shared_ptr<LoginSession> session) {
    server.OnRequest(CModPlayer::CMD_REGISTER,
                     [session](CStandinServer& s, const Request& req) { ReplyRegister(s, req, *session); });
}

}  // namespace standin
