// A decoded image: RGBA8888 pixels (4 bytes per pixel, top row first) with its size and flags.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

struct SDL_Surface;

NS_CC_BEGIN

class CCImage : public CCObject {
public:
    CCImage();
    ~CCImage() override;

    typedef enum {
        kFmtJpg = 0,
        kFmtPng = 1,
        kFmtTiff = 2,
        kFmtWebp = 3,
        kFmtRawData = 4,
        kFmtUnKnown = 5,
    } EImageFormat;

    // Text alignment inside a box: high nibble horizontal (1 left, 2 right, 3 centre),
    // low nibble vertical (1 top, 2 bottom, 3 centre).
    typedef enum {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11,
    } ETextAlign;

    // Decodes a file found through the file utilities. The format is taken from the bytes
    // (PNG, JPEG, WebP, TIFF, or anything else SDL_image reads); the argument is a hint only.
    bool initWithImageFile(const char* path, EImageFormat format = kFmtPng);
    // The same for a full path, callable from worker threads.
    bool initWithImageFileThreadSafe(const char* fullPath, EImageFormat format = kFmtPng);
    // Decodes bytes in memory. kFmtUnKnown detects the format; kFmtRawData takes width x height
    // RGBA pixels of bitsPerComponent 8.
    bool initWithImageData(void* data, int dataLen, EImageFormat format = kFmtUnKnown, int width = 0,
                           int height = 0, int bitsPerComponent = 8);
    // Renders UTF-8 text in white with the label font registry (0 x 0 = fit the text).
    bool initWithString(const char* text, int width = 0, int height = 0, ETextAlign align = kAlignCenter,
                        const char* fontName = nullptr, int size = 0);

    unsigned char* getData() { return m_pData; }
    int getDataLen() const { return (int)m_nWidth * (int)m_nHeight * 4; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }
    unsigned short getWidth() const { return m_nWidth; }
    unsigned short getHeight() const { return m_nHeight; }
    int getBitsPerComponent() const { return m_nBitsPerComponent; }

    // PNG or JPEG by the file's extension; isToRGB drops the alpha channel (PNG).
    bool saveToFile(const char* filePath, bool isToRGB = true);

    // The size of UTF-8 text laid out as labels lay it out (lines split at '\n', no wrapping),
    // with the same font registry and metrics. Zero for null or invalid text.
    static CCSize GetStrSizeWithFont(const char* text, const char* fontName, float fontSize);
    // The same, naming the font by a file path or face name (directory and extension are dropped).
    static void GetStrSizeWithFont(const char* text, const char* fontFile, int size, float& width,
                                   float& height);

    // The format the bytes look like: PNG, JPEG, WebP, TIFF, or kFmtUnKnown.
    static EImageFormat detectFormat(const unsigned char* data, int len);

protected:
    // Per-format decoders into this image; each fails on bytes of another format.
    virtual bool _initWithJpgData(void* data, int dataLen);
    virtual bool _initWithPngData(void* data, int dataLen);
    virtual bool _initWithTiffData(void* data, int dataLen);
    virtual bool _initWithWebpData(void* data, int dataLen);
    virtual bool _initWithRawData(void* data, int dataLen, int width, int height, int bitsPerComponent,
                                  bool preMulti);
    // Any format SDL_image reads.
    bool _initWithAnyData(void* data, int dataLen);
    // Takes the pixels of a surface (freed here).
    bool _initWithSurface(SDL_Surface* surface, const char* what);
    void _freeData();

    unsigned char* m_pData = nullptr;
    bool m_bHasAlpha = false;
    bool m_bPreMulti = false;
    unsigned short m_nWidth = 0;
    unsigned short m_nHeight = 0;
    int m_nBitsPerComponent = 8;

private:
    CCImage(const CCImage&) = delete;
    CCImage& operator=(const CCImage&) = delete;
};

// The image class client decoders derive from.
typedef CCImage CCImageEx;

NS_CC_END
