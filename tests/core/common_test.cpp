// Common helpers: GBK conversion (also from several threads at once), number texts, splitting,
// headings and directions, bag types, packed effects and the system-notice text.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/Common.h"

namespace {
const char kGbkNiHao[] = "\xc4\xe3\xba\xc3";  // 你好 in GBK
}

TEST(Common, GbkToUtf8) {
    EXPECT_EQ(GBKToUtf8(kGbkNiHao), "你好");
    EXPECT_EQ(GBKToUtf8(""), "");
    EXPECT_EQ(GBKToUtf8(std::string("ok\xff")), "");  // one invalid byte spoils the whole text
    EXPECT_EQ(GBKToUtf8(std::string("\xc4")), "");    // incomplete sequence

    // 10,239 bytes convert; 10,240 are refused.
    const std::string justBelow(10239, 'a');
    EXPECT_EQ(GBKToUtf8(justBelow), justBelow);
    EXPECT_EQ(GBKToUtf8(std::string(10240, 'a')), "");

    std::string copy = "unchanged \xc4\xe3";
    EXPECT_EQ(UTF8ToGBK(copy), copy);
    EXPECT_FALSE(strVoiceNotSupported.empty());
}

TEST(Common, GbkToUtf8FromManyThreadsAtOnce) {
    // Each thread converts texts of its own; with a shared output area they would mix.
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            std::string gbk, utf8;
            for (int i = 0; i <= t * 3; ++i) {
                gbk += kGbkNiHao;
                utf8 += "你好";
            }
            gbk += std::to_string(t);
            utf8 += std::to_string(t);
            for (int i = 0; i < 2000; ++i)
                if (GBKToUtf8(gbk) != utf8) ++failures[t];
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST(Common, NumberTexts) {
    EXPECT_EQ(tostring(5, 3, '0'), "005");
    EXPECT_EQ(tostring(-5, 4, '0'), "00-5");  // the fill goes in front of the sign
    EXPECT_EQ(tostring(12345, 3, '0'), "12345");
    EXPECT_EQ(tostring(7, 0, '0'), "7");
    EXPECT_EQ(tostring(7, -2, '0'), "7");
    EXPECT_EQ(tostring(10000000000LL, 13, ' '), "  10000000000");
    EXPECT_EQ(FormatIntNum(42, 4, '*'), "**42");
    EXPECT_EQ(tofstring(2.0f, 7), "2.00");
    EXPECT_EQ(_atol("-9000000000x"), -9000000000LL);
}

TEST(Common, Splitting) {
    std::vector<std::string> out = {"kept"};
    split("a,,b", out, ",");
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "a", "b"}));
    split("", out, ",");
    EXPECT_EQ(out.size(), 3u);

    std::vector<std::string> pieces;
    EXPECT_EQ(QJU_ConvertStringToVector("a,b,", pieces, ",", true, false), 3);
    EXPECT_EQ(pieces.back(), "");
    EXPECT_EQ(QJU_ConvertStringToVector("a,b,", pieces, ",", true, true), 2);
    EXPECT_EQ(QJU_ConvertStringToVector("x::y:z", pieces, "::", false, true), 2);
    EXPECT_EQ(pieces, (std::vector<std::string>{"x", "y:z"}));
    EXPECT_EQ(QJU_ConvertStringToVector("\\bin//input\\", pieces, "\\/", true, true), 2);
    EXPECT_EQ(QJU_ConvertStringToVector(nullptr, pieces, ",", true, true), 0);
    EXPECT_TRUE(pieces.empty());

    short hi, lo;
    Int2Short(-65536 + 5, hi, lo);
    EXPECT_EQ(hi, -1);
    EXPECT_EQ(lo, 5);
    unsigned char b0, b1, b2, b3;
    Int2BYTE(0x12345678, b0, b1, b2, b3);
    EXPECT_EQ((int)b0, 0x12);
    EXPECT_EQ((int)b3, 0x78);
}

