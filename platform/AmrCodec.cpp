#include "AmrCodec.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "CCCommon.h"

namespace {

const char kAmrMagic[] = "#!AMR\n";
const int kAmrRate = 8000;
const int kFrameSamples = 160;
// Mode 7 is 12.2 kbit/s.
const int kMode122 = 7;
// Payload bytes per frame type, without the header byte (RFC 4867 storage form).
const int kFrameBytes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 0, 0, 0, 0, 0, 0, 0};

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
uint16_t Le16(const unsigned char* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
void PutLe32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += (char)((v >> (8 * i)) & 0xff);
}
void PutLe16(std::string& out, uint16_t v) {
    out += (char)(v & 0xff);
    out += (char)(v >> 8);
}

bool ReadFile(const std::string& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), (std::streamsize)data.size());
    return (bool)out;
}

// Linear resampling to 8 kHz.
std::vector<int16_t> To8k(const std::vector<int16_t>& in, int rate) {
    if (rate == kAmrRate || in.empty()) return in;
    const size_t count = (size_t)((double)in.size() * kAmrRate / rate);
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double at = (double)i * rate / kAmrRate;
        const size_t k = (size_t)at;
        const double f = at - (double)k;
        const int a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
        out[i] = (int16_t)(a + (b - a) * f);
    }
    return out;
}

}  // namespace

bool ReadWavMono16(const std::string& path, std::vector<int16_t>& samples, int& rate) {
    std::string data;
    if (!ReadFile(path, data) || data.size() < 12) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
    if (memcmp(p, "RIFF", 4) != 0 || memcmp(p + 8, "WAVE", 4) != 0) return false;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= data.size()) {
        const uint32_t size = Le32(p + at + 4);
        const size_t body = at + 8;
        if (size > data.size() - body) return false;
        if (memcmp(p + at, "fmt ", 4) == 0) {
            if (size < 16) return false;
            const uint16_t format = Le16(p + body), channels = Le16(p + body + 2), bits = Le16(p + body + 14);
            rate = (int)Le32(p + body + 4);
            if (format != 1 || channels != 1 || bits != 16 || rate <= 0) return false;
            haveFormat = true;
        } else if (memcmp(p + at, "data", 4) == 0) {
            if (!haveFormat) return false;
            samples.resize(size / 2);
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = (int16_t)Le16(p + body + 2 * i);
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

bool WriteWavMono16(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    std::string out = "RIFF";
    const uint32_t bytes = (uint32_t)(samples.size() * 2);
    PutLe32(out, 36 + bytes);
    out += "WAVEfmt ";
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, 1);
    PutLe32(out, (uint32_t)rate);
    PutLe32(out, (uint32_t)rate * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    out += "data";
    PutLe32(out, bytes);
    for (int16_t s : samples) PutLe16(out, (uint16_t)s);
    return WriteFile(path, out);
}

bool PlatformWavToAmr(const std::string& wavPath, const std::string& amrPath) {
    std::vector<int16_t> samples;
    int rate = 0;
    if (!ReadWavMono16(wavPath, samples, rate)) {
        cocos2d::CCLog("voice: %s is no mono 16-bit WAV file", wavPath.c_str());
        return false;
    }
    samples = To8k(samples, rate);
    void* encoder = Encoder_Interface_init(0);
    if (!encoder) return false;
    std::string out(kAmrMagic);
    for (size_t at = 0; at < samples.size(); at += kFrameSamples) {
        short frame[kFrameSamples] = {0};
        const size_t n = std::min<size_t>(kFrameSamples, samples.size() - at);
        memcpy(frame, &samples[at], n * sizeof(short));
        unsigned char packed[64];
        const int bytes = Encoder_Interface_Encode(encoder, (enum Mode)kMode122, frame, packed, 0);
        if (bytes > 0) out.append(reinterpret_cast<const char*>(packed), (size_t)bytes);
    }
    Encoder_Interface_exit(encoder);
    if (!WriteFile(amrPath, out)) {
        cocos2d::CCLog("voice: %s cannot be written", amrPath.c_str());
        return false;
    }
    return true;
}

bool PlatformAmrToWav(const std::string& amrPath, const std::string& wavPath) {
    std::string data;
    if (!ReadFile(amrPath, data) || data.compare(0, 6, kAmrMagic) != 0) {
        cocos2d::CCLog("voice: %s is no AMR file", amrPath.c_str());
        return false;
    }
    void* decoder = Decoder_Interface_init();
    if (!decoder) return false;
    std::vector<int16_t> samples;
    size_t at = 6;
    while (at < data.size()) {
        const unsigned char header = (unsigned char)data[at];
        const int type = (header >> 3) & 0x0f;
        const size_t size = 1 + (size_t)kFrameBytes[type];
        // A cut last frame ends the file; frame types without speech data carry no payload.
        if (at + size > data.size()) break;
        short frame[kFrameSamples];
        Decoder_Interface_Decode(decoder, reinterpret_cast<const unsigned char*>(data.data()) + at, frame, 0);
        samples.insert(samples.end(), frame, frame + kFrameSamples);
        at += size;
    }
    Decoder_Interface_exit(decoder);
    if (!WriteWavMono16(wavPath, samples, kAmrRate)) {
        cocos2d::CCLog("voice: %s cannot be written", wavPath.c_str());
        return false;
    }
    return true;
}
