#include "net/SelectIO.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>

#include "CCCommon.h"
#include "net/ServerNet.h"

using cocos2d::CCLog;

namespace {

void IgnoreSignals() {
    signal(SIGCHLD, SIG_IGN);
    // A send on a connection the peer has closed must not end the process.
    signal(SIGPIPE, SIG_IGN);
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int PollFor(std::vector<pollfd>& fds, int sec, int usec) {
    if (fds.empty()) return 0;
    timespec ts;
    ts.tv_sec = sec;
    ts.tv_nsec = (long)usec * 1000;
    int r = ppoll(fds.data(), fds.size(), &ts, nullptr);
    return r;
}

// Adds each open slot that `pick` wants, with a socket, to one poll round.
template <class Pick>
void GatherOpen(const std::vector<IOKEY*>& all, short events, std::vector<pollfd>& fds, std::vector<IOKEY*>& keys,
                Pick pick) {
    for (IOKEY* k : all) {
        if (k->state.load() != IOKEY::OPEN || !pick(k)) continue;
        int s = k->socket.load();
        if (s < 0) continue;
        fds.push_back(pollfd{s, events, 0});
        keys.push_back(k);
    }
}

// Errors after which the connection is kept and tried again on the next round.
bool Transient(int err) { return err == EPIPE || err == EAGAIN || err == EWOULDBLOCK || err == EINTR; }

}  // namespace

// ---------------------------------------------------------------------------
// Double send buffer.

CWDoubleBuff::~CWDoubleBuff() { delete[] m_mem; }

bool CWDoubleBuff::Create(int halfSize, int extra) {
    if (halfSize < 1) return false;
    delete[] m_mem;
    m_mem = new (std::nothrow) char[(size_t)halfSize * 2];
    if (!m_mem) return false;
    m_halfSize = halfSize;
    m_extra = extra;
    for (int i = 0; i < 2; ++i) {
        m_half[i].begin = m_half[i].read = m_half[i].write = m_mem + (size_t)i * halfSize;
        m_half[i].end = m_half[i].begin + halfSize;
    }
    m_writeIndex = 0;
    m_pending = m_filled = 0;
    return true;
}

int CWDoubleBuff::Write(const char* bytes, int length) {
    if (length < 1 || !bytes || !m_mem) return 0;
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    Half& w = WriteHalf();
    if (length >= w.end - w.write) return 0;  // whole frame or nothing; never the last byte
    std::memcpy(w.write, bytes, length);
    w.write += length;
    m_filled = (int)(w.write - w.begin);
    return length;
}

int CWDoubleBuff::Switch() {
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    if (!m_mem) return 0;
    if (WriteHalf().write > WriteHalf().begin && m_pending == 0) {
        m_writeIndex = 1 - m_writeIndex;
        m_pending = m_filled;
        m_filled = 0;
        return 1;
    }
    return 0;
}

bool CWDoubleBuff::IsDataWaiting() {
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    return m_pending > 0;
}

const char* CWDoubleBuff::Read(unsigned long& length) {
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    length = 0;
    if (!m_mem) return nullptr;
    Half& s = SendHalf();
    if (s.read == s.write) return nullptr;
    length = (unsigned long)(s.write - s.read);
    return s.read;
}

void CWDoubleBuff::Delete(int n) {
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    if (!m_mem || n < 0) return;
    Half& s = SendHalf();
    if (n > s.write - s.read) n = (int)(s.write - s.read);
    s.read += n;
    if (s.read == s.write) {
        s.read = s.write = s.begin;
        m_pending = 0;
    }
}

void CWDoubleBuff::Clear() {
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    if (!m_mem) return;
    Half& s = SendHalf();
    s.read = s.write = s.begin;
    m_pending = 0;
}

void CWDoubleBuff::Release() {
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    if (!m_mem) return;
    for (Half& h : m_half) h.read = h.write = h.begin;
    m_pending = m_filled = 0;
}

// ---------------------------------------------------------------------------
// Socket table.

CSocketHashTable::CSocketHashTable() { Purge(0); }

void CSocketHashTable::Purge(int) {
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    m_buckets.assign(BUCKETS, Entry{0xFFFFFFFFu, nullptr, nullptr});
    m_overflow.assign(OVERFLOW_ENTRIES, Entry{0xFFFFFFFFu, nullptr, nullptr});
}

int CSocketHashTable::Insert(unsigned int socket, void* value) {
    if (socket == 0xFFFFFFFFu) return 0;
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    Entry* e = &m_buckets[socket % BUCKETS];
    if (e->socket == 0xFFFFFFFFu) {
        e->socket = socket;
        e->value = value;
        return 1;
    }
    for (Entry& o : m_overflow) {
        if (o.socket != 0xFFFFFFFFu) continue;
        o.socket = socket;
        o.value = value;
        o.next = nullptr;
        while (e->next) e = e->next;
        e->next = &o;
        return 1;
    }
    CCLog("socket table full: socket %u not stored", socket);
    return 1;
}

void* CSocketHashTable::Find(unsigned int socket) {
    if (socket == 0xFFFFFFFFu) return nullptr;
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    for (Entry* e = &m_buckets[socket % BUCKETS]; e; e = e->next)
        if (e->socket == socket) return e->value;
    return nullptr;
}

void CSocketHashTable::Remove(unsigned int socket) {
    if (socket == 0xFFFFFFFFu) return;
    std::lock_guard<std::mutex> g(m_lock.Mutex());
    Entry* head = &m_buckets[socket % BUCKETS];
    if (head->socket == socket) {
        // Keep the chain: move the first overflow entry into the bucket.
        Entry* next = head->next;
        if (next) {
            head->socket = next->socket;
            head->value = next->value;
            head->next = next->next;
            *next = Entry{0xFFFFFFFFu, nullptr, nullptr};
        } else {
            *head = Entry{0xFFFFFFFFu, nullptr, nullptr};
        }
        return;
    }
    for (Entry* prev = head; prev->next; prev = prev->next) {
        Entry* e = prev->next;
        if (e->socket != socket) continue;
        prev->next = e->next;
        *e = Entry{0xFFFFFFFFu, nullptr, nullptr};
        return;
    }
}

// ---------------------------------------------------------------------------
// Transport.

std::atomic<bool> CSelectIO::m_bClientSlect{false};

CSelectIO::CSelectIO(CGameNet* owner) : m_owner(owner) {}

CSelectIO::~CSelectIO() {
    End();
    for (IOKEY* k : m_keys) delete k;
    m_keys.clear();
}

bool CSelectIO::Begin(int port, int, int slots, int receiveSize, int sendSize, int sendExtra, bool clientSelect) {
    IgnoreSignals();
    if (slots <= 0) return false;
    if (m_running.load() || !m_keys.empty()) {
        CCLog("socket transport already started");
        return false;
    }
    if (receiveSize < 1 || sendSize < 1) return false;
    m_recvSize = receiveSize;
    m_sendSize = sendSize;
    m_bClientSlect = clientSelect;
    m_table.Purge(0);
    for (int i = 0; i < slots; ++i) {
        IOKEY* k = new IOKEY();
        k->recvBuf.resize(receiveSize);
        if (!k->sendBuf.Create(sendSize, sendExtra)) {
            delete k;
            return false;
        }
        m_keys.push_back(k);
    }
    m_running = true;
    if (port != 0) {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) {
            CCLog("listen socket could not be created: %s", strerror(errno));
            return true;  // no listening and no threads, as before
        }
        int one = 1;
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
        addr.sin_port = htons((unsigned short)port);
        int flags = fcntl(s, F_GETFL, 0);
        if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0 ||
            bind(s, (sockaddr*)&addr, sizeof addr) < 0) {
            CCLog("failed to bind! port = %d ,%s", port, strerror(errno));
            ::close(s);
            m_running = false;
            return false;
        }
        if (listen(s, 100) < 0) {
            // Logged and refused; the process goes on.
            CCLog("failed to listen! port = %d ,%s", port, strerror(errno));
            ::close(s);
            m_running = false;
            return false;
        }
        socklen_t len = sizeof addr;
        if (getsockname(s, (sockaddr*)&addr, &len) == 0) m_listenPort = ntohs(addr.sin_port);
        m_listenSocket = s;
    }
    m_threads[0] = std::thread(&CSelectIO::ReceiveLoop, this);
    m_threads[1] = std::thread(&CSelectIO::SendLoop, this);
    m_threads[2] = std::thread(&CSelectIO::ConnectLoop, this);
    return true;
}

