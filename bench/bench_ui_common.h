// Shared set-up of the headless UI benchmarks: each bench/*.cpp is its own program, so the common
// pieces live here as inline functions.
#pragma once

#include <benchmark/benchmark.h>
#include <rapidxml/rapidxml.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "ui/CtrlDef.h"
#include "ui/Form.h"

namespace bench_ui {

// The generated pictures sit beside the programs: <build>/bin/../res.
inline std::string ResourceDir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0) return "res/";
    std::string path(exe, (size_t)n);
    return path.substr(0, path.find_last_of('/')) + "/../res/";
}

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// An offscreen window of the given design size running one empty scene, drawn once; the scene
// is retained for the whole run.
inline cocos2d::CCScene* StartScene(float width, float height, const std::vector<std::string>& searchPaths) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    cocos2d::OpenLog(false);
    cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(searchPaths);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, cocos2d::kResolutionShowAll);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->setOpenGLView(view);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->retain();
    director->runWithScene(scene);
    director->drawSceneWithDelta(0);
    return scene;
}

// A form built from XML, shown on the scene; null when the XML does not make one.
inline CForm* BuildShown(const std::string& xml, CState* screen, cocos2d::CCScene* scene) {
    CCtrlDef def;
    if (!def.LoadFromMemory(xml.data(), xml.size(), "bench")) return nullptr;
    CForm* form = def.Create(screen);
    if (!form) return nullptr;
    scene->addChild(form);
    form->SetVisible(true);
    return form;
}

inline void ParseXml(const std::string& xml) {
    std::vector<char> buf(xml.begin(), xml.end());
    buf.push_back(0);
    rapidxml::xml_document<char> doc;
    doc.parse<0>(buf.data());
    benchmark::DoNotOptimize(doc.first_node());
}

// Dialog d of a grid five wide, 190 by 150 apart, left open for its children.
inline std::string OpenDialog(int d) {
    return "<Dialog><Attribute id=\"Dialog_" + std::to_string(d) + "\" x=\"" + std::to_string((d % 5) * 190) +
           "\" y=\"" + std::to_string((d / 5) * 150) + "\" cx=\"180\" cy=\"140\" visible=\"true\"/>";
}

// Place and size of cell c in a dialog's grid of three columns.
inline std::string CellRect(int c) {
    return "x=\"" + std::to_string((c % 3) * 60) + "\" y=\"" + std::to_string((c / 3) * 45) +
           "\" cx=\"56\" cy=\"40\"";
}

}  // namespace bench_ui
