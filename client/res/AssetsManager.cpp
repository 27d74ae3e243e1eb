#include "AssetsManager.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "AssetsMgr.h"
#include "AsyncLoadMgr.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCScheduler.h"
#include "CallBackFunctionMgr.h"
#include "ResPath.h"
#include "core/GameProcedure.h"
#include "core/SoundEngine.h"

// ---------------------------------------------------------------- process-wide values

namespace {

std::mutex g_limitLock;
AssetsManager::TransferLimits g_transferLimits;
AssetsManager::UnpackLimits g_unpackLimits;

// Files being written by a transfer; a second transfer of the same file waits for the first.
std::mutex g_claimLock;
std::condition_variable g_claimCond;
std::set<std::string> g_claimed;

bool Stopped(AssetsManager* manager, const std::atomic<bool>* stop) {
    return (manager && manager->IsStopping()) || (stop && stop->load());
}

class FileClaim {
public:
    FileClaim(const std::string& path, AssetsManager* manager, const std::atomic<bool>* stop) : m_path(path) {
        std::unique_lock<std::mutex> guard(g_claimLock);
        while (g_claimed.count(path)) {
            if (Stopped(manager, stop)) return;
            g_claimCond.wait_for(guard, std::chrono::milliseconds(100));
        }
        g_claimed.insert(path);
        m_held = true;
    }
    ~FileClaim() {
        if (!m_held) return;
        {
            std::lock_guard<std::mutex> guard(g_claimLock);
            g_claimed.erase(m_path);
        }
        g_claimCond.notify_all();
    }
    bool Held() const { return m_held; }

private:
    std::string m_path;
    bool m_held = false;
};

// Sleeps in short steps so that a stop is noticed.
void SleepUnlessStopped(int ms, AssetsManager* manager, const std::atomic<bool>* stop) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (Stopped(manager, stop)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 20)));
    }
}

// What libcurl's progress callback needs.
struct TransferContext {
    AssetsManager* manager = nullptr;
    const std::atomic<bool>* stop = nullptr;
    bool reportProgress = false;
    long long* resumeOffset = nullptr;
};

// Every transfer: the address check, time-outs, http(s) only, no redirects, and a progress
// hook that stops it on request.
CURL* NewTransfer(const std::string& url, long connectTimeout, long totalTimeout, TransferContext* context) {
    if (!IsAllowedUrl(url)) return nullptr;
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    const AssetsManager::TransferLimits limits = AssetsManager::GetTransferLimits();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTime);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, context);
    return curl;
}

}  // namespace

int assetsManagerProgressFunc(void* data, long long expected, long long received, long long, long long) {
    TransferContext* context = static_cast<TransferContext*>(data);
    if (!context) return 0;
    if (Stopped(context->manager, context->stop)) return 1;
    if (context->reportProgress && context->manager) {
        const long long offset = context->resumeOffset ? *context->resumeOffset : 0;
        const double total = (double)(offset + expected);
        AssetsManager::_Progress* progress = new AssetsManager::_Progress();
        progress->percent = total > 0 ? (int)((double)(offset + received) / total * 100.0) : 0;
        progress->manager = context->manager;
        context->manager->SendMessageEx(AssetsManager::MSG_PROGRESS, progress);
    }
    return 0;
}

static int XferInfo(void* data, curl_off_t expected, curl_off_t received, curl_off_t up, curl_off_t upNow) {
    return assetsManagerProgressFunc(data, (long long)expected, (long long)received, (long long)up, (long long)upNow);
}

AssetsManager::TransferLimits AssetsManager::GetTransferLimits() {
    std::lock_guard<std::mutex> guard(g_limitLock);
    return g_transferLimits;
}

void AssetsManager::SetTransferLimits(const TransferLimits& limits) {
    std::lock_guard<std::mutex> guard(g_limitLock);
    g_transferLimits = limits;
}

AssetsManager::UnpackLimits AssetsManager::GetUnpackLimits() {
    std::lock_guard<std::mutex> guard(g_limitLock);
    return g_unpackLimits;
}

