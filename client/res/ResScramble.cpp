#include "ResScramble.h"

#include <cstring>
#include <mutex>

namespace {

std::mutex s_settingLock;
ResScrambleSetting s_setting;

// A 64-bit finaliser: every input bit changes about half the output bits.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

std::uint64_t Load(const unsigned char* p, size_t width) {
    std::uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= (std::uint64_t)p[i] << (8 * i);
    return v;
}

void Store(unsigned char* p, size_t width, std::uint64_t v) {
    for (size_t i = 0; i < width; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

// Walks the payload from its end to its start in units of 8 bytes, then one unit each of 4, 2
// and 1 for what is left; the key moves on with every plain unit. scramble picks the direction.
void Transform(unsigned char* data, size_t length, std::uint64_t totalLength,
               const ResScrambleSetting& setting, bool scramble) {
    std::uint64_t key = Mix(totalLength ^ setting.nSeed);
    size_t end = length;
    auto unit = [&](size_t width) {
        end -= width;
        unsigned char* p = data + end;
        const std::uint64_t mask = width == 8 ? ~0ull : ((1ull << (8 * width)) - 1);
        const std::uint64_t in = Load(p, width);
        const std::uint64_t out = (in ^ key) & mask;
        Store(p, width, out);
        const std::uint64_t plain = scramble ? in : out;
        key = Mix(key + plain + width);
    };
    while (end >= 8) unit(8);
    for (size_t width : {(size_t)4, (size_t)2, (size_t)1})
        if (end >= width) unit(width);
}

}  // namespace

ResScrambleSetting GetResScrambleSetting() {
    std::lock_guard<std::mutex> guard(s_settingLock);
    return s_setting;
}

void SetResScrambleSetting(const ResScrambleSetting& setting) {
    std::lock_guard<std::mutex> guard(s_settingLock);
    s_setting = setting;
}

size_t ResScrambleHeaderSize(const ResScrambleSetting& setting) {
    return setting.strMarker.size() + 1;
}

bool IsResScrambled(const unsigned char* data, size_t length, const ResScrambleSetting& setting) {
    const size_t header = ResScrambleHeaderSize(setting);
    if (!data || setting.strMarker.empty() || length < header) return false;
    return memcmp(data, setting.strMarker.data(), setting.strMarker.size()) == 0 && data[header - 1] == 0;
}

std::vector<unsigned char> ScrambleResFile(const unsigned char* data, size_t length,
                                           const ResScrambleSetting& setting) {
    const size_t header = ResScrambleHeaderSize(setting);
    std::vector<unsigned char> out(header + length, 0);
    memcpy(out.data(), setting.strMarker.data(), setting.strMarker.size());
    if (length) memcpy(out.data() + header, data, length);
    Transform(out.data() + header, length, out.size(), setting, true);
    return out;
}

void UnscrambleResPayload(unsigned char* payload, size_t length, std::uint64_t totalLength,
                          const ResScrambleSetting& setting) {
    Transform(payload, length, totalLength, setting, false);
}
