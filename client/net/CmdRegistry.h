// The command registry and the module manager: every command is declared once, at
// start-up, by the module that owns it (id, module and action bytes, request and
// response formats, handler). Received packets wait in the manager's queue until the
// main loop dispatches them by their module and action bytes.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "net/FlashMsg.h"
#include "net/NetCommon.h"

class CObject;  // game object; handlers are always called with null here

struct FLASH_CMD_INFO {
    unsigned short cmd = 0;
    unsigned char module = 0;
    unsigned char action = 0;
    char request[256] = {0};
    char response[256] = {0};

    FLASH_CMD_INFO() = default;
    FLASH_CMD_INFO(unsigned short cmd, unsigned char module, unsigned char action, const char* request,
                   const char* response);
};

class CClientCmdHeadMgr {
public:
    CClientCmdHeadMgr() = default;
    CClientCmdHeadMgr(const CClientCmdHeadMgr&) = delete;
    CClientCmdHeadMgr& operator=(const CClientCmdHeadMgr&) = delete;

    int _RegistClientPacketCMD(int cmd, const FLASH_CMD_INFO& info);
    const char* _GetClientRequest(int cmd) const;
    const char* _GetClientResponse(int cmd) const;
    int _GetModule(int cmd) const;
    int _GetAction(int cmd) const;
    const FLASH_CMD_INFO* _Find(int cmd) const { return Find(cmd); }

private:
    const FLASH_CMD_INFO* Find(int cmd) const;
    std::map<int, std::unique_ptr<FLASH_CMD_INFO>> m_cmds;
};

CClientCmdHeadMgr* ClientCmdHeadMgr();
int RegistClientPacketCMD(int cmd, FLASH_CMD_INFO& info);
const char* GetClientRequest(int cmd);
const char* GetClientResponse(int cmd);
int GetModule(int cmd);
int GetAction(int cmd);
// Module and action bytes as a packet header carries them: 255 and 255 when unregistered.
void GetRoute(int cmd, unsigned char& module, unsigned char& action);

// A packet handler. The result is not looked at; the object is always null.
typedef std::function<int(FLASH_MSG*, CObject*)> NetHandler;

class CBaseModule {
public:
    CBaseModule() = default;
    virtual ~CBaseModule() = default;
    virtual void Init() {}

    // Registers the command (first registration wins) and its handler for the module and
    // action pair (first non-null handler wins). Pass a null handler for a command that is
    // only sent, an empty request format for one that only arrives.
    void RegistHandleCMD(int cmd, int module, int action, NetHandler handler, const char* request,
                         const char* response);

    // A member function of the module class; it is bound to this module object.
    // Handlers must still reach module state through the module accessors.
    template <class M>
    void RegistHandleCMD(int cmd, int module, int action, int (M::*fn)(FLASH_MSG*, CObject*),
                         const char* request, const char* response) {
        NetHandler h;
        if (fn) {
            M* self = static_cast<M*>(this);
            h = [self, fn](FLASH_MSG* msg, CObject* obj) { return (self->*fn)(msg, obj); };
        }
        RegistHandleCMD(cmd, module, action, std::move(h), request, response);
    }
};

// Order in which the manager initialises the game modules (the mission module twice).
enum MODULE_SLOT {
    MODULE_PLAYER, MODULE_TOWN, MODULE_SKILL, MODULE_EFFECT, MODULE_TOP, MODULE_PAOSHANG,
    MODULE_TREASURE, MODULE_LUCKYWHEEL, MODULE_DARGONBALL, MODULE_GIRL, MODULE_CONSIGN,
    MODULE_WELFARE, MODULE_ACTIVE, MODULE_DIAMOND, MODULE_QUEST, MODULE_ITEM, MODULE_PET,
    MODULE_MISSION, MODULE_FACTION, MODULE_SENDFLOWER, MODULE_RESEARCH, MODULE_FRIEND,
    MODULE_CHAT, MODULE_MAGICITEM, MODULE_GATESERVER, MODULE_SLOT_COUNT
};

// Most packets the main loop dispatches in one frame.
enum { NET_MSGS_PER_FRAME = 16 };

class CBaseModuleMgr {
public:
    CBaseModuleMgr();
    CBaseModuleMgr(const CBaseModuleMgr&) = delete;
    CBaseModuleMgr& operator=(const CBaseModuleMgr&) = delete;
    ~CBaseModuleMgr();

    void RegistModuleFunc(unsigned char module, unsigned char action, NetHandler handler);
    bool HasModuleFunc(unsigned char module, unsigned char action) const;

    // The game modules put their accessor here before Init (start-up wiring).
    void SetModule(MODULE_SLOT slot, CBaseModule* (*accessor)());
    // Initialises the message module and every game module that is set, in slot order.
    void Init();

    void SetFlashMsg(FLASH_MSG* msg);  // receive thread; the queue owns the packet
    FLASH_MSG* GetFlashMsg();          // main thread; the caller owns the packet
    int GetFlagMsgCount();
    int OnCMD(FLASH_MSG* msg);         // 1 when a handler ran and returned

    // The main loop's step: take at most maxCount packets, dispatch and free each, in
    // arrival order. Returns the number taken.
    int DispatchQueued(int maxCount = NET_MSGS_PER_FRAME);

    // Frees every queued packet (tests, shut-down).
    void ClearQueue();

private:
    std::vector<std::unique_ptr<NetHandler>> m_handlers;  // index (module << 8) | action
    std::deque<FLASH_MSG*> m_queue;
    CGLock m_queueLock;
    CBaseModule* (*m_modules[MODULE_SLOT_COUNT])() = {};
};

CBaseModuleMgr* BaseModuleMgr();
