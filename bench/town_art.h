// Placeholder art for the town benchmarks: figures with transparent corners, and sheets of such
// frames put into the asset index the way the resource tree's index lists them.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "res/AssetsMgr.h"

namespace town_art {

inline bool WritePng(const std::string& path, int w, int h, unsigned char r, unsigned char g,
                     unsigned char b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* d = (unsigned char*)s->pixels + y * s->pitch + x * 4;
            // A figure with transparent corners, as art has.
            const bool inside =
                (x - w / 2) * (x - w / 2) * 4 / (w * w + 1) + (y - h / 2) * (y - h / 2) * 4 / (h * h + 1) < 1;
            d[0] = (unsigned char)(r + x % 16), d[1] = (unsigned char)(g + y % 16), d[2] = b,
            d[3] = inside ? 255 : 0;
        }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A sheet of frames (one row per prefix) written as an image and put into the asset index.
inline void Sheet(const std::string& root, const std::string& image, const std::vector<std::string>& prefixes,
                  int frames, int w, int h, unsigned char tint) {
    const int rows = (int)prefixes.size();
    WritePng(root + image, frames * w, rows * h, tint, (unsigned char)(255 - tint), 120);
    PlistParam sheet;
    sheet.strPlist = image.substr(0, image.size() - 4) + ".plist";
    sheet.strTexture = image;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < frames; ++c) {
            PlistItem item;
            item.fX = (float)(c * w), item.fY = (float)(r * h), item.fWidth = (float)w,
            item.fHeight = (float)h;
            item.nOriginalWidth = w, item.nOriginalHeight = h;
            sheet.mapFrame[prefixes[(size_t)r] + std::to_string(c) + ".png"] = item;
        }
    CAssetsMgr::GetMe()->CreateOReplacePlistParam("", sheet);
}

}  // namespace town_art
