// Shared helpers of the download, index and assets tests: temporary folders, zips written with
// minizip (hostile ones too), captured log lines, main-thread pumping, and a fixture that runs the
// stand-in HTTP service on a resource tree copied from tests/res/fixtures/download.
#pragma once

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "log_capture.h"
#include "temp_dir.h"
#include "wait_for.h"
#include "http/StandinHttp.h"
#include "res/AssetsManager.h"
#include "res/AssetsMgr.h"
#include "res/CallBackFunctionMgr.h"
#include "res/ResScreens.h"

namespace dl_test {

struct TempFolder : test_tmp::TempDir {
    TempFolder() : test_tmp::TempDir("rpg_dl") {}
};

inline bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void Write(const std::string& path, const std::string& bytes) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) std::system(("mkdir -p '" + path.substr(0, slash) + "'").c_str());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file below dir, relative, sorted.
inline std::vector<std::string> ListTree(const std::string& dir) {
    std::vector<std::string> files;
    FILE* pipe = popen(("cd '" + dir + "' 2>/dev/null && find . -mindepth 1 | sort").c_str(), "r");
    if (!pipe) return files;
    char line[4096];
    while (fgets(line, sizeof(line), pipe)) {
        std::string name = line;
        while (!name.empty() && (name.back() == '\n')) name.pop_back();
        files.push_back(name.substr(2));
    }
    pclose(pipe);
    return files;
}

// The header of a PNG of that size (enough for the index to read it).
inline std::string PngHeader(int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    const unsigned char size[8] = {(unsigned char)(width >> 24), (unsigned char)(width >> 16),
                                   (unsigned char)(width >> 8),  (unsigned char)width,
                                   (unsigned char)(height >> 24), (unsigned char)(height >> 16),
                                   (unsigned char)(height >> 8), (unsigned char)height};
    png.append((const char*)size, 8);
    png.append("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

// One entry of a test zip.
struct ZipEntry {
    std::string name;
    std::string bytes;
    // Understated: deflated, declaring fewer bytes than it inflates to (with the checksum of all
    // of them); Overstated: declaring more than it holds.
    enum Kind { Plain, Link, BadCrc, Understated, Overstated } kind = Plain;
};

// The bytes deflated without a header, as zip entries hold them.
inline std::string RawDeflate(const std::string& bytes) {
    z_stream s = {};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, (uLong)bytes.size()), '\0');
    s.next_in = (Bytef*)bytes.data();
    s.avail_in = (uInt)bytes.size();
    s.next_out = (Bytef*)&out[0];
    s.avail_out = (uInt)out.size();
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Writes the entries; '#' in a name becomes a NUL byte in the finished file.
inline bool MakeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntry& e : entries) {
        zip_fileinfo info = {};
        if (e.kind == ZipEntry::Link) {
            info.external_fa = (unsigned long)(S_IFLNK | 0777) << 16;
            ok = ok && zipOpenNewFileInZip4(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                            -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                            (3u << 8) | 30u, 0) == ZIP_OK;
            ok = ok && zipWriteInFileInZip(zip, e.bytes.data(), (unsigned)e.bytes.size()) == ZIP_OK;
            ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
        } else if (e.kind == ZipEntry::BadCrc) {
            // Stored raw with a checksum that does not match the bytes.
            ok = ok && zipOpenNewFileInZip2(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1) == ZIP_OK;
            ok = ok && zipWriteInFileInZip(zip, e.bytes.data(), (unsigned)e.bytes.size()) == ZIP_OK;
            ok = ok && zipCloseFileInZipRaw(zip, (uLong)e.bytes.size(), 0x12345678u) == ZIP_OK;
        } else if (e.kind == ZipEntry::Understated || e.kind == ZipEntry::Overstated) {
            const std::string packed = RawDeflate(e.bytes);
            const uLong crc = crc32(0, (const Bytef*)e.bytes.data(), (uInt)e.bytes.size());
            const uLong declared = e.kind == ZipEntry::Understated ? (uLong)e.bytes.size() / 2 : (uLong)e.bytes.size() * 2;
            ok = ok && zipOpenNewFileInZip2(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                            Z_DEFAULT_COMPRESSION, 1) == ZIP_OK;
            ok = ok && zipWriteInFileInZip(zip, packed.data(), (unsigned)packed.size()) == ZIP_OK;
            ok = ok && zipCloseFileInZipRaw(zip, declared, crc) == ZIP_OK;
        } else {
            ok = ok && zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                           Z_DEFAULT_COMPRESSION) == ZIP_OK;
            ok = ok && zipWriteInFileInZip(zip, e.bytes.data(), (unsigned)e.bytes.size()) == ZIP_OK;
            ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
        }
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    bool nul = false;
    for (const ZipEntry& e : entries) nul = nul || e.name.find('#') != std::string::npos;
    if (ok && nul) {
        std::string bytes = Read(path);
        for (const ZipEntry& e : entries) {
            if (e.name.find('#') == std::string::npos) continue;
            std::string patched = e.name;
            std::replace(patched.begin(), patched.end(), '#', '\0');
            for (size_t at = bytes.find(e.name); at != std::string::npos; at = bytes.find(e.name, at + 1))
                bytes.replace(at, e.name.size(), patched);
        }
        Write(path, bytes);
    }
    return ok;
}

