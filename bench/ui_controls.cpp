// The UI controls, headless: laying out a 2,000-character chat line of rich text with colours and
// links, beside the same characters as one plain run (counter "over_plain"); and a 1,000-row list
// scrolled for 300 frames, each frame timed, beside 300 frames of the same scene without the list
// (counter "over_empty"). Rows are made as they come into view and never recycled: the counter
// "late_over_early" compares the last 30 frames with the first 30 to show whether the growing
// row count costs frame time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "bench_ui_common.h"
#include "ui/CtrlDef.h"
#include "ui/DefCtrlMgr.h"
#include "ui/Form.h"
#include "ui/ScrollView.h"
#include "ui/StaticText.h"
#include "ui/UITypeDefineMgr.h"
#include "uimanager/UIState.h"

USING_NS_CC;
using namespace bench_ui;

namespace {

const float kWidth = 480, kHeight = 320;

// The source folder of this file: the type definitions and control templates live under assets.
std::string SourceAssets() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/../assets/";
}

CCScene* g_scene = nullptr;

void StartEngine() {
    if (g_scene) return;
    g_scene = StartScene(kWidth, kHeight, {ResourceDir(), SourceAssets()});
    CUITypeDefineMgr::sharedUITypeDefineMgr()->ReLoad();
    CDefCtrlMgr::sharedDefCtrlMgr()->ReLoad();
}

CForm* Build(const std::string& xml, CState* screen) { return BuildShown(xml, screen, g_scene); }

// ---------------------------------------------------------------- rich text

const char* const kTextForm =
    "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/><StaticText><Attribute id=\"T\" cx=\"400\" "
    "cy=\"300\" linedis=\"2\"/><Font FontName=\"FONT_NAME_COMMON\" FontSize=\"16\" "
    "FontColor=\"255255255\"/></StaticText></Form></UI>";

// Twenty-character pieces, half Chinese: "<name>: 你好..." in turn white, coloured and linked.
std::string ChatLine(bool styled, int& characters) {
    const char* colours[] = {"255255255", "255215000", "000255000", "030144255"};
    std::string markup;
    characters = 0;
    for (int piece = 0; characters < 2000; ++piece) {
        std::string text = "player" + std::to_string(piece % 10) + ":  ";  // ten characters
        for (int k = 0; k < 5; ++k) text += "你好";                       // ten more
        characters += 20;
        std::string escaped = UIMarkupEscape(text);
        if (!styled) {
            markup += escaped;
            continue;
        }
        std::string id = piece % 5 == 4 ? "item" + std::to_string(piece) : "";
        markup += "<Text text=\"" + escaped + "\" color=\"" + colours[piece % 4] + "\"" +
                  (id.empty() ? "" : " id=\"" + id + "\" underline=\"true\"") + "/>";
    }
    return styled ? markup : "<Text text=\"" + markup + "\"/>";
}

double LayoutOnce(CStaticText* text, const std::string& markup) {
    auto t0 = std::chrono::steady_clock::now();
    text->OnSetText("");
    text->OnSetText(markup);
    double s = Seconds(t0);
    CCPoolManager::sharedPoolManager()->finalize();
    return s;
}

