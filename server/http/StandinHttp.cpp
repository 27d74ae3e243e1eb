#include "StandinHttp.h"

#include <dirent.h>
#include <httplib.h>
#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace standin {

namespace {

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return true;
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A request path that stays inside the served folder.
bool PlainRequestPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    size_t start = 1;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string segment = path.substr(start, slash - start);
        if (segment == ".." || segment.find('\\') != std::string::npos) return false;
        start = slash + 1;
    }
    return true;
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void ListFiles(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string full = dir + "/" + name;
        struct stat st;
        if (stat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            ListFiles(full, prefix + name + "/", out);
        else if (S_ISREG(st.st_mode))
            out.push_back(prefix + name);
    }
}

}  // namespace

HttpService::HttpService(const std::string& root) : m_root(root) {
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
}

HttpService::~HttpService() { Stop(); }

std::string HttpService::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

bool HttpService::Start(int port) {
    if (m_server) return false;
    {
        std::lock_guard<std::mutex> guard(m_stopLock);
        m_stopping = false;
    }
    m_server.reset(new httplib::Server());
    InstallRoutes();
    if (port == 0) {
        m_port = m_server->bind_to_any_port("127.0.0.1");
    } else {
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m_port <= 0) {
        std::fprintf(stderr, "standin http: cannot listen on 127.0.0.1:%d\n", port);
        m_server.reset();
        m_port = 0;
        return false;
    }
    httplib::Server* server = m_server.get();
    m_thread = std::thread([server] { server->listen_after_bind(); });
    // A stop that comes before the loop runs would be lost and the join would hang: Start
    // returns once the service is serving.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server->is_running()) std::fprintf(stderr, "standin http: the service is slow to start\n");
    return true;
}

void HttpService::Stop() {
    {
        std::lock_guard<std::mutex> guard(m_stopLock);
        m_stopping = true;
    }
    m_stopCond.notify_all();
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

bool HttpService::WaitForStop(int maxMs) {
    std::unique_lock<std::mutex> guard(m_stopLock);
    return m_stopCond.wait_for(guard, std::chrono::milliseconds(maxMs), [this] { return m_stopping; });
}

void HttpService::SetFault(const std::string& path, Fault fault, int times) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults[path] = FaultState{fault, times};
}

void HttpService::ClearFaults() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.clear();
}

void HttpService::SetPtInfo(const std::string& version, const std::string& updateUrl, const std::string& chunkUrl) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_ptVersion = version;
    m_ptUpdate = updateUrl;
    m_ptChunk = chunkUrl;
}

bool HttpService::SetUpdateOffer(const std::string& version, const std::string& url) {
    const std::string address = url.empty() ? "https://update.example.test/client/install.plist" : url;
    if (address.compare(0, 8, "https://") != 0) return false;
    std::lock_guard<std::mutex> guard(m_lock);
    m_ipaVersion = version;
    m_ipaPlist = version.empty() ? std::string() : address;
    return true;
}

void HttpService::SetUpdateTips(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_updateTips = text;
}

bool HttpService::HasUpdateTips(std::string& body) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_updateTips.empty()) return false;
    body = m_updateTips;
    return true;
}

bool HttpService::TakeFault(const std::string& path, Fault& fault) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_faults.find(path);
    if (it == m_faults.end() || it->second.times == 0) return false;
    fault = it->second.fault;
    if (it->second.times > 0) --it->second.times;
    return true;
}

void HttpService::Record(const Hit& hit) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_hits.push_back(hit);
}

std::vector<HttpService::Upload> HttpService::CrashUploads() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_crashUploads;
}

void HttpService::SetServerListReply(const std::string& body) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_serverList = body;
}

std::vector<HttpService::Hit> HttpService::Hits() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_hits;
}

int HttpService::CountHits(const std::string& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    return (int)std::count_if(m_hits.begin(), m_hits.end(), [&](const Hit& h) { return h.path == path; });
}

void HttpService::ClearHits() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_hits.clear();
}

