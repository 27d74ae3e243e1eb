// The engine headless with the UI's resources: the generated art, the content of assets/ and
// the test forms; a screen that records every UI event its form hands it; touches through the
// engine's own dispatcher, in design points (y up).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "log_capture.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCTouch.h"
#include "engine/engine_fixture.h"
#include "ui/CtrlDef.h"
#include "ui/DefCtrlMgr.h"
#include "ui/Form.h"
#include "ui/FormFactory.h"
#include "ui/UITypeDefineMgr.h"
#include "uimanager/UIState.h"

namespace ui_test {

// One UI event as the screen saw it.
struct Seen {
    int id = 0;
    std::string path;  // control names, outermost first, joined by "/"
    void* pointer = nullptr;
    std::string text;  // the innermost record's text, when it carries one
    int order = 0;     // across every recording screen
};

inline int nextOrder() {
    static int s_order = 0;
    return ++s_order;
}

inline std::string describe(UIEventEx* e) {
    std::string path;
    for (UIEventEx* r = e; r; r = r->getParam()) {
        std::string name = r->getCtrlID();
        if (!r->getParam()) break;  // the innermost record names nothing
        path += (path.empty() ? "" : "/") + name;
    }
    return path;
}

class RecordingState : public CState {
public:
    int ProcessEvent(UIEventEx* e) override {
        Seen s;
        s.id = e->getEventID();
        s.path = describe(e);
        s.pointer = e->getPointer();
        s.order = nextOrder();
        UIEventEx* inner = e;
        while (inner->getParam()) inner = inner->getParam();
        if (const UIEventParamString* str = dynamic_cast<const UIEventParamString*>(inner))
            s.text = str->getString();
        seen.push_back(s);
        return 1;
    }
    // "id path" lines, without the events listed in skip.
    std::vector<std::string> lines(std::vector<int> skip = {}) const {
        std::vector<std::string> out;
        for (const Seen& s : seen) {
            bool skipped = false;
            for (int k : skip) skipped = skipped || k == s.id;
            if (!skipped) out.push_back(std::to_string(s.id) + (s.path.empty() ? "" : " " + s.path));
        }
        return out;
    }
    std::vector<Seen> seen;
};

// Form ids are file names under the test forms.
class FileFormFactory : public CFormFactory {
public:
    std::vector<std::string> files;
    const char* GetXmlPath(int id) override {
        return id >= 0 && id < (int)files.size() ? files[id].c_str() : nullptr;
    }
};

// Collects the log lines written while it lives.
class LogCapture : public test_log::Capture {
public:
    // True when some line contains the text.
    bool has(const std::string& text) const { return Count({text.c_str()}) > 0; }
    std::string all() const {
        std::string s;
        for (const std::string& l : Lines()) s += l + "\n";
        return s;
    }
};

inline void useTestResources() {
    static bool done = false;
    if (done) return;
    done = true;
    cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(
        {std::string(RPG_TEST_ART_DIR) + "/", std::string(RPG_ART_DIR) + "/",
         std::string(RPG_SOURCE_DIR) + "/assets/", std::string(RPG_TEST_DATA_DIR) + "/fixtures/"});
    CUITypeDefineMgr::sharedUITypeDefineMgr()->ReLoad();
    CDefCtrlMgr::sharedDefCtrlMgr()->ReLoad();
}

class UIFixture : public engine_test::EngineFixture {
protected:
    UIFixture() {
        designWidth = 480;
        designHeight = 320;
    }
    void SetUp() override {
        useTestResources();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // Forms go with the scene; nothing of one test may reach the next.
        scene()->removeAllChildrenWithCleanup(true);
        step(1, 0);
        EngineFixture::TearDown();
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
        EXPECT_TRUE(CForm::m_FormVector.empty()) << "a form outlived its test";
    }

    // Builds a form from text, adds it to the scene and shows it.
    CForm* formFromText(const std::string& xml, CState* state, bool show = true) {
        CCtrlDef def;
        if (!def.LoadFromMemory(xml.data(), xml.size(), "test form")) return nullptr;
        CForm* form = def.Create(state);
        if (form && show) {
            scene()->addChild(form);
            form->SetVisible(true);
        }
        return form;
    }
    CForm* formFromFile(const char* path, CState* state, bool show = true) {
        CCtrlDef def;
        if (!def.Load(path)) return nullptr;
        CForm* form = def.Create(state);
        if (form && show) {
            scene()->addChild(form);
            form->SetVisible(true);
        }
        return form;
    }

    // Touches through the view, as the window would send them: design points, y up.
    void down(float x, float y, int id = 1) { send(0, x, y, id); }
    void move(float x, float y, int id = 1) { send(1, x, y, id); }
    void up(float x, float y, int id = 1) { send(2, x, y, id); }
    void cancel(float x, float y, int id = 1) { send(3, x, y, id); }
    void tap(float x, float y, int id = 1) {
        down(x, y, id);
        up(x, y, id);
    }

private:
    void send(int phase, float x, float y, int id) {
        float px = x, py = designHeight - y;
        switch (phase) {
            case 0:
                view->handleTouchesBegin(1, &id, &px, &py);
                break;
            case 1:
                view->handleTouchesMove(1, &id, &px, &py);
                break;
            case 2:
                view->handleTouchesEnd(1, &id, &px, &py);
                break;
            default:
                view->handleTouchesCancel(1, &id, &px, &py);
                break;
        }
    }
};

}  // namespace ui_test