void CSelectIO::End() {
    m_running = false;
    for (std::thread& t : m_threads)
        if (t.joinable()) t.join();
    for (IOKEY* k : m_keys) {
        int st = IOKEY::OPEN;
        if (k->state.compare_exchange_strong(st, IOKEY::CLOSING)) ReleaseKey(k, false);
    }
    if (m_listenSocket >= 0) {
        ::close(m_listenSocket);
        m_listenSocket = -1;
    }
}

IOKEY* CSelectIO::KeyOf(unsigned int socket) {
    if (socket == 0xFFFFFFFFu) return nullptr;
    return static_cast<IOKEY*>(m_table.Find(socket));
}

IOKEY* CSelectIO::GetFreeKey() {
    for (IOKEY* k : m_keys) {
        int st = IOKEY::FREE;
        if (k->state.compare_exchange_strong(st, IOKEY::CLAIMED)) return k;
    }
    return nullptr;
}

void CSelectIO::Break(unsigned int socket) {
    IOKEY* k = KeyOf(socket);
    if (k) Close(k);
}

void CSelectIO::Break(IOKEY* key) {
    if (key) Close(key);
}

// The caller has moved the slot to CLOSING, so only one thread gets here per opening.
bool CSelectIO::ReleaseKey(IOKEY* key, bool tellOwner) {
    int s = key->socket.load();
    if (tellOwner && m_owner && s >= 0) m_owner->Break((unsigned int)s);
    {
        std::lock_guard<std::mutex> g(key->ioLock);
        if (s >= 0) {
            m_table.Remove((unsigned int)s);
            ::close(s);
        }
        key->socket = -1;
        key->address[0] = 0;
        key->connected = false;
        key->sendBuf.Release();
    }
    key->state = IOKEY::FREE;
    return true;
}

