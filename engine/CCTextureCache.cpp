#include "CCTextureCache.h"

#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCSpriteFrameCache.h"

NS_CC_BEGIN

// ---- factories ----

static CCTextureCacheFactory* s_textureFactory = nullptr;
static CCTextureCache* s_sharedTextureCache = nullptr;
static CCTextureCacheFactory* s_sharedTextureCacheMaker = nullptr;

CCTextureCacheFactory::~CCTextureCacheFactory() {
    // A factory that goes away (a static one at exit) must not be handed out again.
    if (s_textureFactory == this) s_textureFactory = nullptr;
    if (s_sharedTextureCacheMaker == this) s_sharedTextureCacheMaker = nullptr;
}

CCTextureCache* CCTextureCacheFactory::getTextureCache() {
    return new CCTextureCache();
}

void CCTextureCacheFactory::registerFactory() {
    if (s_textureFactory == this) return;
    CCTextureCacheFactory* old = s_textureFactory;
    retain();
    s_textureFactory = this;
    if (old) {
        if (s_sharedTextureCacheMaker == old) CCTextureCache::purgeSharedTextureCache();
        old->release();
    }
}

CCTextureCacheFactory* CCTextureCacheFactory::sharedTextureCacheFactory() {
    if (!s_textureFactory) {
        CCTextureCacheFactory* f = new CCTextureCacheFactory();
        f->registerFactory();
        f->release();  // the registry holds it
    }
    return s_textureFactory;
}

static CCSpriteFrameCacheFactory* s_frameFactory = nullptr;

CCSpriteFrameCacheFactory::~CCSpriteFrameCacheFactory() {
    if (s_frameFactory == this) s_frameFactory = nullptr;
    CCSpriteFrameCache::forgetMaker(this);
}

CCSpriteFrameCache* CCSpriteFrameCacheFactory::getSpriteFrameCache() {
    return new CCSpriteFrameCache();
}

void CCSpriteFrameCacheFactory::registerFactory() {
    if (s_frameFactory == this) return;
    CCSpriteFrameCacheFactory* old = s_frameFactory;
    retain();
    s_frameFactory = this;
    if (old) {
        CCSpriteFrameCache::purgeIfMadeBy(old);
        old->release();
    }
}

CCSpriteFrameCacheFactory* CCSpriteFrameCacheFactory::sharedSpriteFrameCacheFactory() {
    if (!s_frameFactory) {
        CCSpriteFrameCacheFactory* f = new CCSpriteFrameCacheFactory();
        f->registerFactory();
        f->release();
    }
    return s_frameFactory;
}

// ---- texture cache ----

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!s_sharedTextureCache) {
        CCTextureCacheFactory* f = CCTextureCacheFactory::sharedTextureCacheFactory();
        s_sharedTextureCache = f->getTextureCache();
        s_sharedTextureCacheMaker = f;
    }
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    CCTextureCache* c = s_sharedTextureCache;
    s_sharedTextureCache = nullptr;
    s_sharedTextureCacheMaker = nullptr;
    CC_SAFE_RELEASE(c);
}

CCTextureCache::CCTextureCache() : m_pTextures(new CCDictionary()) {}

CCTextureCache::~CCTextureCache() {
    CC_SAFE_RELEASE(m_pTextures);
}

CCTexture2D* CCTextureCache::addImage(const char* path, SEL_CallFuncNLL, long long, long long) {
    if (!path || !*path) {
        CCLog("CCTextureCache: addImage without a path");
        return nullptr;
    }
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    CCTexture2D* tex = static_cast<CCTexture2D*>(m_pTextures->objectForKey(full));
    if (tex) return tex;
    unsigned long size = 0;
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(full.c_str(), "rb", &size);
    if (!bytes) {
        CCLog("CCTextureCache: cannot load image '%s'", path);
        return nullptr;
    }
    CCImage* image = new CCImage();
    bool ok = size > 0 && image->initWithImageData(bytes, (int)size, CCImage::kFmtUnKnown);
    delete[] bytes;
    if (ok) {
        tex = new CCTexture2D();
        if (tex->initWithImage(image)) {
            m_pTextures->setObject(tex, full);
            tex->release();  // the cache holds the one reference
        } else {
            tex->release();
            tex = nullptr;
        }
    }
    image->release();
    if (!tex) CCLog("CCTextureCache: cannot decode image '%s'", path);
    return tex;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
    std::string full;
    if (key) {
        full = CCFileUtils::sharedFileUtils()->fullPathForFilename(key);
        CCTexture2D* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(full));
        if (cached) return cached;
    }
    if (!image) {
        CCLog("CCTextureCache: addUIImage without an image");
        return nullptr;
    }
    CCTexture2D* tex = new CCTexture2D();
    if (!tex->initWithImage(image)) {
        tex->release();
        return nullptr;
    }
    if (key) {
        m_pTextures->setObject(tex, full);
        tex->release();
    } else {
        tex->autorelease();
    }
    return tex;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
    if (!key) return nullptr;
    return static_cast<CCTexture2D*>(
        m_pTextures->objectForKey(CCFileUtils::sharedFileUtils()->fullPathForFilename(key)));
}

CCTexture2D* CCTextureCache::textureForKeyEx(const char* key) {
    return CCTextureCache::textureForKey(key);
}

void CCTextureCache::removeAllTextures() {
    m_pTextures->removeAllObjects();
}

void CCTextureCache::removeUnusedTextures() {
    std::vector<std::string> unused;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(m_pTextures, el) {
        if (el->getObject()->retainCount() == 1) unused.push_back(el->getStrKey());
    }
    for (const std::string& k : unused) m_pTextures->removeObjectForKey(k);
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    if (!texture) return;
    std::vector<std::string> keys;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(m_pTextures, el) {
        if (el->getObject() == texture) keys.push_back(el->getStrKey());
    }
    for (const std::string& k : keys) m_pTextures->removeObjectForKey(k);
}

void CCTextureCache::removeTextureForKey(const char* key) {
    if (!key) return;
    m_pTextures->removeObjectForKey(CCFileUtils::sharedFileUtils()->fullPathForFilename(key));
}

void CCTextureCache::dumpCachedTextureInfo() {
    unsigned int count = 0;
    unsigned long long bytes = 0;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(m_pTextures, el) {
        CCTexture2D* t = static_cast<CCTexture2D*>(el->getObject());
        unsigned long long b =
            (unsigned long long)t->getPixelsWide() * t->getPixelsHigh() * t->bitsPerPixelForFormat() / 8;
        bytes += b;
        ++count;
        CCLog("\"%s\" rc=%u %u x %u %s %s => %llu KB", el->getStrKey(), t->retainCount(), t->getPixelsWide(),
              t->getPixelsHigh(), CCTexture2D::stringForFormat(t->getPixelFormat()),
              t->hasPixels() ? "loaded" : "waiting", b / 1024);
    }
    CCLog("CCTextureCache: %u textures, %.2f MB", count, bytes / (1024.0 * 1024.0));
}

NS_CC_END
