// Replies of the character-selection commands: deleting a role (124) answers with the deletion
// result (133) and takes the role out of the account.
#pragma once

#include <memory>

#include "game/StandinServer.h"
#include "game/replies/LoginReplies.h"

namespace standin {

void InstallCharSelReplies(CStandinServer& server, std::shared_ptr<LoginSession> session);

}  // namespace standin
