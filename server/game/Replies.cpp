// Every module's default replies; each module keeps its own in replies/.
#include "game/StandinServer.h"
#include "game/replies/LoginReplies.h"

namespace standin {

void InstallNetReplies(CStandinServer& server);

void InstallModuleReplies(CStandinServer& server) {
    InstallNetReplies(server);
    InstallLoginReplies(server);
}

}  // namespace standin
