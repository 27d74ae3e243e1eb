// MD5 against the RFC 1321 test suite.
#include <gtest/gtest.h>

#include <string>

#include "net/md5.h"

namespace {

TEST(Md5, Rfc1321Suite) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& c : suite) EXPECT_EQ(c.second, md5(c.first)) << c.first;
}

TEST(Md5, ZeroBytesAreDigestedAndLengthsAroundTheBlockEdge) {
    std::string withZero("a\0b", 3);
    EXPECT_EQ("70350f6027bce3713f6b76473084309b", md5(withZero));
    // 55, 56, 63, 64 and 65 bytes cross the padding boundaries.
    const std::pair<int, const char*> edges[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (auto& e : edges) {
        std::string s(e.first, 'a');
        std::string d = md5(s);
        EXPECT_EQ(e.second, d) << e.first;
        ASSERT_EQ(32u, d.size());
        EXPECT_EQ(std::string::npos, d.find_first_not_of("0123456789abcdef"));
    }
}

}  // namespace
