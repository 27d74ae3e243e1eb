// Replies of the message module: the server's heartbeat.
#include "game/StandinServer.h"

namespace standin {

// The real server beats well inside the client's 60 s watch.
const int kHeartbeatMs = 10000;

void InstallNetReplies(CStandinServer& server) { server.SetHeartbeatInterval(kHeartbeatMs); }

}  // namespace standin
