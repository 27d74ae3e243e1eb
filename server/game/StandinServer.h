// Stand-in game server: speaks the game-server protocol on loopback so the client can
// be run and tested end to end. Built on the client's own codec and command registry,
// so the wire formats cannot drift. Tests start it in-process on an ephemeral port,
// register replies, push frames or records, and wait for what the client sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/CmdRegistry.h"
#include "net/JsonMsg.h"
#include "net/ServerNet.h"
#include "net/records/JsonRecordCatalogue.h"

namespace standin {

// One frame the client sent.
struct Request {
    int conn = -1;
    unsigned int cmd = 0;
    int jsonId = -1;  // the message id of a record-bodied message (0xFF00), else -1
    std::vector<char> frame;

    // Copies the frame into a packet.
    bool Load(FLASH_MSG& msg) const;

    // Unpacks the payload with the command's registered request format.
    template <class... A>
    int Decode(A&&... args) const {
        const char* format = GetClientRequest((int)cmd);
        FLASH_MSG msg;
        if (!format || !Load(msg)) return 0;
        return msg.GetCMD(format, std::forward<A>(args)...);
    }

    // Fills a record from a record-bodied message; false when it is not that record.
    template <class T>
    bool DecodeJson(CJSONMSG<T>& out) const {
        if (cmd != NET_CMD_JSON_MSG || jsonId != T::m_ID) return false;
        FLASH_MSG msg;
        if (!Load(msg)) return false;
        CJSON table;
        int id = 0;
        if (msg.GetCMD(out.FormatChar(), &id, &table) != 1) return false;
        return table.ArrayCount() == 0 || out.DeFormat(*table[0]) == 1;
    }
};

class CStandinServer {
public:
    typedef std::function<void(CStandinServer&, const Request&)> Reply;

    CStandinServer();
    ~CStandinServer();
    CStandinServer(const CStandinServer&) = delete;
    CStandinServer& operator=(const CStandinServer&) = delete;

    // Listens on 127.0.0.1 at the port (0 picks a free one). False when it cannot.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return m_port; }

    // A reply runs on the server's thread when the command (or record id) arrives.
    // A later registration for the same command replaces the earlier one.
    void OnRequest(unsigned int cmd, Reply reply);
    void OnJsonRequest(int id, Reply reply);

    // Push to one connection, or to all with conn -1. False when nobody got it.
    bool PushFrame(const void* bytes, size_t length, int conn = -1);
    bool Push(const FLASH_MSG& msg, int conn = -1);
    // Packs with the command's registered response format and pushes.
    template <class... A>
    bool PushCmd(unsigned short cmd, A&&... args) {
        const char* format = GetClientResponse(cmd);
        FLASH_MSG msg;
        if (!format || !msg.SetCMD(cmd, format, std::forward<A>(args)...)) return false;
        return Push(msg, -1);
    }
    template <class T>
    bool PushJson(CJSONMSG<T>& record, int conn = -1) {
        CJSON table;
        CJSON_ARRAY* row = record.FormatToJsonArray();
        if (row) table.AddArray(row);
        FLASH_MSG msg;
        if (!msg.SetCMD(NET_CMD_JSON_MSG, record.FormatChar(), (int)T::m_ID, &table)) return false;
        return Push(msg, conn);
    }
    // Rows as they are, under the message format of the record with that id (scripts
    // and tests that need a row the record classes would not build). False for an id
    // without a record class, or when packing fails.
    bool PushJsonTable(int id, CJSON& table, int conn = -1);
    bool PushHeartbeat(int conn = -1);

    // Heartbeat 0xFF01 to every connection on a timer; 0 stops it.
    void SetHeartbeatInterval(int ms);
    int HeartbeatsSent() const { return m_heartbeats.load(); }

    // Waits for the oldest unclaimed request of that command (or record id) and takes it.
    bool WaitRequest(unsigned int cmd, Request& out, int timeoutMs);
    bool WaitJsonRequest(int id, Request& out, int timeoutMs);
    int RequestCount();

    int ConnectionCount();
    bool WaitConnections(int count, int timeoutMs);
    std::vector<int> Connections();
    void CloseConnection(int conn);
    void CloseAll();

private:
    struct Conn;
    void Loop();
    void Wake();
    void AcceptAll();
    void ReadConn(Conn& c);
    bool WriteConn(Conn& c);
    void DropConn(int id);
    void OnFrame(int conn, FLASH_MSG* msg);

    int m_listen = -1;
    int m_wake = -1;
    int m_port = 0;
    std::atomic<bool> m_running{false};
    std::thread m_thread;

    std::mutex m_connLock;
    std::map<int, std::shared_ptr<Conn>> m_conns;
    int m_nextConn = 1;

    std::mutex m_replyLock;
    std::map<unsigned int, Reply> m_replies;
    std::map<int, Reply> m_jsonReplies;

    std::mutex m_reqLock;
    std::condition_variable m_reqCv;
    std::deque<Request> m_requests;

    std::atomic<int> m_heartbeatMs{0};
    std::atomic<int> m_heartbeats{0};
};

// Installs every module's default replies (each module keeps its own in replies/).
void InstallModuleReplies(CStandinServer& server);

}  // namespace standin
