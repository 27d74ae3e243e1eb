// Command registry and module manager: first registration wins, dispatch by module and
// action bytes, the per-frame dispatch step, and a throwing handler.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/CmdRegistry.h"
#include "net_test_util.h"

using namespace nettest;

namespace {

TEST(Registry, LookupsOfUnknownAndOutOfRangeIds) {
    EXPECT_EQ(nullptr, GetClientRequest(65536));
    EXPECT_EQ(nullptr, GetClientRequest(-1));
    EXPECT_EQ(nullptr, GetClientResponse(0x6FFF));
    EXPECT_EQ(-1, GetModule(0x6FFF));
    EXPECT_EQ(-1, GetAction(0x6FFF));
    FLASH_CMD_INFO info(0, 1, 1, "%d", "%d");
    EXPECT_EQ(0, RegistClientPacketCMD(65536, info));
    EXPECT_EQ(0, RegistClientPacketCMD(-1, info));
}

TEST(Registry, FirstRegistrationKeepsItsFormats) {
    FLASH_CMD_INFO first(0x6001, 3, 4, "%d%s", "");
    FLASH_CMD_INFO second(0x6001, 5, 6, "%l", "%b");
    EXPECT_EQ(1, RegistClientPacketCMD(0x6001, first));
    EXPECT_EQ(0, RegistClientPacketCMD(0x6001, second));
    EXPECT_STREQ("%d%s", GetClientRequest(0x6001));
    ASSERT_NE(nullptr, GetClientResponse(0x6001));  // empty, not null
    EXPECT_STREQ("", GetClientResponse(0x6001));
    EXPECT_EQ(3, GetModule(0x6001));
    EXPECT_EQ(4, GetAction(0x6001));

    std::string tooLong(256, 'd');
    FLASH_CMD_INFO longInfo(0x6002, 1, 1, tooLong.c_str(), "%d");
    EXPECT_STREQ("", longInfo.request);
    EXPECT_STREQ("", longInfo.response);
}

struct Seen {
    std::vector<int> values;
    std::vector<const void*> objects;
};
Seen g_seen;

int ReadValue(FLASH_MSG* msg, CObject* obj) {
    int v = -1;
    msg->GetCMD("%d", &v);
    g_seen.values.push_back(v);
    g_seen.objects.push_back(obj);
    return 0;
}

FLASH_MSG* Packet(unsigned short cmd, int value) {
    FLASH_MSG* m = g_AllocClientMsg();
    m->SetCMD(cmd, "%d", value);
    return m;
}

class ModuleA : public CBaseModule {
public:
    int Handle_First(FLASH_MSG*, CObject*) { g_seen.values.push_back(1); return 0; }
    int Handle_Second(FLASH_MSG*, CObject*) { g_seen.values.push_back(2); return 0; }
};

TEST(ModuleMgr, FirstHandlerOfAPairWinsAndNullDoesNotTakeIt) {
    g_seen = Seen();
    ModuleA mod;
    mod.RegistHandleCMD(0x6101, 40, 1, &ModuleA::Handle_First, "", "%d");
    mod.RegistHandleCMD(0x6102, 40, 1, &ModuleA::Handle_Second, "", "%d");  // same pair
    mod.RegistHandleCMD(0x6103, 40, 2, nullptr, "%d", "");
    mod.RegistHandleCMD(0x6104, 40, 2, &ModuleA::Handle_Second, "", "");
    EXPECT_EQ(40, GetModule(0x6102));  // the command itself is still registered

    std::unique_ptr<FLASH_MSG> a(Packet(0x6101, 0)), b(Packet(0x6102, 0)), c(Packet(0x6104, 0));
    EXPECT_EQ(1, BaseModuleMgr()->OnCMD(a.get()));
    EXPECT_EQ(1, BaseModuleMgr()->OnCMD(b.get()));
    EXPECT_EQ(1, BaseModuleMgr()->OnCMD(c.get()));
    EXPECT_EQ((std::vector<int>{1, 1, 2}), g_seen.values);
}

TEST(ModuleMgr, UnhandledPacketStaysWithTheCaller) {
    EXPECT_EQ(0, BaseModuleMgr()->OnCMD(nullptr));
    FLASH_CMD_INFO info(0x6201, 41, 9, "%d", "%d");
    RegistClientPacketCMD(0x6201, info);
    FLASH_MSG* m = Packet(0x6201, 5);
    EXPECT_EQ(0, BaseModuleMgr()->OnCMD(m));
    EXPECT_EQ(5 + 0, [&] { int v = 0; m->GetCMD("%d", &v); return v; }());  // still alive and whole
    g_FreeClientMsg(m);
    g_FreeClientMsg(nullptr);
}

std::string g_fault;
int g_faults = 0;
void RecordFault(const char* what) {
    ++g_faults;
    g_fault = what ? what : "";
}

TEST(ModuleMgr, ThrowingHandlerIsReportedAndTheNextPacketStillRuns) {
    g_seen = Seen();
    CBaseModule base;
    base.RegistHandleCMD(0x6301, 42, 1, [](FLASH_MSG*, CObject*) -> int { throw std::runtime_error("boom"); }, "", "");
    base.RegistHandleCMD(0x6302, 42, 2, &ReadValue, "", "%d");
    SetNetHandlerFaultHook(&RecordFault);
    g_faults = 0;
    BaseModuleMgr()->ClearQueue();
    BaseModuleMgr()->SetFlashMsg(Packet(0x6301, 0));
    BaseModuleMgr()->SetFlashMsg(Packet(0x6302, 77));
    LogCapture log;
    FLASH_MSG* first = BaseModuleMgr()->GetFlashMsg();
    EXPECT_EQ(0, BaseModuleMgr()->OnCMD(first));
    g_FreeClientMsg(first);
    EXPECT_EQ(1, g_faults);
    EXPECT_EQ("boom", g_fault);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(1, BaseModuleMgr()->DispatchQueued());
    EXPECT_EQ((std::vector<int>{77}), g_seen.values);
    EXPECT_EQ(nullptr, g_seen.objects[0]);
    SetNetHandlerFaultHook(nullptr);
}

TEST(ModuleMgr, DispatchesAtMostSixteenAFrameInArrivalOrder) {
    g_seen = Seen();
    CBaseModule base;
    base.RegistHandleCMD(0x6401, 43, 1, &ReadValue, "", "%d");
    BaseModuleMgr()->ClearQueue();
    std::thread producer([] {
        for (int i = 0; i < 40; ++i) BaseModuleMgr()->SetFlashMsg(Packet(0x6401, i));
    });
    producer.join();
    EXPECT_EQ(40, BaseModuleMgr()->GetFlagMsgCount());
    EXPECT_EQ(16, BaseModuleMgr()->DispatchQueued(NET_MSGS_PER_FRAME));
    EXPECT_EQ(24, BaseModuleMgr()->GetFlagMsgCount());
    EXPECT_EQ(16, BaseModuleMgr()->DispatchQueued());
    EXPECT_EQ(8, BaseModuleMgr()->DispatchQueued());
    EXPECT_EQ(0, BaseModuleMgr()->DispatchQueued());
    ASSERT_EQ(40u, g_seen.values.size());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(i, g_seen.values[i]);
    BaseModuleMgr()->SetFlashMsg(nullptr);
    EXPECT_EQ(0, BaseModuleMgr()->GetFlagMsgCount());
    EXPECT_EQ(nullptr, BaseModuleMgr()->GetFlashMsg());
}

std::vector<std::string> g_inits;
template <int N>
class NamedModule : public CBaseModule {
public:
    void Init() override { g_inits.push_back(std::to_string(N)); }
};
template <int N>
CBaseModule* Accessor() {
    static NamedModule<N> m;
    return &m;
}

TEST(ModuleMgr, InitRunsModulesInTheirOrderWithTheMissionModuleTwice) {
    g_inits.clear();
    CBaseModuleMgr* mgr = BaseModuleMgr();
    mgr->SetModule(MODULE_GATESERVER, &Accessor<6>);
    mgr->SetModule(MODULE_CHAT, &Accessor<4>);
    mgr->SetModule(MODULE_MISSION, &Accessor<3>);
    mgr->SetModule(MODULE_TOWN, &Accessor<2>);
    mgr->SetModule(MODULE_PLAYER, &Accessor<1>);
    mgr->Init();
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "3", "6"}), g_inits);
    EXPECT_EQ(255, GetModule(0xFF00));  // the message module registered its commands
    EXPECT_EQ(1, GetAction(0xFF01));
    for (MODULE_SLOT s : {MODULE_GATESERVER, MODULE_CHAT, MODULE_MISSION, MODULE_TOWN, MODULE_PLAYER})
        mgr->SetModule(s, nullptr);
}

}  // namespace