TEST(Common, HeadingsAndDirections) {
    const float pi = 3.1415926535f;
    struct FaceCase {
        float heading;
        int face;
    } faces[] = {{pi / 2, 2}, {pi, 4}, {-0.1f, 0}, {6.2f, 0}, {-pi / 2, 6}, {INVALID_HEADING, -1}};
    for (const auto& c : faces) EXPECT_EQ(GetFaceDirQuadrant(c.heading), c.face) << c.heading;
    EXPECT_EQ(GetFaceDirQuadrant(7.0f), GetFaceDirQuadrant(7.0f - 6.283185307f));

    struct EffectCase {
        float heading;
        int dir;
    } effects[] = {{0.4f, 15}, {1.0f, 14}, {pi / 2, 2}, {0.0f, 0}, {INVALID_HEADING, -1}};
    for (const auto& c : effects) EXPECT_EQ(GetEffectDirQuadrant(c.heading), c.dir) << c.heading;
    // Sector j turns by 90 + 22.5 j degrees.
    EXPECT_FLOAT_EQ(GetRotationByDir(GetEffectDirQuadrant(0.4f)), 112.5f);
    EXPECT_FLOAT_EQ(GetRotationByDir(6), 0.0f);

    const fVector2 origin(10, 10);
    EXPECT_EQ(QJU_GetYAngle(origin, origin), 0.0f);
    EXPECT_EQ(QJU_GetYAngle(origin, fVector2(10, 3)), 0.0f);  // toward smaller y
    EXPECT_NEAR(QJU_GetYAngle(origin, fVector2(20, 10)), pi / 2, 1e-6);
    EXPECT_NEAR(QJU_GetYAngle(origin, fVector2(0, 10)), -pi / 2, 1e-6);
    EXPECT_NEAR(QJU_GetYAngle(origin, fVector2(10, 20)), pi, 1e-6);
    EXPECT_NEAR(QJU_GetYAngle(origin, fVector2(0, 0)), 2 * pi - pi / 4, 1e-5);

    EXPECT_FLOAT_EQ(GetPointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(GetPointDistance(-32768, 0, 32767, 0), 65535.0f);
    fVector3 v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.normalise(10), 5.0f);
    EXPECT_FLOAT_EQ(v.length(), 10.0f);
}

TEST(Common, ItemsAndBags) {
    struct BagCase {
        int pos, type;
    } bags[] = {{196, 0}, {197, 1}, {217, 1}, {218, 2}, {400, 2}, {401, -1}, {9999, 4}, {-5, 0}};
    for (const auto& c : bags) EXPECT_EQ(GetBagTypeByUIPos(c.pos), c.type) << c.pos;

    const long long packed = 15LL * 100000000 + 123;
    EXPECT_EQ(GetEquipEffectKey(packed), 15);
    EXPECT_EQ(GetEquipEffectValue(packed), 123);
    EXPECT_EQ(GetEquipEffectKey(-packed), -15);
    EXPECT_EQ(GetEquipEffectValue(-packed), -123);
    EXPECT_EQ(GBKToUtf8(GetEquipEffectName(31)), "暴击+");
    EXPECT_EQ(GBKToUtf8(GetEquipEffectName(10)), "没有改属性的名称");

    EXPECT_TRUE(IsEquipProp(13) && IsEquipProp(49) && !IsEquipProp(14) && !IsEquipProp(-1));
    EXPECT_TRUE(IsSkillBook(1745) && !IsSkillBook(451));
    EXPECT_TRUE(IsUse(1963) && IsUse(370) && !IsUse(371));
    EXPECT_FALSE(IsShowAttribute(630));
    EXPECT_EQ(GBKToUtf8(szItemTypeName[14]), "类型:礼包");
    EXPECT_STREQ(szItemTypeName[116], "");
}

TEST(Common, SystemNoticeTextNeverFormatsTableText) {
    struct Case {
        const char* text;
        bool shown;
        const char* result;
    } cases[] = {
        {"plain", true, "plain"},
        {"got %d of %d", true, "got 3 of 4"},
        {"one %d", true, "one 3"},
        {"%d%% done", false, ""},      // three '%': nothing shown
        {"name %s here", true, "name %s here"},  // not an int placeholder: shown as it stands
        {"trailing %", true, "trailing %"},
        {"%n%n", true, "%n%n"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(SysNoticeText(c.text, 3, 4, out), c.shown) << c.text;
        EXPECT_EQ(out, c.result) << c.text;
    }
    std::string out;
    EXPECT_FALSE(SysNoticeText(std::string(512, 'x').c_str(), 0, 0, out));
    EXPECT_TRUE(SysNoticeText(std::string(511, 'x').c_str(), 0, 0, out));
    EXPECT_FALSE(SysNoticeText(nullptr, 0, 0, out));
}
