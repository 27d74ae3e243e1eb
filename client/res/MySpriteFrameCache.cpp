#include "MySpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AssetsMgr.h"
#include "CCCommon.h"

using cocos2d::CCSpriteFrame;

const char* const CMySpriteFrameCache::kAlphaFrameImage = "ArtRes/tousle/alpha.png";

namespace {
// The engine hands out the game's cache from the first use on.
CMySpriteFrameCacheFactory s_spriteFrameCacheFactory;
}  // namespace

CMySpriteFrameCache::~CMySpriteFrameCache() {
    CC_SAFE_RELEASE(m_pAlphaFrame);
}

void CMySpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
    if (!plist || !*plist) {
        cocos2d::CCLog("sprite frames: no sheet name");
        return;
    }
    if (m_loadedFiles.count(plist)) return;
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    PlistParam* sheet = nullptr;
    if (!assets->GetPlistParam(plist, sheet)) {
        const std::string name = plist;
        const size_t dot = name.find_last_of('.');
        if (dot == std::string::npos || !assets->GetPlistParam(name.substr(0, dot).c_str(), sheet)) {
            // Not indexed: the engine reads the property list.
            cocos2d::CCSpriteFrameCache::addSpriteFramesWithFile(plist);
            return;
        }
    }
    // An index written before both sheet forms were read may hold frames without a size; those
    // would draw nothing, so such a sheet is read from its file instead.
    for (const auto& entry : sheet->mapFrame) {
        if (entry.second.fWidth > 0 && entry.second.fHeight > 0) continue;
        cocos2d::CCLog("sprite frames: indexed frame %s of %s has no size; the sheet is read from its file",
                       entry.first.c_str(), plist);
        cocos2d::CCSpriteFrameCache::addSpriteFramesWithFile(plist);
        return;
    }
    cocos2d::CCTexture2D* texture =
        cocos2d::CCTextureCache::sharedTextureCache()->addImage(sheet->strTexture.c_str(), nullptr, 0, 0);
    if (!texture) {
        cocos2d::CCLog("sprite frames: image %s of sheet %s is not available", sheet->strTexture.c_str(),
                       plist);
        return;
    }
    init();
    m_loadedFiles[plist] = texture;
    for (const auto& entry : sheet->mapFrame) {
        if (m_pSpriteFrames->objectForKey(entry.first)) continue;
        const PlistItem& item = entry.second;
        // Widened before the sign is dropped: the most negative int has no positive twin.
        float originalWidth = std::fabs((float)item.nOriginalWidth);
        float originalHeight = std::fabs((float)item.nOriginalHeight);
        if (originalWidth == 0 || originalHeight == 0) originalWidth = item.fWidth, originalHeight = item.fHeight;
        CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(
            texture, cocos2d::CCRect(item.fX, item.fY, item.fWidth, item.fHeight), false,
            cocos2d::CCPoint(item.fOffsetX, item.fOffsetY), cocos2d::CCSize(originalWidth, originalHeight));
        if (frame) m_pSpriteFrames->setObject(frame, entry.first);
    }
}

void CMySpriteFrameCache::removeUnusedSpriteFramesEx() {
    init();
    std::vector<std::string> unused;
    cocos2d::CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pSpriteFrames, element) {
        if (element->getObject()->retainCount() == 1) unused.push_back(element->getStrKey());
    }
    for (const std::string& name : unused) m_pSpriteFrames->removeObjectForKey(name);
    if (!unused.empty()) m_loadedFiles.clear();
}

CCSpriteFrame* CMySpriteFrameCache::spriteFrameByName(const char* name) {
    if (name) {
        init();
        CCSpriteFrame* frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(name));
        if (frame) return frame;
        const cocos2d::CCString* real = m_pSpriteFramesAliases->valueForKey(name);
        if (real->length()) {
            frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(real->getCString()));
            if (frame) return frame;
        }
    }
    if (!m_pAlphaFrame) {
        cocos2d::CCTextureCache* textures = cocos2d::CCTextureCache::sharedTextureCache();
        cocos2d::CCTexture2D* texture = textures->addImage(kAlphaFrameImage, nullptr, 0, 0);
        // Without the picture the game cache's own placeholder serves.
        if (!texture) texture = textures->textureForKey(kAlphaFrameImage);
        if (!texture) {
            cocos2d::CCLog("sprite frames: no transparent picture for missing frames");
            return nullptr;
        }
        m_pAlphaFrame = CCSpriteFrame::createWithTexture(texture, cocos2d::CCRect(0, 0, 1, 1));
        CC_SAFE_RETAIN(m_pAlphaFrame);
    }
    return m_pAlphaFrame;
}

CMySpriteFrameCacheFactory::CMySpriteFrameCacheFactory() {
    registerFactory();
}

cocos2d::CCSpriteFrameCache* CMySpriteFrameCacheFactory::getSpriteFrameCache() {
    return new CMySpriteFrameCache();
}
