#include "ImageAndPlistInfo.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "ResPath.h"

const char* const CImageAndPlistInfo::kImageFile = "imageinfo.txt";
const char* const CImageAndPlistInfo::kPlistFile = "plistinfo.txt";
const char* const CImageAndPlistInfo::kResFile = "local_resimageinfo.txt";
const char* const CImageAndPlistInfo::kMapResFile = "local_mapimageinfo.txt";

// ---------------------------------------------------------------- keys and records

static unsigned int PathKey(const char* p, size_t n) {
    std::uint32_t h = 0, a = 63689;
    for (size_t i = 0; i < n; ++i) {
        // Each byte counts as a signed 8-bit value.
        h = h * a + (std::uint32_t)(std::int32_t)(signed char)p[i];
        a *= 378551u;
    }
    return h & 0x7FFFFFFFu;
}

unsigned int GetPathKey(const char* path) { return path ? PathKey(path, strlen(path)) : 0; }

unsigned int GetPathKey(const std::string& path) { return PathKey(path.data(), path.size()); }

void ImageParam::SetDefaultPixel() {
    const bool ui = strName.find("ArtRes/UI/") != std::string::npos;
    const bool bulk = strName.find("ArtRes/uibulk/") != std::string::npos &&
                      strName.find("ArtRes/uibulk/icon") == std::string::npos;
    bFullColor = ui || bulk;
}

int IndexInt(const std::string& field) { return atoi(field.c_str()); }

float IndexFloat(const std::string& field) { return (float)atof(field.c_str()); }

void ParseIndexRecords(const char* data, size_t size, int fields, bool lastAtEnd,
                       const std::function<void(const std::vector<std::string>&)>& onRecord,
                       const std::function<void(const std::vector<std::string>&)>& onPartial) {
    const char* p = data;
    const char* end = data + size;
    std::vector<std::string> record;
    while (p < end) {
        record.clear();
        bool complete = true;
        for (int i = 0; i < fields; ++i) {
            const bool last = i == fields - 1;
            const char stop = last ? '\n' : '\t';
            const char* hit = (const char*)memchr(p, stop, (size_t)(end - p));
            if (!hit) {
                // The last field of the image index may run to the end of the data.
                if (last && lastAtEnd && p < end) {
                    record.emplace_back(p, end);
                    p = end;
                    break;
                }
                complete = false;
                break;
            }
            // A tab-separated field must not swallow the line feed of a short line.
            if (!last) {
                const char* lf = (const char*)memchr(p, '\n', (size_t)(hit - p));
                if (lf) {
                    complete = false;
                    break;
                }
            }
            record.emplace_back(p, hit);
            p = hit + 1;
        }
        if (!complete) {
            if (onPartial && !record.empty()) onPartial(record);
            return;
        }
        onRecord(record);
    }
}

// Floats are written without losing their fractions; whole numbers stay whole.
static std::string FloatText(float value) {
    char buffer[32];
    snprintf(buffer, sizeof(buffer), "%.9g", (double)value);
    return buffer;
}

// ---------------------------------------------------------------- the index

CImageAndPlistInfo::CImageAndPlistInfo() {}

CImageAndPlistInfo::~CImageAndPlistInfo() {
    std::lock_guard<std::mutex> restart(m_restartLock);
    JoinLoaders();
}

void CImageAndPlistInfo::JoinLoaders() {
    for (std::thread& t : m_loaders)
        if (t.joinable()) t.join();
    m_loaders.clear();
}

std::string CImageAndPlistInfo::GetDir() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strDir;
}

void CImageAndPlistInfo::SetDir(const std::string& dir) {
    std::lock_guard<std::mutex> restart(m_restartLock);
    JoinLoaders();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_strDir = dir;
    }
    StartLoaders();
}

void CImageAndPlistInfo::Reset() {
    std::lock_guard<std::mutex> restart(m_restartLock);
    JoinLoaders();
    std::lock_guard<std::mutex> guard(m_lock);
    m_strDir = "NULL";
    m_mapImage.clear();
    m_mapPlist.clear();
    m_mapResVersion.clear();
    m_mapMapResVersion.clear();
    m_bResChanged = m_bMapResChanged = m_bPlistChanged = m_bImageChanged = false;
    m_bImageLoaded.store(false);
    m_bPlistLoaded.store(false);
    m_bResLoaded.store(false);
    m_bMapResLoaded.store(false);
}

