// Small helpers shared by the network tests.
#pragma once

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "log_capture.h"
#include "net/FlashMsg.h"
#include "net/NetCommon.h"

namespace nettest {

typedef std::vector<unsigned char> Bytes;

// "01 00 0a" -> bytes
inline Bytes Hex(const std::string& text) {
    Bytes out;
    unsigned v;
    const char* p = text.c_str();
    int n;
    while (std::sscanf(p, " %2x%n", &v, &n) == 1) {
        out.push_back((unsigned char)v);
        p += n;
    }
    return out;
}

inline std::string ToHex(const Bytes& b) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", b[i]);
        s += buf;
    }
    return s;
}

inline Bytes Payload(const FLASH_MSG& m) {
    if (!m.Data() || m.PayloadSize() < 0) return Bytes();
    const unsigned char* p = (const unsigned char*)m.Data()->block + NET_CMD_HEAD_SIZE;
    return Bytes(p, p + m.PayloadSize());
}

inline Bytes Frame(const FLASH_MSG& m) {
    const unsigned char* p = (const unsigned char*)m.Data()->block;
    return Bytes(p, p + m.FrameSize());
}

// A received-style packet whose payload is exactly these bytes.
inline void SetPayload(FLASH_MSG& m, const Bytes& payload, unsigned cmd = 0x1234, unsigned char module = 1,
                       unsigned char action = 2) {
    m.AllocData((int)payload.size());
    char* b = m.Data()->block;
    std::memset(b, 0, NET_CMD_HEAD_SIZE);
    NetWriteU32(b, (unsigned)payload.size() + 20);
    NetWriteU32(b + 4, (unsigned)(36 - (int)payload.size()));
    b[8] = (char)module;
    b[12] = (char)action;
    NetWriteU32(b + 16, cmd);
    if (!payload.empty()) std::memcpy(b + NET_CMD_HEAD_SIZE, payload.data(), payload.size());
}

inline void Put32(Bytes& b, unsigned v) {
    for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}

// Collects log lines while alive.
class LogCapture : public test_log::Capture {
public:
    bool Contains(const std::string& part) const { return Capture::Count({part.c_str()}) > 0; }
    int Count(const std::string& part) const { return (int)Capture::Count({part.c_str()}); }
};

}  // namespace nettest
