// Start-up: time from process start to the login procedure being active and to all tables
// loaded, headless, against the stand-in servers with the sample world; beside it, in the same
// run, an empty engine start (a process that opens the view and draws one frame of an empty
// scene). Each iteration starts a fresh process (this program again, in a child role), which
// reports its milestones on a pipe; the time runs from just before the spawn. Counters (means):
// "first_frame_ms" of the empty start; "login_ms", "tables_ms" and "login_over_empty" (time to
// login over the empty start's first frame) of the client; "rss_mb" of both, the resident memory
// read from /proc/self/statm when the milestones are reached.
//
// Not measured yet: resident memory after entering the town. A started client stops at the login
// screen; nothing yet takes it through login, character choice and town entry without a player.
// When something does, add a third milestone at the main procedure becoming active
// (CGameProcedure::s_pProcMain) and report its "rss_town_mb" beside "rss_mb".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "CCApplication.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "core/GameProcedure.h"
#include "net/CmdRegistry.h"
#include "res/DataBaseSystem.h"
#include "../tests/e2e/road_setup.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

const char* const kChildFlag = "--startup-child";
const int kFrameLimit = 1800;  // a child that never gets there ends by itself

long long NowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = fopen("/proc/self/statm", "r")) {
        if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---------------------------------------------------------------- child side

int g_reportFd = -1;
long long g_loginNs = 0, g_tablesNs = 0;

void Report() {
    char line[128];
    const int n = snprintf(line, sizeof(line), "%lld %lld %ld\n", g_loginNs, g_tablesNs, ResidentKb());
    if (write(g_reportFd, line, (size_t)n) != n) _exit(3);
    close(g_reportFd);
    _exit(0);  // the milestones are all that is wanted; no shut-down
}

// Looks at the procedures once per frame.
class Probe : public cocos2d::CCObject {
public:
    void Check(float) {
        const long long now = NowNs();
        if (!g_loginNs && CGameProcedure::s_pProcActive &&
            CGameProcedure::s_pProcActive == (CGameProcedure*)CGameProcedure::s_pProcLogIn)
            g_loginNs = now;
        if (!g_tablesNs && CDataBaseSystem::m_bIsLoadDataOver.load(std::memory_order_acquire)) g_tablesNs = now;
        if (g_loginNs && g_tablesNs) Report();
    }
};

class ProbedClient : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        if (!AppDelegate::applicationDidFinishLaunching()) return false;
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(Probe::Check), &m_probe, 0, false);
        return true;
    }

private:
    Probe m_probe;
};

class EmptyLayer : public cocos2d::CCLayer {
public:
    void update(float) override {
        g_loginNs = g_tablesNs = NowNs();
        Report();
    }
};

