// Helpers for the resource tests: a temporary folder, images drawn by a function and encoded as
// PNG or JPEG bytes, files, log capture, and pumping the main-thread hand-over.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <thread>
#include <vector>

#include "CCCommon.h"
#include "log_capture.h"
#include "temp_dir.h"
#include "test_pixels.h"
#include "wait_for.h"
#include "res/AssetsManager.h"
#include "res/AssetsMgr.h"

namespace res_test {

using test_pixels::RGBA;

struct TempDir : test_tmp::TempDir {
    TempDir() : test_tmp::TempDir("res_g") {}
};

inline bool MakeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i < path.size(); ++i) {
        cur += path[i];
        if (path[i] == '/' && i > 0) mkdir(cur.c_str(), 0755);
    }
    mkdir(path.c_str(), 0755);
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

inline bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) MakeDirs(path.substr(0, slash));
    std::ofstream f(path, std::ios::binary);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    return (bool)f;
}

inline bool WriteText(const std::string& path, const std::string& text) {
    return WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path) {
    std::vector<unsigned char> b = ReadBytes(path);
    return std::string(b.begin(), b.end());
}

// An image encoded as PNG or JPEG bytes; pixel (x, y) with y down from the top row.
inline std::vector<unsigned char> Encode(bool png, int w, int h, const std::function<RGBA(int, int)>& pixel) {
    SDL_Surface* s = test_pixels::DrawSurface(w, h, pixel);
    if (!s) return {};
    std::vector<unsigned char> out;
    SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    if (rw) {
        const int rc = png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 95);
        if (rc == 0) {
            const Sint64 size = SDL_RWsize(rw);
            out.resize(size > 0 ? (size_t)size : 0);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            if (!out.empty()) SDL_RWread(rw, out.data(), 1, out.size());
        }
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(s);
    return out;
}

inline std::vector<unsigned char> Png(int w, int h, const std::function<RGBA(int, int)>& pixel) {
    return Encode(true, w, h, pixel);
}
inline std::vector<unsigned char> Jpeg(int w, int h, const std::function<RGBA(int, int)>& pixel) {
    return Encode(false, w, h, pixel);
}
inline std::vector<unsigned char> SolidPng(int w, int h, RGBA c) {
    return Png(w, h, [c](int, int) { return c; });
}

// Engine log lines while alive, under this folder's names.
class LogCapture : public test_log::Capture {
public:
    std::vector<std::string> All() const { return Lines(); }
    bool Has(std::initializer_list<const char*> fragments) const { return Count(fragments) > 0; }
};

// Waits (up to 10 s) until done() holds.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    return test_wait::PollUntil(done, timeoutMs, 2);
}

// One main-thread frame of the hand-over: package messages, then the asset manager's image pass.
inline void PumpHandOver() {
    getAssetsManager()->GetHelper()->update(0);
    CAssetsMgr::GetMe()->Tick(0);
}

// A fake millisecond clock for the game clock; it starts an hour ahead of the real one so that
// stamps taken on the real clock before are in its past.
struct FakeClock {
    static std::uint64_t& Now() {
        static std::uint64_t now = [] {
            timeval tv;
            gettimeofday(&tv, nullptr);
            return (std::uint64_t)tv.tv_sec * 1000 + 3600000;
        }();
        return now;
    }
    static std::uint64_t Read() { return Now(); }
};

}  // namespace res_test
