#include "CCSpriteFrameCache.h"

#include <cmath>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCTexture2D.h"

NS_CC_BEGIN

static CCSpriteFrameCache* s_sharedFrameCache = nullptr;
static CCSpriteFrameCacheFactory* s_sharedFrameCacheMaker = nullptr;

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (!s_sharedFrameCache) {
        CCSpriteFrameCacheFactory* f = CCSpriteFrameCacheFactory::sharedSpriteFrameCacheFactory();
        CCSpriteFrameCache* c = f->getSpriteFrameCache();
        c->init();
        s_sharedFrameCache = c;
        s_sharedFrameCacheMaker = f;
    }
    return s_sharedFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    CCSpriteFrameCache* c = s_sharedFrameCache;
    s_sharedFrameCache = nullptr;
    s_sharedFrameCacheMaker = nullptr;
    CC_SAFE_RELEASE(c);
}

void CCSpriteFrameCache::purgeIfMadeBy(CCSpriteFrameCacheFactory* factory) {
    if (s_sharedFrameCache && s_sharedFrameCacheMaker == factory) purgeSharedSpriteFrameCache();
}

void CCSpriteFrameCache::forgetMaker(CCSpriteFrameCacheFactory* factory) {
    if (s_sharedFrameCacheMaker == factory) s_sharedFrameCacheMaker = nullptr;
}

CCSpriteFrameCache::CCSpriteFrameCache() {}

CCSpriteFrameCache::~CCSpriteFrameCache() {
    CC_SAFE_RELEASE(m_pSpriteFrames);
    CC_SAFE_RELEASE(m_pSpriteFramesAliases);
}

bool CCSpriteFrameCache::init() {
    if (!m_pSpriteFrames) m_pSpriteFrames = new CCDictionary();
    if (!m_pSpriteFramesAliases) m_pSpriteFramesAliases = new CCDictionary();
    return true;
}

std::string CCSpriteFrameCache::textureFileFor(CCDictionary* dict, const std::string& plistFullPath) {
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    std::string name;
    if (metadata) name = metadata->valueForKey("textureFileName")->getCString();
    if (!name.empty())
        return CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(name.c_str(), plistFullPath.c_str());
    std::string base = plistFullPath;
    size_t dot = base.find_last_of('.');
    size_t slash = base.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    return base + ".png";
}

int CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dict, CCTexture2D* texture,
                                                      const char* plist) {
    init();
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    CCDictionary* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
    if (!frames) {
        CCLog("CCSpriteFrameCache: atlas '%s' has no frames dictionary", plist);
        return 0;
    }
    int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (format < 0 || format > 2) {
        CCLog("CCSpriteFrameCache: atlas '%s' has unsupported format %d", plist, format);
        return 0;
    }
    int added = 0;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(frames, el) {
        const char* name = el->getStrKey();
        CCDictionary* fd = dynamic_cast<CCDictionary*>(el->getObject());
        if (!fd) {
            CCLog("CCSpriteFrameCache: frame '%s' of '%s' is not a dictionary", name, plist);
            continue;
        }
        if (m_pSpriteFrames->objectForKey(name)) continue;
        CCSpriteFrame* frame = nullptr;
        if (format == 0) {
            float x = fd->valueForKey("x")->floatValue(), y = fd->valueForKey("y")->floatValue();
            float w = fd->valueForKey("width")->floatValue(), h = fd->valueForKey("height")->floatValue();
            float ox = fd->valueForKey("offsetX")->floatValue(),
                  oy = fd->valueForKey("offsetY")->floatValue();
            int ow = std::abs(fd->valueForKey("originalWidth")->intValue());
            int oh = std::abs(fd->valueForKey("originalHeight")->intValue());
            if (w <= 0 || h <= 0) {
                CCLog("CCSpriteFrameCache: frame '%s' of '%s' has no size", name, plist);
                continue;
            }
            if (!ow || !oh) {
                CCLog("CCSpriteFrameCache: frame '%s' of '%s' has no original size; using its own", name,
                      plist);
                ow = (int)w, oh = (int)h;
            }
            frame = CCSpriteFrame::createWithTexture(texture, CCRect(x, y, w, h), false, CCPoint(ox, oy),
                                                     CCSize((float)ow, (float)oh));
        } else {
            CCRect rect = CCRectFromString(fd->valueForKey("frame")->getCString());
            if (rect.size.width <= 0 || rect.size.height <= 0) {
                CCLog("CCSpriteFrameCache: frame '%s' of '%s' has a malformed rectangle '%s'", name, plist,
                      fd->valueForKey("frame")->getCString());
                continue;
            }
            bool rotated = format == 2 && fd->valueForKey("rotated")->boolValue();
            CCPoint offset = CCPointFromString(fd->valueForKey("offset")->getCString());
            CCSize source = CCSizeFromString(fd->valueForKey("sourceSize")->getCString());
            if (source.width <= 0 || source.height <= 0) source = rect.size;
            frame = CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
        }
        m_pSpriteFrames->setObject(frame, name);
        ++added;
    }
    return added;
}

