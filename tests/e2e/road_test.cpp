// The client program, headless, against the stand-in HTTP service and the stand-in game server
// serving the sample world, set up as tools/run.sh does it. It must pass the assets procedure
// (platform information, the sample patch, the chunk resources), reach the login procedure and
// leave a picture of each procedure it passed, of the design size.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "road_setup.h"
#include "shot_check.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

const fs::path kAssets = fs::path(RPG_SOURCE_DIR) / "assets";

using road::ReadFile;

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/road_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        ASSERT_TRUE(road::StartRoad(dir, RPG_RES_DIR, kAssets, game, http));
    }
    void TearDown() override {
        if (http) http->Stop();
        game.Stop();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Runs the client headless for some frames in the run folder; its exit status, or -1 when it
    // had to be stopped.
    int RunClient(int frames, const fs::path& shot, const fs::path& shots) {
        const std::string log = (dir / "client.log").string();
        std::vector<std::string> args = {CLIENT_BIN,  "--res",    (dir / "res").string(),
                                         "--data",    (dir / "data").string(),
                                         "--frames",  std::to_string(frames),
                                         "--window",  "800x600",
                                         "--screenshot", shot.string(),
                                         "--shots",   shots.string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // The client reads its configuration from the folder it starts in.
        const fs::path here = fs::current_path();
        fs::current_path(dir / "run");
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, CLIENT_BIN, &actions, nullptr, argv.data(), environ);
        fs::current_path(here);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return -2;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        clientLog = ReadFile(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool Logged(const std::string& text) const { return clientLog.find(text) != std::string::npos; }

    fs::path dir;
    standin::CStandinServer game;
    std::unique_ptr<standin::HttpService> http;
    std::string clientLog;
};

}  // namespace

TEST_F(RoadTest, AssetsProcedureLeadsToTheLoginProcedure) {
    const fs::path shot = dir / "last.png";
    ASSERT_EQ(RunClient(240, shot, dir / "shots"), 0) << clientLog;

    // The assets procedure asked the platform, took the sample patch and the chunk resources.
    EXPECT_EQ(http->CountHits("/pt"), 1);
    EXPECT_EQ(http->CountHits("/update/chunk_001/1.0.0/sample1.zip"), 1);
    EXPECT_GE(http->CountHits("/chunk_res/config.zip"), 1);
    EXPECT_TRUE(fs::exists(dir / "data/chunk_001/patch_note.txt")) << "the patch was not unpacked";
    // Then it handed over to the login procedure, whose patch check found nothing newer.
    EXPECT_TRUE(Logged("CGamePro_Login::onSuccess")) << clientLog;
    EXPECT_FALSE(Logged("refused")) << clientLog;

    const road::ShotLook last = road::LookAt(shot.string());
    EXPECT_EQ(last.width, 800);
    EXPECT_EQ(last.height, 600);

    // A picture of each procedure passed, of the design size of an 800 x 600 window, each showing
    // its screen.
    for (const char* name : {"01-assets.png", "02-login.png"}) {
        const road::ShotLook look = road::LookAt((dir / "shots" / name).string());
        EXPECT_TRUE(look.read) << name << " was not saved\n" << clientLog;
        EXPECT_EQ(look.width, 800) << name;
        EXPECT_EQ(look.height, 600) << name;
        EXPECT_TRUE(road::NotBlank(look)) << name << ": " << look.colours << " colours";
        EXPECT_TRUE(Logged(std::string("procedure screenshot: ") + (dir / "shots" / name).string())) << name;
    }
}
