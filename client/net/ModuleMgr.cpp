#include <cstring>
#include <exception>

#include "CCCommon.h"
#include "net/CmdRegistry.h"
#include "net/ModNet.h"

using cocos2d::CCLog;

// ---------------------------------------------------------------------------
// Command registry.

FLASH_CMD_INFO::FLASH_CMD_INFO(unsigned short c, unsigned char m, unsigned char a, const char* req,
                               const char* resp)
    : cmd(c), module(m), action(a) {
    std::memset(request, 0, sizeof request);
    std::memset(response, 0, sizeof response);
    if (!req || !resp) return;
    size_t lreq = strnlen(req, 256), lresp = strnlen(resp, 256);
    if (lreq > 255 || lresp > 255) {
        CCLog("command %u: format longer than 255 characters, formats left empty", (unsigned)c);
        return;
    }
    std::memcpy(request, req, lreq);
    std::memcpy(response, resp, lresp);
}

const FLASH_CMD_INFO* CClientCmdHeadMgr::Find(int cmd) const {
    if (cmd < 0 || cmd > 0xFFFF) return nullptr;
    auto it = m_cmds.find(cmd);
    return it == m_cmds.end() ? nullptr : it->second.get();
}

int CClientCmdHeadMgr::_RegistClientPacketCMD(int cmd, const FLASH_CMD_INFO& info) {
    if (cmd < 0 || cmd > 0xFFFF) return 0;
    if (m_cmds.count(cmd)) return 0;
    m_cmds[cmd].reset(new FLASH_CMD_INFO(info));
    return 1;
}

const char* CClientCmdHeadMgr::_GetClientRequest(int cmd) const {
    const FLASH_CMD_INFO* i = Find(cmd);
    return i ? i->request : nullptr;
}
const char* CClientCmdHeadMgr::_GetClientResponse(int cmd) const {
    const FLASH_CMD_INFO* i = Find(cmd);
    return i ? i->response : nullptr;
}
int CClientCmdHeadMgr::_GetModule(int cmd) const {
    const FLASH_CMD_INFO* i = Find(cmd);
    return i ? i->module : -1;
}
int CClientCmdHeadMgr::_GetAction(int cmd) const {
    const FLASH_CMD_INFO* i = Find(cmd);
    return i ? i->action : -1;
}

CClientCmdHeadMgr* ClientCmdHeadMgr() {
    static CClientCmdHeadMgr mgr;
    return &mgr;
}

int RegistClientPacketCMD(int cmd, FLASH_CMD_INFO& info) { return ClientCmdHeadMgr()->_RegistClientPacketCMD(cmd, info); }
const char* GetClientRequest(int cmd) { return ClientCmdHeadMgr()->_GetClientRequest(cmd); }
const char* GetClientResponse(int cmd) { return ClientCmdHeadMgr()->_GetClientResponse(cmd); }
int GetModule(int cmd) { return ClientCmdHeadMgr()->_GetModule(cmd); }
int GetAction(int cmd) { return ClientCmdHeadMgr()->_GetAction(cmd); }

void GetRoute(int cmd, unsigned char& module, unsigned char& action) {
    const FLASH_CMD_INFO* info = ClientCmdHeadMgr()->_Find(cmd);
    module = info ? info->module : 255;
    action = info ? info->action : 255;
}

void CBaseModule::RegistHandleCMD(int cmd, int module, int action, NetHandler handler, const char* request,
                                  const char* response) {
    FLASH_CMD_INFO info((unsigned short)cmd, (unsigned char)module, (unsigned char)action, request, response);
    RegistClientPacketCMD(cmd, info);
    BaseModuleMgr()->RegistModuleFunc((unsigned char)module, (unsigned char)action, std::move(handler));
}

// ---------------------------------------------------------------------------
// Module manager.

CBaseModuleMgr::CBaseModuleMgr() : m_handlers(65536) {}

