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
#include "test_pixels.h"

namespace image_test {

using test_pixels::RGBA;

struct TempDir : test_tmp::TempDir {
    TempDir() : test_tmp::TempDir("engine_b") {}
};

// Writes a w x h PNG whose pixel (x, y) (y down from the top row) is pixel(x, y).
inline bool writePng(const std::string& path, int w, int h, const std::function<RGBA(int x, int y)>& pixel) {
    SDL_Surface* s = test_pixels::DrawSurface(w, h, pixel);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline bool writeJpg(const std::string& path, int w, int h, const std::function<RGBA(int x, int y)>& pixel) {
    SDL_Surface* s = test_pixels::DrawSurface(w, h, pixel);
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
