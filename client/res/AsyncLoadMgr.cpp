#include "AsyncLoadMgr.h"

#include <chrono>

#include "AssetsManager.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCThread.h"
#include "MyImage.h"
#include "core/TimeSystem.h"

using cocos2d::CCImage;
using cocos2d::CCLog;

CCImage::EImageFormat ComputeImageFormatType(std::string& path) {
    auto has = [&path](const char* part) { return path.find(part) != std::string::npos; };
    if (has(".jpg") || has(".jpeg")) return CCImage::kFmtJpg;
    if (has(".png") || has(".PNG")) return CCImage::kFmtPng;
    if (has(".tiff") || has(".TIFF")) return CCImage::kFmtTiff;
    if (has(".webp") || has(".WEBP")) return CCImage::kFmtWebp;
    return CCImage::kFmtUnKnown;
}

// ---------------------------------------------------------------- one queue

CAsyncLoadQueue::CAsyncLoadQueue(int threads) {
    if (threads >= 1) m_thread = std::thread(&CAsyncLoadQueue::LoadImageThread, this);
}

CAsyncLoadQueue::~CAsyncLoadQueue() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bQuit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CAsyncLoadQueue::LoadFile(const char* path, CallBackInfo*) {
    if (!path) return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pending.emplace_back(path);
    }
    m_wake.notify_one();
}

void CAsyncLoadQueue::SetInterval(int ms) {
    if (ms < 0) return;
    {
        // Stored under the lock, so a worker between reading the pause and waiting cannot miss the wake.
        std::lock_guard<std::mutex> guard(m_lock);
        m_nInterval.store(ms);
    }
    // A worker in its pause measures it again.
    m_wake.notify_all();
}

size_t CAsyncLoadQueue::Pending() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pending.size();
}

void CAsyncLoadQueue::LoadImageThread() {
    unsigned long long lastLoad = 0;
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            // The pause runs from the end of the last load; quitting skips it.
            while (!m_bQuit) {
                const unsigned long long now = tTimeSystem::millisecondNow();
                // A clock set back never stalls the queue.
                if (now < lastLoad) break;
                const long long elapsed = (long long)(now - lastLoad);
                const long long interval = m_nInterval.load();
                if (elapsed >= interval) break;
                m_wake.wait_for(lock, std::chrono::milliseconds(interval - elapsed));
            }
            if (m_pending.empty()) {
                if (m_bQuit) return;
                m_wake.wait(lock, [this] { return !m_pending.empty() || m_bQuit; });
                continue;
            }
            path = std::move(m_pending.front());
            m_pending.pop_front();
        }
        // Objects this pass autoreleases go with it.
        cocos2d::CCThread pass;
        pass.createAutoreleasePool();
        if (LoadOne(path)) lastLoad = tTimeSystem::millisecondNow();
    }
}

bool CAsyncLoadQueue::LoadOne(const std::string& queued) {
    std::string path = queued;
    const CCImage::EImageFormat format = ComputeImageFormatType(path);
    if (format == CCImage::kFmtUnKnown) {
        CCLog("unsupported format %s", path.c_str());
        return false;
    }
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string full = files->fullPathForFilenameThread(path.c_str());
    unsigned long size = 0;
    // A name the lookup did not resolve is missing; it is not looked up again off the main thread.
    unsigned char* bytes =
        files->isAbsolutePath(full) ? files->getFileData(full.c_str(), "rb", &size) : nullptr;
    if (!bytes || size == 0) {
        CCLog("can not find %s", full.c_str());
        delete[] bytes;
        return true;
    }
    CMyImage* image = new CMyImage();
    const bool decoded = image->InitWithMyFile(bytes, (int)size, format);
    delete[] bytes;
    if (!decoded) {
        image->release();
        CCLog("can not load %s", full.c_str());
        return false;
    }
    AssetsManager::_PushImage* push = new AssetsManager::_PushImage();
    push->path = queued;
    push->image = image;
    getAssetsManager()->SendMessageEx(AssetsManager::MSG_PUSH_IMAGE, push);
    return true;
}

// ---------------------------------------------------------------- the three queues

CAsyncLoadMgr* CAsyncLoadMgr::GetMe() {
    // Never destroyed: its workers wait for paths until the process ends. The hand-over is made
    // first, here on the main thread, since the workers post to it.
    static CAsyncLoadMgr* s_mgr = (getAssetsManager(), new CAsyncLoadMgr());
    return s_mgr;
}

void CAsyncLoadMgr::LoadUI(const char* path) {
    m_ui.LoadFile(path, nullptr);
}

void CAsyncLoadMgr::LoadModel(const char* path, CallBackInfo* info) {
    m_model.LoadFile(path, info);
}

void CAsyncLoadMgr::LoadMap(const char* path) {
    m_map.LoadFile(path, nullptr);
}

void CAsyncLoadMgr::SetUIInterValTime(int ms) {
    m_ui.SetInterval(ms);
}

void CAsyncLoadMgr::SetResInterValTime(int ms) {
    m_model.SetInterval(ms);
}

void CAsyncLoadMgr::SetMapInterValtime(int ms) {
    m_map.SetInterval(ms);
}
