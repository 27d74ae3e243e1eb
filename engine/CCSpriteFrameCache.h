// Sprite frames by name, read from XML property-list atlases; built by a replaceable factory
// (CCSpriteFrameCacheFactory, declared with the texture-cache factory).
#pragma once

#include <map>
#include <string>

#include "CCDictionary.h"
#include "CCSpriteFrame.h"
#include "CCTextureCache.h"

NS_CC_BEGIN

class CCSpriteFrameCache : public CCObject {
public:
    CCSpriteFrameCache();
    ~CCSpriteFrameCache() override;
    bool init();

    // The process-wide cache, built by the registered factory and initialised on first use.
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // Reads an atlas: the frames of "frames" in either key form (format 0: x, y, width, height,
    // offsetX, offsetY, originalWidth, originalHeight; formats 1 and 2: frame, offset, sourceSize,
    // rotated). The image is metadata/textureFileName (next to the atlas) or the atlas name with
    // ".png". An atlas already read is skipped; frames already known keep their definition.
    // A missing or malformed file or a missing image logs a line and adds nothing.
    virtual void addSpriteFramesWithFile(const char* plist);
    // The base does nothing; the client's cache sweeps unused frames here.
    virtual void removeUnusedSpriteFramesEx();
    // The frame of that name (or of an alias of it); null and a log line when there is none.
    virtual CCSpriteFrame* spriteFrameByName(const char* name);
    // The texture an atlas was read with; null when it is not (or no longer) registered.
    virtual CCTexture2D* GetTexture2DByListName(std::string name);

    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
    void addSpriteFrame(CCSpriteFrame* frame, const char* frameName);

    void removeSpriteFrames();
    // Drops the frames only the cache holds (reference count 1).
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* name);
    void removeSpriteFramesFromFile(const char* plist);

    unsigned int count() const { return m_pSpriteFrames ? m_pSpriteFrames->count() : 0; }

    // Factory bookkeeping.
    static void purgeIfMadeBy(CCSpriteFrameCacheFactory* factory);
    static void forgetMaker(CCSpriteFrameCacheFactory* factory);

protected:
    // Adds the frames of a parsed atlas; the number of frames added.
    int addSpriteFramesWithDictionary(CCDictionary* dict, CCTexture2D* texture, const char* plist);
    // The texture file an atlas names, resolved next to the atlas.
    std::string textureFileFor(CCDictionary* dict, const std::string& plistFullPath);

    CCDictionary* m_pSpriteFrames = nullptr;            // name -> frame
    CCDictionary* m_pSpriteFramesAliases = nullptr;     // alias -> CCString name
    std::map<std::string, CCTexture2D*> m_loadedFiles;  // atlas name -> its texture (not owned)
};

NS_CC_END
