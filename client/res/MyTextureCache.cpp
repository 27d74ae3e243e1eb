#include "MyTextureCache.h"

#include <cstring>

#include "AssetsMgr.h"
#include "AsyncDownLoadMgr.h"
#include "AsyncLoadMgr.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CallBackFunctionMgr.h"
#include "DeviceInfo.h"
#include "MyImage.h"
#include "SpriteBatchProcess.h"
#include "uimanager/UIObjectManager.h"

using cocos2d::CCLog;
using cocos2d::CCTexture2D;

namespace {

// 1 x 1 grey-and-alpha PNG, fully transparent.
const unsigned char kAlphaPng[68] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00, 0x00, 0xB5, 0x1C, 0x0C, 0x02, 0x00,
    0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x60, 0x00, 0x00, 0x00, 0x03, 0x00,
    0x01, 0x2B, 0x09, 0x4D, 0x84, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

bool Contains(const char* text, const char* part) {
    return strstr(text, part) != nullptr;
}

// The engine installs the game's caches from the first use on.
CMyTextureCacheFactory s_textureCacheFactory;

CMyTextureCache::FreeMemoryFunc s_freeMemoryQuery = nullptr;

// Tells a requester that gave a callback, next frame.
void QueueCallBack(const char* path, const cocos2d::SEL_CallFuncNLL& callback, long long key,
                   long long value) {
    if (callback) GetCallBackFunctionMgr()->AddCallBackInfoEx(path, callback, key, value);
}

}  // namespace

// ---------------------------------------------------------------- textures

std::atomic<int> g_texturecount{0};
CCTexture2D* CMyTexture2D::m_TempName = nullptr;

CMyTexture2D::CMyTexture2D() {
    ++g_texturecount;
}

CMyTexture2D::~CMyTexture2D() {
    --g_texturecount;
}

bool CMyTexture2D::initWithMyImageParam(ImageParam& param) {
    cocos2d::CCTexture2DPixelFormat format;
    if (!param.bHasAlpha)
        format = cocos2d::kCCTexture2DPixelFormat_RGB565;
    else if (param.bFullColor)
        format = cocos2d::kCCTexture2DPixelFormat_RGBA8888;
    else
        format = CCTexture2D::defaultAlphaPixelFormat();
    const unsigned int w = param.nWidth > 0 ? (unsigned int)param.nWidth : 0;
    const unsigned int h = param.nHeight > 0 ? (unsigned int)param.nHeight : 0;
    initWithSize(w, h, format);
    m_tContentSize = cocos2d::CCSize((float)w, (float)h);
    m_bHasPremultipliedAlpha = param.bPremultipliedAlpha;
    m_fMaxS = m_fMaxT = 1.0f;
    m_bLoaded = false;
    return true;
}

void CMyTexture2D::replaceTexture(cocos2d::CCImage* image) {
    if (!image) return;
    releaseSDLTexture();
    if (initWithImage(image))
        m_bLoaded = true;
    else
        CCLog("texture: decoded image could not be taken (%ux%u)", image->getWidth(), image->getHeight());
}

SDL_Texture* CMyTexture2D::getSDLTexture() {
    if (m_bLoaded) return CCTexture2D::getSDLTexture();
    return m_TempName ? m_TempName->getSDLTexture() : nullptr;
}

// ---------------------------------------------------------------- the cache

int CMyTextureCache::s_nMemoryLimit = 35;
bool CMyTextureCache::m_isAsyncLoad = false;

