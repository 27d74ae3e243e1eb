// What a screenshot shows, in numbers a test can judge: its size, how many colours it has and how
// much of it differs from its most common colour. A blank (one-colour) frame has one colour and
// no differing pixels.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <string>

namespace road {

struct ShotLook {
    int width = 0;
    int height = 0;
    size_t colours = 0;         // distinct colours, each channel cut to its top 5 bits
    double otherShare = 0.0;    // share of pixels not of the most common colour
    bool read = false;
};

inline ShotLook LookAt(const std::string& path) {
    ShotLook look;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return look;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return look;
    look.read = true;
    look.width = s->w;
    look.height = s->h;
    std::map<unsigned, size_t> counts;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const unsigned char* row = (const unsigned char*)s->pixels + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const unsigned char* p = row + x * 4;
            ++counts[((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3)];
        }
    }
    SDL_UnlockSurface(s);
    size_t most = 0;
    for (const auto& entry : counts) most = entry.second > most ? entry.second : most;
    const size_t total = (size_t)s->w * (size_t)s->h;
    look.colours = counts.size();
    look.otherShare = total ? double(total - most) / double(total) : 0.0;
    SDL_FreeSurface(s);
    return look;
}

// A frame a player would call a picture: several colours, a fair part of it drawn.
inline bool NotBlank(const ShotLook& look) { return look.read && look.colours >= 8 && look.otherShare >= 0.05; }

}  // namespace road
