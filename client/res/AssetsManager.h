// The client's HTTP and package engine (libcurl, minizip): plain GET and POST requests, threaded
// GETs answered on the main thread, package jobs that download a zip with resume and unpack it
// while indexing its images and sprite sheets, and single-file and zip downloads for the worker
// threads of the download queues. Results reach the main thread as small messages that a helper,
// updated by the engine's scheduler every frame, hands to the delegate and the asset manager.
//
// Every transfer goes only to https or loopback http addresses, has a connect, a total and a
// low-speed time-out, and can be stopped; no two transfers write one file at the same time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CCObject.h"
#include "ImageAndPlistInfo.h"

namespace cocos2d {
class CCImage;
}

class AssetsManagerDelegateProtocol;

class AssetsManager {
public:
    enum ErrorCode {
        ERROR_CREATE_FILE = 0,
        ERROR_NETWORK = 1,
        ERROR_UNCOMPRESS = 3,
        ERROR_NOT_FOUND = 4,
    };

    enum {
        MSG_UPDATE_SUCCEED = 0,
        MSG_PROGRESS = 2,
        MSG_ERROR = 3,
        MSG_UNZIP_PROGRESS = 4,
        MSG_PACKAGE_DONE = 5,
        MSG_MAP_ZIP_DONE = 6,
        MSG_ALL_RES_DONE = 7,
        MSG_RES_DOWNLOADED = 8,
        MSG_ASSET_RES_DONE = 9,
        MSG_PUSH_IMAGE = 11,
        MSG_PLIST_INFO = 12,
        MSG_IMAGE_INFO = 13,
        MSG_UPDATE_FAIL = 14,
    };

    struct _Message {
        unsigned int kind = 0;
        void* payload = nullptr;
    };

    // Payloads by kind (the sender allocates, the main thread frees after handling).
    struct _Progress {  // MSG_PROGRESS, MSG_UNZIP_PROGRESS
        int percent = 0;
        AssetsManager* manager = nullptr;
    };
    struct _Error {  // MSG_ERROR
        ErrorCode code = ERROR_NETWORK;
        AssetsManager* manager = nullptr;
        std::string packageFile;  // the job's temporary package, deleted for some codes
    };
    struct _JobDone {  // MSG_UPDATE_SUCCEED, MSG_PACKAGE_DONE, MSG_UPDATE_FAIL
        AssetsManager* manager = nullptr;
        std::string storagePath;
        std::string packageFile;
    };
    struct _ResDownloaded {  // MSG_RES_DOWNLOADED
        std::string path;
        int load = 0;
    };
    struct _PathValue {  // MSG_MAP_ZIP_DONE, MSG_ASSET_RES_DONE
        std::string path;
        int value = 0;
    };
    struct _PushImage {  // MSG_PUSH_IMAGE
        std::string path;
        cocos2d::CCImage* image = nullptr;
    };
    // MSG_PLIST_INFO carries a PlistParam, MSG_IMAGE_INFO an ImageParam; MSG_ALL_RES_DONE none.

    // Carries the messages; scheduled for an update every frame when it is made.
    class Helper : public cocos2d::CCObject {
    public:
        Helper();
        ~Helper() override;
        // Drains the primary list, then the secondary one; consecutive progress messages reach
        // the delegate as one.
        void update(float dt) override;

        void Post(bool primary, unsigned int kind, void* payload);
        size_t Pending();

    private:
        void Drain(std::list<_Message*>& list, std::mutex& lock);
        void Handle(_Message* message);

        std::list<_Message*> m_primary, m_secondary;
        std::mutex m_primaryLock, m_secondaryLock;
    };

    // libcurl write-callback form: data, size, count, user pointer; returns the bytes taken.
    typedef size_t (*WriteFunction)(void* data, size_t size, size_t count, void* user);

    virtual ~AssetsManager();
    virtual bool checkUpdate() { return true; }
    virtual void update() {}

    void setDelegate(AssetsManagerDelegateProtocol* delegate) { m_pDelegate = delegate; }
    AssetsManagerDelegateProtocol* getDelegate() const { return m_pDelegate; }

    // One GET (POST) on the calling thread into text; true for a completed transfer with status
    // 200. On failure and with reportError an ERROR_NETWORK message goes to the delegate.
    bool request(const std::string& url, WriteFunction write, std::string& text, bool reportError);
    bool requestPost(const std::string& url, const std::string& body, WriteFunction write, std::string& text,
                     bool reportError);
    // request up to 5 times, 500 ms apart; the text holds the successful reply alone.
    bool requestEx(const std::string& url, WriteFunction write, std::string& text, bool reportError);
    // The standard write function for text replies (user is a std::string).
    static size_t getUrlData(void* data, size_t size, size_t count, void* text);
    // requestEx on a thread of its own; callback(1 or 0, new std::string reply) then runs on the
    // main thread through the callback queue and owns the reply. data is not delivered.
    bool requestThreadCallBack(const std::string& url, void (*callback)(long long, void*), void* data);

