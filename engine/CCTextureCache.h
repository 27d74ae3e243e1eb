// The process-wide texture cache, built by a replaceable factory so the client can put its own
// cache (background loading, downloads, memory checks) in place of this one.
#pragma once

#include <functional>
#include <string>

#include "CCDictionary.h"
#include "CCImage.h"
#include "CCObject.h"
#include "CCTexture2D.h"

NS_CC_BEGIN

class CCNode;

// Completion callback of image requests: (node, key, value). It is called with no target object,
// so it finds what it serves through the key and copes with that being gone.
typedef std::function<void(CCNode*, long long, long long)> SEL_CallFuncNLL;
#define callfuncNLL_selector(_SELECTOR) cocos2d::SEL_CallFuncNLL(&_SELECTOR)

class CCTextureCache;

class CCTextureCacheFactory : public CCObject {
public:
    ~CCTextureCacheFactory() override;
    // Builds a texture cache (the base builds a plain CCTextureCache).
    virtual CCTextureCache* getTextureCache();
    // Makes this the registered factory. A different factory registered before is released
    // (destroyed when nothing else holds it) and the shared cache it built is purged.
    void registerFactory();
    // The registered factory; a default one is made and registered when there is none.
    static CCTextureCacheFactory* sharedTextureCacheFactory();
};

class CCTextureCache : public CCObject {
public:
    CCTextureCache();
    ~CCTextureCache() override;

    // The process-wide cache, built by the registered factory on first use.
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    // Loads (or finds) the texture of a file, keyed by its resolved full path; goes through the
    // virtual addImage below, so a client cache sees every request. Null, with a log line, when
    // the file is missing or cannot be decoded.
    CCTexture2D* addImage(const char* path) { return addImage(path, nullptr, 0, 0); }
    // The base ignores callback, key and value; a client cache may load later and call back.
    // (A subclass that overrides it adds `using CCTextureCache::addImage;` to keep the short form.)
    virtual CCTexture2D* addImage(const char* path, SEL_CallFuncNLL callback, long long key, long long value);
    // A texture from an image in memory; cached under key (resolved like a path) when key is given.
    CCTexture2D* addUIImage(CCImage* image, const char* key);

    // The cached texture of a path (resolved to its full path); null when not cached.
    virtual CCTexture2D* textureForKey(const char* key);
    virtual CCTexture2D* textureForKeyEx(const char* key);
    virtual void removeAllTextures();
    // Drops the textures only the cache still holds (reference count 1).
    virtual void removeUnusedTextures();
    virtual void removeTexture(CCTexture2D* texture);
    virtual void removeTextureForKey(const char* key);

    // Logs each cached texture and the total memory they take.
    void dumpCachedTextureInfo();
    unsigned int count() const { return m_pTextures->count(); }

protected:
    CCDictionary* m_pTextures;  // key -> texture, one reference each
};

// Same pattern for the sprite-frame cache.
class CCSpriteFrameCache;

class CCSpriteFrameCacheFactory : public CCObject {
public:
    ~CCSpriteFrameCacheFactory() override;
    virtual CCSpriteFrameCache* getSpriteFrameCache();
    void registerFactory();
    static CCSpriteFrameCacheFactory* sharedSpriteFrameCacheFactory();
};

NS_CC_END