// The last step of every way a slot gets a socket: connect, connect without waiting, accept.
void CSelectIO::OpenKey(IOKEY* key, int s, const char* address, bool connected) {
    key->socket = s;
    if (address) {
        std::strncpy(key->address, address, sizeof key->address - 1);
        key->address[sizeof key->address - 1] = 0;
    }
    key->connected = connected;
    m_table.Insert((unsigned int)s, key);
    // The reassembly record must exist before the receive thread can see the slot.
    if (m_owner) m_owner->Accept((unsigned int)s);
    key->state = IOKEY::OPEN;
}

void CSelectIO::Close(IOKEY* key) {
    if (!key) return;
    int st = IOKEY::OPEN;
    // Receive, send and main thread may all try; the first one closes, the rest return.
    if (!key->state.compare_exchange_strong(st, IOKEY::CLOSING)) return;
    ReleaseKey(key, true);
}

int CSelectIO::SendCmdMsg(unsigned int socket, FLASH_MSG* packet) {
    if (!packet) return -1;
    if (!packet->Data()) return 0;
    int frame = packet->FrameSize();
    if (frame <= 0 || frame != packet->TotalSize()) {
        CCLog("frame not sent: its length word does not fit the packet (%d bytes)", frame);
        return 0;
    }
    return SendBuff(socket, packet->Data()->block, frame);
}

