#include "game/StandinServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "CCCommon.h"
#include "net/FrameAssembler.h"
#include "net/ModNet.h"

using cocos2d::CCLog;

namespace standin {

namespace {
// Requests kept for WaitRequest; the oldest go first beyond this.
const size_t kMaxKeptRequests = 100000;
// Longest wait of one loop pass, so that Stop and timers are noticed.
const int kPassMs = 20;
}  // namespace

struct CStandinServer::Conn {
    int id = 0;
    int fd = -1;
    CFrameAssembler assembler;
    std::mutex outLock;
    std::string out;
};

bool Request::Load(FLASH_MSG& msg) const {
    if (frame.size() < NET_CMD_HEAD_SIZE) return false;
    if (!msg.AllocData((int)frame.size() - NET_CMD_HEAD_SIZE)) return false;
    std::memcpy(msg.Data()->block, frame.data(), frame.size());
    msg.SetNetID(conn);
    return true;
}

CStandinServer::CStandinServer() {}

CStandinServer::~CStandinServer() { Stop(); }

bool CStandinServer::Start(int port) {
    if (m_running.load()) return true;
    signal(SIGPIPE, SIG_IGN);
    // The heartbeat and record commands must carry their module and action bytes.
    ModNet()->Init();
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        CCLog("standin: socket failed: %s", strerror(errno));
        return false;
    }
    int one = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons((unsigned short)port);
    if (bind(s, (sockaddr*)&addr, sizeof addr) < 0 || listen(s, 64) < 0) {
        CCLog("standin: cannot listen on 127.0.0.1:%d: %s", port, strerror(errno));
        ::close(s);
        return false;
    }
    socklen_t len = sizeof addr;
    getsockname(s, (sockaddr*)&addr, &len);
    m_port = ntohs(addr.sin_port);
    m_listen = s;
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_running = true;
    m_thread = std::thread(&CStandinServer::Loop, this);
    return true;
}

void CStandinServer::Stop() {
    if (!m_running.exchange(false)) return;
    Wake();
    if (m_thread.joinable()) m_thread.join();
    {
        std::lock_guard<std::mutex> g(m_connLock);
        for (auto& kv : m_conns) ::close(kv.second->fd);
        m_conns.clear();
    }
    if (m_listen >= 0) ::close(m_listen);
    if (m_wake >= 0) ::close(m_wake);
    m_listen = m_wake = -1;
    m_reqCv.notify_all();
}

void CStandinServer::Wake() {
    if (m_wake < 0) return;
    uint64_t one = 1;
    ssize_t r = ::write(m_wake, &one, sizeof one);
    (void)r;
}

void CStandinServer::OnRequest(unsigned int cmd, Reply reply) {
    std::lock_guard<std::mutex> g(m_replyLock);
    m_replies[cmd] = std::move(reply);
}

void CStandinServer::OnJsonRequest(int id, Reply reply) {
    std::lock_guard<std::mutex> g(m_replyLock);
    m_jsonReplies[id] = std::move(reply);
}

bool CStandinServer::PushFrame(const void* bytes, size_t length, int conn) {
    if (!bytes || length == 0) return false;
    std::vector<std::shared_ptr<Conn>> targets;
    {
        std::lock_guard<std::mutex> g(m_connLock);
        for (auto& kv : m_conns)
            if (conn < 0 || kv.first == conn) targets.push_back(kv.second);
    }
    for (auto& c : targets) {
        std::lock_guard<std::mutex> g(c->outLock);
        c->out.append(static_cast<const char*>(bytes), length);
    }
    if (!targets.empty()) Wake();
    return !targets.empty();
}

bool CStandinServer::Push(const FLASH_MSG& msg, int conn) {
    int size = msg.FrameSize();
    if (size <= 0) return false;
    return PushFrame(msg.Data()->block, (size_t)size, conn);
}

bool CStandinServer::PushJsonTable(int id, CJSON& table, int conn) {
    const char* format = JsonMsgFormatOf(id);
    FLASH_MSG msg;
    if (!format || !msg.SetCMD(NET_CMD_JSON_MSG, format, id, &table)) return false;
    return Push(msg, conn);
}

bool CStandinServer::PushHeartbeat(int conn) {
    FLASH_MSG msg;
    if (!msg.SetCMD(NET_CMD_HEARTBEAT, "")) return false;
    return Push(msg, conn);
}

void CStandinServer::SetHeartbeatInterval(int ms) {
    m_heartbeatMs = ms < 0 ? 0 : ms;
    Wake();
}

bool CStandinServer::WaitRequest(unsigned int cmd, Request& out, int timeoutMs) {
    std::unique_lock<std::mutex> g(m_reqLock);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
            if (it->cmd != cmd) continue;
            out = std::move(*it);
            m_requests.erase(it);
            return true;
        }
        if (m_reqCv.wait_until(g, deadline) == std::cv_status::timeout) {
            for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
                if (it->cmd != cmd) continue;
                out = std::move(*it);
                m_requests.erase(it);
                return true;
            }
            return false;
        }
    }
}

bool CStandinServer::WaitJsonRequest(int id, Request& out, int timeoutMs) {
    std::unique_lock<std::mutex> g(m_reqLock);
    auto pred = [&]() {
        for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
            if (it->cmd != NET_CMD_JSON_MSG || it->jsonId != id) continue;
            out = std::move(*it);
            m_requests.erase(it);
            return true;
        }
        return false;
    };
    return m_reqCv.wait_for(g, std::chrono::milliseconds(timeoutMs), pred);
}