void HttpService::InstallRoutes() {
    // The crash service: takes the report as the body; the query names program and version.
    m_server->Post("/crash", [this](const httplib::Request& req, httplib::Response& res) {
        Hit hit;
        hit.method = req.method;
        hit.path = req.path;
        Fault fault;
        if (TakeFault(req.path, fault) && fault == Fault::Status500) {
            res.status = 500;
            hit.status = 500;
            Record(hit);
            return;
        }
        const size_t mark = req.target.find('?');
        const std::string query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_crashUploads.push_back(Upload{query, req.body});
        }
        hit.status = 200;
        Record(hit);
        res.set_content("ok", "text/plain");
    });
    m_server->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Hit hit;
        hit.method = req.method;
        hit.path = req.path;
        hit.range = req.get_header_value("Range");

        Fault fault;
        const bool faulty = TakeFault(req.path, fault);
        if (faulty && fault == Fault::Status500) {
            res.status = 500;
            res.set_content("stand-in failure", "text/plain");
            hit.status = 500;
            Record(hit);
            return;
        }
        if (faulty && fault == Fault::NotJson) {
            res.status = 200;
            res.set_content("<html><body>service unavailable</body></html>", "text/html");
            hit.status = 200;
            Record(hit);
            return;
        }

        std::string body;
        std::string type = "application/octet-stream";
        if (req.path == "/pt") {
            std::lock_guard<std::mutex> guard(m_lock);
            std::string offer;
            if (!m_ipaVersion.empty())
                offer = ",\"ipa_version\":" + JsonText(m_ipaVersion) + ",\"ipa_plist\":" + JsonText(m_ipaPlist);
            body = "{\"status\":1,\"data\":{\"line\":\"tel\",\"conf\":{\"cocos2d_version\":" + JsonText(m_ptVersion) +
                   ",\"cocos2d_update\":" + JsonText(m_ptUpdate) + ",\"chunkres_url\":" + JsonText(m_ptChunk) +
                   offer + "}}}";
            type = "application/json";
        } else if (req.path == "/UpdateTips.txt" && HasUpdateTips(body)) {
            type = "text/plain";
        } else if (req.path == "/serverlist") {
            std::lock_guard<std::mutex> guard(m_lock);
            body = m_serverList;
            type = "application/json";
        } else if (!PlainRequestPath(req.path) || !IsFile(m_root + req.path) || !ReadFile(m_root + req.path, body)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            hit.status = 404;
            Record(hit);
            return;
        }

        if (faulty && fault == Fault::Stall) {
            hit.status = 200;
            Record(hit);
            const size_t size = body.size();
            auto shared = std::make_shared<std::string>(std::move(body));
            res.set_content_provider(size, type, [this, shared](size_t offset, size_t length, httplib::DataSink& sink) {
                // A few bytes, then silence until the service stops.
                const size_t some = std::min<size_t>(std::min<size_t>(length, 16), shared->size() - offset);
                if (some > 0) sink.write(shared->data() + offset, some);
                WaitForStop(60000);
                return false;
            });
            return;
        }
        if (faulty && fault == Fault::IgnoreRange && req.has_header("Range")) {
            // The whole file with 200, as a server without range support answers.
            hit.status = 200;
            Record(hit);
            res.status = 200;
            const size_t size = body.size();
            auto shared = std::make_shared<std::string>(std::move(body));
            res.set_chunked_content_provider(type, [shared, size](size_t offset, httplib::DataSink& sink) {
                if (offset < size) sink.write(shared->data() + offset, std::min<size_t>(size - offset, 65536));
                if (offset + std::min<size_t>(size - offset, 65536) >= size) sink.done();
                return true;
            });
            (void)size;
            return;
        }
        // Ranges are cut by the library (206, or 416 past the end).
        hit.status = req.ranges.empty() ? 200 : 206;
        Record(hit);
        res.set_content(body, type);
    });
}

// ---------------------------------------------------------------- zips of folders

bool PackFolder(const std::string& folder, const std::string& zipPath) {
    std::vector<std::string> files;
    ListFiles(folder, "", files);
    zipFile zip = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const std::string& name : files) {
        std::string bytes;
        if (!ReadFile(folder + "/" + name, bytes)) {
            ok = false;
            break;
        }
        zip_fileinfo info = {};
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, bytes.size() >= 0xffffffffu) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.data(), (unsigned)bytes.size()) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            ok = false;
            break;
        }
    }
    if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
    if (!ok) std::remove(zipPath.c_str());
    return ok;
}

int PackZipFolders(const std::string& root) {
    int made = 0;
    DIR* d = opendir(root.c_str());
    if (!d) return 0;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    for (const std::string& name : names) {
        const std::string full = root + "/" + name;
        struct stat st;
        if (stat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        const std::string suffix = ".zip.d";
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            const std::string zipPath = root + "/" + name.substr(0, name.size() - 2);
            if (PackFolder(full, zipPath))
                ++made;
            else
                std::fprintf(stderr, "standin http: cannot pack %s\n", full.c_str());
        } else {
            made += PackZipFolders(full);
        }
    }
    return made;
}

}  // namespace standin