void AssetsManager::SetUnpackLimits(const UnpackLimits& limits) {
    std::lock_guard<std::mutex> guard(g_limitLock);
    g_unpackLimits = limits;
}

// ---------------------------------------------------------------- the manager

std::atomic<unsigned int> AssetsManager::s_lastIndexUnpackPercent{0};
std::atomic<unsigned int> AssetsManager::s_lastPlainUnpackPercent{0};

static void StopManagerAtExit() { getAssetsManager()->StopAll(); }

AssetsManager* getAssetsManager() {
    // Never destroyed: the scheduler may still hold the helper at exit. Its threads are stopped
    // and joined then.
    static AssetsManager* s_manager = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        AssetsManager* manager = new AssetsManager();
        atexit(StopManagerAtExit);
        return manager;
    }();
    return s_manager;
}

AssetsManager::AssetsManager() : m_pHelper(new AssetsManager::Helper()) {}

AssetsManager::~AssetsManager() {
    StopAll();
    if (m_pHelper) m_pHelper->release();
}

void AssetsManager::SendMessageEx(unsigned int kind, void* payload) { m_pHelper->Post(true, kind, payload); }

void AssetsManager::SendMessageOtherType(unsigned int kind, void* payload) { m_pHelper->Post(false, kind, payload); }

void AssetsManager::PostError(ErrorCode code, const std::string& packageFile) {
    _Error* error = new _Error();
    error->code = code;
    error->manager = this;
    error->packageFile = packageFile;
    SendMessageEx(MSG_ERROR, error);
}

void AssetsManager::StartThread(std::function<void()> body) {
    std::lock_guard<std::mutex> guard(m_workerLock);
    // Threads that have ended are joined as new ones start.
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
    Worker worker;
    worker.done = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> done = worker.done;
    worker.thread = std::thread([body, done] {
        body();
        done->store(true);
    });
    m_workers.push_back(std::move(worker));
}

void AssetsManager::StopAll() {
    m_bStopping.store(true);
    std::list<Worker> workers;
    {
        std::lock_guard<std::mutex> guard(m_workerLock);
        workers.swap(m_workers);
    }
    for (Worker& worker : workers)
        if (worker.thread.joinable()) worker.thread.join();
}

// ---------------------------------------------------------------- plain requests

size_t AssetsManager::getUrlData(void* data, size_t size, size_t count, void* text) {
    const size_t bytes = size * count;
    if (text) static_cast<std::string*>(text)->append(static_cast<const char*>(data), bytes);
    return bytes;
}

bool AssetsManager::PerformRequest(const std::string& url, const std::string* body, WriteFunction write,
                                   std::string& text, bool reportError) {
    TransferContext context;
    context.manager = this;
    CURL* curl = IsStopping() ? nullptr : NewTransfer(url, 5, GetTransferLimits().requestTotal, &context);
    if (!curl) {
        if (reportError) PostError(ERROR_NETWORK, std::string());
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, XferInfo);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write ? write : &AssetsManager::getUrlData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // Up to its first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, (long)strlen(body->c_str()));
    }
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    const bool ok = result == CURLE_OK && code == 200;
    if (!ok) {
        cocos2d::CCLog("request %s failed: %s, status %ld", url.c_str(), curl_easy_strerror(result), code);
        if (reportError) PostError(ERROR_NETWORK, std::string());
    }
    return ok;
}

bool AssetsManager::request(const std::string& url, WriteFunction write, std::string& text, bool reportError) {
    return PerformRequest(url, nullptr, write, text, reportError);
}

bool AssetsManager::requestPost(const std::string& url, const std::string& body, WriteFunction write,
                                std::string& text, bool reportError) {
    return PerformRequest(url, &body, write, text, reportError);
}

bool AssetsManager::requestEx(const std::string& url, WriteFunction write, std::string& text, bool reportError) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (request(url, write, text, reportError)) return true;
        if (attempt == 4 || IsStopping()) break;
        SleepUnlessStopped(500, this, nullptr);
        text.clear();
    }
    return false;
}