int CStandinServer::RequestCount() {
    std::lock_guard<std::mutex> g(m_reqLock);
    return (int)m_requests.size();
}

int CStandinServer::ConnectionCount() {
    std::lock_guard<std::mutex> g(m_connLock);
    return (int)m_conns.size();
}

bool CStandinServer::WaitConnections(int count, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (ConnectionCount() != count) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<int> CStandinServer::Connections() {
    std::vector<int> ids;
    std::lock_guard<std::mutex> g(m_connLock);
    for (auto& kv : m_conns) ids.push_back(kv.first);
    return ids;
}

void CStandinServer::CloseConnection(int conn) {
    DropConn(conn);
    Wake();
}

void CStandinServer::CloseAll() {
    for (int id : Connections()) DropConn(id);
    Wake();
}

void CStandinServer::DropConn(int id) {
    std::shared_ptr<Conn> c;
    {
        std::lock_guard<std::mutex> g(m_connLock);
        auto it = m_conns.find(id);
        if (it == m_conns.end()) return;
        c = it->second;
        m_conns.erase(it);
    }
    ::close(c->fd);
}

void CStandinServer::AcceptAll() {
    for (;;) {
        int fd = accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_shared<Conn>();
        c->fd = fd;
        std::lock_guard<std::mutex> g(m_connLock);
        c->id = m_nextConn++;
        m_conns[c->id] = c;
    }
}

void CStandinServer::OnFrame(int conn, FLASH_MSG* msg) {
    Request req;
    req.conn = conn;
    req.cmd = msg->CmdID();
    int size = msg->FrameSize();
    req.frame.assign(msg->Data()->block, msg->Data()->block + size);
    if (req.cmd == NET_CMD_JSON_MSG) {
        int id = -1;
        if (msg->GetCMD("%d", &id) == 1) req.jsonId = id;
    }
    g_FreeClientMsg(msg);

    Reply reply;
    {
        std::lock_guard<std::mutex> g(m_replyLock);
        if (req.jsonId >= 0) {
            auto it = m_jsonReplies.find(req.jsonId);
            if (it != m_jsonReplies.end()) reply = it->second;
        }
        if (!reply) {
            auto it = m_replies.find(req.cmd);
            if (it != m_replies.end()) reply = it->second;
        }
    }
    if (reply) reply(*this, req);
    {
        std::lock_guard<std::mutex> g(m_reqLock);
        m_requests.push_back(std::move(req));
        if (m_requests.size() > kMaxKeptRequests) m_requests.pop_front();
    }
    m_reqCv.notify_all();
}

void CStandinServer::ReadConn(Conn& c) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            std::vector<FLASH_MSG*> done;
            c.assembler.Feed(c.id, buf, (int)n, [&](FLASH_MSG* m) { done.push_back(m); });
            for (FLASH_MSG* m : done) OnFrame(c.id, m);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        DropConn(c.id);  // closed by the client, or broken
        return;
    }
}

bool CStandinServer::WriteConn(Conn& c) {
    std::lock_guard<std::mutex> g(c.outLock);
    while (!c.out.empty()) {
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.out.erase(0, (size_t)n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
        return false;
    }
    return true;
}

void CStandinServer::Loop() {
    using clock = std::chrono::steady_clock;
    auto nextBeat = clock::now();
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<Conn>> conns;
    while (m_running.load()) {
        int beatMs = m_heartbeatMs.load();
        if (beatMs > 0 && clock::now() >= nextBeat) {
            if (ConnectionCount() > 0 && PushHeartbeat(-1)) ++m_heartbeats;
            nextBeat = clock::now() + std::chrono::milliseconds(beatMs);
        }
        fds.clear();
        conns.clear();
        fds.push_back(pollfd{m_listen, POLLIN, 0});
        fds.push_back(pollfd{m_wake, POLLIN, 0});
        {
            std::lock_guard<std::mutex> g(m_connLock);
            for (auto& kv : m_conns) {
                short ev = POLLIN;
                {
                    std::lock_guard<std::mutex> o(kv.second->outLock);
                    if (!kv.second->out.empty()) ev |= POLLOUT;
                }
                fds.push_back(pollfd{kv.second->fd, ev, 0});
                conns.push_back(kv.second);
            }
        }
        int wait = kPassMs;
        if (beatMs > 0) {
            long long left =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextBeat - clock::now()).count();
            if (left < wait) wait = left < 0 ? 0 : (int)left;
        }
        int r = poll(fds.data(), fds.size(), wait);
        if (r <= 0) continue;
        if (fds[1].revents & POLLIN) {
            uint64_t v;
            ssize_t n = ::read(m_wake, &v, sizeof v);
            (void)n;
        }
        if (fds[0].revents & POLLIN) AcceptAll();
        for (size_t i = 2; i < fds.size(); ++i) {
            Conn& c = *conns[i - 2];
            if (fds[i].revents & POLLOUT) {
                if (!WriteConn(c)) {
                    DropConn(c.id);
                    continue;
                }
            }
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadConn(c);
        }
    }
}

}  // namespace standin
