// Unpacking of downloaded packages, with the indexing of the images and sprite sheets they hold.
#include <fcntl.h>
#include <minizip/unzip.h>
#include <zlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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

// A frame size as the index keeps it: whole, and the frame's own size when the sheet gives none
// or one past any real picture.
int OriginalSide(float side, float frameSide) {
    const float v = side < 0 ? -side : side;
    if (!(v >= 1 && v <= 65536)) return (int)frameSide;
    return (int)v;
}

// The frames of a sprite sheet for the index. Sheets come in two forms: numbers under their own
// keys (x, y, width, height, offsetX, ...) and brace strings (frame, offset, sourceSize, rotated).
// What the index cannot hold (a rotated frame, a frame without a size, an unknown format) is
// logged and the sheet left out, so the engine's reader takes it from the file.
PlistParam* IndexPlist(const unsigned char* data, size_t size, const std::string& name, const std::string& storage) {
    cocos2d::CCDictMaker maker;
    cocos2d::CCDictionary* dict = maker.dictionaryWithData((const char*)data, (unsigned long)size);
    if (!dict) {
        cocos2d::CCLog("sprite sheet %s not indexed: %s", name.c_str(), maker.lastError().c_str());
        return nullptr;
    }
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::unique_ptr<PlistParam> sheet(new PlistParam());
    sheet->strPlist = name;
    sheet->strDir = storage;
    cocos2d::CCDictionary* metadata = dynamic_cast<cocos2d::CCDictionary*>(dict->objectForKey("metadata"));
    const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (metadata) {
        sheet->strTexture = folder + metadata->valueForKey("textureFileName")->getCString();
    } else {
        const size_t dot = name.rfind('.');
        sheet->strTexture = (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
    }
    std::string refused;
    if (format < 0 || format > 2) refused = "format " + std::to_string(format) + " is not indexed";
    cocos2d::CCDictionary* frames = dynamic_cast<cocos2d::CCDictionary*>(dict->objectForKey("frames"));
    cocos2d::CCDictElement* element = nullptr;
    if (frames && refused.empty()) {
        CCDICT_FOREACH(frames, element) {
            cocos2d::CCDictionary* frame = dynamic_cast<cocos2d::CCDictionary*>(element->getObject());
            if (!frame) continue;
            PlistItem item;
            if (frame->objectForKey("frame")) {
                if (format == 2 && frame->valueForKey("rotated")->boolValue()) {
                    refused = std::string("frame ") + element->getStrKey() + " is rotated";
                    break;
                }
                const cocos2d::CCRect rect = cocos2d::CCRectFromString(frame->valueForKey("frame")->getCString());
                const cocos2d::CCPoint offset =
                    cocos2d::CCPointFromString(frame->valueForKey("offset")->getCString());
                const cocos2d::CCSize source =
                    cocos2d::CCSizeFromString(frame->valueForKey("sourceSize")->getCString());
                item.fX = rect.origin.x, item.fY = rect.origin.y;
                item.fWidth = rect.size.width, item.fHeight = rect.size.height;
                item.fOffsetX = offset.x, item.fOffsetY = offset.y;
                item.nOriginalWidth = OriginalSide(source.width, rect.size.width);
                item.nOriginalHeight = OriginalSide(source.height, rect.size.height);
            } else {
                item.fX = (float)atof(frame->valueForKey("x")->getCString());
                item.fY = (float)atof(frame->valueForKey("y")->getCString());
                item.fWidth = (float)atof(frame->valueForKey("width")->getCString());
                item.fHeight = (float)atof(frame->valueForKey("height")->getCString());
                item.fOffsetX = (float)atof(frame->valueForKey("offsetX")->getCString());
                item.fOffsetY = (float)atof(frame->valueForKey("offsetY")->getCString());
                item.nOriginalWidth = atoi(frame->valueForKey("originalWidth")->getCString());
                item.nOriginalHeight = atoi(frame->valueForKey("originalHeight")->getCString());
            }
            if (!(item.fWidth > 0 && item.fHeight > 0)) {
                refused = std::string("frame ") + element->getStrKey() + " has no size";
                break;
            }
            sheet->mapFrame[element->getStrKey()] = item;
        }
    }
    dict->release();
    if (!refused.empty()) {
        cocos2d::CCLog("sprite sheet %s not indexed (%s); the engine reads it from the file", name.c_str(),
                       refused.c_str());
        return nullptr;
    }
    return sheet.release();
}

// Reads one entry's stored bytes and inflates them here, so that what comes out is seen as it
// comes: an entry that inflates past its declared size is stopped there and named for it, and
// the checksum is compared over exactly what was written.
class EntryReader {
public:
    EntryReader(unzFile zip, const unz_file_info64& info) : m_zip(zip), m_info(info) {}
    ~EntryReader() {
        if (m_inflating) inflateEnd(&m_stream);
        if (m_open) unzCloseCurrentFile(m_zip);
    }
    // Null when open, else why not.
    const char* Open() {
        if (m_info.flag & 1) return "encrypted entry";
        if (m_info.compression_method != 0 && m_info.compression_method != Z_DEFLATED)
            return "unsupported compression method";
        int method = 0, level = 0;
        if (unzOpenCurrentFile2(m_zip, &method, &level, 1) != UNZ_OK) return "cannot open the entry";
        m_open = true;
        if (method == Z_DEFLATED) {
            if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK) return "cannot inflate";
            m_inflating = true;
        }
        return nullptr;
    }
    // Hands each piece of the entry's content to `take` (which may stop the read with a reason);
    // null when the whole entry came through.
    template <typename Take>
    const char* Read(Take take) {
        unsigned char in[kReadBlock], out[kReadBlock];
        bool ended = !m_inflating;
        for (;;) {
            const int n = unzReadCurrentFile(m_zip, in, sizeof(in));
            if (n < 0) return "corrupt data";
            if (n == 0) break;
            if (!m_inflating) {
                if (const char* why = Give(take, in, (size_t)n)) return why;
                continue;
            }
            if (ended) return "corrupt data (bytes after its end)";
            m_stream.next_in = in;
            m_stream.avail_in = (uInt)n;
            do {
                m_stream.next_out = out;
                m_stream.avail_out = sizeof(out);
                const int r = inflate(&m_stream, Z_NO_FLUSH);
                if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return "corrupt data";
                if (const char* why = Give(take, out, sizeof(out) - m_stream.avail_out)) return why;
                if (r == Z_STREAM_END) {
                    ended = true;
                    break;
                }
            } while (m_stream.avail_out == 0);
        }
        return ended ? nullptr : "corrupt data (it ends early)";
    }
    uLong Crc() const { return m_crc; }

private:
    template <typename Take>
    const char* Give(Take& take, const unsigned char* bytes, size_t n) {
        if (n == 0) return nullptr;
        if (const char* why = take(bytes, n)) return why;
        m_crc = crc32(m_crc, bytes, (uInt)n);
        return nullptr;
    }
    unzFile m_zip;
    const unz_file_info64& m_info;
    z_stream m_stream = {};
    bool m_open = false, m_inflating = false;
    uLong m_crc = crc32(0, nullptr, 0);
};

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
        const bool folderEntry = entry.back() == '/';
        const std::uint64_t declared = info.uncompressed_size;
        if (!folderEntry && declared >= entryLimit) {
            cocos2d::CCLog("package %s: %s refused: entry too large (%llu > %llu)", zipPath.c_str(), entry.c_str(),
                           (unsigned long long)declared, (unsigned long long)(entryLimit ? entryLimit - 1 : 0));
            ok = false;
            break;
        }
        if (!folderEntry && packageBytes + declared > limits.packageBytes) {
            cocos2d::CCLog("package %s: %s refused: package too large (%llu > %llu)", zipPath.c_str(),
                           entry.c_str(), (unsigned long long)(packageBytes + declared),
                           (unsigned long long)limits.packageBytes);
            ok = false;
            break;
        }
        // The folders are checked step by step before any is made, whatever the name check let by.
        if (!CreateDirTreeUnder(storagePath, entry)) {
            cocos2d::CCLog("package %s: %s would land outside the storage folder", zipPath.c_str(), entry.c_str());
            ok = false;
            break;
        }
        if (!folderEntry) {
            EntryReader reader(zip, info);
            if (const char* why = reader.Open()) {
                cocos2d::CCLog("package %s: %s refused: %s", zipPath.c_str(), entry.c_str(), why);
                ok = false;
                break;
            }
            const int fd = open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) {
                cocos2d::CCLog("cannot create %s", full.c_str());
                ok = false;
                break;
            }
            buffer.clear();
            std::uint64_t written = 0;
            // Never more than the entry declared (so never beyond the limits checked against it).
            const char* why = reader.Read([&](const unsigned char* bytes, size_t n) -> const char* {
                if (written + n > declared) return "more data than declared";
                if (write(fd, bytes, n) != (ssize_t)n) return "cannot write the file";
                if (index) buffer.insert(buffer.end(), bytes, bytes + n);
                written += n;
                return nullptr;
            });
            if (!why && written < declared) why = "less data than declared";
            if (!why && reader.Crc() != info.crc) why = "fails its CRC check";
            if (close(fd) != 0 && !why) why = "cannot write the file";
            if (why) {
                cocos2d::CCLog("package %s: %s refused: %s", zipPath.c_str(), entry.c_str(), why);
                // The broken entry is not left behind; entries before it stay.
                unlink(full.c_str());
                ok = false;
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
