#include "net/ServerNet.h"

#include <cstdlib>

#include "CCCommon.h"

using cocos2d::CCLog;

// ---------------------------------------------------------------------------
// CGameNet

CGameNet::~CGameNet() {
    if (m_io) m_io->End();
}

int CGameNet::Begin(NET_IO_TYPE type, int second, int port, int slots, int, int receiveSize, int sendSize,
                    int sendExtra, bool clientSelect) {
    if (type != NET_IO_SELECT) {
        CCLog("unknown socket transport type %d", (int)type);
        std::abort();
    }
    if (slots == 0) return 0;
    if (m_io) {
        CCLog("socket transport already open");
        return 1;
    }
    m_io.reset(new CSelectIO(this));
    m_io->SetSelectTimeout(0, 5);
    m_io->SetIdleWait(5);
    m_io->SetAcceptedBuffers(10240, 1024000);
    if (!m_io->Begin(port, second, slots, receiveSize, sendSize, sendExtra, clientSelect))
        CCLog("socket transport did not start (port %d, %d slots)", port, slots);
    m_started = true;
    return 1;
}

int CGameNet::BeginBuff(NET_IO_TYPE type, int second, int port, int slots, int fourth, int receiveSize,
                        int sendSize, int sendExtra) {
    if (Begin(type, second, port, slots, fourth, receiveSize, sendSize, sendExtra, false) == 0) return 0;
    return m_io && m_io->Running() ? 1 : 0;
}

void CGameNet::End() {
    if (m_io) m_io->End();
}

int CGameNet::SendCmdMsg(unsigned int socket, FLASH_MSG* packet) {
    return m_io ? m_io->SendCmdMsg(socket, packet) : -1;
}

int CGameNet::SendBuff(unsigned int socket, const char* bytes, int length) {
    return m_io ? m_io->SendBuff(socket, bytes, length) : -1;
}

void CGameNet::SetLimitByteSize(long a, long b) {
    if (m_io) m_io->SetLimitByte(a, b);
}

void CGameNet::SetSystemBuff(int a, int b) {
    if (m_io) m_io->SetSystemBuff(a, b);
}

int CGameNet::NonblockConnect(const char* ip, unsigned long port) {
    return m_io ? m_io->NonblockConnect(ip, port) : -1;
}

int CGameNet::Connect(const char* ip, unsigned long port) { return m_io ? m_io->Connect(ip, port) : -1; }

void CGameNet::ShutDown(unsigned int socket) {
    if (m_io) m_io->Break(socket);
}

// ---------------------------------------------------------------------------
// CJsonMsgGameNet: reassembly records.

int CJsonMsgGameNet::Begin(NET_IO_TYPE type, int second, int port, int slots, int fourth, int receiveSize,
                           int sendSize, int sendExtra, bool clientSelect) {
    if (slots <= 0) return 0;
    {
        std::lock_guard<std::mutex> g(m_recordLock.Mutex());
        if (m_records.empty()) {
            for (int i = 0; i < slots; ++i) m_records.emplace_back(new _BUFFER_TO_MSG());
            m_recordTable.Purge(0);
        }
    }
    CGameNet::Begin(type, second, port, slots, fourth, receiveSize, sendSize, sendExtra, clientSelect);
    return 1;
}

void CJsonMsgGameNet::End() {
    CGameNet::End();
    std::lock_guard<std::mutex> g(m_recordLock.Mutex());
    for (auto& r : m_records) {
        if (!r->inUse) continue;
        m_recordTable.Remove((unsigned int)r->socket);
        r->assembler.Reset();
        r->inUse = false;
        r->socket = -1;
    }
}

void CJsonMsgGameNet::AddBuffPacket(unsigned int socket, _BUFFER_TO_MSG* record) {
    m_recordTable.Insert(socket, record);
}

void CJsonMsgGameNet::ReleaseRecord(unsigned int socket) {
    _BUFFER_TO_MSG* r = static_cast<_BUFFER_TO_MSG*>(m_recordTable.Find(socket));
    if (!r) return;
    m_recordTable.Remove(socket);
    r->assembler.Reset();
    r->inUse = false;
    r->socket = -1;
}

void CJsonMsgGameNet::Accept(unsigned int socket) {
    std::lock_guard<std::mutex> g(m_recordLock.Mutex());
    ReleaseRecord(socket);
    int n = (int)m_records.size();
    for (int i = 1; i <= n; ++i) {
        int idx = (m_lastRecord + i) % n;
        if (idx < 0) idx += n;
        _BUFFER_TO_MSG* r = m_records[idx].get();
        if (r->inUse) continue;
        r->inUse = true;
        r->socket = (int)socket;
        r->assembler.Reset();
        m_lastRecord = idx;
        AddBuffPacket(socket, r);
        return;
    }
    CCLog("no reassembly record free for socket %u; its bytes will be dropped", socket);
}

