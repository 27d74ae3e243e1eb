// The road set-up shared by the end-to-end test and the start-up benchmark: a copy of the built
// tree with both stand-ins serving the sample world, wired together as tools/run.sh does it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "game/SampleWorld.h"
#include "game/StandinServer.h"
#include "game/replies/LoginReplies.h"
#include "http/StandinHttp.h"
#include "net/CmdRegistry.h"

namespace road {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The server list with every row's port (column 3) set; bytes kept as they are (GBK).
inline std::string WithPort(const std::string& table, int port) {
    std::string out;
    int lineNo = 0;
    for (size_t at = 0, end; at < table.size(); at = end + 1) {
        end = table.find('\n', at);
        if (end == std::string::npos) end = table.size();
        std::string line = table.substr(at, end - at);
        if (++lineNo > 2 && !line.empty() && line[0] != '#') {
            size_t c3 = 0;
            for (int tabs = 0; tabs < 3 && c3 != std::string::npos; ++tabs) c3 = line.find('\t', c3 + (tabs ? 1 : 0));
            if (c3 != std::string::npos) {
                const size_t c4 = line.find('\t', c3 + 1);
                line.replace(c3 + 1, (c4 == std::string::npos ? line.size() : c4) - c3 - 1, std::to_string(port));
            }
        }
        out += line + "\n";
    }
    return out;
}

// Copies the built resource tree `res` and the sample HTTP content from `assets` into `dir`,
// starts the game stand-in (as the standin program runs it) and the HTTP stand-in, and points the
// copy at them. False, with a line on stderr, at the first step that fails.
inline bool StartRoad(const fs::path& dir, const fs::path& res, const fs::path& assets,
                      standin::CStandinServer& game, std::unique_ptr<standin::HttpService>& http) {
    std::error_code ec;
    fs::copy(res, dir / "res", fs::copy_options::recursive, ec);
    if (!ec) fs::copy(assets / "server/http", dir / "http", fs::copy_options::recursive, ec);
    fs::create_directories(dir / "run");
    fs::create_directories(dir / "http" / "update");
    if (ec) {
        fprintf(stderr, "road: cannot copy the resource tree %s: %s\n", res.c_str(), ec.message().c_str());
        return false;
    }
    BaseModuleMgr()->Init();
    standin::InstallModuleReplies(game);
    standin::LoginWorld world = standin::DefaultLoginWorld();
    if (!standin::LoadSampleWorld((assets / "server/world").string(), world)) {
        fprintf(stderr, "road: cannot load the sample world\n");
        return false;
    }
    standin::InstallLoginReplies(game, world);
    if (!game.Start(0)) {
        fprintf(stderr, "road: the game stand-in did not start\n");
        return false;
    }
    const std::string servers = WithPort(ReadFile(dir / "res/Data/server.txt"), game.Port());
    WriteFile(dir / "res/Data/server.txt", servers);
    WriteFile(dir / "http/update/server.txt", servers);

    standin::PackZipFolders((dir / "http").string());
    http.reset(new standin::HttpService((dir / "http").string()));
    if (!http->Start(0)) {
        fprintf(stderr, "road: the HTTP stand-in did not start\n");
        return false;
    }
    http->SetPtInfo("1.0.0", http->BaseUrl() + "update/", http->BaseUrl());
    const std::string base = "http://127.0.0.1:" + std::to_string(http->Port());
    WriteFile(dir / "run/config_varnel.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n    <PTURL>" + base +
                  "/pt</PTURL>\n    <UpdateInfoURL>" + base + "/update/</UpdateInfoURL>\n    <ChunkResURL>" + base +
                  "/</ChunkResURL>\n</config>\n");
    return true;
}

}  // namespace road
