#include "MyImage.h"

#include <cstring>

#include "CCCommon.h"
#include "ResScramble.h"

using cocos2d::CCImage;
using cocos2d::CCLog;

int DeEncryptMyFile(unsigned char*& data, int& length) {
    if (!data || length <= 0) return 1;
    const ResScrambleSetting setting = GetResScrambleSetting();
    if (!IsResScrambled(data, (size_t)length, setting)) return 1;
    const int header = (int)ResScrambleHeaderSize(setting);
    const std::uint64_t total = (std::uint64_t)length;
    data += header;
    length -= header;
    UnscrambleResPayload(data, (size_t)length, total, setting);
    return 1;
}

static const unsigned char kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Offset of the first FF D9 at or after from, or -1.
static int FindJpegEnd(const unsigned char* data, int length, int from) {
    for (int i = from; i + 1 < length; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9) return i;
    return -1;
}

// A JPEG stream cut short has no end marker after its last scan.
static bool JpegLooksComplete(const unsigned char* data, int length) {
    int lastScan = -1, lastEnd = -1;
    for (int i = 2; i + 1 < length; ++i) {
        if (data[i] != 0xFF) continue;
        if (data[i + 1] == 0xDA) lastScan = i;
        if (data[i + 1] == 0xD9) lastEnd = i;
    }
    return lastEnd > lastScan;
}

bool CMyImage::InitWithMyFile(unsigned char* data, int length, CCImage::EImageFormat format) {
    if (format != kFmtJpg && format != kFmtPng) {
        CCLog("image refused: format %d is neither JPEG nor PNG", (int)format);
        return false;
    }
    if (!data || length <= 0) {
        CCLog("image refused: no data");
        return false;
    }
    DeEncryptMyFile(data, length);
    if (format == kFmtJpg) {
        if (length < 4 || data[0] != 0xFF || data[1] != 0xD8) {
            CCLog("image refused: JPEG name without a JPEG stream");
            return false;
        }
        if (!JpegLooksComplete(data, length)) {
            CCLog("image refused: JPEG stream is truncated");
            return false;
        }
        return _initWithJpgData(data, length);
    }
    if (length < 3) {
        CCLog("image refused: %d bytes", length);
        return false;
    }
    if (data[0] == 0xFF && data[1] == 0xD8) return InitWithJpegPair(data, length);
    if (length >= 9 && memcmp(data, kPngSignature, 8) == 0) return _initWithPngData(data, length);
    CCLog("image refused: neither PNG nor a JPEG pair (or a wrong marker)");
    return false;
}

bool CMyImage::InitWithJpegPair(unsigned char* data, int length) {
    const int colourEnd = FindJpegEnd(data, length, 2);
    if (colourEnd < 0) {
        CCLog("image refused: JPEG pair without the end of its colour stream");
        return false;
    }
    const int maskStart = colourEnd + 2;
    if (length - maskStart < 3 || data[maskStart] != 0xFF || data[maskStart + 1] != 0xD8) {
        CCLog("image refused: a single JPEG stream under a PNG name");
        return false;
    }
    const int maskEnd = FindJpegEnd(data, length, maskStart + 2);
    if (maskEnd < 0) {
        CCLog("image refused: JPEG pair whose mask stream is truncated");
        return false;
    }
    CMyImage mask;
    if (!mask._initWithJpgData(data + maskStart, maskEnd + 2 - maskStart) ||
        !_initWithJpgData(data, maskStart)) {
        CCLog("image refused: JPEG pair does not decode");
        return false;
    }
    if (mask.getWidth() != getWidth() || mask.getHeight() != getHeight()) {
        CCLog("image refused: JPEG pair of %ux%u colour and %ux%u mask", getWidth(), getHeight(),
              mask.getWidth(), mask.getHeight());
        _freeData();
        return false;
    }
    const size_t pixels = (size_t)getWidth() * getHeight();
    const unsigned char* src = mask.getData();
    for (size_t i = 0; i < pixels; ++i) m_pData[i * 4 + 3] = src[i * 4];
    m_bHasAlpha = true;
    m_bPreMulti = true;
    m_nBitsPerComponent = 8;
    return true;
}

bool GetImageInfo(unsigned char* data, int length, ImageParam& param) {
    if (!data) return false;
    DeEncryptMyFile(data, length);
    if (length < 3) return false;
    if (data[0] == 0xFF && data[1] == 0xD8) {
        for (int i = 2; i + 1 < length; ++i) {
            if (data[i] != 0xFF || data[i + 1] < 0xC0 || data[i + 1] > 0xC4) continue;
            if (length - i < 9) return false;
            param.nBitDepth = data[i + 4];
            param.nHeight = (short)((data[i + 5] << 8) | data[i + 6]);
            param.nWidth = (short)((data[i + 7] << 8) | data[i + 8]);
            param.bHasAlpha = false;
            param.bPremultipliedAlpha = false;
            return true;
        }
        return false;
    }
    if (length >= 25 && memcmp(data, kPngSignature, 8) == 0) {
        param.nWidth = (short)((data[18] << 8) | data[19]);
        param.nHeight = (short)((data[22] << 8) | data[23]);
        param.bHasAlpha = true;
        param.bPremultipliedAlpha = true;
        param.nBitDepth = 8;
        return true;
    }
    return false;
}
