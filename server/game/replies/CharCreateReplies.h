// The reply to creating the first role (command 2): the role joins the account that logged in on
// the connection, so the next login lists it, and then enters its town.
#pragma once

#include <memory>

#include "game/replies/LoginReplies.h"

namespace standin {

// Results of the create request, as the client reads them.
enum { CREATE_OK = 0, CREATE_REFUSED = 7, CREATE_NAME_TAKEN = 8, CREATE_NOT_LOGGED_IN = 1 };

// Installs the reply on the session the login replies serve.
void InstallCharCreateReplies(CStandinServer& server, std::shared_ptr<LoginSession> session);

}  // namespace standin
