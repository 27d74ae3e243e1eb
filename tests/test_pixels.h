// Images drawn by a function, shared by the engine and resource test helpers.
#pragma once

#include <SDL.h>

#include <functional>

namespace test_pixels {

struct RGBA {
    unsigned char r, g, b, a;
};

// An RGBA32 surface with pixel (x, y) from the function, y down from the top row; null when SDL
// cannot make one. The caller frees it.
inline SDL_Surface* DrawSurface(int w, int h, const std::function<RGBA(int x, int y)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBA c = pixel(x, y);
            unsigned char* d = (unsigned char*)s->pixels + y * s->pitch + x * 4;
            d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
        }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace test_pixels