bool AssetsManager::requestThreadCallBack(const std::string& url, void (*callback)(long long, void*), void*) {
    StartThread([this, url, callback] {
        std::string* reply = new std::string();
        const bool ok = requestEx(url, &AssetsManager::getUrlData, *reply, false);
        CallBackInfoEx info;
        info.nParam = ok ? 1 : 0;
        info.pUserData = reply;
        info.pFunc = callback;
        info.pRelease = [](void* text) { delete static_cast<std::string*>(text); };
        GetCallBackFunctionMgr()->AddCallBackInfo(info);
    });
    return true;
}

double AssetsManager::getDownloadFileLenth(const std::string& url) {
    TransferContext context;
    context.manager = this;
    CURL* curl = NewTransfer(url, 5, GetTransferLimits().requestTotal, &context);
    if (!curl) return 0;
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, XferInfo);
    curl_easy_setopt(curl, CURLOPT_HEADER, 1L);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    // Header and body bytes are read by the library only.
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    double length = 0;
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_off_t reported = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reported);
        if (reported > 0) length = (double)reported;
    }
    curl_easy_cleanup(curl);
    return length;
}

// ---------------------------------------------------------------- downloads to files

namespace {

// The open file of a download and what its first bytes decided.
struct FileSink {
    FILE* file = nullptr;
    CURL* curl = nullptr;
    long long* resumeOffset = nullptr;  // a resumed download: the partial file's size
    bool decided = false;
    bool accept = false;
};

// Writes the body of a 200 or 206 answer; other bodies (error pages) are not the file. A 200 to
// a range request is the whole file, so the partial one is replaced instead of appended to.
size_t downLoadPackage(void* data, size_t size, size_t count, void* user) {
    FileSink* sink = static_cast<FileSink*>(user);
    const size_t bytes = size * count;
    if (!sink->decided) {
        sink->decided = true;
        long code = 0;
        curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &code);
        sink->accept = code == 200 || code == 206;
        if (code == 200 && sink->resumeOffset && *sink->resumeOffset > 0) {
            cocos2d::CCLog("the server sent the whole file to a range request; the partial file is replaced");
            fflush(sink->file);
            if (ftruncate(fileno(sink->file), 0) != 0) return 0;
            fseek(sink->file, 0, SEEK_SET);
            *sink->resumeOffset = 0;
        }
    }
    if (!sink->accept) return bytes;
    return fwrite(data, 1, bytes, sink->file);
}

}  // namespace

struct AssetsManager::Job {
    std::string url;
    std::string storagePath;
    std::string packageName;  // name + ".zip"
    long long resumeOffset = 0;
    long long maxBytesPerSecond = 0;
    bool sync = false;
    const std::atomic<bool>* stop = nullptr;

    std::string PackageFile() const { return storagePath + packageName; }
};

bool AssetsManager::DownloadResumable(Job& job) {
    const std::string packageFile = job.PackageFile();
    FILE* file = fopen(packageFile.c_str(), "ab+");
    if (!file) {
        cocos2d::CCLog("cannot open %s for appending", packageFile.c_str());
        PostError(ERROR_CREATE_FILE, packageFile);
        return false;
    }
    fseek(file, 0, SEEK_END);
    job.resumeOffset = ftell(file);

    TransferContext context;
    context.manager = this;
    context.stop = job.stop;
    context.reportProgress = !job.sync;
    context.resumeOffset = &job.resumeOffset;
    CURL* curl = Stopped(this, job.stop)
                     ? nullptr
                     : NewTransfer(job.url, job.sync ? 30 : 10, GetTransferLimits().fileTotal, &context);
    if (!curl) {
        fclose(file);
        PostError(ERROR_NETWORK, packageFile);
        return false;
    }
    FileSink sink;
    sink.file = file;
    sink.curl = curl;
    sink.resumeOffset = &job.resumeOffset;
    char range[32];
    snprintf(range, sizeof(range), "%lld-", job.resumeOffset);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, downLoadPackage);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_RANGE, range);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, XferInfo);
    if (job.maxBytesPerSecond > 0)
        curl_easy_setopt(curl, CURLOPT_MAX_RECV_SPEED_LARGE, (curl_off_t)job.maxBytesPerSecond);

    cocos2d::CCLog("download the file = %s start", job.url.c_str());
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    fclose(file);

    if (result != CURLE_OK) {
        PostError(ERROR_NETWORK, packageFile);
        cocos2d::CCLog("error when download package = %s the res = %d", job.url.c_str(), (int)result);
        return false;
    }
    if (code == 200 || code == 206) return true;
    if (job.sync) {
        cocos2d::CCLog("down load end file = %s", job.url.c_str());
        return false;
    }
    if (code == 404) {
        PostError(ERROR_NOT_FOUND, packageFile);
        return false;
    }
    if (code == 416) {
        // The partial file may already be the whole file.
        const double length = getDownloadFileLenth(job.url);
        if (length <= (double)job.resumeOffset) return true;
    }
    PostError(ERROR_NETWORK, packageFile);
    cocos2d::CCLog("down load end file = %s", job.url.c_str());
    return false;
}

