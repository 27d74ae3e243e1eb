#include "CCTexture2D.h"

#include <SDL.h>

#include <cstring>
#include <thread>

#include "CCCommon.h"
#include "CCFontRegistry.h"
#include "CCImage.h"
#include "CCRenderer.h"

NS_CC_BEGIN

static CCTexture2DPixelFormat s_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;

// Static initialisation runs on the main thread; uploads happen only there.
static const std::thread::id s_mainThread = std::this_thread::get_id();

// The live SDL renderer and its generation (a new renderer may reuse an old one's address).
static SDL_Renderer* currentRenderer(unsigned int* generation) {
    CCRenderer* renderer = CCRenderer::sharedRenderer();
    *generation = renderer->getGeneration();
    return renderer->getSDLRenderer();
}

CCTexture2D::CCTexture2D() {}

CCTexture2D::~CCTexture2D() {
    destroySDLTexture();
}

void CCTexture2D::destroySDLTexture() {
    if (!m_pSDLTexture) return;
    // Only a copy of the live renderer is destroyed: an older renderer took its textures with it.
    // Off the main thread the copy is left to the renderer.
    if (std::this_thread::get_id() == s_mainThread) {
        unsigned int gen = 0;
        SDL_Renderer* r = currentRenderer(&gen);
        if (r && gen == m_uOwnerGeneration) {
            // Quads of this texture may still wait in the renderer's batch: send them first.
            CCRenderer::sharedRenderer()->flush();
            SDL_DestroyTexture(m_pSDLTexture);
        }
    }
    m_pSDLTexture = nullptr;
    m_uOwnerGeneration = 0;
}

void CCTexture2D::releaseSDLTexture() {
    destroySDLTexture();
}

void CCTexture2D::resetPixels(unsigned int w, unsigned int h) {
    if (m_pSDLTexture && (w != m_uPixelsWide || h != m_uPixelsHigh)) destroySDLTexture();
    m_uPixelsWide = w;
    m_uPixelsHigh = h;
    m_fMaxS = m_fMaxT = 1.0f;
    m_pixels.clear();
    m_bHasPixels = false;
    m_bDirty = true;
}

