// Unpacking of downloaded packages, with the indexing of the images and sprite sheets they hold.
#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AssetsManager.h"
#include "CCCommon.h"
#include "CCDictionary.h"
#include "CCString.h"
#include "MyImage.h"
#include "ResPath.h"

namespace {

const size_t kNameLimit = 512;
const size_t kReadBlock = 8192;

// Why an entry name is refused, or null when it may be written below the storage folder.
const char* HostileName(const char* name, size_t declaredLength, const unz_file_info64& info) {
    if (declaredLength >= kNameLimit) return "name too long";
    if (strlen(name) != declaredLength) return "NUL in the name";
    if (declaredLength == 0) return "empty name";
    if (name[0] == '/') return "absolute name";
    if (strchr(name, '\\')) return "backslash in the name";
    std::string rest = name;
    for (size_t start = 0; start <= rest.size();) {
        size_t slash = rest.find('/', start);
        if (slash == std::string::npos) slash = rest.size();
        if (rest.compare(start, slash - start, "..") == 0 && slash - start == 2) return "\"..\" in the name";
        start = slash + 1;
    }
    // Made on a Unix host: the high half of the external attributes is the file mode.
    const unsigned long mode = (info.external_fa >> 16) & 0xFFFF;
    if ((info.version >> 8) == 3 && (mode & S_IFMT) == S_IFLNK) return "a link";
    return nullptr;
}

std::string RealDir(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return std::string();
    std::string out = resolved;
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

// Whether dir (existing) resolves to root or below it, links followed.
bool IsUnder(const std::string& dir, const std::string& realRoot) {
    const std::string real = RealDir(dir);
    return !real.empty() && real.compare(0, realRoot.size(), realRoot) == 0;
}

PlistParam* IndexPlist(const unsigned char* data, size_t size, const std::string& name, const std::string& storage) {
    cocos2d::CCDictMaker maker;
    cocos2d::CCDictionary* dict = maker.dictionaryWithData((const char*)data, (unsigned long)size);
    if (!dict) return nullptr;
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    PlistParam* sheet = new PlistParam();
    sheet->strPlist = name;
    sheet->strDir = storage;
    cocos2d::CCDictionary* metadata = dynamic_cast<cocos2d::CCDictionary*>(dict->objectForKey("metadata"));
    if (metadata) {
        sheet->strTexture = folder + metadata->valueForKey("textureFileName")->getCString();
    } else {
        const size_t dot = name.rfind('.');
        sheet->strTexture = (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
    }
    cocos2d::CCDictionary* frames = dynamic_cast<cocos2d::CCDictionary*>(dict->objectForKey("frames"));
    if (frames) {
        cocos2d::CCDictElement* element = nullptr;
        CCDICT_FOREACH(frames, element) {
            cocos2d::CCDictionary* frame = dynamic_cast<cocos2d::CCDictionary*>(element->getObject());
            if (!frame) continue;
            PlistItem item;
            item.fX = (float)atof(frame->valueForKey("x")->getCString());
            item.fY = (float)atof(frame->valueForKey("y")->getCString());
            item.fWidth = (float)atof(frame->valueForKey("width")->getCString());
            item.fHeight = (float)atof(frame->valueForKey("height")->getCString());
            item.fOffsetX = (float)atof(frame->valueForKey("offsetX")->getCString());
            item.fOffsetY = (float)atof(frame->valueForKey("offsetY")->getCString());
            item.nOriginalWidth = atoi(frame->valueForKey("originalWidth")->getCString());
            item.nOriginalHeight = atoi(frame->valueForKey("originalHeight")->getCString());
            sheet->mapFrame[element->getStrKey()] = item;
        }
    }
    dict->release();
    return sheet;
}

// A zip with no entries is only its end record, which minizip does not open.
bool IsEmptyZip(const std::string& path) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char end[22];
    const size_t n = fread(end, 1, sizeof(end), file);
    fclose(file);
    return n == sizeof(end) && end[0] == 'P' && end[1] == 'K' && end[2] == 5 && end[3] == 6 && end[8] == 0 &&
           end[9] == 0 && end[10] == 0 && end[11] == 0;
}

}  // namespace

bool AssetsManager::Unpack(const std::string& zipPath, const std::string& storagePath, bool index) {
    unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip && IsEmptyZip(zipPath)) return true;
    if (!zip) {
        cocos2d::CCLog("cannot open the package %s", zipPath.c_str());
        return false;
    }
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        cocos2d::CCLog("cannot read the package %s", zipPath.c_str());
        unzClose(zip);
        return false;
    }
    if (global.number_entry == 0) {
        unzClose(zip);
        return true;
    }
    const std::string realRoot = RealDir(storagePath);
    if (realRoot.empty()) {
        cocos2d::CCLog("the storage folder %s does not exist", storagePath.c_str());
        unzClose(zip);
        return false;
    }
    const UnpackLimits limits = GetUnpackLimits();
    const std::uint64_t entryLimit = index ? (std::uint64_t)kIndexEntryLimit : limits.entryBytes;
    std::atomic<unsigned int>& lastPercent = index ? s_lastIndexUnpackPercent : s_lastPlainUnpackPercent;

    std::vector<unsigned char> buffer;
    if (index) buffer.reserve(kIndexEntryLimit);
    std::uint64_t packageBytes = 0;
    bool ok = unzGoToFirstFile(zip) == UNZ_OK;
    for (std::uint64_t i = 0; ok && i < global.number_entry; ++i) {
        const unsigned int percent = (unsigned int)(i * 100 / global.number_entry);
        if (percent != lastPercent.load() || lastPercent.load() == 0) {
            lastPercent.store(percent);
            _Progress* progress = new _Progress();
            progress->percent = (int)percent;
            progress->manager = this;
            SendMessageEx(MSG_UNZIP_PROGRESS, progress);
        }

        unz_file_info64 info;
        char name[kNameLimit + 1] = {0};
        if (unzGetCurrentFileInfo64(zip, &info, name, kNameLimit, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        name[kNameLimit] = 0;
        if (const char* why = HostileName(name, info.size_filename, info)) {
            cocos2d::CCLog("package %s: entry \"%s\" refused (%s)", zipPath.c_str(), name, why);
            ok = false;
            break;
        }
        const std::string entry = name;
        const std::string full = storagePath + entry;
        if (entry.back() == '/') {
            if (!CreateDirTree(full) || !IsUnder(full, realRoot)) {
                cocos2d::CCLog("package %s: folder %s cannot be made below the storage folder", zipPath.c_str(),
                               entry.c_str());
                ok = false;
                break;
            }
        } else {
            if (info.uncompressed_size >= entryLimit || packageBytes + info.uncompressed_size > limits.packageBytes) {
                cocos2d::CCLog("errlog:the file=[%s] size begin = %d", entry.c_str(), (int)entryLimit);
                ok = false;
                break;
            }
            const std::string parent = PathFolder(full);
            if (!CreateDirTree(parent) || !IsUnder(parent, realRoot)) {
                cocos2d::CCLog("package %s: %s would land outside the storage folder", zipPath.c_str(), entry.c_str());
                ok = false;
                break;
            }
            if (unzOpenCurrentFile(zip) != UNZ_OK) {
                ok = false;
                break;
            }
            const int fd = open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) {
                cocos2d::CCLog("cannot create %s", full.c_str());
                unzCloseCurrentFile(zip);
                ok = false;
                break;
            }
            buffer.clear();
            std::uint64_t written = 0;
            unsigned char block[kReadBlock];
            for (;;) {
                const int n = unzReadCurrentFile(zip, block, kReadBlock);
                if (n == 0) break;
                if (n < 0) {
                    cocos2d::CCLog("package %s: %s is corrupt", zipPath.c_str(), entry.c_str());
                    ok = false;
                    break;
                }
                // Never more than the entry declared, nor beyond the limits.
                if (written + (std::uint64_t)n >= entryLimit || written + (std::uint64_t)n > info.uncompressed_size ||
                    packageBytes + written + (std::uint64_t)n > limits.packageBytes) {
                    cocos2d::CCLog("errlog:the file=[%s] size begin = %d", entry.c_str(), (int)entryLimit);
                    ok = false;
                    break;
                }
                if (write(fd, block, (size_t)n) != n) {
                    cocos2d::CCLog("cannot write %s", full.c_str());
                    ok = false;
                    break;
                }
                if (index) buffer.insert(buffer.end(), block, block + n);
                written += (std::uint64_t)n;
            }
            const int closed = unzCloseCurrentFile(zip);
            if (close(fd) != 0) ok = false;
            if (ok && closed == UNZ_CRCERROR) {
                cocos2d::CCLog("package %s: %s fails its CRC check", zipPath.c_str(), entry.c_str());
                ok = false;
            }
            if (!ok) {
                // The broken entry is not left behind; entries before it stay.
                unlink(full.c_str());
                break;
            }
            packageBytes += written;
            if (index) {
                if (full.find(".png") != std::string::npos ||
                    (full.find(".jpg") != std::string::npos &&
                     (full.find("map/") == std::string::npos || full.find("ArtRes/") != std::string::npos))) {
                    ImageParam* image = new ImageParam();
                    image->strDir = storagePath;
                    image->strName = entry;
                    if (GetImageInfo(buffer.data(), (int)buffer.size(), *image)) {
                        if (full.find(".png") != std::string::npos) image->SetDefaultPixel();
                        SendMessageEx(MSG_IMAGE_INFO, image);
                    } else {
                        delete image;
                    }
                } else if (full.find(".plist") != std::string::npos) {
                    if (PlistParam* sheet = IndexPlist(buffer.data(), buffer.size(), entry, storagePath))
                        SendMessageEx(MSG_PLIST_INFO, sheet);
                }
            }
        }
        if (i + 1 < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) ok = false;
    }
    unzClose(zip);
    if (!ok) cocos2d::CCLog("unpacking %s failed", zipPath.c_str());
    return ok;
}