void AssetsManager::RunPackageJob(Job job) {
    const std::string packageFile = job.PackageFile();
    FileClaim claim(packageFile, this, job.stop);
    bool downloaded = false;
    if (claim.Held()) {
        for (int attempt = 0; attempt < 5 && !Stopped(this, job.stop); ++attempt) {
            if (DownloadResumable(job)) {
                downloaded = true;
                break;
            }
            SleepUnlessStopped(100, this, job.stop);
        }
    }
    _JobDone* done = new _JobDone();
    done->manager = this;
    done->storagePath = job.storagePath;
    done->packageFile = packageFile;
    if (!downloaded) {
        SendMessageEx(MSG_UPDATE_FAIL, done);
        return;
    }
    if (Unpack(packageFile, job.storagePath, true)) {
        cocos2d::CCLog("down over and uncompress start");
        SendMessageEx(MSG_UPDATE_SUCCEED, done);
        cocos2d::CCLog("down over and uncompress end");
        return;
    }
    PostError(ERROR_UNCOMPRESS, packageFile);
    cocos2d::CCLog("解压文件失败");
    SendMessageEx(MSG_UPDATE_FAIL, done);
}

bool AssetsManager::requestPackage(const std::string& url, const std::string& storagePath, const std::string& name) {
    Job job;
    job.url = url;
    job.storagePath = storagePath;
    job.packageName = name + ".zip";
    StartThread([this, job] { RunPackageJob(job); });
    return true;
}

bool AssetsManager::requestPackageEx(const std::string& url, const std::string& storagePath, const std::string& name,
                                     long long maxBytesPerSecond, const std::atomic<bool>* stop) {
    Job job;
    job.url = url;
    job.storagePath = storagePath;
    job.packageName = name + ".zip";
    job.maxBytesPerSecond = maxBytesPerSecond;
    job.sync = true;
    job.stop = stop;
    const std::string packageFile = job.PackageFile();
    FileClaim claim(packageFile, this, stop);
    if (!claim.Held()) return false;
    if (!DownloadResumable(job)) {
        // The partial file stays for a later resume.
        SleepUnlessStopped(300, this, stop);
        return false;
    }
    const bool unpacked = Unpack(packageFile, storagePath, false);
    remove(packageFile.c_str());
    if (!unpacked) return false;
    _JobDone* done = new _JobDone();
    done->manager = this;
    done->storagePath = storagePath;
    done->packageFile = packageFile;
    SendMessageEx(MSG_PACKAGE_DONE, done);
    cocos2d::CCLog("down over and uncompress end");
    return true;
}

