// Image decoding off the main thread: three queues (UI pictures, models and other art, map
// tiles), each with one worker that reads a file, unscrambles and decodes it and posts the image
// to the main thread, pausing a configurable interval between loads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "CCImage.h"

struct CallBackInfo;

// The engine's image format of a path, by substring: ".jpg"/".jpeg" JPEG, ".png"/".PNG" PNG,
// ".tiff"/".TIFF" TIFF, ".webp"/".WEBP" WebP, anything else unknown (the search is
// case-sensitive: ".JPG" is unknown).
cocos2d::CCImage::EImageFormat ComputeImageFormatType(std::string& path);

class CAsyncLoadQueue {
public:
    // Starts one worker when threads is 1 or more (never more than one).
    explicit CAsyncLoadQueue(int threads);
    // Lets the worker finish the paths still queued, then joins it.
    virtual ~CAsyncLoadQueue();

    // Any thread: queues a path and wakes the worker (the record is not used).
    void LoadFile(const char* path, CallBackInfo* info);
    // Least pause in ms between the end of one load and the start of the next; negative ignored.
    void SetInterval(int ms);
    int GetInterval() const { return m_nInterval.load(); }
    size_t Pending();

    // The worker's body.
    void LoadImageThread();

private:
    CAsyncLoadQueue(const CAsyncLoadQueue&) = delete;
    CAsyncLoadQueue& operator=(const CAsyncLoadQueue&) = delete;

    // One file: decoded and posted; false when the pause after it is skipped.
    bool LoadOne(const std::string& path);

    std::thread m_thread;
    std::list<std::string> m_pending;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_bQuit = false;
    std::atomic<int> m_nInterval{100};
};

class CAsyncLoadMgr {
public:
    // Built on first use with its three workers; never destroyed.
    static CAsyncLoadMgr* GetMe();

    void LoadUI(const char* path);
    void LoadModel(const char* path, CallBackInfo* info);
    void LoadMap(const char* path);

    void SetUIInterValTime(int ms);
    void SetResInterValTime(int ms);
    void SetMapInterValtime(int ms);

    CAsyncLoadQueue* UIQueue() { return &m_ui; }
    CAsyncLoadQueue* ModelQueue() { return &m_model; }
    CAsyncLoadQueue* MapQueue() { return &m_map; }

private:
    CAsyncLoadMgr() : m_ui(1), m_model(1), m_map(1) {}

    CAsyncLoadQueue m_ui, m_model, m_map;
};