class EmptyApp : public cocos2d::CCApplication {
public:
    bool applicationDidFinishLaunching() override {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
        director->setAnimationInterval(1.0 / 60);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        EmptyLayer* layer = new EmptyLayer();
        layer->init();
        layer->autorelease();
        scene->addChild(layer);
        layer->scheduleUpdate();
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// argv: kChildFlag <empty|client> <report fd> [<res dir> <data dir>]
int ChildMain(int argc, char** argv) {
    if (argc < 4) return 2;
    g_reportFd = atoi(argv[3]);
    const std::string role = argv[2];
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setViewName("startup");
    view->setFrameSize(960, 640);
    if (role == "empty") {
        EmptyApp app;
        app.setFrameLimit(kFrameLimit);
        return app.run();
    }
    if (argc < 6) return 2;
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(argv[4]);
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(argv[5]);
    ProbedClient app;
    app.setFrameLimit(kFrameLimit);
    app.run();
    return 4;  // ended without reaching both milestones
}

// ---------------------------------------------------------------- parent side

std::string g_self;
const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets";

using road::ReadFile;

// Both stand-ins with the sample world and a copy of the built tree pointing at them, as
// tools/run.sh sets them up; made once for the whole run.
struct World {
    fs::path dir;
    standin::CStandinServer game;
    std::unique_ptr<standin::HttpService> http;
    bool ok = false;

    World() {
        char name[] = "/tmp/startup_XXXXXX";
        if (!mkdtemp(name)) return;
        dir = name;
        const fs::path res = fs::path(g_self).parent_path().parent_path() / "res";
        ok = road::StartRoad(dir, res, kAssets, game, http);
    }
    ~World() {
        if (http) http->Stop();
        game.Stop();
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

struct Milestones {
    bool ok = false;
    double loginMs = 0, tablesMs = 0, rssMb = 0;
};

// Starts one child and waits for its report; the clock starts just before the spawn.
Milestones RunChild(const std::string& role) {
    Milestones m;
    int fds[2];
    if (pipe(fds) != 0) return m;
    std::vector<std::string> args = {g_self, kChildFlag, role, std::to_string(fds[1])};
    fs::path data;
    if (role == "client") {
        data = TheWorld().dir / ("data_" + std::to_string(getpid()) + "_" + std::to_string(NowNs()));
        args.push_back((TheWorld().dir / "res").string());
        args.push_back(data.string());
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The client reads its configuration from the folder it starts in.
    const fs::path here = fs::current_path();
    if (role == "client") fs::current_path(TheWorld().dir / "run");
    const long long start = NowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv.data(), environ);
    fs::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return m;
    }
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0) text.append(buffer, (size_t)n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long login = 0, tables = 0;
    long rssKb = 0;
    if (sscanf(text.c_str(), "%lld %lld %ld", &login, &tables, &rssKb) == 3 && login > start && tables > start) {
        m.ok = true;
        m.loginMs = (double)(login - start) / 1e6;
        m.tablesMs = (double)(tables - start) / 1e6;
        m.rssMb = (double)rssKb / 1024.0;
    }
    std::error_code ignored;
    if (!data.empty()) fs::remove_all(data, ignored);
    return m;
}

double g_emptyMeanMs = 0;

void Measure(benchmark::State& state, const std::string& role) {
    if (role == "client" && !TheWorld().ok) {
        state.SkipWithError("the stand-ins or the resource tree could not be set up");
        return;
    }
    double login = 0, tables = 0, rss = 0;
    int runs = 0;
    const int asked = role == "client" ? TheWorld().http->CountHits("/pt") : 0;
    for (auto _ : state) {
        const Milestones m = RunChild(role);
        if (!m.ok) {
            state.SkipWithError(("a " + role + " start did not report its milestones").c_str());
            return;
        }
        state.SetIterationTime(m.loginMs / 1000.0);
        login += m.loginMs;
        tables += m.tablesMs;
        rss += m.rssMb;
        ++runs;
    }
    if (!runs) return;
    state.counters["rss_mb"] = rss / runs;
    if (role == "empty") {
        g_emptyMeanMs = login / runs;
        state.counters["first_frame_ms"] = g_emptyMeanMs;
        return;
    }
    // Each start went the real way: through the platform request of the assets procedure.
    if (TheWorld().http->CountHits("/pt") - asked < runs) {
        state.SkipWithError("a client start reached the login procedure without asking the platform");
        return;
    }
    state.counters["login_ms"] = login / runs;
    state.counters["tables_ms"] = tables / runs;
    if (g_emptyMeanMs > 0) state.counters["login_over_empty"] = (login / runs) / g_emptyMeanMs;
}

void BM_EmptyEngineStart(benchmark::State& state) { Measure(state, "empty"); }
void BM_ClientStartToLogin(benchmark::State& state) { Measure(state, "client"); }

// Registered in this order so the empty start's mean is known when the client's ratio is made.
BENCHMARK(BM_EmptyEngineStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClientStartToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && strcmp(argv[1], kChildFlag) == 0) return ChildMain(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;
    g_self = fs::read_symlink("/proc/self/exe", ec).string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