    // A package job on a new thread: url saved as storagePath + name + ".zip" (resumed when
    // partly there), unpacked into storagePath with indexing; notices reach the delegate.
    bool requestPackage(const std::string& url, const std::string& storagePath, const std::string& name);
    // The same on the calling worker thread, with the plain unpack and an optional speed limit.
    bool requestPackageEx(const std::string& url, const std::string& storagePath, const std::string& name,
                          long long maxBytesPerSecond, const std::atomic<bool>* stop = nullptr);
    // One plain file to path (replaced only when the transfer completes); true for 200 or 206.
    bool requestPackageFile(const std::string& url, const std::string& path, long long maxBytesPerSecond,
                            const std::atomic<bool>* stop = nullptr);
    // The server's content length of url (a HEAD request); 0 when it fails.
    double getDownloadFileLenth(const std::string& url);

    // Any thread.
    void SendMessageEx(unsigned int kind, void* payload);
    void SendMessageOtherType(unsigned int kind, void* payload);

    Helper* GetHelper() { return m_pHelper; }

    // Stops every transfer and joins the manager's threads (at exit; tests).
    void StopAll();
    // True while StopAll runs or has run; transfers started then fail at once.
    bool IsStopping() const { return m_bStopping.load(); }
    // Undoes StopAll for further work (tests).
    void Resume() { m_bStopping.store(false); }

    // Time-outs of every transfer, in seconds (tests shorten them).
    struct TransferLimits {
        long requestTotal = 60;     // plain requests
        long fileTotal = 900;       // files and packages
        long lowSpeedBytes = 1;     // below this many bytes per second ...
        long lowSpeedTime = 30;     // ... for this long, a transfer is abandoned
    };
    static TransferLimits GetTransferLimits();
    static void SetTransferLimits(const TransferLimits& limits);

    // Size limits of unpacking (no zip bomb): one entry of the indexing unpack stays below
    // kIndexEntryLimit; plain entries and whole packages below these.
    struct UnpackLimits {
        std::uint64_t entryBytes = 256ull << 20;
        std::uint64_t packageBytes = 2048ull << 20;
    };
    static UnpackLimits GetUnpackLimits();
    static void SetUnpackLimits(const UnpackLimits& limits);
    static const int kIndexEntryLimit = 8388608;

    // Unpacks the zip at zipPath into storagePath (ending with "/"); with index, images and
    // sprite sheets are reported as MSG_IMAGE_INFO and MSG_PLIST_INFO. Hostile entries (a ".."
    // segment, an absolute or backslashed name, a NUL, a link, a place outside storagePath),
    // oversized entries and a bad CRC fail it. Progress goes out as MSG_UNZIP_PROGRESS.
    bool Unpack(const std::string& zipPath, const std::string& storagePath, bool index);

private:
    friend AssetsManager* getAssetsManager();
    AssetsManager();

    struct Job;
    bool DownloadResumable(Job& job);
    void RunPackageJob(Job job);
    void StartThread(std::function<void()> body);
    bool PerformRequest(const std::string& url, const std::string* body, WriteFunction write, std::string& text,
                        bool reportError);
    void PostError(ErrorCode code, const std::string& packageFile);

    // Percentage of the last unpack-progress message, one per unpack kind, kept across jobs.
    static std::atomic<unsigned int> s_lastIndexUnpackPercent;
    static std::atomic<unsigned int> s_lastPlainUnpackPercent;

    Helper* m_pHelper = nullptr;
    AssetsManagerDelegateProtocol* m_pDelegate = nullptr;

    // The manager's own threads (package jobs, threaded requests), joined by StopAll.
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_workerLock;
    std::list<Worker> m_workers;
    std::atomic<bool> m_bStopping{false};
};

// The receiver of package notices; called on the main thread only.
class AssetsManagerDelegateProtocol {
public:
    virtual void onError(AssetsManager::ErrorCode errorCode) = 0;
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
    virtual void onFail() = 0;
    virtual void onUnZipProgress(int percent) = 0;
    virtual ~AssetsManagerDelegateProtocol() {}
};

// The one manager; made on the main thread before any worker uses it, stopped at exit.
AssetsManager* getAssetsManager();