bool CCTexture2D::initWithImage(CCImage* image) {
    if (!image || !image->getData() || image->getWidth() == 0 || image->getHeight() == 0) {
        CCLog("CCTexture2D: initWithImage without an image");
        return false;
    }
    unsigned int w = image->getWidth(), h = image->getHeight();
    resetPixels(w, h);
    m_pixels.assign(image->getData(), image->getData() + (size_t)w * h * 4);
    m_bHasPixels = true;
    m_tContentSize = CCSize((float)w, (float)h);
    m_ePixelFormat = image->hasAlpha() ? s_defaultAlphaPixelFormat : kCCTexture2DPixelFormat_RGB888;
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

static inline unsigned char expand(unsigned v, unsigned bits) {
    return (unsigned char)(v * 255 / ((1u << bits) - 1));
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat format, unsigned int w,
                               unsigned int h, const CCSize& contentSize) {
    if (!data || w == 0 || h == 0 || w > 16384 || h > 16384) {
        CCLog("CCTexture2D: initWithData with no data or a bad size (%u x %u)", w, h);
        return false;
    }
    const unsigned char* src = (const unsigned char*)data;
    size_t n = (size_t)w * h;
    std::vector<unsigned char> px(n * 4);
    unsigned char* d = px.data();
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            memcpy(d, src, n * 4);
            break;
        case kCCTexture2DPixelFormat_RGB888:
            for (size_t i = 0; i < n; ++i)
                d[i * 4] = src[i * 3], d[i * 4 + 1] = src[i * 3 + 1], d[i * 4 + 2] = src[i * 3 + 2],
                      d[i * 4 + 3] = 255;
            break;
        case kCCTexture2DPixelFormat_A8:
            for (size_t i = 0; i < n; ++i)
                d[i * 4] = d[i * 4 + 1] = d[i * 4 + 2] = 255, d[i * 4 + 3] = src[i];
            break;
        case kCCTexture2DPixelFormat_I8:
            for (size_t i = 0; i < n; ++i)
                d[i * 4] = d[i * 4 + 1] = d[i * 4 + 2] = src[i], d[i * 4 + 3] = 255;
            break;
        case kCCTexture2DPixelFormat_AI88:
            for (size_t i = 0; i < n; ++i)
                d[i * 4] = d[i * 4 + 1] = d[i * 4 + 2] = src[i * 2], d[i * 4 + 3] = src[i * 2 + 1];
            break;
        case kCCTexture2DPixelFormat_RGB565:
        case kCCTexture2DPixelFormat_RGBA4444:
        case kCCTexture2DPixelFormat_RGB5A1:
            for (size_t i = 0; i < n; ++i) {
                uint16_t v;
                memcpy(&v, src + i * 2, 2);
                unsigned char* p = d + i * 4;
                if (format == kCCTexture2DPixelFormat_RGB565) {
                    p[0] = expand(v >> 11, 5), p[1] = expand((v >> 5) & 63, 6), p[2] = expand(v & 31, 5),
                    p[3] = 255;
                } else if (format == kCCTexture2DPixelFormat_RGBA4444) {
                    p[0] = expand(v >> 12, 4), p[1] = expand((v >> 8) & 15, 4),
                    p[2] = expand((v >> 4) & 15, 4);
                    p[3] = expand(v & 15, 4);
                } else {
                    p[0] = expand(v >> 11, 5), p[1] = expand((v >> 6) & 31, 5),
                    p[2] = expand((v >> 1) & 31, 5);
                    p[3] = (v & 1) ? 255 : 0;
                }
            }
            break;
        default:
            CCLog("CCTexture2D: pixel format %s is not supported", stringForFormat(format));
            return false;
    }
    resetPixels(w, h);
    m_pixels.swap(px);
    m_bHasPixels = true;
    m_ePixelFormat = format;
    m_tContentSize = contentSize;
    m_fMaxS = contentSize.width / (float)w;
    m_fMaxT = contentSize.height / (float)h;
    m_bHasPremultipliedAlpha = false;
    return true;
}

bool CCTexture2D::initWithSize(unsigned int w, unsigned int h, CCTexture2DPixelFormat format) {
    if (w > 16384 || h > 16384) {
        CCLog("CCTexture2D: initWithSize with a bad size (%u x %u)", w, h);
        return false;
    }
    resetPixels(w, h);
    m_ePixelFormat = format;
    m_tContentSize = CCSize((float)w, (float)h);
    m_bHasPremultipliedAlpha = false;
    return true;
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize,
                                 const CCSize& dimensions, CCTextAlignment hAlignment,
                                 CCVerticalTextAlignment vAlignment, const ccColor3B& fillColor) {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    if (!CCFontRegistry::shared()->renderText(text, fontName ? fontName : "", fontSize, dimensions,
                                              hAlignment, vAlignment, fillColor, px, w, h))
        return false;
    return initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, (unsigned)w, (unsigned)h,
                        CCSize((float)w, (float)h));
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize) {
    return initWithString(text, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                          kCCVerticalTextAlignmentTop);
}

bool CCTexture2D::updateWithData(const void* rgba, int x, int y, int w, int h) {
    if (!rgba || w <= 0 || h <= 0 || x < 0 || y < 0 || (unsigned)(x + w) > m_uPixelsWide ||
        (unsigned)(y + h) > m_uPixelsHigh) {
        CCLog("CCTexture2D: updateWithData outside the texture (%d,%d %dx%d in %ux%u)", x, y, w, h,
              m_uPixelsWide, m_uPixelsHigh);
        return false;
    }
    if (!m_bHasPixels) m_pixels.assign((size_t)m_uPixelsWide * m_uPixelsHigh * 4, 0);
    const unsigned char* src = (const unsigned char*)rgba;
    for (int row = 0; row < h; ++row)
        memcpy(&m_pixels[(((size_t)(y + row)) * m_uPixelsWide + x) * 4], src + (size_t)row * w * 4,
               (size_t)w * 4);
    m_bHasPixels = true;
    m_bDirty = true;
    return true;
}