void BM_RichTextChatLine2000(benchmark::State& state) {
    StartEngine();
    CState screen;
    CForm* form = Build(kTextForm, &screen);
    CStaticText* text = form ? dynamic_cast<CStaticText*>(form->GetChildByName("T")) : nullptr;
    if (!text) {
        state.SkipWithError("no rich text control");
        return;
    }
    int characters = 0;
    const std::string styled = ChatLine(true, characters);
    const std::string plain = ChatLine(false, characters);
    LayoutOnce(text, styled);  // the size caches are filled once per process
    // The baseline of this run: the same characters as one plain run.
    const int kBaseRuns = 10;
    double plainSeconds = 0;
    for (int i = 0; i < kBaseRuns; ++i) plainSeconds += LayoutOnce(text, plain);
    plainSeconds /= kBaseRuns;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text->OnSetText("");
        CCPoolManager::sharedPoolManager()->finalize();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        text->OnSetText(styled);
        seconds += Seconds(t0);
        state.PauseTiming();
        CCPoolManager::sharedPoolManager()->finalize();
        state.ResumeTiming();
    }
    double mean = seconds / (double)state.iterations();
    state.counters["characters"] = characters;
    state.counters["layout_ms"] = mean * 1000;
    state.counters["plain_ms"] = plainSeconds * 1000;
    state.counters["over_plain"] = plainSeconds > 0 ? mean / plainSeconds : 0;
    form->removeFromParentAndCleanup(true);
    CCPoolManager::sharedPoolManager()->finalize();
}
BENCHMARK(BM_RichTextChatLine2000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- scroll list

const char* const kListForm =
    "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/>"
    "<ScrollList><Attribute id=\"L\" x=\"20\" y=\"10\" cx=\"200\" cy=\"300\" scrolldir=\"1\" scrollbarV=\"Bar\"/>"
    "<ScrollBar><Attribute id=\"Bar\" x=\"200\" cx=\"10\" cy=\"300\" scrolldir=\"1\" "
    "sliderbg=\"ArtRes/tousle/progresspath.png\" silderprogress=\"ArtRes/tousle/button.png\"/></ScrollBar>"
    "<ListItem><Attribute id=\"Row\" cx=\"200\" cy=\"60\"/>"
    "<Button><Attribute id=\"Btn\" cx=\"200\" cy=\"60\" pic=\"ArtRes/tousle/button.png\" caption=\"行\" "
    "visible=\"true\"/><Font FontSize=\"14\"/></Button>"
    "</ListItem></ScrollList></Form></UI>";

const int kFrames = 300;

// Per-frame seconds of 300 frames; with a list, its offset moves 100 points a frame.
std::vector<double> Frames(CScrollList* list) {
    std::vector<double> out;
    CCDirector* director = CCDirector::sharedDirector();
    for (int f = 0; f < kFrames; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        if (list) list->OnSetOffSetY(300.0f + 100.0f * (float)(f + 1));
        director->drawSceneWithDelta(1.0f / 60);
        out.push_back(Seconds(t0));
    }
    return out;
}

double Mean(const std::vector<double>& v, size_t from, size_t to) {
    double s = 0;
    for (size_t i = from; i < to; ++i) s += v[i];
    return to > from ? s / (double)(to - from) : 0;
}

void BM_ScrollList1000Rows300Frames(benchmark::State& state) {
    StartEngine();
    // The baseline of this run: the same frames with nothing on the scene.
    double emptyFrame = Mean(Frames(nullptr), 0, kFrames);
    double frame = 0, early = 0, late = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CState screen;
        CForm* form = Build(kListForm, &screen);
        CScrollList* list = form ? dynamic_cast<CScrollList*>(form->GetChildByName("L")) : nullptr;
        if (!list) {
            state.SkipWithError("no scroll list");
            return;
        }
        for (int k = 0; k < 1000; ++k) list->OnAddItem("r" + std::to_string(k));
        CCPoolManager::sharedPoolManager()->finalize();
        state.ResumeTiming();
        std::vector<double> times = Frames(list);
        state.PauseTiming();
        frame += Mean(times, 0, kFrames);
        early += Mean(times, 0, 30);
        late += Mean(times, kFrames - 30, kFrames);
        rows = list->CreatedRows();
        form->removeFromParentAndCleanup(true);
        CCPoolManager::sharedPoolManager()->finalize();
        state.ResumeTiming();
    }
    double n = (double)state.iterations();
    state.counters["frame_us"] = frame / n * 1e6;
    state.counters["empty_frame_us"] = emptyFrame * 1e6;
    state.counters["over_empty"] = emptyFrame > 0 ? frame / n / emptyFrame : 0;
    state.counters["late_over_early"] = early > 0 ? late / early : 0;
    state.counters["rows_made"] = rows;
}
BENCHMARK(BM_ScrollList1000Rows300Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