int CSelectIO::SendBuff(unsigned int socket, const char* bytes, int length) {
    IOKEY* k = KeyOf(socket);
    if (!k) return -1;
    // Under the slot's lock so that a frame never lands in a slot being freed.
    std::lock_guard<std::mutex> g(k->ioLock);
    if (k->state.load() != IOKEY::OPEN || k->socket.load() != (int)socket) return -1;
    return k->sendBuf.Write(bytes, length);
}

const char* CSelectIO::IP(unsigned int socket) {
    IOKEY* k = KeyOf(socket);
    return k ? k->address : "";
}

int CSelectIO::Recv(unsigned int socket, char* bytes, int length) {
    return m_owner ? m_owner->Recv(socket, bytes, length) : 0;
}

namespace {
void SetBlocking(int s) { fcntl(s, F_SETFL, 0); }
}  // namespace

int CSelectIO::Connect(const char* ip, unsigned long port) {
    IgnoreSignals();
    if (!ip) return -1;
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        CCLog(" +-Connect Server Error:%d, IP:%s,Port:%lu", -1, ip, port);
        return -1;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons((unsigned short)port);
    int result = -1;
    bool ok = inet_pton(AF_INET, ip, &addr.sin_addr) == 1 && port <= 0xFFFF;
    if (ok) {
        int flags = fcntl(s, F_GETFL, 0);
        ok = flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
    }
    if (ok) {
        result = ::connect(s, (sockaddr*)&addr, sizeof addr);
        if (result < 0 && errno == EINPROGRESS) {
            pollfd p{s, POLLOUT, 0};
            int r;
            do {
                r = poll(&p, 1, 20000);
            } while (r < 0 && errno == EINTR);
            int err = 0;
            socklen_t len = sizeof err;
            ok = r == 1 && getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        } else {
            ok = result == 0;
        }
    }
    if (!ok) {
        SetBlocking(s);
        CCLog(" +-Connect Server Error:%d, IP:%s,Port:%lu", result, ip, port);
        ::close(s);
        return -1;
    }
    SetBlocking(s);
    linger lg{1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    int sendBuf = 204800, recvBuf = 1024000;
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, &sendBuf, sizeof sendBuf);
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, &recvBuf, sizeof recvBuf);
    timeval tv{15, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);

    IOKEY* k = GetFreeKey();
    if (!k) {
        CCLog("no free socket slot for %s:%lu", ip, port);
        ::close(s);
        return -1;
    }
    OpenKey(k, s, ip, true);
    return s;
}

int CSelectIO::NonblockConnect(const char* ip, unsigned long port) {
    if (!ip) return -1;
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    linger lg{1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0) {
        ::close(s);
        return 0;
    }
    fcntl(s, F_SETFL, flags | O_NONBLOCK);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons((unsigned short)port);
    if (inet_pton(AF_INET, ip, &addr.sin_addr) != 1 || ::connect(s, (sockaddr*)&addr, sizeof addr) != 0) {
        ::close(s);
        return -1;
    }
    IOKEY* k = GetFreeKey();
    if (!k) {
        ::close(s);
        return -1;
    }
    OpenKey(k, s, ip, false);
    return s;
}

void CSelectIO::AcceptAllConnections() {
    for (;;) {
        int s = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0) return;
        IOKEY* k = GetFreeKey();
        if (!k) {
            ::close(s);
            return;
        }
        if (!m_bClientSlect) {
            if (setsockopt(s, SOL_SOCKET, SO_SNDBUF, &m_acceptSendBuf, sizeof m_acceptSendBuf) < 0 ||
                setsockopt(s, SOL_SOCKET, SO_RCVBUF, &m_acceptRecvBuf, sizeof m_acceptRecvBuf) < 0) {
                ::close(s);
                k->state = IOKEY::FREE;
                return;
            }
        }
        linger lg{1, 0};
        int one = 1;
        if (setsockopt(s, SOL_SOCKET, SO_LINGER, &lg, sizeof lg) < 0 ||
            setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one) < 0) {
            ::close(s);
            k->state = IOKEY::FREE;
            return;
        }
        OpenKey(k, s, nullptr, false);
    }
}

