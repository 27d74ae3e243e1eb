// The UI toolkit, headless: building a 200-control form from its XML, beside parsing the same
// XML alone (counter "build_over_parse"), cold (texture, sprite-frame, font and file-lookup
// caches emptied before each build, as for a form opened first) and warm (the same form built
// again with its pictures and fonts cached); and a touch (down and up) dispatched through 20
// shown forms of 50 controls each, beside the same touch with no form (counter "over_empty").
// The aims: a form builds in under 5 ms, a touch is dispatched in under 0.2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCFontRegistry.h"
#include "CCScene.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "bench_ui_common.h"
#include "ui/CtrlDef.h"
#include "ui/Form.h"
#include "uimanager/UIState.h"

USING_NS_CC;
using namespace bench_ui;

namespace {

const float kWidth = 960, kHeight = 640;

CCScene* g_scene = nullptr;

void StartEngine() {
    if (!g_scene) g_scene = StartScene(kWidth, kHeight, {ResourceDir()});
}

// Dialogs of 10 controls each: the dialog, 4 picture buttons, 2 captioned outlined buttons, an
// atlas-frame button, and a container with a button inside.
std::string FormXml(int dialogs) {
    std::string x = "<UI><Form><Attribute id=\"BenchForm\" touchenable=\"false\"/>";
    for (int d = 0; d < dialogs; ++d) {
        x += OpenDialog(d);
        for (int c = 0; c < 8; ++c) {
            std::string id = "Button_" + std::to_string(d) + "_" + std::to_string(c);
            std::string pos = CellRect(c);
            if (c < 4) {
                x += "<Button><Attribute id=\"" + id + "\" " + pos +
                     " pic=\"ArtRes/tousle/button.png\" "
                     "piclight=\"ArtRes/tousle/button_light.png\"/></Button>";
            } else if (c < 6) {
                x += "<Button><Attribute id=\"" + id + "\" " + pos +
                     " pic=\"ArtRes/tousle/button.png\" caption=\"确定\"/>"
                     "<Font FontSize=\"14\" strokesize=\"1\" strokecolor=\"0\"/></Button>";
            } else if (c < 7) {
                x += "<Button><Attribute id=\"" + id + "\" " + pos +
                     " pic=\"ArtRes/UI/share/stencil.png\"/></Button>";
            } else {
                x += "<Dialog><Attribute id=\"" + id + "\" " + pos + "/><Button><Attribute id=\"Inner_" + id +
                     "\" cx=\"20\" cy=\"20\"/></Button></Dialog>";
            }
        }
        x += "</Dialog>";
    }
    return x + "</Form></UI>";
}

void BM_ParseFormXml(benchmark::State& state) {
    StartEngine();
    const std::string xml = FormXml(20);
    for (auto _ : state) ParseXml(xml);
}
BENCHMARK(BM_ParseFormXml)->Unit(benchmark::kMillisecond);

size_t CountControls(CForm* form) {
    size_t controls = 0;
    std::vector<CUIObject*> stack(form->m_vecChildren.begin(), form->m_vecChildren.end());
    while (!stack.empty()) {
        CUIObject* o = stack.back();
        stack.pop_back();
        ++controls;
        stack.insert(stack.end(), o->m_vecChildren.begin(), o->m_vecChildren.end());
    }
    return controls;
}

// What a form opened for the first time finds: no picture, frame, font or path cached.
void EmptyCaches() {
    CCPoolManager::sharedPoolManager()->finalize();
    CCTextureCache::purgeSharedTextureCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCFontRegistry::purge();
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// Builds the form each iteration; only the build is timed. Cold empties the caches before each
// build, warm builds once untimed first so every timed build finds them filled.
void BuildForm(benchmark::State& state, bool cold) {
    StartEngine();
    const std::string xml = FormXml(20);
    CState screen;
    double parseSeconds = 0;
    {
        // The baseline of this run: the XML parse alone.
        const int kRuns = 50;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i) ParseXml(xml);
        parseSeconds = Seconds(t0) / kRuns;
    }
    if (!cold) {
        CCtrlDef def;
        def.LoadFromMemory(xml.data(), xml.size(), "bench");
        def.Create(&screen);
        CCPoolManager::sharedPoolManager()->finalize();
    }
    size_t controls = 0;
    double buildSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) EmptyCaches();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        CCtrlDef def;
        def.LoadFromMemory(xml.data(), xml.size(), "bench");
        CForm* form = def.Create(&screen);
        buildSeconds += Seconds(t0);
        state.PauseTiming();
        if (!form) {
            state.SkipWithError("the form did not build");
            break;
        }
        controls = CountControls(form);
        CCPoolManager::sharedPoolManager()->finalize();
        state.ResumeTiming();
    }
    double mean = state.iterations() ? buildSeconds / (double)state.iterations() : 0;
    state.counters["controls"] = (double)controls;
    state.counters["build_ms"] = mean * 1000;
    state.counters["parse_ms"] = parseSeconds * 1000;
    state.counters["build_over_parse"] = parseSeconds > 0 ? mean / parseSeconds : 0;
}

void BM_BuildForm200Cold(benchmark::State& state) { BuildForm(state, true); }
BENCHMARK(BM_BuildForm200Cold)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BuildForm200Warm(benchmark::State& state) { BuildForm(state, false); }
BENCHMARK(BM_BuildForm200Warm)->Unit(benchmark::kMillisecond);

// Down and up at a point inside the topmost forms' controls, through the view as a window
// would send them.
void TapThroughView(float x, float y) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    int id = 1;
    float px = x, py = kHeight - y;
    view->handleTouchesBegin(1, &id, &px, &py);
    view->handleTouchesEnd(1, &id, &px, &py);
}

void BM_TouchDispatch(benchmark::State& state) {
    StartEngine();
    const int forms = (int)state.range(0);
    const float x = (float)state.range(1), y = (float)state.range(2);
    // The baseline of this run: the same tap with no form, the engine's and the touch layer's
    // own cost.
    const int kBaseRuns = 2000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBaseRuns; ++i) TapThroughView(x, y);
    double baseSeconds = Seconds(t0) / kBaseRuns;

    std::vector<CState> screens((size_t)forms);
    std::vector<CForm*> built;
    const std::string xml = FormXml(5);  // 50 controls
    for (int i = 0; i < forms; ++i)
        if (CForm* form = BuildShown(xml, &screens[(size_t)i], g_scene)) built.push_back(form);
    CCPoolManager::sharedPoolManager()->finalize();
    double seconds = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        TapThroughView(x, y);
        seconds += Seconds(t);
    }
    for (CForm* f : built) f->removeFromParentAndCleanup(true);
    CCPoolManager::sharedPoolManager()->finalize();
    double mean = seconds / (double)state.iterations();
    state.counters["forms"] = forms;
    state.counters["tap_us"] = mean * 1e6;
    state.counters["over_empty"] = baseSeconds > 0 ? mean / baseSeconds : 0;
}
// (forms, x, y): no form; 20 forms with a tap on a button of each; 20 forms, a tap on no control.
BENCHMARK(BM_TouchDispatch)
    ->Args({0, 20, 20})
    ->Args({20, 20, 20})
    ->Args({20, 950, 630})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
