// Stand-in HTTP service: serves a resource tree from a folder on loopback (the chunk resources
// with their lists and config.zip, map zips, the patch list "version.txt" and patch zips), with
// byte ranges, and the platform-information reply at "/pt". It can misbehave on purpose so that
// tests see the client survive: a 500 status, a reply that is not JSON, a connection that stalls
// after a few bytes, a whole-file 200 answer to a range request, or failures of the first N
// requests of a path. Tests start it in-process on an ephemeral port; the program standin_http
// serves a folder from the command line.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace standin {

class HttpService {
public:
    // How a path misbehaves.
    enum class Fault {
        Status500,    // answers 500
        NotJson,      // answers 200 with a body that is not JSON
        Stall,        // sends the headers and a few bytes, then nothing until stopped
        IgnoreRange,  // answers a range request with 200 and the whole file
    };

    // One request as it arrived.
    struct Hit {
        std::string method;
        std::string path;
        std::string range;  // the Range header, or empty
        int status = 0;     // what was answered
    };

    // Serves the files below root.
    explicit HttpService(const std::string& root);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Listens on 127.0.0.1 (port 0: a free one). False when it cannot.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT/".
    std::string BaseUrl() const;
    const std::string& Root() const { return m_root; }

    // The next `times` requests of path (exactly as requested, e.g. "/chunk_res/config.zip")
    // misbehave; times -1: every one. A later fault for the path replaces the earlier one.
    void SetFault(const std::string& path, Fault fault, int times = -1);
    void ClearFaults();

    // The platform-information reply's "data"."conf" values.
    void SetPtInfo(const std::string& version, const std::string& updateUrl, const std::string& chunkUrl);

    // The installer offer of the platform-information reply ("ipa_version" and "ipa_plist" in
    // "data"."conf"); an empty version removes it. The address handed out is always https: an
    // empty one becomes a default https address, any other scheme is refused (false).
    bool SetUpdateOffer(const std::string& version, const std::string& url = std::string());
    // The update notice answered at "/UpdateTips.txt" in place of a file (empty: the file, if any).
    void SetUpdateTips(const std::string& text);

    // The body answered at "/serverlist" (any query), as the server-list service sends it.
    void SetServerListReply(const std::string& body);

    // Crash reports posted to "/crash": the query text and the body, in arrival order.
    struct Upload {
        std::string query;
        std::string body;
    };
    std::vector<Upload> CrashUploads();

    std::vector<Hit> Hits();
    // Requests of a path (any method).
    int CountHits(const std::string& path);
    void ClearHits();

private:
    struct FaultState {
        Fault fault;
        int times;
    };
    // The fault that applies to this request of path, consuming one use.
    bool TakeFault(const std::string& path, Fault& fault);
    void Record(const Hit& hit);
    // The set update notice into body; false when none is set.
    bool HasUpdateTips(std::string& body);
    void InstallRoutes();
    // Waits until Stop (at most maxMs); true when stopping.
    bool WaitForStop(int maxMs);

    std::string m_root;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    std::mutex m_lock;
    std::map<std::string, FaultState> m_faults;
    std::vector<Hit> m_hits;
    std::vector<Upload> m_crashUploads;
    std::string m_ptVersion = "1.0.0";
    std::string m_ptUpdate, m_ptChunk;
    std::string m_ipaVersion, m_ipaPlist;
    std::string m_updateTips;
    std::string m_serverList = "{\"status\":1,\"msg\":\"\",\"data\":[]}";

    std::mutex m_stopLock;
    std::condition_variable m_stopCond;
    bool m_stopping = false;
};

// Packs every folder below root whose name ends in ".zip.d" into a zip beside it (the name
// without ".d"), its files as entries relative to that folder, in name order. Returns how many
// zips were made; false entries are logged.
int PackZipFolders(const std::string& root);
// Packs the folder's files (relative names) into zipPath; false on any failure.
bool PackFolder(const std::string& folder, const std::string& zipPath);

}  // namespace standin