// Log lines, captured from any thread while an instance lives.
class LogCapture : public test_log::Capture {
public:
    std::vector<std::string> lines() const { return Lines(); }
    bool Has(const std::string& text) const { return Count(text) > 0; }
    int Count(const std::string& text) const { return (int)Capture::Count({text.c_str()}); }
};

// Waits (up to timeoutMs) until done() holds, running frame() between looks.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000,
                    const std::function<void()>& frame = nullptr) {
    return test_wait::PollUntil(done, timeoutMs, 5, frame);
}

// One main-thread frame of the package messages and the callback queue.
inline void Frame() {
    getAssetsManager()->GetHelper()->update(0);
    GetCallBackFunctionMgr()->Tick();
}

// What reached the screens through the resource code's routes.
struct ScreenLog {
    struct Event {
        int state;
        std::string name;
        std::vector<SParam> values;
    };
    static std::vector<Event>& Events() {
        static std::vector<Event> e;
        return e;
    }
    static std::vector<std::pair<int, std::string>>& Tips() {
        static std::vector<std::pair<int, std::string>> t;
        return t;
    }
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> c;
        return c;
    }
    ScreenLog() {
        m_saved = GetResScreenRoutes();
        Events().clear();
        Tips().clear();
        Calls().clear();
        ResScreenRoutes& r = GetResScreenRoutes();
        r.setEvent = [](int state, const std::string& name, const std::vector<SParam>& values) {
            Events().push_back(Event{state, name, values});
        };
        r.sendMsgTips = [](int type, const std::string& text) { Tips().emplace_back(type, text); };
        r.showState = [](int state) { Calls().push_back("show " + std::to_string(state)); };
        r.hideState = [](int state) { Calls().push_back("hide " + std::to_string(state)); };
        r.setLoadState = [](int mode) { Calls().push_back("mode " + std::to_string(mode)); };
    }
    ~ScreenLog() { GetResScreenRoutes() = m_saved; }

private:
    ResScreenRoutes m_saved;
};