void CImageAndPlistInfo::LoadFromFile() {
    std::lock_guard<std::mutex> restart(m_restartLock);
    JoinLoaders();
    StartLoaders();
}

void CImageAndPlistInfo::StartLoaders() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bImageLoaded.store(false, std::memory_order_release);
        m_bPlistLoaded.store(false, std::memory_order_release);
        m_bResLoaded.store(false, std::memory_order_release);
        m_bMapResLoaded.store(false, std::memory_order_release);
    }
    m_loaders.emplace_back(&CImageAndPlistInfo::LoadResInfo, this);
    m_loaders.emplace_back(&CImageAndPlistInfo::LoadImageInfo, this);
    m_loaders.emplace_back(&CImageAndPlistInfo::LoadPlistInfo, this);
    m_loaders.emplace_back(&CImageAndPlistInfo::LoadMapResInfo, this);
}

std::vector<char> CImageAndPlistInfo::ReadListFile(const char* name) {
    const std::string path = GetDir() + name;
    const std::string full = cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilenameThread(path.c_str());
    std::vector<char> bytes;
    FILE* file = fopen(full.c_str(), "rb");
    if (!file) return bytes;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(file);
    return bytes;
}

void CImageAndPlistInfo::Publish(std::atomic<bool>& flag) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        flag.store(true, std::memory_order_release);
    }
    m_loadedCond.notify_all();
}

void CImageAndPlistInfo::LoadImageInfo(CImageAndPlistInfo* info) {
    if (!info) return;
    std::vector<char> bytes = info->ReadListFile(kImageFile);
    PathKeyMap<ImageParam> list;
    ParseIndexRecords(bytes.data(), bytes.size(), 7, true, [&](const std::vector<std::string>& f) {
        PathKeyName key(f[0]);
        if (list.count(key)) return;  // the first line of a path counts
        ImageParam& p = list[key];
        p.strName = f[0];
        p.nWidth = (short)IndexInt(f[1]);
        p.nHeight = (short)IndexInt(f[2]);
        p.nBitDepth = (short)IndexInt(f[3]);
        p.bHasAlpha = IndexInt(f[4]) == 1;
        p.bPremultipliedAlpha = IndexInt(f[5]) == 1;
        strncpy(p.szTag, f[6].c_str(), 16);
        p.szTag[16] = 0;
        p.SetDefaultPixel();
    });
    {
        std::lock_guard<std::mutex> guard(info->m_lock);
        info->m_mapImage.swap(list);
    }
    info->Publish(info->m_bImageLoaded);
    if (!bytes.empty()) cocos2d::CCLog("load info = %s", (info->GetDir() + kImageFile).c_str());
}

void CImageAndPlistInfo::LoadPlistInfo(CImageAndPlistInfo* info) {
    if (!info) return;
    std::vector<char> bytes = info->ReadListFile(kPlistFile);
    PathKeyMap<PlistParam> list;
    // Lines of one sheet merge; a later line of one frame replaces its values.
    auto merge = [&](const std::vector<std::string>& f) {
        if (f.size() < 3) return;
        PlistParam& sheet = list[PathKeyName(f[0])];
        sheet.strPlist = f[0];
        sheet.strTexture = f[1];
        PlistItem item;
        float* floats[] = {&item.fX, &item.fY, &item.fWidth, &item.fHeight, &item.fOffsetX, &item.fOffsetY};
        for (size_t i = 0; i < 6 && 3 + i < f.size(); ++i) *floats[i] = IndexFloat(f[3 + i]);
        if (f.size() > 9) item.nOriginalWidth = IndexInt(f[9]);
        if (f.size() > 10) item.nOriginalHeight = IndexInt(f[10]);
        sheet.mapFrame[f[2]] = item;
    };
    ParseIndexRecords(bytes.data(), bytes.size(), 11, false, merge, merge);
    {
        std::lock_guard<std::mutex> guard(info->m_lock);
        info->m_mapPlist.swap(list);
    }
    info->Publish(info->m_bPlistLoaded);
    if (!bytes.empty()) cocos2d::CCLog("load info = %s", (info->GetDir() + kPlistFile).c_str());
}

