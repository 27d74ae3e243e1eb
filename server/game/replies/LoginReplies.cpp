#include "game/replies/LoginReplies.h"

#include <cstring>
#include <memory>

#include "CCCommon.h"
#include "core/Common.h"
#include "core/GamePro_Login.h"
#include "game/replies/CharCreateReplies.h"
#include "game/replies/CharSelReplies.h"
#include "game/replies/MsgBoxReplies.h"
#include "game/replies/RegisterReplies.h"
#include "modules/player/ModPlayer.h"
#include "net/md5.h"
#include "net/records/JsonRecordsTown.h"
#include "world/ModTown.h"

namespace standin {

namespace {

enum { RESULT_OK = 0, RESULT_REFUSED = 1, RESULT_NO_ROLE = 2 };

// Reply 1: result, user id, a value, a text, then the role rows.
void SendLoginReply(CStandinServer& server, int conn, int result, int userId, const std::vector<LoginRole>& roles) {
    CJSON table;
    for (const LoginRole& role : roles) {
        CJSON_ARRAY* row = JSON_ARRAY();
        row->Append(role.id);
        row->Append(role.name.c_str());
        row->Append(0);
        row->Append(role.sex);
        row->Append(role.level);
        row->Append(role.job);
        row->Append(0);
        table.AddArray(row);
    }
    FLASH_MSG msg;
    const unsigned short cmd = CModPlayer::CMD_LOGIN;
    if (msg.SetCMD(cmd, GetClientResponse(cmd), result, userId, 0, "", &table) == 1) server.Push(msg, conn);
}

void ReplyAccount(CStandinServer& server, const Request& req, LoginSession& session) {
    std::string account, password;
    int serverId = 0;
    if (req.Decode(&account, &password, &serverId) != 1) return;
    std::lock_guard<std::mutex> hold(session.lock);
    const LoginWorld& world = session.world;
    auto it = world.accounts.find(account);
    if (it == world.accounts.end() || it->second.password != password) {
        SendLoginReply(server, req.conn, RESULT_REFUSED, 0, {});
        return;
    }
    session.accountOfConn[req.conn] = account;
    const LoginAccount& found = it->second;
    SendLoginReply(server, req.conn, found.roles.empty() ? RESULT_NO_ROLE : RESULT_OK, found.userId, found.roles);
}

void ReplyPlatform(CStandinServer& server, const Request& req, LoginSession& session) {
    std::string gameUser, spid, userId, token, sign, version, key, driver;
    int serverId = 0, time = 0, os = 0, net = 0;
    if (req.Decode(&gameUser, &spid, &userId, &token, &sign, &version, &serverId, &time, &os, &net, &key, &driver) !=
        1)
        return;
    std::lock_guard<std::mutex> hold(session.lock);
    const LoginWorld& world = session.world;
    // The hand-off counts only with the signature of the shared key.
    const std::string expected = CGamePro_Login::SignLogin(time, serverId, spid, gameUser, world.signKey);
    auto it = world.accounts.find(gameUser);
    if (key != expected || it == world.accounts.end()) {
        SendLoginReply(server, req.conn, RESULT_REFUSED, 0, {});
        return;
    }
    session.accountOfConn[req.conn] = gameUser;
    const LoginAccount& found = it->second;
    SendLoginReply(server, req.conn, found.roles.empty() ? RESULT_NO_ROLE : RESULT_OK, found.userId, found.roles);
}

void ReplyEnterGame(CStandinServer& server, const Request& req, LoginSession& session) {
    int userId = 0, roleId = 0;
    if (req.Decode(&userId, &roleId) != 1) return;
    std::lock_guard<std::mutex> hold(session.lock);
    const LoginWorld& world = session.world;
    const LoginRole* role = nullptr;
    for (const auto& entry : world.accounts)
        if (entry.second.userId == userId)
            for (const LoginRole& r : entry.second.roles)
                if (r.id == roleId) role = &r;
    if (!role) return;
    SendEnterTown(server, req.conn, world, *role);
}

}  // namespace

void SendEnterTown(CStandinServer& server, int conn, const LoginWorld& world, const LoginRole& role) {
    // Who the role is, then where it stands.
    std::unique_ptr<CJSONMSG<strGetPlayerInfo>> info(new CJSONMSG<strGetPlayerInfo>());
    info->nHandle = role.id;
    std::snprintf(info->szName, sizeof(info->szName), "%s", role.name.c_str());
    info->nLevel = role.level;
    info->nSex = role.sex;
    info->nVocation = role.job;
    info->sceneID = world.sceneId;
    info->nHp = info->nMaxHp = 100;
    server.PushJson(*info, conn);

    FLASH_MSG msg;
    const unsigned short cmd = CModTown::CMD_ACTOR_ENTER_TOWN;
    // handle, kind, role, job, name, map, scene name, speed, 9, 10, actor, weapon, ride, wings,
    // hp, max hp, mp, max mp, width, height, scene, sex, tile x, tile y, guild id, guild name
    if (msg.SetCMD(cmd, GetClientResponse(cmd), (long long)role.id, 0, role.id, role.job, role.name, "town",
                   "Town", 200, 0, 0, 1, 0, 0, 0, 100, 100, 50, 50, world.mapWidth, world.mapHeight, world.sceneId,
                   role.sex, world.tileX, world.tileY, 0, "") == 1)
        server.Push(msg, conn);
}

LoginWorld DefaultLoginWorld() {
    LoginWorld world;
    LoginAccount tester;
    tester.password = "secret";
    tester.userId = 1001;
    LoginRole hero;
    hero.id = 5001;
    hero.name = "Hero";
    hero.level = 12;
    hero.job = 2;
    tester.roles.push_back(hero);
    world.accounts["tester"] = tester;
    LoginAccount newcomer;
    newcomer.password = "secret";
    newcomer.userId = 1002;
    world.accounts["newcomer"] = newcomer;
    world.signKey = CGamePro_Login::kDefaultLoginSignKey;
    return world;
}

std::shared_ptr<LoginSession> InstallLoginReplies(CStandinServer& server, const LoginWorld& world) {
    ModPlayer()->Init();
    ModTown()->Init();
    std::shared_ptr<LoginSession> session = std::make_shared<LoginSession>();
    session->world = world;
    server.OnRequest(CModPlayer::CMD_LOGIN,
                     [session](CStandinServer& s, const Request& req) { ReplyAccount(s, req, *session); });
    server.OnRequest(CModPlayer::CMD_LOGIN_SDK,
                     [session](CStandinServer& s, const Request& req) { ReplyPlatform(s, req, *session); });
    server.OnRequest(CModPlayer::CMD_ENTER_GAME,
                     [session](CStandinServer& s, const Request& req) { ReplyEnterGame(s, req, *session); });
    InstallCharCreateReplies(server, session);
    InstallCharSelReplies(server, session);
    InstallRegisterReplies(server, session);
    InstallMsgBoxReplies(server, session);
    return session;
}

}  // namespace standin