void CJsonMsgGameNet::Break(unsigned int socket) {
    std::lock_guard<std::mutex> g(m_recordLock.Mutex());
    ReleaseRecord(socket);
}

int CJsonMsgGameNet::Recv(unsigned int socket, char* bytes, int length) {
    if (length < 1) return 0;
    std::lock_guard<std::mutex> g(m_recordLock.Mutex());
    _BUFFER_TO_MSG* r = static_cast<_BUFFER_TO_MSG*>(m_recordTable.Find(socket));
    if (!r) return 0;
    return r->assembler.Feed((int)socket, bytes, length, [this](FLASH_MSG* msg) { SetMsg(msg); });
}

// ---------------------------------------------------------------------------
// CServerNet

CServerNet::CServerNet() {
    // The queue must outlive the connection's threads at exit.
    BaseModuleMgr();
}

CServerNet::~CServerNet() { End(); }

int CServerNet::Begin(int port, int second, int slots, int fourth, int receiveSize, int sendSize, int sendExtra) {
    CJsonMsgGameNet::Begin(NET_IO_SELECT, second, port, slots, fourth, receiveSize, sendSize, sendExtra, false);
    return slots == 0 ? 0 : 1;
}

void CServerNet::End() { CJsonMsgGameNet::End(); }

void CServerNet::Accept(unsigned int socket) {
    CJsonMsgGameNet::Accept(socket);
    // Set before the transport publishes the slot, so that a break right after the
    // connect clears it again.
    m_liveSocket = (int)socket;
}

void CServerNet::Break(unsigned int socket) {
    SOCKET_BREAK_FLAG = true;
    m_lastHeart = 0;
    int live = (int)socket;
    m_liveSocket.compare_exchange_strong(live, -1);
    CJsonMsgGameNet::Break(socket);
}

int CServerNet::Recv(unsigned int socket, char* bytes, int length) {
    return CJsonMsgGameNet::Recv(socket, bytes, length);
}

int CServerNet::SetMsg(FLASH_MSG* msg) {
    if (!msg) return -1;
    BaseModuleMgr()->SetFlashMsg(msg);
    return 0;
}

int CServerNet::Connect(const char* ip, unsigned long port) {
    int s = CGameNet::Connect(ip, port);
    m_socket = s;
    if (s < 0) m_liveSocket = -1;
    return s;
}

void CServerNet::ShutDown(unsigned int socket) {
    if (socket != (unsigned int)-1) {
        // The connection's own socket after it broke: nothing left to close.
        if ((int)socket == m_socket.load() && m_liveSocket.load() != (int)socket) return;
        CGameNet::ShutDown(socket);
        return;
    }
    int s = m_socket.exchange(-1);
    // A socket that already broke is not closed again: its number may belong to another.
    if (s >= 0 && m_liveSocket.load() == s) CGameNet::ShutDown((unsigned int)s);
}

int CServerNet::SendCmdMsg(FLASH_MSG* packet, unsigned int socket) {
    if (!packet) return -1;
    int target = socket == (unsigned int)-1 ? m_liveSocket.load() : (int)socket;
    if (target < 0) {
        CCLog("packet of command 0x%X dropped: not connected", packet->CmdID());
        return -1;
    }
    int r = CGameNet::SendCmdMsg((unsigned int)target, packet);
    if (r == 0 && packet->Data())
        CCLog("packet of command 0x%X (%d bytes) not sent: it does not fit the send buffer", packet->CmdID(),
              packet->FrameSize());
    else if (r < 0)
        CCLog("packet of command 0x%X dropped: connection closed", packet->CmdID());
    return r;
}

void CServerNet::CheckNetHeart() {
    long long last = m_lastHeart.load();
    if (last <= 0) return;
    int s = m_socket.load();
    if (s < 0) return;
    if (BaseModuleMgr()->GetFlagMsgCount() > 0) return;
    long long now = (long long)NetMSTime();
    if (now - last < NET_HEART_TIMEOUT_MS) return;
    CCLog("***************** check heart shut down");
    ShutDown((unsigned int)s);
    m_lastHeart = 0;
}

CServerNet* Net() {
    static CServerNet net;
    return &net;
}
