// The stand-in game server program: listens on loopback and serves until stopped.
//   standin --port N (0 picks a free port) [--assets DIR]
// With --assets the login replies serve the sample world of DIR/server/world.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "StopSignals.h"
#include "game/SampleWorld.h"
#include "game/StandinServer.h"
#include "game/replies/NoticeReplies.h"

int main(int argc, char** argv) {
    int port = 0;
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--port") && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::fprintf(stderr, "usage: standin --port N [--assets DIR]\n");
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "standin: bad port %d\n", port);
        return 2;
    }

    standin::StopSignals stop;

    // The command table the client registers is the one the server speaks.
    BaseModuleMgr()->Init();

    standin::CStandinServer server;
    standin::InstallModuleReplies(server);
    if (!assets.empty()) {
        standin::LoginWorld world = standin::DefaultLoginWorld();
        if (standin::LoadSampleWorld(assets + "/server/world", world)) standin::InstallLoginReplies(server, world);
    }
    if (!server.Start(port)) return 1;
    std::printf("listening on 127.0.0.1:%d\n", server.Port());
    std::fflush(stdout);
    // The sample world's tips run through the marquee and the notice list now and then.
    std::unique_ptr<standin::TipRotation> tips;
    if (!assets.empty())
        tips.reset(new standin::TipRotation(server, standin::LoadTips(assets + "/server/world/tips.txt"), 45000));

    stop.Wait();
    tips.reset();
    server.Stop();
    return 0;
}