static void ParseVersionList(const std::vector<char>& bytes, PathKeyMap<ResImageParam>& list) {
    ParseIndexRecords(bytes.data(), bytes.size(), 2, false, [&](const std::vector<std::string>& f) {
        PathKeyName key(f[0]);
        if (list.count(key)) return;
        ResImageParam& p = list[key];
        p.strName = f[0];
        p.nCheck = 0;
        p.nVersion = IndexInt(f[1]);
    });
}

void CImageAndPlistInfo::LoadResInfo(CImageAndPlistInfo* info) {
    if (!info) return;
    std::vector<char> bytes = info->ReadListFile(kResFile);
    PathKeyMap<ResImageParam> list;
    ParseVersionList(bytes, list);
    {
        std::lock_guard<std::mutex> guard(info->m_lock);
        info->m_mapResVersion.swap(list);
    }
    info->Publish(info->m_bResLoaded);
    if (!bytes.empty()) cocos2d::CCLog("load info = %s", (info->GetDir() + kResFile).c_str());
}

void CImageAndPlistInfo::LoadMapResInfo(CImageAndPlistInfo* info) {
    if (!info) return;
    std::vector<char> bytes = info->ReadListFile(kMapResFile);
    PathKeyMap<MapResImageParam> list;
    ParseVersionList(bytes, list);
    {
        std::lock_guard<std::mutex> guard(info->m_lock);
        info->m_mapMapResVersion.swap(list);
    }
    info->Publish(info->m_bMapResLoaded);
    if (!bytes.empty()) cocos2d::CCLog("load info = %s", (info->GetDir() + kMapResFile).c_str());
}

void CImageAndPlistInfo::WaitFlag(const std::atomic<bool>& flag) {
    std::unique_lock<std::mutex> guard(m_lock);
    if (m_strDir == "NULL") return;
    m_loadedCond.wait(guard, [&] { return flag.load(std::memory_order_acquire); });
}

void CImageAndPlistInfo::WaitImageLoaded() { WaitFlag(m_bImageLoaded); }
void CImageAndPlistInfo::WaitPlistLoaded() { WaitFlag(m_bPlistLoaded); }
void CImageAndPlistInfo::WaitResLoaded() { WaitFlag(m_bResLoaded); }
void CImageAndPlistInfo::WaitMapResLoaded() { WaitFlag(m_bMapResLoaded); }

// ---------------------------------------------------------------- lookups and changes

bool CImageAndPlistInfo::GetImageImfo(const std::string& path, ImageParam& out) {
    if (!IsImageLoaded()) return false;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_mapImage.find(PathKeyName(path));
    if (it == m_mapImage.end()) return false;
    out = it->second;
    return true;
}

PlistParam* CImageAndPlistInfo::GetPlistParam(const std::string& path) {
    if (!IsPlistLoaded()) return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_mapPlist.find(PathKeyName(path));
    return it == m_mapPlist.end() ? nullptr : &it->second;
}

bool CImageAndPlistInfo::GetResVersion(const std::string& path, ResImageParam& out) {
    if (!IsResLoaded()) return false;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_mapResVersion.find(PathKeyName(path));
    if (it == m_mapResVersion.end()) return false;
    out = it->second;
    return true;
}

bool CImageAndPlistInfo::GetMapResVersion(const std::string& path, MapResImageParam& out) {
    if (!IsMapResLoaded()) return false;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_mapMapResVersion.find(PathKeyName(path));
    if (it == m_mapMapResVersion.end()) return false;
    out = it->second;
    return true;
}

void CImageAndPlistInfo::SetImageParam(const ImageParam& param) {
    std::lock_guard<std::mutex> guard(m_lock);
    ImageParam& entry = m_mapImage[PathKeyName(param.strName)];
    entry.strName = param.strName;
    entry.nWidth = param.nWidth;
    entry.nHeight = param.nHeight;
    entry.bHasAlpha = param.bHasAlpha;
    entry.bPremultipliedAlpha = param.bPremultipliedAlpha;
    entry.nBitDepth = 8;
    entry.SetDefaultPixel();
    m_bImageChanged = true;
}

void CImageAndPlistInfo::SetPlistParam(const PlistParam& param) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_mapPlist[PathKeyName(param.strPlist)] = param;
    m_bPlistChanged = true;
}

void CImageAndPlistInfo::SetResVersion(const std::string& path, int version) {
    std::lock_guard<std::mutex> guard(m_lock);
    ResImageParam& entry = m_mapResVersion[PathKeyName(path)];
    entry.strName = path;
    entry.nVersion = version;
    m_bResChanged = true;
}

