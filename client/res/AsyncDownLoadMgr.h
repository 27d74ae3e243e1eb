// Background downloads of single resource files on demand: a queue for models (characters,
// effects, sounds) and one for map files, each with a few worker threads that fetch into the
// chunk resource folder and report each finished file to the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CCTextureCache.h"  // SEL_CallFuncNLL

enum EDownLoadQueueType {
    DOWNLOAD_QUEUE_FILE = 0,
    DOWNLOAD_QUEUE_FILE_TIMED = 1,
    DOWNLOAD_QUEUE_ZIP = 2,
};

class CAsyncDownLoadQueue {
public:
    // Starts min(threadCount, 8) workers (none below 1).
    CAsyncDownLoadQueue(int threadCount, bool loadAfterDownload, EDownLoadQueueType type);
    // Stops the workers (a running transfer is abandoned, pending paths are dropped) and joins them.
    virtual ~CAsyncDownLoadQueue();

    // Any thread: queues path (a plain relative path below the chunk folder); only path is used.
    void DownLoadFile(const char* path, cocos2d::SEL_CallFuncNLL callback = nullptr, long long key = 0,
                      long long value = 0);

    size_t Pending();
    size_t WorkerCount() const { return m_threads.size(); }

private:
    CAsyncDownLoadQueue(const CAsyncDownLoadQueue&) = delete;
    CAsyncDownLoadQueue& operator=(const CAsyncDownLoadQueue&) = delete;

    void DownLoadThread();
    void DownLoadZipThread();
    // Takes the next path; false when the queue stops.
    bool NextPath(std::string& path);

    std::vector<std::thread> m_threads;
    std::list<std::string> m_pending;
    EDownLoadQueueType m_type;
    bool m_bLoad;
    std::mutex m_listLock;
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    std::atomic<bool> m_bStop{false};
};

class CAsyncDownLoadMgr {
public:
    // The single manager, created on first use on the main thread.
    static CAsyncDownLoadMgr* GetMe();
    ~CAsyncDownLoadMgr();

    // Queues a model file (the callback and values are not used: callers register completion
    // with the asset manager); nothing without a model queue.
    typedef void (*DownLoadCallBack)(void* target, long long value1, long long value2);
    void DownLoadModel(const char* path, void* target, DownLoadCallBack callback, long long value1, long long value2);
    void DownLoadMap(const char* path);

    // Workers per queue for a processor count: 2 below 4, else half, between 1 and 3.
    static int ThreadsFor(int cpuCount);

    CAsyncDownLoadQueue* ModelQueue() { return m_pModel; }
    CAsyncDownLoadQueue* MapQueue() { return m_pMap; }

private:
    CAsyncDownLoadMgr();

    CAsyncDownLoadQueue* m_pMap = nullptr;
    CAsyncDownLoadQueue* m_pModel = nullptr;
};
