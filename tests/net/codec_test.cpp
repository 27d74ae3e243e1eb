// Packet codec: exact bytes of packed items, unpacking, and refusal of bad input.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/CmdRegistry.h"
#include "net/FlashMsg.h"
#include "net_test_util.h"

using namespace nettest;

namespace {

struct PackCase {
    const char* name;
    std::function<int(FLASH_MSG&)> pack;
    const char* hex;
};

CJSON* TwoRowTable() {
    CJSON* t = JSON();
    CJSON_ARRAY* r1 = JSON_ARRAY();
    r1->Append(1);
    r1->Append("a");
    CJSON_ARRAY* r2 = JSON_ARRAY();
    r2->Append(2);
    r2->Append("bc");
    t->AddArray(r1);
    t->AddArray(r2);
    return t;
}

const unsigned short kCmd = 0x7001;

TEST(Codec, PacksEachItemToItsExactBytes) {
    static unsigned char byte5 = 5;
    static short s1234 = 0x1234;
    static char chars[6] = "xy";
    static MSG_BLOCK block = {chars, 2};
    const PackCase cases[] = {
        {"empty format", [](FLASH_MSG& m) { return m.SetCMD(kCmd, ""); }, ""},
        {"byte", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%b", &byte5); }, "05 00 00 00"},
        {"byte B", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%B", &byte5); }, "05 00 00 00"},
        {"short", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%t", &s1234); }, "34 12 00 00"},
        {"int", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%d", 1); }, "01 00 00 00"},
        {"negative int", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%d", -2); }, "fe ff ff ff"},
        {"long -2", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%l", -2LL); }, "fe ff ff ff ff ff ff ff"},
        {"long low half first", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%l", 0x0123456789ABCDEFLL); },
         "ef cd ab 89 67 45 23 01"},
        {"float", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%f", 1.0f); }, "00 00 80 3f"},
        {"float as its bit pattern", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%f", 0x3F800000); }, "00 00 80 3f"},
        {"double", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%F", 1.0); }, "00 00 00 00 00 00 f0 3f"},
        {"text abc", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%s", "abc"); }, "03 00 00 00 61 62 63 00"},
        {"text abcd gets 4 zeros", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%s", "abcd"); },
         "04 00 00 00 61 62 63 64 00 00 00 00"},
        {"empty text", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%s", ""); }, "00 00 00 00 00 00 00 00"},
        {"null text", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%s", nullptr); }, "00 00 00 00 00 00 00 00"},
        {"std::string text", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%s", std::string("hi")); },
         "02 00 00 00 68 69 00 00"},
        {"unknown letter takes no argument", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%c%d", 7); },
         "07 00 00 00"},
        {"trailing percent ignored", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%d%", 3); }, "03 00 00 00"},
        {"block", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%m", &block); }, "02 00 00 00 78 79 00 00"},
        {"null block skipped", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%d%m%d", 1, nullptr, 2); },
         "01 00 00 00 02 00 00 00"},
        {"group of two rows",
         [](FLASH_MSG& m) {
             CJSON* t = TwoRowTable();
             int r = m.SetCMD(kCmd, "%[%d%s]", t);
             delete t;
             return r;
         },
         "02 00 00 00 01 00 00 00 01 00 00 00 61 00 00 00 02 00 00 00 02 00 00 00 62 63 00 00"},
        {"group without rows",
         [](FLASH_MSG& m) {
             CJSON t;
             return m.SetCMD(kCmd, "%[%d]", &t);
         },
         "00 00 00 00"},
        {"row shorter than its group",
         [](FLASH_MSG& m) {
             CJSON t;
             CJSON_ARRAY* r = JSON_ARRAY();
             r->Append(9);
             t.AddArray(r);
             return m.SetCMD(kCmd, "%[%d%d]%d", &t, 4);
         },
         "01 00 00 00 09 00 00 00 04 00 00 00"},
        {"row longer than its group",
         [](FLASH_MSG& m) {
             CJSON t;
             CJSON_ARRAY* r = JSON_ARRAY();
             r->Append(9);
             r->Append(10);
             t.AddArray(r);
             return m.SetCMD(kCmd, "%[%d]", &t);
         },
         "01 00 00 00 09 00 00 00"},
        {"group of wide and narrow values",
         [](FLASH_MSG& m) {
             CJSON t;
             CJSON_ARRAY* r = JSON_ARRAY();
             r->Append(-2LL);
             r->Append(1.0);
             r->Append((unsigned char)200);
             r->Append((short)-1);
             r->Append(1.0f);
             t.AddArray(r);
             return m.SetCMD(kCmd, "%[%l%F%b%t%f]", &t);
         },
         "01 00 00 00 fe ff ff ff ff ff ff ff 00 00 00 00 00 00 f0 3f c8 00 00 00 ff ff 00 00 00 00 80 3f"},
        {"nested groups",
         [](FLASH_MSG& m) {
             CJSON t;
             CJSON_ARRAY* row = JSON_ARRAY();
             row->Append(5);
             CJSON* inner = JSON();
             CJSON_ARRAY* drop = JSON_ARRAY();
             for (int i = 1; i <= 6; ++i) drop->Append(i);
             inner->AddArray(drop);
             row->Append(inner);
             row->Append(1);
             t.AddArray(row);
             return m.SetCMD(kCmd, "%d%[%d%[%d%d%d%d%d%d]%d]", 89, &t);
         },
         "59 00 00 00 01 00 00 00 05 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 "
         "05 00 00 00 06 00 00 00 01 00 00 00"},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        FLASH_MSG m;
        ASSERT_EQ(1, c.pack(m));
        EXPECT_EQ(c.hex, ToHex(Payload(m)));
        unsigned len = (unsigned)Payload(m).size();
        EXPECT_EQ(len + 20, NetReadU32(m.Data()->block));
        EXPECT_EQ((unsigned)(36 - (int)len), NetReadU32(m.Data()->block + 4));
        EXPECT_EQ(len + 28, (unsigned)m.Data()->size);
        EXPECT_EQ(len + 28, (unsigned)m.TotalSize());
    }
}

TEST(Codec, HeaderCarriesRegisteredModuleAndAction) {
    FLASH_CMD_INFO info(0x7002, 12, 34, "%d", "");
    RegistClientPacketCMD(0x7002, info);
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(0x7002, "%d", 100));
    EXPECT_EQ("18 00 00 00 20 00 00 00 0c 00 00 00 22 00 00 00 02 70 00 00 00 00 00 00 00 00 00 00 64 00 00 00",
              ToHex(Frame(m)).substr(0, 95));
    EXPECT_EQ(12, m.ModuleID());
    EXPECT_EQ(34, m.FuncID());

    FLASH_MSG u;  // never registered
    ASSERT_EQ(1, u.SetCMD(0x7FFF, ""));
    EXPECT_EQ(255, u.ModuleID());
    EXPECT_EQ(255, u.FuncID());
    EXPECT_EQ("14 00 00 00 24 00 00 00", ToHex(Frame(u)).substr(0, 23));
}

TEST(Codec, TextLimits) {
    std::string t4095(4095, 'x'), t4096(4096, 'x');
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%s", t4095.c_str()));
    EXPECT_EQ(4 + 4095 + 1, m.PayloadSize());
    FLASH_MSG n;
    EXPECT_EQ(0, n.SetCMD(kCmd, "%s", t4096.c_str()));
    EXPECT_EQ(nullptr, n.Data());
    EXPECT_EQ(0, n.SetCMD(kCmd, "%s", t4096));
}

TEST(Codec, RefusesWhatCannotBePacked) {
    static unsigned char b = 1;
    std::vector<char> big(102402, 'z');
    static MSG_BLOCK bigBlock;
    bigBlock = MSG_BLOCK{big.data(), (int)big.size()};
    const std::pair<const char*, std::function<int(FLASH_MSG&)>> cases[] = {
        {"null format", [](FLASH_MSG& m) { return m.SetCMD(kCmd, nullptr); }},
        {"text outside an item", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "d", 1); }},
        {"null byte address", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%b", nullptr); }},
        {"null short address", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%t", nullptr); }},
        {"byte given by value", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%b", 5); }},
        {"int given an address", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%d", &b); }},
        {"missing argument", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%d%d", 1); }},
        {"only unknown letters", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%c"); }},
        {"only a null block", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%m", nullptr); }},
        {"unclosed group", [](FLASH_MSG& m) {
             CJSON t;
             return m.SetCMD(kCmd, "%[%d", &t);
         }},
        {"null table", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%[%d]", nullptr); }},
        {"value tag does not fit", [](FLASH_MSG& m) {
             CJSON t;
             CJSON_ARRAY* r = JSON_ARRAY();
             r->Append((short)1);
             t.AddArray(r);
             return m.SetCMD(kCmd, "%[%d]", &t);
         }},
        {"nested value tag does not fit", [](FLASH_MSG& m) {
             CJSON t;
             CJSON_ARRAY* r = JSON_ARRAY();
             CJSON* in = JSON();
             CJSON_ARRAY* ir = JSON_ARRAY();
             ir->Append("text");
             in->AddArray(ir);
             r->Append(in);
             t.AddArray(r);
             return m.SetCMD(kCmd, "%[%[%d]]", &t);
         }},
        {"block letter inside a group", [](FLASH_MSG& m) {
             CJSON t;
             CJSON_ARRAY* r = JSON_ARRAY();
             r->Append(1);
             t.AddArray(r);
             return m.SetCMD(kCmd, "%[%m]", &t);
         }},
        {"rows that write nothing", [](FLASH_MSG& m) {
             CJSON t;
             t.AddArray(JSON_ARRAY());
             return m.SetCMD(kCmd, "%[%d]", &t);
         }},
        {"payload larger than the work area", [](FLASH_MSG& m) { return m.SetCMD(kCmd, "%m", &bigBlock); }},
    };
    LogCapture log;
    for (auto& c : cases) {
        SCOPED_TRACE(c.first);
        FLASH_MSG m;
        EXPECT_EQ(0, c.second(m));
        EXPECT_EQ(nullptr, m.Data());
    }
    EXPECT_TRUE(log.Contains("packing failed"));
}

TEST(Codec, JasonParamStep) {
    EXPECT_EQ(6, JasonParamStep("[%d%d]"));
    EXPECT_EQ(9, JasonParamStep("[%d%[%s]]"));
    EXPECT_EQ(6, JasonParamStep("[%d%d]%d"));
    EXPECT_EQ(-1, JasonParamStep(nullptr));
    EXPECT_EQ(-1, JasonParamStep("%d"));
    EXPECT_EQ(-1, JasonParamStep("[%d"));
}

TEST(Codec, RoundTripsEveryLetter) {
    unsigned char b = 0xAB;
    short t = -3;
    char text[] = "hello";
    char raw[5] = {1, 2, 0, 4, 5};
    MSG_BLOCK blk = {raw, 5};
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%b%t%d%f%l%F%s%m", &b, &t, -7, 2.5f, -1234567890123LL, -0.125, text, &blk));

    unsigned char b2 = 0;
    short t2 = 0;
    int d2 = 0;
    float f2 = 0;
    long long l2 = 0;
    double F2 = 0;
    char s2[16] = {0};
    char raw2[8] = {0};
    MSG_BLOCK blk2 = {raw2, 8};
    ASSERT_EQ(1, m.GetCMD("%b%t%d%f%l%F%s%m", &b2, &t2, &d2, &f2, &l2, &F2, s2, &blk2));
    EXPECT_EQ(0xAB, b2);
    EXPECT_EQ(-3, t2);
    EXPECT_EQ(-7, d2);
    EXPECT_EQ(2.5f, f2);
    EXPECT_EQ(-1234567890123LL, l2);
    EXPECT_EQ(-0.125, F2);
    EXPECT_STREQ("hello", s2);
    ASSERT_EQ(5, blk2.length);
    EXPECT_EQ(0, std::memcmp(raw, raw2, 5));
    // A packet may be read more than once.
    int again = 0;
    unsigned char b3 = 0;
    short t3 = 0;
    ASSERT_EQ(1, m.GetCMD("%b%t%d", &b3, &t3, &again));
    EXPECT_EQ(-7, again);
}

TEST(Codec, LongTextIsCutAndTheNextItemStillLinesUp) {
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%s%d", "abcdefgh", 99));
    char small[4];
    int after = 0;
    ASSERT_EQ(1, m.GetCMD("%s%d", small, &after));
    EXPECT_STREQ("abc", small);
    EXPECT_EQ(99, after);
    // The char* form takes its capacity as the next argument.
    char buf[16];
    after = 0;
    ASSERT_EQ(1, m.GetCMD("%s%d", (char*)buf, 3, &after));
    EXPECT_STREQ("ab", buf);
    EXPECT_EQ(99, after);
    std::string s;
    ASSERT_EQ(1, m.GetCMD("%s", &s));
    EXPECT_EQ("abcdefgh", s);
}

TEST(Codec, UnpacksGroupsIntoTables) {
    FLASH_MSG m;
    CJSON* src = TwoRowTable();
    ASSERT_EQ(1, m.SetCMD(kCmd, "%[%d%s]", src));
    delete src;

    CJSON t;
    CJSON_ARRAY* old = JSON_ARRAY();
    old->Append(77);
    t.AddArray(old);
    ASSERT_EQ(1, m.GetCMD("%[%d%s]", &t));
    ASSERT_EQ(3, t.ArrayCount());  // appended after the row already there
    EXPECT_EQ(77, (*t[0])[0]->ReadInt());
    EXPECT_EQ(4, (*t[1])[0]->Type());
    EXPECT_EQ(7, (*t[1])[1]->Type());
    EXPECT_EQ(1, (*t[1])[0]->ReadInt());
    EXPECT_STREQ("a", (*t[1])[1]->ReadString());
    EXPECT_EQ(2, (*t[2])[0]->ReadInt());
    EXPECT_STREQ("bc", (*t[2])[1]->ReadString());

    // Any other letter inside a group gives an empty value and reads nothing.
    CJSON u;
    ASSERT_EQ(1, m.GetCMD("%[%c%d%s]", &u));
    ASSERT_EQ(2, u.ArrayCount());
    EXPECT_EQ(-1, (*u[0])[0]->Type());
    EXPECT_EQ(1, (*u[0])[1]->ReadInt());
}

TEST(Codec, UnpacksNestedGroupsAndWideValues) {
    CJSON t;
    CJSON_ARRAY* row = JSON_ARRAY();
    row->Append(5);
    CJSON* inner = JSON();
    for (int k = 0; k < 2; ++k) {
        CJSON_ARRAY* r = JSON_ARRAY();
        r->Append(10LL * (k + 1) << 33);
        r->Append(k + 0.5);
        r->Append((short)-k);
        inner->AddArray(r);
    }
    row->Append(inner);
    t.AddArray(row);
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%[%d%[%l%F%t]]", &t));
    CJSON out;
    ASSERT_EQ(1, m.GetCMD("%[%d%[%l%F%t]]", &out));
    ASSERT_EQ(1, out.ArrayCount());
    CJSON* in = (*out[0])[1]->ReadJson();
    ASSERT_NE(nullptr, in);
    ASSERT_EQ(2, in->ArrayCount());
    EXPECT_EQ(20LL << 33, (*(*in)[1])[0]->ReadLong());
    EXPECT_EQ(1.5, (*(*in)[1])[1]->ReadDouble());
    EXPECT_EQ(-1, (*(*in)[1])[2]->ReadShort());
    EXPECT_EQ(6, (*(*in)[1])[2]->Type());
}

TEST(Codec, EmptyFormatAndMissingData) {
    FLASH_MSG m;
    int d = 5;
    EXPECT_EQ(0, m.GetCMD("%d", &d));
    EXPECT_EQ(0, m.GetCMD(""));
    ASSERT_EQ(1, m.SetCMD(kCmd, "%d", 3));
    EXPECT_EQ(1, m.GetCMD(""));
    EXPECT_EQ(0, m.GetCMD(nullptr));
    EXPECT_EQ(8, FLASH_MSG().TotalSize());
    EXPECT_EQ(255, FLASH_MSG().ModuleID());
}

TEST(Codec, RefusesMalformedOrHostilePayloads) {
    struct Case {
        const char* name;
        Bytes payload;
        const char* format;
    };
    Bytes text5000;
    Put32(text5000, 0x5000);
    text5000.resize(4 + 0x5000 + 4, 'x');
    Bytes groupText;
    Put32(groupText, 1);
    Put32(groupText, 4096);
    groupText.resize(8 + 4096 + 4, 'y');
    Bytes manyRows;
    Put32(manyRows, 1000);
    Put32(manyRows, 1);
    Bytes negText;
    Put32(negText, 0xFFFFFFF0u);
    Bytes shortText;
    Put32(shortText, 40);
    Put32(shortText, 0);
    Bytes bigBlock;
    Put32(bigBlock, 9);
    bigBlock.resize(4 + 12, 0);
    const Case cases[] = {
        {"int past the end", Hex("01 00"), "%d"},
        {"long past the end", Hex("01 00 00 00"), "%l"},
        {"text of 0x5000 bytes", text5000, "%s"},
        {"text in a group of 4096 bytes", groupText, "%[%s]"},
        {"row count above the bytes left", manyRows, "%[%d]"},
        {"negative text length", negText, "%s"},
        {"text longer than the payload", shortText, "%s"},
        {"block longer than its record", bigBlock, "%m"},
        {"group past the end", Hex("02 00 00 00 01 00 00 00"), "%[%d]"},
        {"malformed format", Hex("01 00 00 00"), "x%d"},
        {"unclosed group", Hex("00 00 00 00"), "%[%d"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FLASH_MSG m;
        SetPayload(m, c.payload);
        char text[64];
        char raw[8];
        MSG_BLOCK blk = {raw, 8};
        CJSON t;
        long long l;
        int d;
        int r;
        if (!std::strcmp(c.format, "%s")) r = m.GetCMD(c.format, text);
        else if (!std::strcmp(c.format, "%m")) r = m.GetCMD(c.format, &blk);
        else if (!std::strcmp(c.format, "%l")) r = m.GetCMD(c.format, &l);
        else if (c.format[1] == '[') r = m.GetCMD(c.format, &t);
        else r = m.GetCMD(c.format, &d);
        EXPECT_EQ(0, r);
    }
    EXPECT_TRUE(log.Contains("unpacking failed"));
}

TEST(Codec, DestinationsFilledBeforeAFailureKeepTheirValues) {
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%d%d", 11, 22));
    int a = 0, b = 0, c = -1;
    EXPECT_EQ(0, m.GetCMD("%d%d%d", &a, &b, &c));
    EXPECT_EQ(11, a);
    EXPECT_EQ(22, b);
    EXPECT_EQ(-1, c);
    // Null and read-only destinations are refused.
    EXPECT_EQ(0, m.GetCMD("%d", nullptr));
    const int ro = 0;
    EXPECT_EQ(0, m.GetCMD("%d", &ro));
    // A negative row count means no rows.
    FLASH_MSG n;
    SetPayload(n, Hex("ff ff ff ff"));
    CJSON t;
    EXPECT_EQ(1, n.GetCMD("%[%d]", &t));
    EXPECT_EQ(0, t.ArrayCount());
}

TEST(Codec, LengthWordThatLiesAboutTheBlockIsRefused) {
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%d", 1));
    NetWriteU32(m.Data()->block, 20 + 400);  // claims more payload than the block holds
    int d;
    EXPECT_EQ(0, m.GetCMD("%d", &d));
    EXPECT_EQ(0, m.FrameSize());
}

TEST(Codec, ZeroCostRowsCannotExhaustMemory) {
    // A nested group of groups without items: every inner row costs no bytes.
    Bytes p;
    Put32(p, 4000);
    for (int i = 0; i < 4000; ++i) Put32(p, 15000);
    FLASH_MSG m;
    SetPayload(m, p);
    CJSON t;
    LogCapture log;
    EXPECT_EQ(0, m.GetCMD("%[%[]]", &t));
    EXPECT_TRUE(log.Contains("too many table cells"));
}

}  // namespace

namespace {

// Rows of a table, and the rows of each row's nested tables, as "n[inner counts]".
std::string Shape(const CJSON& t) {
    std::string s = std::to_string(t.ArrayCount()) + "[";
    for (int r = 0; r < t.ArrayCount(); ++r) {
        const CJSON_ARRAY* row = t[r];
        for (int k = 0; k < row->ValueCount(); ++k)
            if (const CJSON* inner = (*row)[k]->ReadJson()) s += Shape(*inner);
            else s += "v";
    }
    return s + "]";
}

}  // namespace

TEST(Codec, GroupsOfEmptyRowsReadBackWhatWasPacked) {
    // Each case: outer rows with the given numbers of empty inner rows.
    struct Case {
        std::vector<int> inner;
        const char* hex;
    } cases[] = {
        {{1}, "01 00 00 00 01 00 00 00"},  // one row holding one empty row
        {{0}, "01 00 00 00 00 00 00 00"},
        {{3, 0, 2}, "03 00 00 00 03 00 00 00 00 00 00 00 02 00 00 00"},
        {{5, 5}, "02 00 00 00 05 00 00 00 05 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        CJSON src;
        for (int n : c.inner) {
            CJSON* inner = JSON();
            for (int i = 0; i < n; ++i) inner->AddArray(JSON_ARRAY());
            CJSON_ARRAY* row = JSON_ARRAY();
            row->Append(inner);
            src.AddArray(row);
        }
        FLASH_MSG m;
        ASSERT_EQ(1, m.SetCMD(kCmd, "%[%[]]", &src));
        EXPECT_EQ(c.hex, ToHex(Payload(m)));
        CJSON back;
        ASSERT_EQ(1, m.GetCMD("%[%[]]", &back));
        EXPECT_EQ(Shape(src), Shape(back));
    }

    // The same with items beside the empty group: the outer rows still need their bytes.
    CJSON src;
    CJSON_ARRAY* row = JSON_ARRAY();
    row->Append(9);
    CJSON* inner = JSON();
    inner->AddArray(JSON_ARRAY());
    inner->AddArray(JSON_ARRAY());
    row->Append(inner);
    src.AddArray(row);
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%[%d%[]]", &src));
    CJSON back;
    ASSERT_EQ(1, m.GetCMD("%[%d%[]]", &back));
    ASSERT_EQ(1, back.ArrayCount());
    EXPECT_EQ(9, (*back[0])[0]->ReadInt());
    ASSERT_NE(nullptr, (*back[0])[1]->ReadJson());
    EXPECT_EQ(2, (*back[0])[1]->ReadJson()->ArrayCount());

    // A group with items still refuses a count its payload cannot hold.
    FLASH_MSG n;
    SetPayload(n, Hex("01 00 00 00 05 00 00 00 07 00 00 00"));
    CJSON t;
    LogCapture log;
    EXPECT_EQ(0, n.GetCMD("%[%[%d]]", &t));
    EXPECT_TRUE(log.Contains("row count larger than the payload"));
}

TEST(Codec, OnePacketMakesAtMostAMillionTableCells) {
    // One outer row (a row and its value: 2 cells) holding n empty inner rows (n cells).
    const long long kCap = 1048576;
    struct Case {
        long long inner;
        int result;
    } cases[] = {{kCap - 2, 1}, {kCap - 1, 0}, {0x7FFFFFFF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inner);
        Bytes p;
        Put32(p, 1);
        Put32(p, (unsigned)c.inner);
        FLASH_MSG m;
        SetPayload(m, p);
        CJSON t;
        LogCapture log;
        EXPECT_EQ(c.result, m.GetCMD("%[%[]]", &t));
        if (c.result) {
            ASSERT_EQ(1, t.ArrayCount());
            EXPECT_EQ(c.inner, (*t[0])[0]->ReadJson()->ArrayCount());
        } else {
            EXPECT_TRUE(log.Contains("too many table cells"));
            // Refused before the rows were made.
            EXPECT_TRUE(t.ArrayCount() == 0 || (*t[0])[0]->ReadJson()->ArrayCount() == 0);
        }
    }
}
