#include "screen_harness.h"

#include <mutex>
#include <thread>

#include "CCCommon.h"
#include "net/CmdRegistry.h"
#include "net/NetCommon.h"
#include "net/ServerNet.h"
#include "ui/DefCtrlMgr.h"
#include "ui/Form.h"
#include "ui/UIObject.h"
#include "ui/UITypeDefineMgr.h"
#include "uimanager/UICallBack.h"

namespace screen_test {

namespace {

// Worker threads of the screens (notice fetches, downloads) log too.
std::mutex s_logLock;
std::vector<std::string>* s_log = nullptr;

void KeepLine(const char* line) {
    std::lock_guard<std::mutex> hold(s_logLock);
    if (s_log && line) s_log->push_back(line);
}

std::string Joined(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& name : path) out += (out.empty() ? "" : "/") + name;
    return out;
}

}  // namespace

std::vector<std::string> ScreenHarness::Folders() {
#ifdef RPG_RES_DIR
    // Test programs of real screens run on the built tree: its generated art is what a player sees.
    return {std::string(RPG_RES_DIR) + "/", std::string(RPG_SOURCE_DIR) + "/assets/",
            std::string(RPG_TEST_DATA_DIR) + "/fixtures/"};
#else
    return {std::string(RPG_SOURCE_DIR) + "/assets/", std::string(RPG_TEST_DATA_DIR) + "/fixtures/"};
#endif
}

void ScreenHarness::SetUp() {
    RenderFixture::SetUp();
    {
        std::lock_guard<std::mutex> hold(s_logLock);
        s_log = &logLines;
    }
    cocos2d::CCSetLogSink(&KeepLine);

    std::vector<std::string> paths = files->getSearchPaths();
    savedPaths = paths;
    for (const std::string& folder : Folders()) paths.push_back(folder);
    files->setSearchPaths(paths);
    CUITypeDefineMgr::sharedUITypeDefineMgr()->ReLoad();
    CDefCtrlMgr::sharedDefCtrlMgr()->ReLoad();

    manager = new CUIObjectManager();
    savedMaker = UIStateFactory()->SetExtraMaker([this](int id) -> CState* {
        auto it = makers.find(id);
        return it == makers.end() ? nullptr : it->second();
    });
    savedNoticeSink = SetClientNoticeSink([this](const std::string& text, bool repeatAllowed) {
        notices.push_back(Notice{text, repeatAllowed});
    });
    savedBoxSink = SetMessageBoxSink([this](int id, const std::string& text, SParam a, SParam b, SParam c, SParam d) {
        boxes.push_back(Box{id, text, {a, b, c, d}});
    });
}

void ScreenHarness::TearDown() {
    if (server) {
        Net()->ShutDown((unsigned int)-1);
        server->Stop();
        server.reset();
        BaseModuleMgr()->ClearQueue();
        SOCKET_BREAK_FLAG = false;
    }
    // The manager keeps its screens for the run; the test's screens and forms go with the test.
    for (auto& entry : manager->m_mapState) {
        entry.second->RemoveForm();
        delete entry.second;
    }
    manager->m_mapState.clear();
    delete manager;
    manager = nullptr;
    UIStateFactory()->SetExtraMaker(std::move(savedMaker));
    SetClientNoticeSink(std::move(savedNoticeSink));
    SetMessageBoxSink(std::move(savedBoxSink));

    cocos2d::CCSetLogSink(nullptr);
    {
        std::lock_guard<std::mutex> hold(s_logLock);
        s_log = nullptr;
    }
    for (const std::string& line : logLines)
        if (line.find("no ctrl") != std::string::npos) ADD_FAILURE() << "the toolkit logged: " << line;
    files->setSearchPaths(savedPaths);
    RenderFixture::TearDown();
}

void ScreenHarness::Screens(std::map<int, std::function<CUIState*()>> more) {
    for (auto& entry : more) makers[entry.first] = std::move(entry.second);
}

CUIState* ScreenHarness::Show(int stateId) {
    manager->ShowState(stateId);
    CUIState* screen = manager->GetDialog(stateId);
    EXPECT_NE(screen, nullptr) << "no screen for state " << stateId;
    if (screen) {
        EXPECT_NE(screen->m_pForm, nullptr) << "state " << stateId << " built no form";
    }
    return screen;
}