CMyTextureCache::CMyTextureCache() {
    cocos2d::CCImage plain;
    if (plain.initWithImageData((void*)kAlphaPng, (int)sizeof(kAlphaPng), cocos2d::CCImage::kFmtPng)) {
        CCTexture2D* temp = new CCTexture2D();
        if (temp->initWithImage(&plain)) {
            CC_SAFE_RELEASE_NULL(CMyTexture2D::m_TempName);
            CMyTexture2D::m_TempName = temp;
        } else {
            temp->release();
        }
    }
    m_pAlphaTexture = new CAlpaTexture2D();
    cocos2d::CCImage alpha;
    if (alpha.initWithImageData((void*)kAlphaPng, (int)sizeof(kAlphaPng), cocos2d::CCImage::kFmtPng)) {
        m_pAlphaTexture->replaceTexture(&alpha);
    } else {
        CCLog("texture cache: the placeholder image does not decode");
        ImageParam one;
        one.nWidth = one.nHeight = 1;
        one.bHasAlpha = true;
        m_pAlphaTexture->initWithMyImageParam(one);
    }
}

CMyTextureCache::~CMyTextureCache() {
    CC_SAFE_RELEASE_NULL(m_pAlphaTexture);
    CC_SAFE_RELEASE_NULL(CMyTexture2D::m_TempName);
}

void CMyTextureCache::SetFreeMemoryQuery(FreeMemoryFunc query) {
    s_freeMemoryQuery = query;
}

std::uint64_t CMyTextureCache::FreeMemory() {
    return s_freeMemoryQuery ? s_freeMemoryQuery() : PlatformFreeMemory();
}

bool CMyTextureCache::IsPathCheckMemory(const char* path) {
    static const char* const kExempt[] = {"ArtRes/UI/",           "ArtRes/uibulk/",       "ArtRes/MiniMap/",
                                          "ArtRes/icon/item/",    "ArtRes/show/",         "ArtRes/NPC/",
                                          "ArtRes/specialother/", "ArtRes/effect/Other/", "ArtRes/Monster/"};
    if (!path) return true;
    for (const char* folder : kExempt)
        if (Contains(path, folder)) return false;
    return true;
}

bool CMyTextureCache::IsCanNewMemory(int need) {
    if (need == kNoMemoryCheck) return true;
    // Signed: a limit of -1 (parameter missing) lets everything pass.
    const long long limit = (long long)s_nMemoryLimit * 1048576LL;
    if ((long long)FreeMemory() > limit) {
        m_bMemWarnShown = false;
        return !SpriteBatchProcess()->IsCheckMemoryLimitWarning();
    }
    if (!m_bMemWarnShown) {
        m_bMemWarnShown = true;
        ShowClientNotice(kLowMemoryNotice);
    }
    return false;
}

CCTexture2D* CMyTextureCache::textureForKey(const char* path) {
    if (!path) return nullptr;
    CCTexture2D* texture = textureForKeyEx(path);
    return texture ? texture : m_pAlphaTexture;
}

CCTexture2D* CMyTextureCache::textureForKeyEx(const char* path) {
    if (!path) return nullptr;
    return static_cast<CCTexture2D*>(m_pTextures->objectForKey(path));
}

void CMyTextureCache::removeTextureForKey(const char* path) {
    if (path) m_pTextures->removeObjectForKey(path);
}

CMyTexture2D* CMyTextureCache::CacheNew(const char* path, ImageParam& param) {
    CMyTexture2D* texture = new CMyTexture2D();
    texture->initWithMyImageParam(param);
    m_pTextures->setObject(texture, path);
    texture->release();  // the cache holds it
    return texture;
}