void CSelectIO::ReceiveLoop() {
    std::vector<pollfd> fds;
    std::vector<IOKEY*> keys;
    while (m_running.load()) {
        SleepMs(1);
        fds.clear();
        keys.clear();
        if (m_listenSocket >= 0) {
            fds.push_back(pollfd{m_listenSocket, POLLIN, 0});
            keys.push_back(nullptr);
        }
        GatherOpen(m_keys, POLLIN, fds, keys, [](IOKEY*) { return true; });
        if (PollFor(fds, m_timeoutSec, m_timeoutUsec) <= 0) continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            IOKEY* k = keys[i];
            if (!k) {
                AcceptAllConnections();
                continue;
            }
            int s = fds[i].fd;
            ssize_t n;
            int err = 0;
            {
                std::lock_guard<std::mutex> g(k->ioLock);
                if (k->state.load() != IOKEY::OPEN || k->socket.load() != s) continue;
                n = ::recv(s, k->recvBuf.data(), k->recvBuf.size(), MSG_DONTWAIT);
                if (n < 0) err = errno;
            }
            if (n > 0) {
                if (k->state.load() == IOKEY::OPEN && k->socket.load() == s) Recv((unsigned int)s, k->recvBuf.data(), (int)n);
            } else if (n == 0 || !Transient(err)) {
                Close(k);  // closed by the peer, or a hard error
            }
        }
    }
}

void CSelectIO::SendLoop() {
    std::vector<pollfd> fds;
    std::vector<IOKEY*> keys;
    while (m_running.load()) {
        SleepMs(m_idleWait);
        fds.clear();
        keys.clear();
        GatherOpen(m_keys, POLLOUT, fds, keys, [](IOKEY* k) {
            if (!k->connected.load()) return false;
            k->sendBuf.Switch();
            return k->sendBuf.IsDataWaiting();
        });
        if (PollFor(fds, m_timeoutSec, m_timeoutUsec) <= 0) continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLOUT | POLLERR | POLLHUP))) continue;
            IOKEY* k = keys[i];
            int s = fds[i].fd;
            ssize_t n = 0;
            int err = 0;
            {
                std::lock_guard<std::mutex> g(k->ioLock);
                if (k->state.load() != IOKEY::OPEN || k->socket.load() != s) continue;
                unsigned long len = 0;
                const char* p = k->sendBuf.Read(len);
                if (!p || len == 0) continue;
                n = ::send(s, p, len, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n >= 0)
                    k->sendBuf.Delete((int)n);
                else
                    err = errno;
            }
            if (n >= 0 || Transient(err)) continue;
            if (err == ENOBUFS) {
                k->sendBuf.Clear();
                SleepMs(m_idleWait);
            }
            Close(k);
        }
    }
}

void CSelectIO::ConnectLoop() {
    std::vector<pollfd> fds;
    std::vector<IOKEY*> keys;
    while (m_running.load()) {
        SleepMs(m_idleWait);
        fds.clear();
        keys.clear();
        GatherOpen(m_keys, POLLOUT, fds, keys, [](IOKEY* k) { return !k->connected.load(); });
        if (PollFor(fds, m_timeoutSec, m_timeoutUsec) <= 0) continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLOUT)) continue;
            IOKEY* k = keys[i];
            if (k->state.load() != IOKEY::OPEN || k->socket.load() != fds[i].fd) continue;
            if (m_owner) m_owner->OnNoBlockConnect((unsigned int)fds[i].fd);
            k->connected = true;
        }
    }
}