CUIObject* ScreenHarness::Control(int stateId, const std::vector<std::string>& path) {
    CUIState* screen = manager->GetDialog(stateId);
    if (!screen) {
        ADD_FAILURE() << "state " << stateId << " is not live (control " << Joined(path) << ")";
        return nullptr;
    }
    CForm* form = screen->GetForm();
    if (!form) {
        ADD_FAILURE() << "state " << stateId << " has no form (control " << Joined(path) << ")";
        return nullptr;
    }
    CUIObject* at = form;
    for (const std::string& name : path) {
        at = at->GetChildByName(name);
        if (!at) {
            ADD_FAILURE() << "the form of state " << stateId << " has no control " << Joined(path) << " (missing "
                          << name << ")";
            return nullptr;
        }
    }
    return at;
}

bool ScreenHarness::HasControl(int stateId, const std::vector<std::string>& path) {
    CUIState* screen = manager->GetDialog(stateId);
    CUIObject* at = screen ? screen->GetForm() : nullptr;
    for (size_t i = 0; at && i < path.size(); ++i) at = at->GetChildByName(path[i]);
    return at != nullptr;
}

void ScreenHarness::Send(int stateId, const std::vector<std::string>& path, int eventId) {
    if (CUIObject* control = Control(stateId, path)) control->SetEvent((UIEventID)eventId, nullptr);
}

SParam ScreenHarness::Attr(int stateId, int attrib, const std::vector<std::string>& path) {
    if (path.size() > 8) ADD_FAILURE() << "a control path has at most eight names";
    if (!Control(stateId, path) || path.size() > 8) return SParam();
    std::vector<std::string> n(path);
    n.resize(8);
    return manager->GetDialog(stateId)->GetAttr(attrib, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]);
}

void ScreenHarness::SetAttr(int stateId, int attrib, SParam value, const std::vector<std::string>& path) {
    if (path.size() > 8) ADD_FAILURE() << "a control path has at most eight names";
    if (!Control(stateId, path) || path.size() > 8) return;
    std::vector<std::string> n(path);
    n.resize(8);
    manager->GetDialog(stateId)->SetAttr(attrib, value, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]);
}

void ScreenHarness::Step(int ms) {
    res_test::FakeClock::Now() += (std::uint64_t)ms;
    time->Tick();
    gfx->Tick();
    manager->Tick();
    step(1, (float)ms / 1000.0f);
}

Answer ScreenHarness::AnswerBox(bool confirm) {
    Answer answer;
    if (answered >= boxes.size()) {
        ADD_FAILURE() << "no message box waits for an answer";
        return answer;
    }
    const Box& box = boxes[answered++];
    if (!GetMsgBoxInfo(box.id)) {
        ADD_FAILURE() << "message box " << box.id << " has no row";
        return answer;
    }
    answer.name = GetMsgBoxCell(box.id, confirm ? 9 : 10);
    if (UICallBack callback = G_UICallBackFunc(answer.name)) {
        answer.found = true;
        answer.result = callback(box.values[0], box.values[1], box.values[2], box.values[3]);
    }
    return answer;
}

void ScreenHarness::ConnectServer() {
    static bool begun = false;
    if (!begun) {
        begun = true;
        BaseModuleMgr()->Init();
        ASSERT_EQ(1, Net()->Begin(0, 0x4C00, 2, 1000, 0x4C00, 0x4C00, 0));
    }
    server.reset(new standin::CStandinServer());
    ASSERT_TRUE(server->Start(0));
    server->SetHeartbeatInterval(0);
    BaseModuleMgr()->ClearQueue();
    SOCKET_BREAK_FLAG = false;
    ASSERT_GE(Net()->Connect("127.0.0.1", server->Port()), 0);
    ASSERT_TRUE(server->WaitConnections(1, 3000));
}

bool ScreenHarness::NextPacket(unsigned int cmd, standin::Request& out, int timeoutMs) {
    if (!server) {
        ADD_FAILURE() << "ConnectServer first";
        return false;
    }
    return server->WaitRequest(cmd, out, timeoutMs);
}

}  // namespace screen_test
