#include "CCImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <string>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCFontRegistry.h"

NS_CC_BEGIN

static void initImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP); });
}

CCImage::CCImage() {}

CCImage::~CCImage() {
    _freeData();
}

void CCImage::_freeData() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nWidth = m_nHeight = 0;
    m_bHasAlpha = m_bPreMulti = false;
    m_nBitsPerComponent = 8;
}

CCImage::EImageFormat CCImage::detectFormat(const unsigned char* d, int len) {
    if (!d || len < 4) return kFmtUnKnown;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (len >= 8 && memcmp(d, png, 8) == 0) return kFmtPng;
    if (d[0] == 0xFF && d[1] == 0xD8) return kFmtJpg;
    if (len >= 12 && memcmp(d, "RIFF", 4) == 0 && memcmp(d + 8, "WEBP", 4) == 0) return kFmtWebp;
    if ((d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0) ||
        (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42))
        return kFmtTiff;
    return kFmtUnKnown;
}

bool CCImage::_initWithSurface(SDL_Surface* s, const char* what) {
    if (!s) {
        CCLog("CCImage: cannot decode %s data: %s", what, IMG_GetError());
        return false;
    }
    if (s->w <= 0 || s->h <= 0 || s->w > 65535 || s->h > 65535) {
        CCLog("CCImage: %s image of unsupported size %d x %d", what, s->w, s->h);
        SDL_FreeSurface(s);
        return false;
    }
    bool alpha = s->format->Amask != 0 || SDL_HasColorKey(s);
    if (!alpha && s->format->palette) {
        // Palette entries with alpha below opaque count as transparency.
        for (int i = 0; i < s->format->palette->ncolors; ++i)
            if (s->format->palette->colors[i].a != 255) alpha = true;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        CCLog("CCImage: cannot convert %s image: %s", what, SDL_GetError());
        return false;
    }
    _freeData();
    m_nWidth = (unsigned short)rgba->w;
    m_nHeight = (unsigned short)rgba->h;
    size_t row = (size_t)rgba->w * 4;
    m_pData = new unsigned char[row * (size_t)rgba->h];
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        memcpy(m_pData + row * y, (const unsigned char*)rgba->pixels + rgba->pitch * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    m_bHasAlpha = alpha;
    m_bPreMulti = false;
    m_nBitsPerComponent = 8;
    return true;
}

static SDL_RWops* memReader(void* data, int len) {
    return SDL_RWFromConstMem(data, len);
}

// One path for every typed decoder: the signature is checked first so data of
// the wrong kind gets its own log line. False when the data is not of that
// kind; otherwise s holds the decoded surface, or null when decoding failed.
static bool decodeKind(void* data, int len, decltype(&IMG_isPNG) isKind, decltype(&IMG_LoadPNG_RW) load,
                       const char* what, SDL_Surface*& s) {
    if (!data || len <= 0) return false;
    initImageLibrary();
    SDL_RWops* rw = memReader(data, len);
    if (!isKind(rw)) {
        SDL_RWclose(rw);
        CCLog("CCImage: data is not %s", what);
        return false;
    }
    s = load(rw);
    SDL_RWclose(rw);
    return true;
}

bool CCImage::_initWithPngData(void* data, int len) {
    SDL_Surface* s = nullptr;
    return decodeKind(data, len, IMG_isPNG, IMG_LoadPNG_RW, "PNG", s) && _initWithSurface(s, "PNG");
}

bool CCImage::_initWithJpgData(void* data, int len) {
    SDL_Surface* s = nullptr;
    if (!decodeKind(data, len, IMG_isJPG, IMG_LoadJPG_RW, "JPEG", s) || !_initWithSurface(s, "JPEG")) return false;
    m_bHasAlpha = false;
    return true;
}

bool CCImage::_initWithTiffData(void* data, int len) {
    SDL_Surface* s = nullptr;
    return decodeKind(data, len, IMG_isTIF, IMG_LoadTIF_RW, "TIFF", s) && _initWithSurface(s, "TIFF");
}

bool CCImage::_initWithWebpData(void* data, int len) {
    SDL_Surface* s = nullptr;
    return decodeKind(data, len, IMG_isWEBP, IMG_LoadWEBP_RW, "WebP", s) && _initWithSurface(s, "WebP");
}

bool CCImage::_initWithAnyData(void* data, int len) {
    if (!data || len <= 0) return false;
    initImageLibrary();
    SDL_RWops* rw = memReader(data, len);
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    return _initWithSurface(s, "image");
}

bool CCImage::_initWithRawData(void* data, int len, int width, int height, int bitsPerComponent,
                               bool preMulti) {
    if (!data || width <= 0 || height <= 0 || width > 65535 || height > 65535 || bitsPerComponent != 8) {
        CCLog("CCImage: raw data of unsupported shape %d x %d, %d bits", width, height, bitsPerComponent);
        return false;
    }
    size_t need = (size_t)width * (size_t)height * 4;
    if (len < 0 || (size_t)len < need) {
        CCLog("CCImage: raw data too short (%d bytes for %d x %d)", len, width, height);
        return false;
    }
    _freeData();
    m_pData = new unsigned char[need];
    memcpy(m_pData, data, need);
    m_nWidth = (unsigned short)width;
    m_nHeight = (unsigned short)height;
    m_nBitsPerComponent = 8;
    m_bHasAlpha = true;
    m_bPreMulti = preMulti;
    return true;
}

bool CCImage::initWithImageData(void* data, int len, EImageFormat format, int width, int height,
                                int bitsPerComponent) {
    if (!data || len <= 0) {
        CCLog("CCImage: no image data");
        return false;
    }
    switch (format) {
        case kFmtPng:
            return _initWithPngData(data, len);
        case kFmtJpg:
            return _initWithJpgData(data, len);
        case kFmtTiff:
            return _initWithTiffData(data, len);
        case kFmtWebp:
            return _initWithWebpData(data, len);
        case kFmtRawData:
            return _initWithRawData(data, len, width, height, bitsPerComponent, false);
        default:
            break;
    }
    switch (detectFormat((const unsigned char*)data, len)) {
        case kFmtPng:
            return _initWithPngData(data, len);
        case kFmtJpg:
            return _initWithJpgData(data, len);
        case kFmtTiff:
            return _initWithTiffData(data, len);
        case kFmtWebp:
            return _initWithWebpData(data, len);
        default:
            return _initWithAnyData(data, len);
    }
}

bool CCImage::initWithImageFile(const char* path, EImageFormat format) {
    if (!path || !*path) {
        CCLog("CCImage: no file name");
        return false;
    }
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    return initWithImageFileThreadSafe(full.c_str(), format);
}

bool CCImage::initWithImageFileThreadSafe(const char* fullPath, EImageFormat) {
    unsigned long size = 0;
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(fullPath, "rb", &size);
    if (!bytes) return false;
    bool ok = size > 0 && initWithImageData(bytes, (int)size, kFmtUnKnown);
    if (!ok) CCLog("CCImage: cannot decode '%s'", fullPath);
    delete[] bytes;
    return ok;
}

bool CCImage::initWithString(const char* text, int width, int height, ETextAlign align, const char* fontName,
                             int size) {
    if (!text) return false;
    int h = (align >> 4) & 0x3, v = align & 0x3;
    CCTextAlignment ha = h == 1   ? kCCTextAlignmentLeft
                         : h == 2 ? kCCTextAlignmentRight
                                  : kCCTextAlignmentCenter;
    CCVerticalTextAlignment va = v == 1   ? kCCVerticalTextAlignmentTop
                                 : v == 2 ? kCCVerticalTextAlignmentBottom
                                          : kCCVerticalTextAlignmentCenter;
    std::vector<unsigned char> pixels;
    int w = 0, hh = 0;
    if (!CCFontRegistry::shared()->renderText(text, fontName ? fontName : "", (float)(size > 0 ? size : 12),
                                              CCSize((float)width, (float)height), ha, va, ccWHITE, pixels, w,
                                              hh))
        return false;
    return _initWithRawData(pixels.data(), (int)pixels.size(), w, hh, 8, false);
}

bool CCImage::saveToFile(const char* filePath, bool isToRGB) {
    if (!filePath || !m_pData || !m_nWidth || !m_nHeight) {
        CCLog("CCImage: nothing to save");
        return false;
    }
    std::string path = filePath;
    std::string ext;
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos)
        for (char c : path.substr(dot + 1)) ext += (char)tolower((unsigned char)c);
    initImageLibrary();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(m_pData, m_nWidth, m_nHeight, 32, m_nWidth * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        CCLog("CCImage: cannot save '%s': %s", filePath, SDL_GetError());
        return false;
    }
    int rc = -1;
    if (ext == "png") {
        if (isToRGB) {
            SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
            rc = rgb ? IMG_SavePNG(rgb, filePath) : -1;
            if (rgb) SDL_FreeSurface(rgb);
        } else {
            rc = IMG_SavePNG(s, filePath);
        }
    } else if (ext == "jpg" || ext == "jpeg") {
        rc = IMG_SaveJPG(s, filePath, 90);
    } else {
        CCLog("CCImage: cannot save '%s': only .png and .jpg are written", filePath);
        SDL_FreeSurface(s);
        return false;
    }
    SDL_FreeSurface(s);
    if (rc != 0) CCLog("CCImage: cannot save '%s': %s", filePath, IMG_GetError());
    return rc == 0;
}

CCSize CCImage::GetStrSizeWithFont(const char* text, const char* fontName, float fontSize) {
    return CCFontRegistry::shared()->measureText(text, fontName ? fontName : "", fontSize);
}

void CCImage::GetStrSizeWithFont(const char* text, const char* fontFile, int size, float& width,
                                 float& height) {
    CCSize s = CCFontRegistry::shared()->measureText(text, fontFile ? fontFile : "", (float)size);
    width = s.width;
    height = s.height;
}

NS_CC_END