// What a test may change of the single asset manager, put back afterwards so that the tests of
// one program do not see each other's roots, lists or flags.
class AssetsMgrState {
public:
    AssetsMgrState() {
        CAssetsMgr* m = CAssetsMgr::GetMe();
        for (int i = 0; i < CAssetsMgr::kSlotCount; ++i) m_dirs[i] = m->Slot(i).GetDir();
        m_res = m->m_mapServerRes;
        m_map = m->m_mapServerMap;
        m_zip = m->m_mapZipMap;
        m_over = m->m_bServerInfoOver.load();
        m_writable = m->m_strWritablePath;
        m_chunk = m->m_strChunkResPath;
        m_pauses[0] = m->m_nMapPauseMs;
        m_pauses[1] = m->m_nResPauseMs;
        m_pauses[2] = m->m_nRetryPauseMs;
    }
    ~AssetsMgrState() {
        CAssetsMgr* m = CAssetsMgr::GetMe();
        m->WaitServerVersion();
        m->StopThreads();
        for (int i = 0; i < CAssetsMgr::kSlotCount; ++i) {
            if (m->Slot(i).GetDir() == m_dirs[i]) continue;
            if (m_dirs[i] == "NULL")
                m->Slot(i).Reset();
            else
                m->Slot(i).SetDir(m_dirs[i]);
        }
        m->m_mapServerRes = m_res;
        m->m_mapServerMap = m_map;
        m->m_mapZipMap = m_zip;
        m->m_bServerInfoOver = m_over;
        m->m_strWritablePath = m_writable;
        m->m_strChunkResPath = m_chunk;
        m->m_nMapPauseMs = m_pauses[0];
        m->m_nResPauseMs = m_pauses[1];
        m->m_nRetryPauseMs = m_pauses[2];
        m->m_nResDownLoadState = 0;
        m->m_nMapDownLoadState = 0;
    }

private:
    std::string m_dirs[CAssetsMgr::kSlotCount];
    PathKeyMap<ResImageParam> m_res;
    PathKeyMap<MapResImageParam> m_map, m_zip;
    bool m_over = false;
    std::string m_writable, m_chunk;
    int m_pauses[3] = {0, 0, 0};
};

// The engine's writable folder and search paths moved to a temporary folder for one test, and the
// package engine's time-outs shortened, all put back afterwards.
class DownloadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        getAssetsManager()->Resume();
        saved.reset(new AssetsMgrState());
        files = cocos2d::CCFileUtils::sharedFileUtils();
        savedPaths = files->getSearchPaths();
        savedWritable = files->getWritablePath();
        writable = data.path() + "writable/";
        std::system(("mkdir -p '" + writable + "'").c_str());
        files->setWritablePath(writable);
        savedLimits = AssetsManager::GetTransferLimits();
        AssetsManager::TransferLimits limits = savedLimits;
        limits.lowSpeedTime = 2;
        limits.lowSpeedBytes = 1000;
        limits.fileTotal = 20;
        limits.requestTotal = 20;
        AssetsManager::SetTransferLimits(limits);
        savedDelegate = getAssetsManager()->getDelegate();
    }
    void TearDown() override {
        getAssetsManager()->setDelegate(savedDelegate);
        // Whatever the test left for the main thread is handled now, while its folders exist.
        Frame();
        AssetsManager::SetTransferLimits(savedLimits);
        saved.reset();
        files->setSearchPaths(savedPaths);
        files->setWritablePath(savedWritable);
    }

    std::unique_ptr<AssetsMgrState> saved;
    TempFolder data;
    std::string writable;
    cocos2d::CCFileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::string savedWritable;
    AssetsManager::TransferLimits savedLimits;
    AssetsManagerDelegateProtocol* savedDelegate = nullptr;
};

// The stand-in HTTP service on a copy of tests/res/fixtures/download/tree, its ".zip.d" folders
// packed.
class ServiceFixture : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        root = data.path() + "served";
        std::system(("cp -r '" RPG_TEST_DATA_DIR "/fixtures/download/tree' '" + root + "'").c_str());
        ASSERT_GT(standin::PackZipFolders(root), 0);
        service.reset(new standin::HttpService(root));
        ASSERT_TRUE(service->Start(0));
        base = service->BaseUrl();
    }
    void TearDown() override {
        service->Stop();
        DownloadFixture::TearDown();
    }
    // A file of the served tree.
    std::string Served(const std::string& rel) const { return Read(root + "/" + rel); }

    std::string root, base;
    std::unique_ptr<standin::HttpService> service;
};

}  // namespace dl_test
