#include "game/replies/MsgBoxReplies.h"

#include "CCCommon.h"
#include "modules/player/ModPlayer.h"
#include "net/CJson.h"

namespace standin {

namespace {

// The role list of the account logged in on the connection, as the login's reply carries it.
void ReplyBackToRoles(CStandinServer& server, const Request& req, LoginSession& login, MsgBoxSession& boxes) {
    {
        std::lock_guard<std::mutex> hold(boxes.lock);
        ++boxes.backToRoleRequests;
    }
    std::lock_guard<std::mutex> hold(login.lock);
    auto owner = login.accountOfConn.find(req.conn);
    if (owner == login.accountOfConn.end()) return;
    auto account = login.world.accounts.find(owner->second);
    if (account == login.world.accounts.end()) return;
    CJSON table;
    for (const LoginRole& role : account->second.roles) {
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
    const int result = account->second.roles.empty() ? 2 : 0;
    FLASH_MSG msg;
    const unsigned short cmd = CModPlayer::CMD_LOGIN;
    if (msg.SetCMD(cmd, GetClientResponse(cmd), result, account->second.userId, 0, "", &table) == 1)
        server.Push(msg, req.conn);
}

void ReplyExitPrompt(CStandinServer& server, const Request& req, MsgBoxSession& boxes) {
    std::string text;
    {
        std::lock_guard<std::mutex> hold(boxes.lock);
        text = boxes.exitPrompt;
    }
    FLASH_MSG msg;
    const unsigned short cmd = CModPlayer::CMD_EXIT_PROMPT;
    if (msg.SetCMD(cmd, GetClientResponse(cmd), text) == 1) server.Push(msg, req.conn);
}

void TakeBoxAnswer(const Request& req, MsgBoxSession& boxes) {
    ServerBoxAnswer answer;
    answer.conn = req.conn;
    if (req.Decode(&answer.boxId, &answer.row, &answer.tag) != 1) {
        cocos2d::CCLog("stand-in: a message box answer could not be read");
        return;
    }
    std::lock_guard<std::mutex> hold(boxes.lock);
    boxes.answers.push_back(answer);
}

}  // namespace

bool PushServerBox(CStandinServer& server, int conn, long long boxId, const std::string& text,
                   const std::vector<std::string>& buttons, int countDown, int tag) {
    CJSON table;
    for (const std::string& caption : buttons) {
        CJSON_ARRAY* row = JSON_ARRAY();
        row->Append(caption.c_str());
        table.AddArray(row);
    }
    FLASH_MSG msg;
    const unsigned short cmd = CModPlayer::CMD_MESSAGE_BOX;
    if (msg.SetCMD(cmd, GetClientResponse(cmd), boxId, text, &table, countDown, tag, 0, "", 0, 0, 0, 0) != 1)
        return false;
    return server.Push(msg, conn);
}

std::shared_ptr<MsgBoxSession> InstallMsgBoxReplies(CStandinServer& server, std::shared_ptr<LoginSession> login) {
    std::shared_ptr<MsgBoxSession> boxes = std::make_shared<MsgBoxSession>();
    server.OnRequest(CModPlayer::CMD_MESSAGE_BOX,
                     [boxes](CStandinServer&, const Request& req) { TakeBoxAnswer(req, *boxes); });
    server.OnRequest(CModPlayer::CMD_EXIT_PROMPT,
                     [boxes](CStandinServer& s, const Request& req) { ReplyExitPrompt(s, req, *boxes); });
    server.OnRequest(CModPlayer::CMD_BACK_SELECT_ROLE, [boxes, login](CStandinServer& s, const Request& req) {
        ReplyBackToRoles(s, req, *login, *boxes);
    });
    return boxes;
}

}  // namespace standin