void CImageAndPlistInfo::SetMapResVersion(const std::string& path, int version) {
    std::lock_guard<std::mutex> guard(m_lock);
    MapResImageParam& entry = m_mapMapResVersion[PathKeyName(path)];
    entry.strName = path;
    entry.nVersion = version;
    m_bMapResChanged = true;
}

bool CImageAndPlistInfo::CheckUpdateResParam(const std::string& path, const PathKeyMap<ResImageParam>& server) {
    if (!IsResLoaded()) return false;
    ResImageParam local;
    if (!GetResVersion(path, local)) return true;
    auto it = server.find(PathKeyName(path));
    return it != server.end() && it->second.nVersion != -1 && it->second.nVersion != local.nVersion;
}

bool CImageAndPlistInfo::CheckUpdateMapResParam(const std::string& path,
                                                const PathKeyMap<MapResImageParam>& serverMaps) {
    if (!IsMapResLoaded()) return false;
    MapResImageParam local;
    if (!GetMapResVersion(path, local)) return true;
    auto it = serverMaps.find(PathKeyName(PathFolder(path)));
    if (it == serverMaps.end() || it->second.nVersion == -1 || it->second.nVersion == local.nVersion) return false;
    return true;
}

PathKeyMap<ResImageParam> CImageAndPlistInfo::ResVersions() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_mapResVersion;
}

size_t CImageAndPlistInfo::ImageCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_mapImage.size();
}

size_t CImageAndPlistInfo::PlistCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_mapPlist.size();
}

// ---------------------------------------------------------------- writing

bool CImageAndPlistInfo::WriteListFile(const char* name, const std::string& text) {
    const std::string path = GetDir() + name;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;  // skipped quietly; the changed flag stays for the next save
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
    return true;
}

void CImageAndPlistInfo::SaveToFile() {
    SaveImageFile();
    SavePlistFile();
    SaveResFile();
    SaveMapResFile();
}

int CImageAndPlistInfo::SaveImageFile() {
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_strDir.empty() || !m_bImageChanged || m_mapImage.empty()) return 1;
        for (const auto& it : m_mapImage) {
            const ImageParam& p = it.second;
            text += p.strName + "\t" + std::to_string(p.nWidth) + "\t" + std::to_string(p.nHeight) + "\t8\t" +
                    (p.bHasAlpha ? "1" : "0") + "\t" + (p.bPremultipliedAlpha ? "1" : "0") + "\t1122334455667788\n";
        }
    }
    WriteListFile(kImageFile, text);
    return 1;
}

int CImageAndPlistInfo::SavePlistFile() {
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_strDir.empty() || !m_bPlistChanged || m_mapPlist.empty()) return 1;
        for (const auto& sheet : m_mapPlist) {
            const PlistParam& p = sheet.second;
            for (const auto& frame : p.mapFrame) {
                const PlistItem& f = frame.second;
                text += p.strPlist + "\t" + p.strTexture + "\t" + frame.first + "\t" + FloatText(f.fX) + "\t" +
                        FloatText(f.fY) + "\t" + FloatText(f.fWidth) + "\t" + FloatText(f.fHeight) + "\t" +
                        FloatText(f.fOffsetX) + "\t" + FloatText(f.fOffsetY) + "\t" + std::to_string(f.nOriginalWidth) +
                        "\t" + std::to_string(f.nOriginalHeight) + "\n";
            }
        }
    }
    WriteListFile(kPlistFile, text);
    return 1;
}

static std::string VersionListText(const PathKeyMap<ResImageParam>& list) {
    std::string text;
    for (const auto& it : list) text += it.second.strName + "\t" + std::to_string(it.second.nVersion) + "\n";
    return text;
}

int CImageAndPlistInfo::SaveResFile() {
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_strDir.empty() || !m_bResChanged || m_mapResVersion.empty()) return 1;
        text = VersionListText(m_mapResVersion);
    }
    WriteListFile(kResFile, text);
    return 1;
}

int CImageAndPlistInfo::SaveMapResFile() {
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_strDir.empty() || !m_bMapResChanged || m_mapMapResVersion.empty()) return 1;
        text = VersionListText(m_mapMapResVersion);
    }
    WriteListFile(kMapResFile, text);
    return 1;
}
