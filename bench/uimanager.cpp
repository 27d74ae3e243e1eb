// The screen manager, headless: 50 screens with forms of 100 controls each shown and hidden through
// the manager, beside the same calls made on the screens directly (counter "over_direct"); the
// same with the bulk release of the hidden forms after each round, so every show rebuilds its form
// from its file (counter "over_direct"); and a screen event sent to all of 100 live screens with
// state id -1, beside calling each screen's handler from a list (counter "over_direct").
// Each round ends as a frame does, with the autorelease pool drained inside the timing, so what
// a round leaves to the pool is paid in that round and memory stays flat ("rss_mb" at the end).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCScene.h"
#include "bench_ui_common.h"
#include "core/RenderSystem.h"
#include "uimanager/UIFormFactory.h"
#include "uimanager/UIObjectManager.h"
#include "uimanager/UIStateFactory.h"

USING_NS_CC;
using namespace bench_ui;

namespace {

const int kScreens = 50;
const int kEventScreens = 100;
const int kFirstId = 1000;  // ids no screen of the game uses, so none is in the keep list

// Ten dialogs of a dialog and nine picture buttons: 100 controls.
std::string FormXml(const std::string& name) {
    std::string x = "<UI><Form><Attribute id=\"" + name + "\" touchenable=\"false\"/>";
    for (int d = 0; d < 10; ++d) {
        x += OpenDialog(d);
        for (int c = 0; c < 9; ++c)
            x += "<Button><Attribute id=\"Button_" + std::to_string(c) + "\" " + CellRect(c) +
                 " pic=\"ArtRes/tousle/button.png\" visible=\"true\"/></Button>";
        x += "</Dialog>";
    }
    return x + "</Form></UI>";
}

class BenchScreen : public CUIState {
public:
    explicit BenchScreen(int formId) { SetForm(formId); }
    int OnEvent(std::string name, SParam a, SParam, SParam, SParam) override {
        hits += (int)name.size() + a.GetInt();
        return 1;
    }
    long long hits = 0;
};

struct World {
    CCScene* scene = nullptr;
    CUIObjectManager* manager = nullptr;
    std::vector<int> formIds;  // form id of screen kFirstId + i

    World() {
        OpenLog(false);
        char pattern[] = "/tmp/rpg_bench_uimgr_XXXXXX";
        const std::string root = std::string(mkdtemp(pattern)) + "/";
        std::system(("mkdir -p '" + root + "UI'").c_str());
        for (int id = 0; (int)formIds.size() < kScreens && id < 225; ++id) {
            const char* path = UIFormFactory()->GetXmlPath(id);
            if (!path) continue;
            FILE* f = fopen((root + path).c_str(), "wb");
            if (!f) continue;
            const std::string xml = FormXml("Form" + std::to_string(id));
            fwrite(xml.data(), 1, xml.size(), f);
            fclose(f);
            formIds.push_back(id);
        }
        scene = StartScene(960, 640, {root, ResourceDir()});
        CRenderSystem::InitSenceLayer(scene);

        manager = new CUIObjectManager();
        UIStateFactory()->SetExtraMaker([this](int stateId) -> CState* {
            const int i = stateId - kFirstId;
            if (i < 0 || i >= kEventScreens) return nullptr;
            return new BenchScreen(i < (int)formIds.size() ? formIds[(size_t)i] : -1);
        });
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// What a frame does after its work: the autoreleased objects lose their pool reference.
void DrainPool() { CCPoolManager::sharedPoolManager()->finalize(); }

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = fopen("/proc/self/statm", "r")) {
        if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        fclose(f);
    }
    return (double)resident * (double)sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

std::vector<CUIState*> LiveScreens(int count) {
    std::vector<CUIState*> out;
    for (int i = 0; i < count; ++i) out.push_back(TheWorld().manager->GetState(kFirstId + i));
    return out;
}

// Rounds of show-all then hide-all, through the manager and on the screens directly; with release,
// each round ends with the bulk release of the hidden forms.
void ShowHide(benchmark::State& state, bool release) {
    World& w = TheWorld();
    CUIObjectManager* m = w.manager;
    std::vector<CUIState*> screens = LiveScreens(kScreens);
    const int shown = (int)w.formIds.size();
    DrainPool();
    const int kBaseRounds = 5;
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kBaseRounds; ++r) {
        for (int i = 0; i < shown; ++i) screens[(size_t)i]->ShowForm();
        for (int i = 0; i < shown; ++i) screens[(size_t)i]->HideForm();
        if (release)
            for (int i = 0; i < shown; ++i) screens[(size_t)i]->RemoveForm();
        DrainPool();
    }
    const double direct = Seconds(t0) / kBaseRounds;

    double total = 0, drain = 0;
    long long rounds = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < shown; ++i) m->ShowState(kFirstId + i);
        for (int i = 0; i < shown; ++i) m->HideState(kFirstId + i);
        if (release) m->removeAllHideState();
        auto d = std::chrono::steady_clock::now();
        DrainPool();
        drain += Seconds(d);
        total += Seconds(t);
        ++rounds;
    }
    const double mean = rounds ? total / (double)rounds : 0;
    state.counters["screens"] = shown;
    state.counters["round_ms"] = mean * 1000;
    state.counters["drain_ms"] = rounds ? drain / (double)rounds * 1000 : 0;
    state.counters["direct_ms"] = direct * 1000;
    state.counters["over_direct"] = direct > 0 ? mean / direct : 0;
    state.counters["rss_mb"] = ResidentMb();
}

void BM_ShowHide50(benchmark::State& state) { ShowHide(state, false); }
BENCHMARK(BM_ShowHide50)->Unit(benchmark::kMillisecond);

void BM_ShowHideRelease50(benchmark::State& state) { ShowHide(state, true); }
BENCHMARK(BM_ShowHideRelease50)->Unit(benchmark::kMillisecond);

void BM_SetEventAll100(benchmark::State& state) {
    CUIObjectManager* m = TheWorld().manager;
    std::vector<CUIState*> screens = LiveScreens(kEventScreens);
    DrainPool();
    const int kBaseRuns = 2000;
    const std::string name = "UpdateMoney";
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kBaseRuns; ++r) {
        for (CUIState* s : screens) s->OnEvent(name, SParam(r), SParam(0), SParam(0), SParam(0));
        DrainPool();
    }
    const double direct = Seconds(t0) / kBaseRuns;

    double total = 0;
    long long runs = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        m->SetEvent(-1, name, (int)runs);
        DrainPool();
        total += Seconds(t);
        ++runs;
    }
    const double mean = runs ? total / (double)runs : 0;
    state.counters["screens"] = (double)m->m_mapState.size();
    state.counters["send_us"] = mean * 1e6;
    state.counters["over_direct"] = direct > 0 ? mean / direct : 0;
}
BENCHMARK(BM_SetEventAll100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
