// Helpers for the image, atlas and file tests: a temporary folder, PNG files drawn by a
// function, and capture of engine log lines.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace image_test {

struct RGBA {
    unsigned char r, g, b, a;
};

struct TempDir : test_tmp::TempDir {
    TempDir() : test_tmp::TempDir("engine_b") {}
};

inline SDL_Surface* makeSurface(int w, int h, const std::function<RGBA(int x, int y)>& pixel) {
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

// Writes a w x h PNG whose pixel (x, y) (y down from the top row) is pixel(x, y).
inline bool writePng(const std::string& path, int w, int h, const std::function<RGBA(int x, int y)>& pixel) {
    SDL_Surface* s = makeSurface(w, h, pixel);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline bool writeJpg(const std::string& path, int w, int h, const std::function<RGBA(int x, int y)>& pixel) {
    SDL_Surface* s = makeSurface(w, h, pixel);
    if (!s) return false;
    bool ok = IMG_SaveJPG(s, path.c_str(), 95) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline bool writeSolidPng(const std::string& path, int w, int h, RGBA c) {
    return writePng(path, w, h, [c](int, int) { return c; });
}

inline bool writeText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return (bool)f;
}

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Engine log lines while alive, under this folder's names.
class LogCapture : public test_log::Capture {
public:
    std::vector<std::string> all() const { return Lines(); }
    // True when some line contains every one of the fragments.
    bool has(std::initializer_list<const char*> fragments) const { return Count(fragments) > 0; }
    size_t count() const { return Lines().size(); }
    void clear() { Clear(); }
    std::string dump() const {
        std::string s;
        for (const std::string& l : all()) s += "  " + l + "\n";
        return s;
    }
};

}  // namespace image_test
