// A packet handler that throws, as the started client meets it in its main loop: the trace is
// closed, written to "dump.txt" in the writable folder, and the next packet is handled.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CCFileUtils.h"
#include "ExcuteTime.h"
#include "log_capture.h"
#include "net/FlashMsg.h"
#include "procedure_fixture.h"
#include "temp_dir.h"

using namespace flow_test;

namespace {

// A command pair no game module uses.
const int kThrowCmd = 0x7E51, kNextCmd = 0x7E52;
const int kModule = 0x7E, kThrowAction = 0x51, kNextAction = 0x52;
int g_nextHandled = 0;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HandlerFault : public GameFlow {
protected:
    void SetUp() override {
        GameFlow::SetUp();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
    }
    void TearDown() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
        ExcuteTime::s_pExecuteTime[0] = '\0';
        ExcuteTime::s_pExecuteFlag = ExcuteTime::s_pExecuteTime;
        ExcuteTime::m_isOpen = false;
        GameFlow::TearDown();
    }
    test_tmp::TempDir dir{"handler_fault"};
};

}  // namespace

TEST_F(HandlerFault, ThrowingHandlerWritesTheClosedTraceToDumpFile) {
    CBaseModule base;
    base.RegistHandleCMD(kThrowCmd, kModule, kThrowAction,
                         [](FLASH_MSG*, CObject*) -> int { throw std::runtime_error("bad row"); }, "", "%d");
    base.RegistHandleCMD(kNextCmd, kModule, kNextAction,
                         [](FLASH_MSG*, CObject*) -> int { return ++g_nextHandled; }, "", "%d");

    // A recorded trace, the write position at its end and stale bytes behind it that must not
    // reach the dump.
    const char trace[] = "OnCMD 0x7E51\nHandle_Row";
    std::memcpy(ExcuteTime::s_pExecuteTime, trace, sizeof trace);
    ExcuteTime::s_pExecuteFlag = ExcuteTime::s_pExecuteTime + strlen(trace);
    std::memcpy(ExcuteTime::s_pExecuteFlag + 1, "STALE", 6);
    ExcuteTime::m_isOpen = true;

    g_nextHandled = 0;
    FLASH_MSG* bad = g_AllocClientMsg();
    ASSERT_EQ(1, bad->SetCMD(kThrowCmd, "%d", 1));
    FLASH_MSG* next = g_AllocClientMsg();
    ASSERT_EQ(1, next->SetCMD(kNextCmd, "%d", 2));
    BaseModuleMgr()->SetFlashMsg(bad);
    BaseModuleMgr()->SetFlashMsg(next);

    test_log::Capture log;
    CGameProcedure::MainLoop();

    EXPECT_EQ(std::string(trace) + "\n\n", ReadFile(dir.file("dump.txt")));
    EXPECT_FALSE(ExcuteTime::m_isOpen);
    EXPECT_EQ(1u, log.Count({"bad row"}));
    EXPECT_EQ(1u, log.Count({"Handle_Row"}));  // the trace went to the log as well
    EXPECT_EQ(1, g_nextHandled);
    EXPECT_EQ(0, BaseModuleMgr()->GetFlagMsgCount());
}
