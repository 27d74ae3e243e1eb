// The package manager's hand-over to the main thread: worker threads post small messages, and a
// helper that the engine's scheduler updates every frame handles them on the main thread.
// Least version: the two message lists and the decoded-image message of the image loader; HTTP
// requests and package jobs come with the downloads work.
#pragma once

#include <list>
#include <mutex>
#include <string>

#include "CCObject.h"

namespace cocos2d {
class CCImage;
}

class AssetsManager {
public:
    enum {
        MSG_PUSH_IMAGE = 11,
    };

    struct _Message {
        unsigned int kind = 0;
        void* payload = nullptr;
    };

    // Payload of MSG_PUSH_IMAGE: the path as queued and the decoded image (one reference).
    struct _PushImage {
        std::string path;
        cocos2d::CCImage* image = nullptr;
    };

    // Carries the messages; scheduled for an update every frame when it is made.
    class Helper : public cocos2d::CCObject {
    public:
        Helper();
        ~Helper() override;
        // Drains the primary list, then the secondary one.
        void update(float dt) override;

        void Post(bool primary, unsigned int kind, void* payload);
        size_t Pending();

    private:
        void Drain(std::list<_Message*>& list, std::mutex& lock);
        void Handle(_Message* message);

        std::list<_Message*> m_primary, m_secondary;
        std::mutex m_primaryLock, m_secondaryLock;
    };

    // Any thread; the payload is the sender's allocation of the kind's type, freed after handling.
    void SendMessageEx(unsigned int kind, void* payload);
    void SendMessageOtherType(unsigned int kind, void* payload);

    Helper* GetHelper() { return m_pHelper; }

private:
    friend AssetsManager* getAssetsManager();
    AssetsManager();

    Helper* m_pHelper = nullptr;
};

// The one manager (lives until the process ends).
AssetsManager* getAssetsManager();
