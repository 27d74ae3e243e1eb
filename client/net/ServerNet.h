// The game-server connection: opens the socket transport, connects and shuts down,
// sends packets, reassembles received bytes into packets for the module manager's
// queue, notices a broken connection and watches the server's heartbeat.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "net/CmdRegistry.h"
#include "net/FrameAssembler.h"
#include "net/JsonMsg.h"
#include "net/SelectIO.h"

enum NET_IO_TYPE { NET_IO_SELECT = 2 };

class CGameNet {
public:
    CGameNet() = default;
    virtual ~CGameNet();
    CGameNet(const CGameNet&) = delete;
    CGameNet& operator=(const CGameNet&) = delete;

    virtual int Begin(NET_IO_TYPE type, int second, int port, int slots, int fourth, int receiveSize, int sendSize,
                      int sendExtra, bool clientSelect);
    virtual int BeginBuff(NET_IO_TYPE type, int second, int port, int slots, int fourth, int receiveSize,
                          int sendSize, int sendExtra);
    virtual void End();
    virtual void Accept(unsigned int) {}
    virtual void Break(unsigned int) {}
    virtual int Recv(unsigned int, char*, int) { return 0; }
    virtual int RecvAccept(unsigned int, char*, int) { return 0; }
    virtual int SendCmdMsg(unsigned int socket, FLASH_MSG* packet);
    virtual int SendBuff(unsigned int socket, const char* bytes, int length);
    virtual int SetMsg(FLASH_MSG*) { return 0; }
    virtual void SetLimitByteSize(long, long);
    virtual void SetSystemBuff(int, int);
    virtual int NonblockConnect(const char* ip, unsigned long port);
    virtual void OnNoBlockConnect(unsigned int) {}
    virtual int Connect(const char* ip, unsigned long port);
    virtual void ShutDown(unsigned int socket);

    CSelectIO* Transport() const { return m_io.get(); }

protected:
    std::unique_ptr<CSelectIO> m_io;
    bool m_started = false;
};

// One reassembly record per transport slot.
struct _BUFFER_TO_MSG {
    bool inUse = false;
    int socket = -1;
    CFrameAssembler assembler;
};

class CJsonMsgGameNet : public CGameNet {
public:
    int Begin(NET_IO_TYPE type, int second, int port, int slots, int fourth, int receiveSize, int sendSize,
              int sendExtra, bool clientSelect) override;
    void End() override;
    void Accept(unsigned int socket) override;
    void Break(unsigned int socket) override;
    int Recv(unsigned int socket, char* bytes, int length) override;
    int RecvAccept(unsigned int, char*, int) override { return 0; }

protected:
    void AddBuffPacket(unsigned int socket, _BUFFER_TO_MSG* record);
    void ReleaseRecord(unsigned int socket);  // records lock held

    std::vector<std::unique_ptr<_BUFFER_TO_MSG>> m_records;
    CSocketHashTable m_recordTable;
    int m_lastRecord = -1;
    CGLock m_recordLock;
};

class CServerNet : public CJsonMsgGameNet {
public:
    CServerNet();
    ~CServerNet() override;

    void End() override;
    void Accept(unsigned int socket) override;
    void Break(unsigned int socket) override;
    int Recv(unsigned int socket, char* bytes, int length) override;
    int RecvAccept(unsigned int, char*, int) override { return 0; }
    int SetMsg(FLASH_MSG* msg) override;
    int Connect(const char* ip, unsigned long port) override;
    void ShutDown(unsigned int socket) override;

    int Begin(int port, int second, int slots, int fourth, int receiveSize, int sendSize, int sendExtra);
    // Sends on the given socket, or on the connection's own when socket is -1. The frame
    // is copied at once. Returns the bytes taken; 0 when the frame does not fit the send
    // buffer (logged), -1 when there is no live connection.
    int SendCmdMsg(FLASH_MSG* packet, unsigned int socket);
    using CGameNet::SendCmdMsg;
    int Socket() const { return m_socket.load(); }
    void Tick() { CheckNetHeart(); }
    void CheckNetHeart();

    long long LastHeartTime() const { return m_lastHeart.load(); }
    void SetLastHeartTime(long long ms) { m_lastHeart.store(ms); }

    template <class T>
    void SendJsonMsg(CJSONMSG<T>& message);

private:
    std::atomic<int> m_socket{-1};
    // The socket sends may use: cleared when the slot breaks, so that a later send never
    // reaches a descriptor that was closed (and perhaps reused).
    std::atomic<int> m_liveSocket{-1};
    std::atomic<long long> m_lastHeart{0};
};

CServerNet* Net();

enum {
    NET_CMD_JSON_MSG = 0xFF00,
    NET_CMD_HEARTBEAT = 0xFF01,
    NET_HEART_TIMEOUT_MS = 60001,
};

template <class T>
void CServerNet::SendJsonMsg(CJSONMSG<T>& message) {
    CJSON table;
    CJSON_ARRAY* row = message.FormatToJsonArray();
    if (row) table.AddArray(row);
    FLASH_MSG packet;
    if (!packet.SetCMD(NET_CMD_JSON_MSG, message.FormatChar(), (int)T::m_ID, &table)) {
        cocos2d::CCLog("json message %d not sent: packing failed", (int)T::m_ID);
        return;
    }
    SendCmdMsg(&packet, (unsigned int)-1);
}
