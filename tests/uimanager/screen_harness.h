// Screens under test, headless: the real screen manager builds the screen through the screen
// factory (fixture screens come in through the factory's extra maker) and its form from the form
// file the form factory names; clicks are raised on controls the way the toolkit raises them;
// the clock is fake and stepped; notices, message boxes and the packets the screen sends are
// captured. A control path that the form does not have fails the test, and so does any
// "no ctrl" line the toolkit logs while the test runs.
//
//   class MyScreenTest : public screen_test::ScreenHarness {};
//   TEST_F(MyScreenTest, Buys) {
//       Screens({{7, [] { return new CBagState(); }}});   // only for screens not in the factory yet
//       Show(7);
//       Click(7, {"Dialog_Main", "Button_Buy"});
//       Step(100);
//       EXPECT_EQ(Attr(7, ATTRIB_CAPTION, {"Dialog_Main", "Static_Money"}).GetString(), "10");
//       standin::Request req;
//       ASSERT_TRUE(NextPacket(0x0257, req));
//   }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/render_fixture.h"
#include "game/StandinServer.h"
#include "ui/UIDefine.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/UIObjectManager.h"
#include "uimanager/UIStateFactory.h"

class CUIObject;

namespace screen_test {

// A message box as the manager raised it.
struct Box {
    int id = 0;
    std::string text;
    SParam values[4];
};

// A notice as it reached the alert line.
struct Notice {
    std::string text;
    bool repeatAllowed = false;
};

// A callback named by a message box row, as answering the box found it.
struct Answer {
    std::string name;     // the row's confirm or cancel name
    bool found = false;   // the callback table has a function under that name
    SParam result;
};

class ScreenHarness : public render_test::RenderFixture {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Folders searched for form files, templates and art after the test's own file folder,
    // in order. By default the built resource tree (for programs that name one), the game's
    // assets, then this folder's fixtures.
    virtual std::vector<std::string> Folders();

    // Screens the factory does not make yet, by state id; the manager still creates them on demand.
    void Screens(std::map<int, std::function<CUIState*()>> makers);

    CUIObjectManager& Manager() { return *manager; }
    // The live screen, or null; never creates one.
    CUIState* Screen(int stateId) { return manager->GetDialog(stateId); }
    template <class T>
    T* ScreenAs(int stateId) {
        return dynamic_cast<T*>(Screen(stateId));
    }
    // Shows the screen through the manager (made on demand, its form built from its file).
    CUIState* Show(int stateId);
    void Hide(int stateId) { manager->HideState(stateId); }

    // The control at the path (names outermost first) of the screen's form; fails the test when
    // the screen, its form or any name along the path is missing.
    CUIObject* Control(int stateId, const std::vector<std::string>& path);
    bool HasControl(int stateId, const std::vector<std::string>& path);
    // The UI event the control raises on itself, carried up through its parents to the screen.
    void Send(int stateId, const std::vector<std::string>& path, int eventId);
    // A tap released inside the control.
    void Click(int stateId, const std::vector<std::string>& path) { Send(stateId, path, UIEVT_TOUCH_UP_IN); }
    // Attribute access through the screen's own SetAttr / GetAttr, after checking the path.
    SParam Attr(int stateId, int attrib, const std::vector<std::string>& path);
    void SetAttr(int stateId, int attrib, SParam value, const std::vector<std::string>& path);

    // One frame of ms: the clock, the time and render systems, the UI tick, the engine's frame.
    void Step(int ms);

    // Tables made from text ("INT\tSTRING...\nnames\nrows").
    void Table(int id, const std::string& text) { ASSERT_TRUE(tables->Put(id, text)); }

    // Client notices take the product's path (the alert line, or the floating tips while the
    // login or character-creation screen is up) instead of being captured in `notices`.
    void UseRealNotices() { SetClientNoticeSink(savedNoticeSink); }

    // Answers the oldest unanswered message box as the message-box screen would: the callback
    // named in column 9 (confirm) or 10 (cancel) of its row gets the box's four values.
    Answer AnswerBox(bool confirm);
    // From here on boxes go to the real message box screen instead of `boxes`.
    void UseRealBoxes() { SetMessageBoxSink(nullptr); }

    // Packets: connects the game's connection to a local stand-in server; NextPacket waits for the
    // next request of that command, which Decode then unpacks with the command's request format.
    void ConnectServer();
    bool NextPacket(unsigned int cmd, standin::Request& out, int timeoutMs = 2000);

    std::vector<Notice> notices;
    std::vector<Box> boxes;
    size_t answered = 0;
    std::vector<std::string> logLines;
    std::unique_ptr<standin::CStandinServer> server;

private:
    CUIObjectManager* manager = nullptr;
    std::map<int, std::function<CUIState*()>> makers;
    CUIStateFactory::Maker savedMaker;
    ClientNoticeSink savedNoticeSink;
    MessageBoxSink savedBoxSink;
    std::vector<std::string> savedPaths;
};

// For fixture forms that take the names of real forms: this folder's fixtures must win over any
// real file, and the button art they use is in place.
class FixtureFormHarness : public ScreenHarness {
public:
    std::vector<std::string> Folders() override {
        return {std::string(RPG_TEST_DATA_DIR) + "/fixtures/", std::string(RPG_SOURCE_DIR) + "/assets/"};
    }

protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        Put("ArtRes/uimgr/button.png", res_test::SolidPng(60, 30, {0, 0, 255, 255}));
    }
};

}  // namespace screen_test