// The atlas file as a dictionary (null and logged when unreadable); `full` gets its full path.
static CCDictionary* readAtlas(const char* plist, std::string& full) {
    full = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(full.c_str());
    if (!dict) CCLog("CCSpriteFrameCache: cannot read atlas '%s'", plist);
    return dict;
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
    if (!plist || !*plist) {
        CCLog("CCSpriteFrameCache: addSpriteFramesWithFile without a file name");
        return;
    }
    if (m_loadedFiles.count(plist)) return;
    std::string full;
    CCDictionary* dict = readAtlas(plist, full);
    if (!dict) return;
    std::string texPath = textureFileFor(dict, full);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texPath.c_str());
    if (!texture) {
        CCLog("CCSpriteFrameCache: cannot load image '%s' of atlas '%s'", texPath.c_str(), plist);
        return;
    }
    addSpriteFramesWithDictionary(dict, texture, plist);
    m_loadedFiles[plist] = texture;
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
    if (!textureFileName || !*textureFileName) {
        addSpriteFramesWithFile(plist);
        return;
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
    if (!texture) {
        CCLog("CCSpriteFrameCache: cannot load image '%s' of atlas '%s'", textureFileName,
              plist ? plist : "(null)");
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture) {
    if (!plist || !*plist || !texture) {
        CCLog("CCSpriteFrameCache: addSpriteFramesWithFile needs an atlas and a texture");
        return;
    }
    if (m_loadedFiles.count(plist)) return;
    std::string full;
    CCDictionary* dict = readAtlas(plist, full);
    if (!dict) return;
    addSpriteFramesWithDictionary(dict, texture, plist);
    m_loadedFiles[plist] = texture;
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* frameName) {
    if (!frame || !frameName) return;
    init();
    m_pSpriteFrames->setObject(frame, frameName);
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) {
    if (!name) return nullptr;
    init();
    CCSpriteFrame* frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(name));
    if (!frame) {
        const CCString* real = m_pSpriteFramesAliases->valueForKey(name);
        if (real->length())
            frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(real->getCString()));
    }
    if (!frame) CCLog("CCSpriteFrameCache: frame '%s' not found", name);
    return frame;
}

CCTexture2D* CCSpriteFrameCache::GetTexture2DByListName(std::string name) {
    auto it = m_loadedFiles.find(name);
    return it == m_loadedFiles.end() ? nullptr : it->second;
}

void CCSpriteFrameCache::removeUnusedSpriteFramesEx() {}

void CCSpriteFrameCache::removeSpriteFrames() {
    init();
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
    m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    init();
    std::vector<std::string> unused;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(m_pSpriteFrames, el) {
        if (el->getObject()->retainCount() == 1) unused.push_back(el->getStrKey());
    }
    for (const std::string& k : unused) m_pSpriteFrames->removeObjectForKey(k);
    // An atlas that lost frames must be read again to get them back.
    if (!unused.empty()) m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
    if (!name) return;
    init();
    const CCString* real = m_pSpriteFramesAliases->valueForKey(name);
    if (real->length()) {
        std::string realName = real->getCString();
        m_pSpriteFrames->removeObjectForKey(realName);
        m_pSpriteFramesAliases->removeObjectForKey(name);
    } else {
        m_pSpriteFrames->removeObjectForKey(name);
    }
    m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    if (!plist) return;
    init();
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(full.c_str());
    if (!dict) {
        CCLog("CCSpriteFrameCache: cannot read atlas '%s' to remove its frames", plist);
        return;
    }
    CCDictionary* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
    std::vector<std::string> names;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(frames, el) {
        names.push_back(el->getStrKey());
    }
    for (const std::string& n : names) m_pSpriteFrames->removeObjectForKey(n);
    m_loadedFiles.erase(plist);
}

NS_CC_END
