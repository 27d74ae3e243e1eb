// Replies of the login commands: the account login (1), the platform hand-off (161, signed with
// the login signing key) and the enter-game request (3), which places the role in its town.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/StandinServer.h"

namespace standin {

struct LoginRole {
    int id = 0;
    std::string name;
    int sex = 0, level = 1, job = 1;
};

struct LoginAccount {
    std::string password;
    int userId = 0;
    std::vector<LoginRole> roles;
};

// The small world the login replies serve.
struct LoginWorld {
    std::map<std::string, LoginAccount> accounts;
    // The signing key shared with the client (the client's default unless set otherwise).
    std::string signKey;
    // Town of every role, with its map size in tiles.
    int sceneId = 1;
    int mapWidth = 200, mapHeight = 150;
    int tileX = 20, tileY = 30;
};

// The default world: account "tester" / "secret" (user 1001) with role 5001 "Hero", and
// account "newcomer" / "secret" (user 1002) without roles.
LoginWorld DefaultLoginWorld();

// The reply to entering the game with a role: who the role is, then the town it stands in.
void SendEnterTown(CStandinServer& server, int conn, const LoginWorld& world, const LoginRole& role);

// The world while the replies serve it: the role replies change it, so every reply takes the
// lock. Each connection remembers the account that logged in on it.
struct LoginSession {
    std::mutex lock;
    LoginWorld world;
    std::map<int, std::string> accountOfConn;
};

// Installs the login replies, and the role replies that share their session, for that world
// (the game modules register their commands first). Returns the session.
std::shared_ptr<LoginSession> InstallLoginReplies(CStandinServer& server,
                                                  const LoginWorld& world = DefaultLoginWorld());

}  // namespace standin
