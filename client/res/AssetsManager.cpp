#include "AssetsManager.h"

#include "AssetsMgr.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCImage.h"
#include "CCScheduler.h"

AssetsManager* getAssetsManager() {
    // Never destroyed: the scheduler may still hold the helper at exit.
    static AssetsManager* s_manager = new AssetsManager();
    return s_manager;
}

AssetsManager::AssetsManager() : m_pHelper(new AssetsManager::Helper()) {}

void AssetsManager::SendMessageEx(unsigned int kind, void* payload) {
    m_pHelper->Post(true, kind, payload);
}

void AssetsManager::SendMessageOtherType(unsigned int kind, void* payload) {
    m_pHelper->Post(false, kind, payload);
}

AssetsManager::Helper::Helper() {
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

AssetsManager::Helper::~Helper() {
    for (std::list<_Message*>* list : {&m_primary, &m_secondary}) {
        while (!list->empty()) {
            _Message* message = list->front();
            list->pop_front();
            if (message->kind == MSG_PUSH_IMAGE) {
                _PushImage* push = static_cast<_PushImage*>(message->payload);
                if (push->image) push->image->release();
                delete push;
            }
            delete message;
        }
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
        }
        Handle(message);
        delete message;
    }
}

void AssetsManager::Helper::Handle(_Message* message) {
    switch (message->kind) {
        case MSG_PUSH_IMAGE: {
            _PushImage* push = static_cast<_PushImage*>(message->payload);
            if (CAssetsMgr* assets = CAssetsMgr::GetMe())
                assets->pushImage(push->image, push->path);
            else if (push->image)
                push->image->release();
            delete push;
            return;
        }
        default:
            // Its payload type is unknown here, so it cannot be freed safely.
            cocos2d::CCLog("package message of kind %u is not handled in this build", message->kind);
            return;
    }
}