CCTexture2D* CMyTextureCache::addImage(const char* path, cocos2d::SEL_CallFuncNLL callback, long long key,
                                       long long value) {
    if (!path || !*path) return m_pAlphaTexture;
    if (CCTexture2D* cached = textureForKeyEx(path)) return cached;
    if (Contains(path, "map/") && !Contains(path, "ArtRes/")) return AddMapTile(path, callback, key, value);

    CAssetsMgr* assets = CAssetsMgr::GetMe();
    ImageParam param;
    const bool known = assets->GetImageImfo(path, param);
    if (known && IsPathCheckMemory(path) && !IsCanNewMemory((int)key)) {
        QueueCallBack(path, callback, key, 3);
        return nullptr;
    }
    const bool download = assets->CheckUpdateResParam(path) == 1;
    if (known && (m_isAsyncLoad || download)) {
        if (download && callback) {
            if (assets->m_bDownLoadEnable) {
                if (!assets->IsInDownLoadMap(path))
                    CAsyncDownLoadMgr::GetMe()->DownLoadModel(path, nullptr, nullptr, 0, 0);
                assets->AddDownLoadInfo(path, callback, key, value);
            }
            QueueCallBack(path, callback, key, value);
            return nullptr;
        }
        CMyTexture2D* texture = CacheNew(path, param);
        if (Contains(path, "ArtRes/UI/") || Contains(path, "ArtRes/uibulk/"))
            CAsyncLoadMgr::GetMe()->LoadUI(path);
        else
            CAsyncLoadMgr::GetMe()->LoadModel(path, nullptr);
        if (download && !assets->IsInDownLoadMap(path) && assets->m_bDownLoadEnable) {
            CAsyncDownLoadMgr::GetMe()->DownLoadModel(path, nullptr, nullptr, 0, 0);
            assets->AddDownLoadInfo(path, nullptr, 0, 0);
        }
        return texture;
    }
    return LoadSync(path);
}

CCTexture2D* CMyTextureCache::LoadSync(const char* path) {
    if (Contains(path, ".pvr")) {
        CCLog("texture cache: %s is a PVR texture, which this renderer cannot draw", path);
        return m_pAlphaTexture;
    }
    std::string name = path;
    const cocos2d::CCImage::EImageFormat format = ComputeImageFormatType(name);
    if (format == cocos2d::CCImage::kFmtUnKnown) {
        CCLog("unsupported format %s", path);
        return m_pAlphaTexture;
    }
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string full = files->fullPathForFilename(path);
    unsigned long size = 0;
    unsigned char* bytes = files->getFileData(full.c_str(), "rb", &size);
    if (!bytes || size == 0) {
        if (bytes) CCLog("can not find %s (empty file)", full.c_str());
        delete[] bytes;
        return nullptr;
    }
    CMyImage* image = new CMyImage();
    const bool decoded = image->InitWithMyFile(bytes, (int)size, format);
    delete[] bytes;
    if (!decoded) {
        CCLog("can not load %s", full.c_str());
        image->release();
        return m_pAlphaTexture;
    }
    ImageParam none;
    CMyTexture2D* texture = CacheNew(path, none);
    texture->replaceTexture(image);
    image->release();
    return texture;
}

CCTexture2D* CMyTextureCache::AddMapTile(const char* path, const cocos2d::SEL_CallFuncNLL& callback,
                                         long long key, long long value) {
    ImageParam param;
    param.strName = path;
    param.nWidth = param.nHeight = Contains(path, "fuzzy_map/") ? 1024 : 256;
    param.nBitDepth = 8;
    param.bHasAlpha = false;
    param.bPremultipliedAlpha = false;
    param.bFullColor = false;
    if (FreeMemory() <= kMapTileMemoryFloor) {
        QueueCallBack(path, callback, key, value);
        return nullptr;
    }
    CAssetsMgr* assets = CAssetsMgr::GetMe();
    const bool download = assets->CheckUpdateMapResParam(path) == 1;
    if (download && !assets->m_bDownLoadEnable) return nullptr;
    CMyTexture2D* texture = CacheNew(path, param);
    if (!download || assets->IsInDownLoadMap(path))
        CAsyncLoadMgr::GetMe()->LoadMap(path);
    else
        CAsyncDownLoadMgr::GetMe()->DownLoadMap(path);
    return texture;
}

// ---------------------------------------------------------------- factory

CMyTextureCacheFactory::CMyTextureCacheFactory() {
    registerFactory();
}

cocos2d::CCTextureCache* CMyTextureCacheFactory::getTextureCache() {
    return new CMyTextureCache();
}
