// Records of the resource index: an image's size and pixel kind, a sprite sheet's frames, and the
// 31-bit path key every index and version list is keyed by.
#pragma once

#include <map>
#include <string>

// The key of a path: a 31-bit hash of its bytes exactly as written (case-sensitive, no
// normalisation); the empty text gives 0.
unsigned int GetPathKey(const std::string& path);
unsigned int GetPathKey(const char* path);

struct ImageParam {
    std::string strDir;   // root of the index the record came from
    std::string strName;  // path relative to the root; the key source
    bool bHasAlpha = false;
    bool bPremultipliedAlpha = false;
    short nWidth = 0;
    short nHeight = 0;
    short nBitDepth = 8;
    char szTag[17] = {0};
    bool bFullColor = false;

    // Full colour for UI pictures: "ArtRes/UI/", or "ArtRes/uibulk/" outside "ArtRes/uibulk/icon".
    void SetDefaultPixel();
};

struct PlistItem {
    float fX = 0, fY = 0, fWidth = 0, fHeight = 0;
    float fOffsetX = 0, fOffsetY = 0;
    int nOriginalWidth = 0, nOriginalHeight = 0;
};

struct PlistParam {
    std::string strPlist;    // the sheet's description path; the key source
    std::string strTexture;  // its image
    std::string strDir;
    std::map<std::string, PlistItem> mapFrame;
};
