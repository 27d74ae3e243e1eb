// TCP transport under the game-server connection: a fixed pool of socket slots and
// three worker threads (receive, send, connect completion) that poll their sockets.
// Outgoing frames are copied into the slot's double send buffer by the caller and
// written by the send thread; received bytes go straight to the owner.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "net/FlashMsg.h"
#include "net/NetCommon.h"

class CGameNet;

// Double send buffer: callers fill the write half, the send thread drains the other.
class CWDoubleBuff {
public:
    CWDoubleBuff() = default;
    ~CWDoubleBuff();
    CWDoubleBuff(const CWDoubleBuff&) = delete;
    CWDoubleBuff& operator=(const CWDoubleBuff&) = delete;

    bool Create(int halfSize, int extra);
    int Write(const char* bytes, int length);  // whole frame or nothing: length, or 0
    int Switch();                              // 1 when the halves swapped
    bool IsDataWaiting();
    const char* Read(unsigned long& length);   // unsent bytes of the send half
    void Delete(int n);
    void Clear();
    void Release();
    int HalfSize() const { return m_halfSize; }

private:
    struct Half {
        char* begin = nullptr;
        char* end = nullptr;
        char* read = nullptr;
        char* write = nullptr;
    };
    Half& WriteHalf() { return m_half[m_writeIndex]; }
    Half& SendHalf() { return m_half[1 - m_writeIndex]; }

    char* m_mem = nullptr;
    int m_halfSize = 0;
    int m_extra = 0;
    Half m_half[2];
    int m_writeIndex = 0;
    int m_pending = 0;
    int m_filled = 0;
    CGLock m_lock;
};

// Socket to value, 1000 buckets with an overflow pool of 1000 entries.
class CSocketHashTable {
public:
    CSocketHashTable();
    void Purge(int unused);
    int Insert(unsigned int socket, void* value);
    void* Find(unsigned int socket);
    void Remove(unsigned int socket);

private:
    struct Entry {
        unsigned int socket;
        void* value;
        Entry* next;
    };
    enum { BUCKETS = 1000, OVERFLOW_ENTRIES = 1000 };
    std::vector<Entry> m_buckets;
    std::vector<Entry> m_overflow;
    CGLock m_lock;
};

// One socket slot.
struct IOKEY {
    enum State { FREE, CLAIMED, OPEN, CLOSING };
    std::atomic<int> state{FREE};
    std::atomic<bool> connected{false};
    std::atomic<int> socket{-1};
    char address[28] = {0};
    std::vector<char> recvBuf;
    CWDoubleBuff sendBuf;
    std::mutex ioLock;  // held around every system call on the socket and when closing it

    bool IsFree() const { return state.load() == FREE; }
};

class CNet {
public:
    virtual ~CNet() = default;
    virtual bool Begin(int port, int second, int slots, int receiveSize, int sendSize, int sendExtra,
                       bool clientSelect) = 0;
    virtual void End() = 0;
    virtual void Accept() {}
    virtual void Break(unsigned int socket) = 0;
    virtual int SendCmdMsg(unsigned int socket, FLASH_MSG* packet) = 0;
    virtual int SendBuff(unsigned int socket, const char* bytes, int length) = 0;
    virtual int Recv(int, unsigned int, char*, int) { return 0; }
    virtual int Connect(const char* ip, unsigned long port) = 0;
    virtual int NonblockConnect(const char* ip, unsigned long port) = 0;
    virtual void SetLimitByte(long, long) {}
    virtual void SetSystemBuff(int, int) {}
    virtual int Port() { return 0; }
    virtual const char* IP(unsigned int socket) = 0;
};

class CSelectIO : public CNet {
public:
    explicit CSelectIO(CGameNet* owner);
    ~CSelectIO() override;

    bool Begin(int port, int second, int slots, int receiveSize, int sendSize, int sendExtra,
               bool clientSelect) override;
    void End() override;
    void Break(unsigned int socket) override;
    int SendCmdMsg(unsigned int socket, FLASH_MSG* packet) override;
    int SendBuff(unsigned int socket, const char* bytes, int length) override;
    int Connect(const char* ip, unsigned long port) override;
    int NonblockConnect(const char* ip, unsigned long port) override;
    const char* IP(unsigned int socket) override;
    virtual int Recv(unsigned int socket, char* bytes, int length);
    virtual void Break(IOKEY* key);
    virtual void Close(IOKEY* key);

    IOKEY* GetFreeKey();
    void AcceptAllConnections();

    void SetSelectTimeout(int seconds, int micros) {
        m_timeoutSec = seconds;
        m_timeoutUsec = micros;
    }
    void SetIdleWait(int ms) { m_idleWait = ms; }
    void SetAcceptedBuffers(int sendSize, int recvSize) {
        m_acceptSendBuf = sendSize;
        m_acceptRecvBuf = recvSize;
    }
    int ListenPort() const { return m_listenPort; }  // actual port in listening mode
    int SlotCount() const { return (int)m_keys.size(); }
    bool Running() const { return m_running.load(); }

    static std::atomic<bool> m_bClientSlect;

private:
    IOKEY* KeyOf(unsigned int socket);
    void ReceiveLoop();
    void SendLoop();
    void ConnectLoop();
    bool ReleaseKey(IOKEY* key, bool tellOwner);
    void OpenKey(IOKEY* key, int s, const char* address, bool connected);

    CGameNet* m_owner;
    std::atomic<bool> m_running{false};
    int m_listenSocket = -1;
    int m_listenPort = 0;
    std::vector<IOKEY*> m_keys;
    int m_recvSize = 0;
    int m_sendSize = 0;
    int m_timeoutSec = 0;
    int m_timeoutUsec = 10;
    int m_idleWait = 5;
    int m_acceptSendBuf = 104857600;
    int m_acceptRecvBuf = 104857600;
    CSocketHashTable m_table;
    std::thread m_threads[3];
};
