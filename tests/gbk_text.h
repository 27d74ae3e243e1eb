// Game text as the tables and the server carry it: GBK, converted here from the UTF-8 the tests
// are written in. Empty when the text cannot be converted.
#pragma once

#include <iconv.h>

#include <string>

namespace test_text {

inline std::string Gbk(const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == (iconv_t)-1) return std::string();
    std::string in = utf8;
    std::string out(in.size() * 2 + 4, '\0');
    char* src = &in[0];
    char* dst = &out[0];
    size_t inLeft = in.size(), outLeft = out.size();
    const size_t done = iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (done == (size_t)-1) return std::string();
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace test_text