CBaseModuleMgr::~CBaseModuleMgr() { ClearQueue(); }

void CBaseModuleMgr::RegistModuleFunc(unsigned char module, unsigned char action, NetHandler handler) {
    if (!handler) return;
    std::unique_ptr<NetHandler>& slot = m_handlers[((unsigned)module << 8) | action];
    if (slot) return;  // the first registration wins
    slot.reset(new NetHandler(std::move(handler)));
}

bool CBaseModuleMgr::HasModuleFunc(unsigned char module, unsigned char action) const {
    return (bool)m_handlers[((unsigned)module << 8) | action];
}

void CBaseModuleMgr::SetModule(MODULE_SLOT slot, CBaseModule* (*accessor)()) {
    if (slot < 0 || slot >= MODULE_SLOT_COUNT) return;
    m_modules[slot] = accessor;
}

void CBaseModuleMgr::Init() {
    ModNet()->Init();
    static const MODULE_SLOT order[] = {
        MODULE_PLAYER,  MODULE_TOWN,     MODULE_SKILL,      MODULE_EFFECT,    MODULE_TOP,
        MODULE_PAOSHANG, MODULE_TREASURE, MODULE_LUCKYWHEEL, MODULE_DARGONBALL, MODULE_GIRL,
        MODULE_CONSIGN, MODULE_WELFARE,  MODULE_ACTIVE,     MODULE_DIAMOND,   MODULE_QUEST,
        MODULE_ITEM,    MODULE_PET,      MODULE_MISSION,    MODULE_FACTION,   MODULE_SENDFLOWER,
        MODULE_RESEARCH, MODULE_FRIEND,  MODULE_CHAT,       MODULE_MISSION,   MODULE_MAGICITEM,
        MODULE_GATESERVER,
    };
    for (MODULE_SLOT s : order) {
        if (!m_modules[s]) continue;
        CBaseModule* m = m_modules[s]();
        if (m) m->Init();
    }
}

void CBaseModuleMgr::SetFlashMsg(FLASH_MSG* msg) {
    if (!msg) return;
    std::lock_guard<std::mutex> g(m_queueLock.Mutex());
    m_queue.push_back(msg);
}

FLASH_MSG* CBaseModuleMgr::GetFlashMsg() {
    std::lock_guard<std::mutex> g(m_queueLock.Mutex());
    if (m_queue.empty()) return nullptr;
    FLASH_MSG* msg = m_queue.front();
    m_queue.pop_front();
    return msg;
}

int CBaseModuleMgr::GetFlagMsgCount() {
    std::lock_guard<std::mutex> g(m_queueLock.Mutex());
    return (int)m_queue.size();
}

int CBaseModuleMgr::OnCMD(FLASH_MSG* msg) {
    if (!msg) return 0;
    const std::unique_ptr<NetHandler>& slot = m_handlers[((unsigned)msg->ModuleID() << 8) | msg->FuncID()];
    if (!slot) return 0;
    try {
        (*slot)(msg, nullptr);
    } catch (const std::exception& e) {
        NetReportHandlerFault(e.what());
        return 0;
    } catch (...) {
        NetReportHandlerFault(nullptr);
        return 0;
    }
    return 1;
}

int CBaseModuleMgr::DispatchQueued(int maxCount) {
    int n = 0;
    for (; n < maxCount; ++n) {
        FLASH_MSG* msg = GetFlashMsg();
        if (!msg) break;
        OnCMD(msg);
        g_FreeClientMsg(msg);
    }
    return n;
}

void CBaseModuleMgr::ClearQueue() {
    std::deque<FLASH_MSG*> old;
    {
        std::lock_guard<std::mutex> g(m_queueLock.Mutex());
        old.swap(m_queue);
    }
    for (FLASH_MSG* m : old) g_FreeClientMsg(m);
}

CBaseModuleMgr* BaseModuleMgr() {
    static CBaseModuleMgr rolemodmgr;
    return &rolemodmgr;
}