bool AssetsManager::requestPackageFile(const std::string& url, const std::string& path, long long maxBytesPerSecond,
                                       const std::atomic<bool>* stop) {
    FileClaim claim(path, this, stop);
    if (!claim.Held()) return false;
    // Written beside the target and moved over it once complete, so a broken transfer never
    // replaces a good copy.
    const std::string partial = path + ".download";
    FILE* file = fopen(partial.c_str(), "wb");
    if (!file) {
        cocos2d::CCLog("cannot create %s", partial.c_str());
        return false;
    }
    TransferContext context;
    context.manager = this;
    context.stop = stop;
    CURL* curl = Stopped(this, stop) ? nullptr : NewTransfer(url, 5, GetTransferLimits().fileTotal, &context);
    if (!curl) {
        fclose(file);
        remove(partial.c_str());
        return false;
    }
    FileSink sink;
    sink.file = file;
    sink.curl = curl;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, downLoadPackage);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, XferInfo);
    if (maxBytesPerSecond > 0) curl_easy_setopt(curl, CURLOPT_MAX_RECV_SPEED_LARGE, (curl_off_t)maxBytesPerSecond);
    cocos2d::CCLog("download = %s", url.c_str());
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        cocos2d::CCLog("==retcode ==%ld===", code);
    } else {
        cocos2d::CCLog("download of %s broke off: %s", url.c_str(), curl_easy_strerror(result));
    }
    curl_easy_cleanup(curl);
    const bool written = fclose(file) == 0;
    const bool ok = result == CURLE_OK && (code == 200 || code == 206) && written;
    if (!ok || rename(partial.c_str(), path.c_str()) != 0) {
        remove(partial.c_str());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- main-thread delivery

AssetsManager::Helper::Helper() {
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

static void FreeMessage(AssetsManager::_Message* message) {
    void* payload = message->payload;
    switch (message->kind) {
        case AssetsManager::MSG_PROGRESS:
        case AssetsManager::MSG_UNZIP_PROGRESS:
            delete static_cast<AssetsManager::_Progress*>(payload);
            break;
        case AssetsManager::MSG_ERROR:
            delete static_cast<AssetsManager::_Error*>(payload);
            break;
        case AssetsManager::MSG_UPDATE_SUCCEED:
        case AssetsManager::MSG_PACKAGE_DONE:
        case AssetsManager::MSG_UPDATE_FAIL:
            delete static_cast<AssetsManager::_JobDone*>(payload);
            break;
        case AssetsManager::MSG_RES_DOWNLOADED:
            delete static_cast<AssetsManager::_ResDownloaded*>(payload);
            break;
        case AssetsManager::MSG_MAP_ZIP_DONE:
        case AssetsManager::MSG_ASSET_RES_DONE:
            delete static_cast<AssetsManager::_PathValue*>(payload);
            break;
        case AssetsManager::MSG_PUSH_IMAGE: {
            AssetsManager::_PushImage* push = static_cast<AssetsManager::_PushImage*>(payload);
            if (push && push->image) push->image->release();
            delete push;
            break;
        }
        case AssetsManager::MSG_PLIST_INFO:
            delete static_cast<PlistParam*>(payload);
            break;
        case AssetsManager::MSG_IMAGE_INFO:
            delete static_cast<ImageParam*>(payload);
            break;
        default:
            break;
    }
    delete message;
}

AssetsManager::Helper::~Helper() {
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    for (std::list<_Message*>* list : {&m_primary, &m_secondary}) {
        for (_Message* message : *list) FreeMessage(message);
        list->clear();
    }
}

void AssetsManager::Helper::Post(bool primary, unsigned int kind, void* payload) {
    _Message* message = new _Message();
    message->kind = kind;
    message->payload = payload;
    std::lock_guard<std::mutex> guard(primary ? m_primaryLock : m_secondaryLock);
    (primary ? m_primary : m_secondary).push_back(message);
}

size_t AssetsManager::Helper::Pending() {
    std::lock_guard<std::mutex> a(m_primaryLock);
    std::lock_guard<std::mutex> b(m_secondaryLock);
    return m_primary.size() + m_secondary.size();
}

void AssetsManager::Helper::update(float) {
    Drain(m_primary, m_primaryLock);
    Drain(m_secondary, m_secondaryLock);
}

void AssetsManager::Helper::Drain(std::list<_Message*>& list, std::mutex& lock) {
    for (;;) {
        _Message* message = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (list.empty()) return;
            message = list.front();
            list.pop_front();
            // A run of progress messages counts as its last one.
            if (message->kind == MSG_PROGRESS) {
                while (!list.empty() && list.front()->kind == MSG_PROGRESS) {
                    FreeMessage(message);
                    message = list.front();
                    list.pop_front();
                }
            }
        }
        Handle(message);
        FreeMessage(message);
    }
}

static void JobFinished(const AssetsManager::_JobDone* done, bool removePackage) {
    if (!done) return;
    cocos2d::CCFileUtils::sharedFileUtils()->InsertSearchPath(done->storagePath);
    if (removePackage) remove(done->packageFile.c_str());
}

void AssetsManager::Helper::Handle(_Message* message) {
    AssetsManagerDelegateProtocol* delegate = getAssetsManager()->getDelegate();
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    switch (message->kind) {
        case MSG_UPDATE_SUCCEED:
            JobFinished(static_cast<_JobDone*>(message->payload), true);
            if (delegate) delegate->onSuccess();
            return;
        case MSG_PROGRESS:
            if (delegate) delegate->onProgress(static_cast<_Progress*>(message->payload)->percent);
            return;
        case MSG_ERROR: {
            _Error* error = static_cast<_Error*>(message->payload);
            if (!delegate) return;
            delegate->onError(error->code);
            if ((error->code == ERROR_CREATE_FILE || error->code == ERROR_UNCOMPRESS) && !error->packageFile.empty())
                remove(error->packageFile.c_str());
            return;
        }
        case MSG_UNZIP_PROGRESS:
            if (delegate) delegate->onUnZipProgress(static_cast<_Progress*>(message->payload)->percent);
            return;
        case MSG_PACKAGE_DONE:
            JobFinished(static_cast<_JobDone*>(message->payload), false);
            if (delegate) delegate->onSuccess();
            return;
        case MSG_MAP_ZIP_DONE: {
            _PathValue* done = static_cast<_PathValue*>(message->payload);
            assets->DownLoadAllMapOver(done->path, done->value);
            return;
        }
        case MSG_ALL_RES_DONE:
            assets->DownLoadResAllOver();
            return;
        case MSG_RES_DOWNLOADED: {
            _ResDownloaded* done = static_cast<_ResDownloaded*>(message->payload);
            assets->DownLoadResOver(done->path);
            if (!done->load) return;
            const std::string& path = done->path;
            if (path.find("music/") != std::string::npos) {
                if (path.find("music/map/") != std::string::npos && CGameProcedure::s_pSoundEngine)
                    CGameProcedure::s_pSoundEngine->DownLoadBackMusic(path);
                return;
            }
            if (path.find("map/") != std::string::npos && path.find("ArtRes/") == std::string::npos)
                CAsyncLoadMgr::GetMe()->LoadMap(path.c_str());
            else
                CAsyncLoadMgr::GetMe()->LoadModel(path.c_str(), nullptr);
            return;
        }
        case MSG_ASSET_RES_DONE: {
            _PathValue* done = static_cast<_PathValue*>(message->payload);
            assets->DownLoadAssertRes(done->path, done->value);
            return;
        }
        case MSG_PUSH_IMAGE: {
            _PushImage* push = static_cast<_PushImage*>(message->payload);
            assets->pushImage(push->image, push->path);
            push->image = nullptr;  // the asset manager holds it now
            return;
        }
        case MSG_PLIST_INFO: {
            PlistParam* sheet = static_cast<PlistParam*>(message->payload);
            assets->CreateOReplacePlistParam(sheet->strDir, *sheet);
            return;
        }
        case MSG_IMAGE_INFO:
            assets->addImageInfo(*static_cast<ImageParam*>(message->payload));
            return;
        case MSG_UPDATE_FAIL:
            JobFinished(static_cast<_JobDone*>(message->payload), true);
            if (delegate) delegate->onFail();
            return;
        default:
            cocos2d::CCLog("package message of unknown kind %u dropped", message->kind);
            return;
    }
}
