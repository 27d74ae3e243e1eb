// Reply of the account registration (53): a new account with its password joins the world and
// can log in at once; a name already taken, or an empty or malformed name or password, is refused.
#pragma once

#include <memory>

#include "game/StandinServer.h"
#include "game/replies/LoginReplies.h"

namespace standin {

void InstallRegisterReplies(CStandinServer& server, std::shared_ptr<LoginSession> session);

}  // namespace standin