void CCTexture2D::setAliasTexParameters() {
    m_bAntiAlias = false;
    if (m_pSDLTexture) SDL_SetTextureScaleMode(m_pSDLTexture, SDL_ScaleModeNearest);
}

void CCTexture2D::setAntiAliasTexParameters() {
    m_bAntiAlias = true;
    if (m_pSDLTexture) SDL_SetTextureScaleMode(m_pSDLTexture, SDL_ScaleModeLinear);
}

SDL_Texture* CCTexture2D::getSDLTexture() {
    if (!m_bHasPixels || m_uPixelsWide == 0 || m_uPixelsHigh == 0) return nullptr;
    if (std::this_thread::get_id() != s_mainThread) {
        CCLog("CCTexture2D: textures are uploaded on the main thread only");
        return nullptr;
    }
    unsigned int gen = 0;
    SDL_Renderer* r = currentRenderer(&gen);
    if (!r) return nullptr;
    if (m_pSDLTexture && m_uOwnerGeneration != gen) {
        // Made for a renderer that is gone: that renderer freed it.
        m_pSDLTexture = nullptr;
    }
    if (!m_pSDLTexture) {
        m_pSDLTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          (int)m_uPixelsWide, (int)m_uPixelsHigh);
        if (!m_pSDLTexture) {
            CCLog("CCTexture2D: cannot create a %u x %u texture: %s", m_uPixelsWide, m_uPixelsHigh,
                  SDL_GetError());
            return nullptr;
        }
        m_uOwnerGeneration = gen;
        SDL_SetTextureBlendMode(m_pSDLTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_pSDLTexture, m_bAntiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        m_bDirty = true;
    }
    if (m_bDirty) {
        if (SDL_UpdateTexture(m_pSDLTexture, nullptr, m_pixels.data(), (int)m_uPixelsWide * 4) != 0)
            CCLog("CCTexture2D: upload failed: %s", SDL_GetError());
        m_bDirty = false;
    }
    return m_pSDLTexture;
}

unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            return 32;
        case kCCTexture2DPixelFormat_RGB888:
            return 24;
        case kCCTexture2DPixelFormat_RGB565:
        case kCCTexture2DPixelFormat_AI88:
        case kCCTexture2DPixelFormat_RGBA4444:
        case kCCTexture2DPixelFormat_RGB5A1:
            return 16;
        case kCCTexture2DPixelFormat_A8:
        case kCCTexture2DPixelFormat_I8:
            return 8;
        case kCCTexture2DPixelFormat_PVRTC4:
            return 4;
        case kCCTexture2DPixelFormat_PVRTC2:
            return 2;
    }
    return 0;
}

const char* CCTexture2D::stringForFormat(CCTexture2DPixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            return "RGBA8888";
        case kCCTexture2DPixelFormat_RGB888:
            return "RGB888";
        case kCCTexture2DPixelFormat_RGB565:
            return "RGB565";
        case kCCTexture2DPixelFormat_A8:
            return "A8";
        case kCCTexture2DPixelFormat_I8:
            return "I8";
        case kCCTexture2DPixelFormat_AI88:
            return "AI88";
        case kCCTexture2DPixelFormat_RGBA4444:
            return "RGBA4444";
        case kCCTexture2DPixelFormat_RGB5A1:
            return "RGB5A1";
        case kCCTexture2DPixelFormat_PVRTC4:
            return "PVRTC4";
        case kCCTexture2DPixelFormat_PVRTC2:
            return "PVRTC2";
    }
    return "unknown";
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) {
    s_defaultAlphaPixelFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() {
    return s_defaultAlphaPixelFormat;
}

NS_CC_END
