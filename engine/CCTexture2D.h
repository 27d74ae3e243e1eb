// A texture: RGBA8888 pixels kept in memory, uploaded to an SDL_Texture on the main thread the
// first time it is drawn. It can exist at its final size before its pixels arrive.
#pragma once

#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "ccTypes.h"

struct SDL_Texture;

NS_CC_BEGIN

class CCImage;

typedef enum {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888 = 1,
    kCCTexture2DPixelFormat_RGB565 = 2,
    kCCTexture2DPixelFormat_A8 = 3,
    kCCTexture2DPixelFormat_I8 = 4,
    kCCTexture2DPixelFormat_AI88 = 5,
    kCCTexture2DPixelFormat_RGBA4444 = 6,
    kCCTexture2DPixelFormat_RGB5A1 = 7,
    kCCTexture2DPixelFormat_PVRTC4 = 8,
    kCCTexture2DPixelFormat_PVRTC2 = 9,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    // Takes the image's pixels (may be called again to replace them). Images with alpha record
    // the default alpha pixel format, others RGB888; the pixels stay RGBA8888 either way.
    bool initWithImage(CCImage* image);
    // Pixels in the given format, converted to RGBA8888 (PVRTC is not supported).
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // A texture of its final size without pixels: draws nothing until updateWithData or a new
    // initWithImage gives it pixels.
    bool initWithSize(unsigned int pixelsWide, unsigned int pixelsHigh,
                      CCTexture2DPixelFormat pixelFormat = kCCTexture2DPixelFormat_Default);
    // Rendered UTF-8 text (the label font registry), glyphs in fillColor.
    bool initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment,
                        const ccColor3B& fillColor = ccWHITE);
    bool initWithString(const char* text, const char* fontName, float fontSize);
    // Replaces a rectangle of the pixels with RGBA8888 rows (a texture without pixels starts
    // transparent). The SDL copy is refreshed when next drawn.
    bool updateWithData(const void* rgba, int offsetX, int offsetY, int width, int height);

    bool hasPixels() const { return m_bHasPixels; }
    // RGBA8888, top row first; empty without pixels.
    const std::vector<unsigned char>& getPixelData() const { return m_pixels; }

    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    unsigned int getPixelsWide() const { return m_uPixelsWide; }
    unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    const CCSize& getContentSize() const { return m_tContentSize; }
    CCSize getContentSizeInPixels() const { return m_tContentSize; }
    float getMaxS() const { return m_fMaxS; }
    float getMaxT() const { return m_fMaxT; }
    void setMaxS(float s) { m_fMaxS = s; }
    void setMaxT(float t) { m_fMaxT = t; }
    // Straight alpha unless the image said otherwise.
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() const { return false; }

    // Nearest-neighbour / linear sampling when scaled.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    bool isAntiAlias() const { return m_bAntiAlias; }

    unsigned int bitsPerPixelForFormat() const { return bitsPerPixelForFormat(m_ePixelFormat); }
    static unsigned int bitsPerPixelForFormat(CCTexture2DPixelFormat format);
    static const char* stringForFormat(CCTexture2DPixelFormat format);

    // The pixel format recorded for images with alpha (stored, the pixels stay RGBA8888).
    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();

    // The SDL copy for drawing, made (or refreshed) from the pixels on first use. Null without
    // pixels, without a renderer, or off the main thread.
    virtual SDL_Texture* getSDLTexture();
    // Drops the SDL copy (it is made again when next drawn).
    void releaseSDLTexture();

protected:
    void resetPixels(unsigned int w, unsigned int h);
    void destroySDLTexture();

    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_Default;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    CCSize m_tContentSize;
    float m_fMaxS = 1.0f;
    float m_fMaxT = 1.0f;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bAntiAlias = true;
    bool m_bHasPixels = false;
    std::vector<unsigned char> m_pixels;

    SDL_Texture* m_pSDLTexture = nullptr;
    unsigned int m_uOwnerGeneration = 0;  // the renderer generation the SDL copy belongs to
    bool m_bDirty = false;
};

NS_CC_END
