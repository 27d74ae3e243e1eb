// Decoding of resource images: plain JPEG and PNG, files scrambled behind a marker, and under a
// ".png" name a pair of JPEG streams (colour, then an alpha mask). Pure functions of their input:
// safe on any thread while each buffer and image is used by one thread.
#pragma once

#include "CCImage.h"
#include "ImageAndPlistInfo.h"

// Unscrambles marked data in place: data moves past the marker header and length shrinks by its
// size. Unmarked data is left as it is. Returns 1 either way.
int DeEncryptMyFile(unsigned char*& data, int& length);

class CMyImage : public cocos2d::CCImageEx {
public:
    // Decodes file bytes (only kFmtJpg and kFmtPng) into this image. The caller keeps the buffer,
    // which is unscrambled in place when it was marked. False, with a log line, on any failure.
    bool InitWithMyFile(unsigned char* data, int length, cocos2d::CCImage::EImageFormat format);

private:
    bool InitWithJpegPair(unsigned char* data, int length);
};

// Size and alpha kind from a JPEG or PNG header without decoding (a JPEG pair reports its colour
// stream). Unscrambles marked data in place first. False for anything else.
bool GetImageInfo(unsigned char* data, int length, ImageParam& param);
