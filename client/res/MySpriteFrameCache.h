// The game's sprite-frame cache, put in place of the engine's through its factory: frame lists
// come from the asset index (no property list is parsed for indexed sheets), sheet images load
// through the game's texture cache, a missing frame is a shared transparent 1 x 1 frame instead
// of null, and frames nobody uses can be dropped. Main thread only.
#pragma once

#include "CCSpriteFrameCache.h"

class CMySpriteFrameCache : public cocos2d::CCSpriteFrameCache {
public:
    CMySpriteFrameCache() = default;
    ~CMySpriteFrameCache() override;

    void addSpriteFramesWithFile(const char* plist) override;
    using cocos2d::CCSpriteFrameCache::addSpriteFramesWithFile;
    // Frees the frames only the cache holds; when any went, every sheet is forgotten so that the
    // next add registers it again.
    void removeUnusedSpriteFramesEx() override;
    // Never null for a name: a miss gives the shared transparent frame (not stored by name).
    cocos2d::CCSpriteFrame* spriteFrameByName(const char* name) override;

    // The picture of the transparent frame.
    static const char* const kAlphaFrameImage;

private:
    cocos2d::CCSpriteFrame* m_pAlphaFrame = nullptr;  // made on the first miss, one reference
};

class CMySpriteFrameCacheFactory : public cocos2d::CCSpriteFrameCacheFactory {
public:
    // Registers itself.
    CMySpriteFrameCacheFactory();
    cocos2d::CCSpriteFrameCache* getSpriteFrameCache() override;
};
