// The stand-in HTTP service program: serves a resource folder on loopback until stopped.
//   standin_http --root DIR [--port N] [--pt-version V]
// Folders named "<name>.zip.d" below the root are packed into "<name>.zip" first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "StopSignals.h"
#include "http/StandinHttp.h"

int main(int argc, char** argv) {
    int port = 0;
    std::string root, version = "1.0.0";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--port") && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--root") && i + 1 < argc) {
            root = argv[++i];
        } else if (!std::strcmp(argv[i], "--pt-version") && i + 1 < argc) {
            version = argv[++i];
        } else {
            std::fprintf(stderr, "usage: standin_http --root DIR [--port N] [--pt-version V]\n");
            return 2;
        }
    }
    if (root.empty() || port < 0 || port > 65535) {
        std::fprintf(stderr, "usage: standin_http --root DIR [--port N] [--pt-version V]\n");
        return 2;
    }

    standin::StopSignals stop;

    standin::PackZipFolders(root);
    standin::HttpService service(root);
    if (!service.Start(port)) return 1;
    service.SetPtInfo(version, service.BaseUrl() + "update/", service.BaseUrl());
    std::printf("listening on 127.0.0.1:%d\n", service.Port());
    std::fflush(stdout);

    stop.Wait();
    service.Stop();
    return 0;
}
