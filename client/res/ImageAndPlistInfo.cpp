#include "ImageAndPlistInfo.h"

#include <cstdint>
#include <cstring>

static unsigned int PathKey(const char* p, size_t n) {
    std::uint32_t h = 0, a = 63689;
    for (size_t i = 0; i < n; ++i) {
        // Each byte counts as a signed 8-bit value.
        h = h * a + (std::uint32_t)(std::int32_t)(signed char)p[i];
        a *= 378551u;
    }
    return h & 0x7FFFFFFFu;
}

unsigned int GetPathKey(const char* path) {
    return path ? PathKey(path, strlen(path)) : 0;
}

unsigned int GetPathKey(const std::string& path) {
    return PathKey(path.data(), path.size());
}

void ImageParam::SetDefaultPixel() {
    const bool ui = strName.find("ArtRes/UI/") != std::string::npos;
    const bool bulk = strName.find("ArtRes/uibulk/") != std::string::npos &&
                      strName.find("ArtRes/uibulk/icon") == std::string::npos;
    bFullColor = ui || bulk;
}
