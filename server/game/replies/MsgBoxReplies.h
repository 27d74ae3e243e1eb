// The server message box (91) pushed to a client and the answer it sends back on the same
// command, the exit prompt (147) and the return to role selection (129), which answers with the
// account's role list the way the login does.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/StandinServer.h"
#include "game/replies/LoginReplies.h"

namespace standin {

// One answer to a server message box: the box id, the row of the pressed button and the tag.
struct ServerBoxAnswer {
    int conn = -1;
    long long boxId = 0;
    int row = -1;
    int tag = 0;
};

// What the message box replies serve and what they heard.
struct MsgBoxSession {
    std::mutex lock;
    // The text of the exit prompt; may carry colour runs.
    std::string exitPrompt = "{003确定要离开游戏吗？}";
    std::vector<ServerBoxAnswer> answers;
    int backToRoleRequests = 0;
};

// Pushes a server message box to one connection (or all with -1): box id, text, the button
// texts (a caption, optionally "/" and an action name), the count-down in seconds and the tag.
bool PushServerBox(CStandinServer& server, int conn, long long boxId, const std::string& text,
                   const std::vector<std::string>& buttons, int countDown, int tag);

std::shared_ptr<MsgBoxSession> InstallMsgBoxReplies(CStandinServer& server, std::shared_ptr<LoginSession> login);

}  // namespace standin
