// Data-table files: the text form (from a GBK fixture and inline texts) and the binary form
// (written here), the lookups, and hostile binary files that must be refused without harm.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <locale.h>
#include <random>
#include <iterator>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/DBCFile.h"

using DBC::DBCFile;
using DBC::FIELD;

namespace {

// Text input as the registry hands it over: the file's bytes plus one zero byte.
bool OpenText(DBCFile& table, std::string text) {
    text.push_back('\0');
    return table.OpenFromMemory(text.data(), text.data() + text.size(), "test.txt");
}

std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(RPG_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a binary table: header, column types, cells row by row, string block.
struct BinaryTable {
    std::vector<std::uint32_t> types;
    std::vector<std::uint32_t> cells;
    std::string strings;
    // Header values; by default they describe the content above.
    long long fields = -1, records = -1, stringSize = -1;

    std::string Bytes() const {
        std::string out;
        auto put = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
        };
        const std::uint32_t f = fields >= 0 ? std::uint32_t(fields) : std::uint32_t(types.size());
        const std::uint32_t r =
            records >= 0 ? std::uint32_t(records) : std::uint32_t(types.empty() ? 0 : cells.size() / types.size());
        const std::uint32_t s = stringSize >= 0 ? std::uint32_t(stringSize) : std::uint32_t(strings.size());
        put(0xDDBBCC00u);
        put(f);
        put(r);
        put(s);
        for (auto t : types) put(t);
        for (auto c : cells) put(c);
        out += strings;
        return out;
    }
};

std::uint32_t FloatBits(float f) {
    std::uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

bool OpenBytes(DBCFile& table, const std::string& bytes) {
    return table.OpenFromMemory(bytes.data(), bytes.data() + bytes.size(), "test.bin");
}

void ExpectEmpty(const DBCFile& table) {
    EXPECT_EQ(table.GetRecordsNum(), 0);
    EXPECT_EQ(table.GetFieldsNum(), 0);
    EXPECT_EQ(table.Search_Posistion(0, 0), nullptr);
    EXPECT_EQ(table.Search_Index_EQU(1), nullptr);
}

// A table with INT, STRING, FLOAT and INT64 columns and three rows.
BinaryTable SampleBinary() {
    BinaryTable t;
    t.types = {0, 2, 1, 3};
    t.strings = std::string("alpha\0beta\0", 11);
    t.cells = {7, 0, FloatBits(0.5f), 123,                //
               9, 6, FloatBits(-2.0f), 0xFFFFFFFFu,       // -1 as INT64
               7, 6, FloatBits(3.0f), 0x7FFFFFFFu};        // duplicate key 7
    return t;
}

}  // namespace

TEST(DBCText, ReadsGbkFixtureWithItsEdgeCases) {
    DBCFile table(3000);
    ASSERT_TRUE(OpenText(table, ReadFixture("items_gbk.txt")));
    // The comment, the empty line and the row without a key add no record.
    ASSERT_EQ(table.GetFieldsNum(), 5);
    ASSERT_EQ(table.GetRecordsNum(), 4);

    const FIELD* one = table.Search_Index_EQU(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0].iValue, 1);
    EXPECT_EQ(GBKToUtf8(one[1].pString), "普通物品");
    EXPECT_FLOAT_EQ(one[2].fValue, 1.5f);
    EXPECT_EQ(*one[3].pInt64, 5000000000LL);  // beyond 32 bits, exactly
    EXPECT_STREQ(one[4].pString, "abc");

    // The first record with key 2 wins; its empty text cell is the empty text.
    const FIELD* two = table.Search_Index_EQU(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(GBKToUtf8(two[1].pString), "稀有物品");
    EXPECT_EQ(*two[3].pInt64, -7);
    EXPECT_STREQ(two[4].pString, "");

    // Missing trailing cells read as 0 and the empty text.
    const FIELD* three = table.Search_Index_EQU(3);
    ASSERT_NE(three, nullptr);
    EXPECT_STREQ(three[1].pString, "ab");
    EXPECT_FLOAT_EQ(three[2].fValue, 2.0f);
    EXPECT_EQ(*three[3].pInt64, 0);
    EXPECT_STREQ(three[4].pString, "");

    // Typed row records line up column N with cell N.
    struct _DBC_TEST_ROW {
        DBC::INT_CELL nID;
        DBC::STRING_CELL szName;
        DBC::FLOAT_CELL fScale;
        DBC::INT64_CELL nBig;
        DBC::STRING_CELL szNote;
    };
    const auto* row = reinterpret_cast<const _DBC_TEST_ROW*>(one);
    EXPECT_EQ((int)row->nID, 1);
    EXPECT_EQ((long long)row->nBig, 5000000000LL);
    EXPECT_STREQ((const char*)row->szNote, "abc");
}

TEST(DBCText, LineEndsAndLayoutRules) {
    const std::string body = "INT\tSTRING\nid\tname\n5\tx\n\n\n6\tyz\n";
    std::string crlf = body, cr = body;
    for (size_t p = 0; (p = crlf.find('\n', p)) != std::string::npos; p += 2) crlf.replace(p, 1, "\r\n");
    for (auto& c : cr)
        if (c == '\n') c = '\r';
    for (const std::string& text : {body, crlf, cr}) {
        DBCFile table(1);
        ASSERT_TRUE(OpenText(table, text));
        ASSERT_EQ(table.GetRecordsNum(), 2);
        EXPECT_STREQ(table.Search_Index_EQU(6)[1].pString, "yz");
    }

    struct Case {
        const char* text;
        bool ok;
        int records;
    } cases[] = {
        {"INT\tINT\ntitles", true, 0},            // type and title lines only: valid, empty
        {"INT\tINT\n", false, 0},                 // no title line
        {"", false, 0},                           // nothing at all
        {"int\tINT\ntitles\n1\t2\n", false, 0},   // type names are case-sensitive
        {"INT\t\tINT\n#x\n1\t2\n", true, 1},      // empty type names are skipped; '#' in line 2 is a title
        {"INT\tINT\nt\n1\t2\t3\t4\n", true, 1},   // extra cells are ignored
    };
    for (const auto& c : cases) {
        DBCFile table(2);
        EXPECT_EQ(OpenText(table, c.text), c.ok) << c.text;
        EXPECT_EQ(table.GetRecordsNum(), c.records) << c.text;
        if (!c.ok) ExpectEmpty(table);
    }
}

TEST(DBCText, StringSlotsAreAlignedToFourBytes) {
    // Texts of 2 and 3 bytes take slots of 4 and 8 bytes: the block holds 12 bytes.
    DBCFile table(1);
    ASSERT_TRUE(OpenText(table, "INT\tSTRING\nt\n1\tab\n2\tabc\n3\t\n"));
    const FIELD* a = table.Search_Index_EQU(1);
    const FIELD* b = table.Search_Index_EQU(2);
    EXPECT_EQ(b[1].pString - a[1].pString, 4);
    EXPECT_STREQ(b[1].pString, "abc");
    // The empty text is not laid into the block.
    EXPECT_STREQ(table.Search_Index_EQU(3)[1].pString, "");
}

TEST(DBCText, OverLongLineLosesItsHeadAndKeepsItsTail) {
    std::string text = "INT\tSTRING\nt\n";
    text += "1\t" + std::string(DBCFile::kLineSize + 10, 'a');  // longer than the line area
    text += "\n2\tok\n";
    DBCFile table(1);
    ASSERT_TRUE(OpenText(table, text));
    // The first 20,479 bytes read as an empty line; the tail ("aaa...") has no number as key.
    EXPECT_EQ(table.Search_Index_EQU(1), nullptr);
    ASSERT_NE(table.Search_Index_EQU(2), nullptr);
    EXPECT_EQ(table.GetRecordsNum(), 2);
    EXPECT_NE(table.Search_Index_EQU(0), nullptr);  // the tail row, key "aaa..." reads as 0

    DBCFile longTypes(2);
    EXPECT_FALSE(OpenText(longTypes, std::string(DBCFile::kLineSize + 5, 'I') + "\nt\n"));
}

TEST(DBCText, GetLineFromMemoryStepsOverLineEnds) {
    const char input[] = "ab\r\n\r\ncd";  // the last line has no end: it is not copied
    const char* end = input + sizeof(input) - 1;
    char line[16];
    memset(line, 'x', sizeof(line));
    const char* next = DBCFile::_GetLineFromMemory(line, sizeof(line), input, end);
    EXPECT_STREQ(line, "ab");
    ASSERT_EQ(next, input + 6);
    line[0] = 0;
    EXPECT_EQ(DBCFile::_GetLineFromMemory(line, sizeof(line), next, end), end);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(DBCFile::_GetLineFromMemory(line, sizeof(line), end, end), nullptr);
}

TEST(DBCBinary, ReadsTypesAndText) {
    DBCFile table(9);
    ASSERT_TRUE(OpenBytes(table, SampleBinary().Bytes()));
    EXPECT_EQ(table.GetFieldsNum(), 4);
    EXPECT_EQ(table.GetRecordsNum(), 3);
    const FIELD* seven = table.Search_Index_EQU(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_STREQ(seven[1].pString, "alpha");  // offset 0 is the first text of the block
    EXPECT_FLOAT_EQ(seven[2].fValue, 0.5f);
    EXPECT_EQ(*seven[3].pInt64, 123);
    const FIELD* nine = table.Search_Index_EQU(9);
    EXPECT_STREQ(nine[1].pString, "beta");
    EXPECT_EQ(*nine[3].pInt64, -1);  // 4-byte cells widen with their sign
    // The duplicate key stays reachable by position.
    EXPECT_FLOAT_EQ(table.Search_Posistion(2, 2)->fValue, 3.0f);
    EXPECT_EQ(seven, table.Search_Posistion(0, 0));
}

TEST(DBCBinary, SizeRulesAndTextFallback) {
    const std::string exact = SampleBinary().Bytes();
    {
        DBCFile table(1);
        EXPECT_TRUE(OpenBytes(table, exact + "trailing bytes are ignored"));
    }
    {
        DBCFile table(1);
        EXPECT_FALSE(OpenBytes(table, exact.substr(0, exact.size() - 1)));
        ExpectEmpty(table);
    }
    {
        // Shorter than a header: read as text, which it is not.
        DBCFile table(1);
        EXPECT_FALSE(OpenBytes(table, exact.substr(0, 15)));
    }
    {
        // The last byte of the string block is forced to zero.
        BinaryTable t;
        t.types = {0, 2};
        t.cells = {1, 0};
        t.strings = "abc";
        DBCFile table(1);
        ASSERT_TRUE(OpenBytes(table, t.Bytes()));
        EXPECT_STREQ(table.Search_Index_EQU(1)[1].pString, "ab");
    }
}

TEST(DBCBinary, HostileFilesAreRefused) {
    struct Case {
        const char* what;
        BinaryTable table;
    };
    std::vector<Case> cases;
    auto base = SampleBinary();
    {
        Case c{"negative field count", base};
        c.table.fields = -1LL & 0xFFFFFFFFLL;
        cases.push_back(c);
    }
    {
        Case c{"negative record count", base};
        c.table.records = 0x80000000LL;
        cases.push_back(c);
    }
    {
        Case c{"negative string size", base};
        c.table.stringSize = 0xFFFFFFF0LL;
        cases.push_back(c);
    }
    {
        // 4 * F * R wraps a 32-bit size check to a small number.
        Case c{"huge counts", base};
        c.table.fields = 0x40000000LL;
        c.table.records = 0x40000000LL;
        cases.push_back(c);
    }
    {
        Case c{"records without fields", base};
        c.table.types.clear();
        c.table.cells.clear();
        c.table.fields = 0;
        c.table.records = 1000;
        cases.push_back(c);
    }
    {
        Case c{"offset past the string block", base};
        c.table.cells[4 + 1] = 11;  // the block holds 11 bytes
        cases.push_back(c);
    }
    {
        Case c{"negative offset", base};
        c.table.cells[1] = 0xFFFFFFFCu;
        cases.push_back(c);
    }
    {
        Case c{"text column without a string block", base};
        c.table.strings.clear();
        cases.push_back(c);
    }
    {
        Case c{"unknown column type", base};
        c.table.types[2] = 4;
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        DBCFile table(5);
        EXPECT_FALSE(OpenBytes(table, c.table.Bytes())) << c.what;
        ExpectEmpty(table);
    }
}

TEST(DBCSearch, PositionAndValueLookups) {
    DBCFile table(1);
    ASSERT_TRUE(OpenText(table, "INT\tSTRING\tFLOAT\tINT64\nt\n1\tred\t0.5\t10000000000\n2\tblue\t1.5\t-3\n"));
    EXPECT_EQ(table.Search_Posistion(-1, 0), nullptr);
    EXPECT_EQ(table.Search_Posistion(2, 0), nullptr);  // at the number of cells
    EXPECT_EQ(table.Search_Posistion(0, -1), nullptr);
    ASSERT_NE(table.Search_Posistion(1, 3), nullptr);

    // Text by content: a copy of the text, not the table's own pointer.
    std::string blue = "blue";
    const FIELD* byText = table.Search_First_Column_Equ(1, FIELD(blue.c_str()));
    ASSERT_NE(byText, nullptr);
    EXPECT_EQ(byText->iValue, 2);
    EXPECT_EQ(table.Search_First_Column_Equ(2, FIELD(1.5f)), byText);
    long long big = 10000000000LL;
    EXPECT_EQ(table.Search_First_Column_Equ(3, FIELD(&big))->iValue, 1);
    EXPECT_EQ(table.Search_First_Column_Equ(0, FIELD(2)), byText);
    EXPECT_EQ(table.Search_First_Column_Equ(0, FIELD(3)), nullptr);
    EXPECT_EQ(table.Search_First_Column_Equ(4, FIELD(1)), nullptr);

    table.ClearInfo();
    ExpectEmpty(table);
}

namespace {

// What the C library reads from a cell text in the "C" locale, whatever the process locale:
// the reference the table reader must agree with.
struct CNumbers {
    int i;
    long long i64;
    float f;
};

CNumbers ReadWithCLibrary(const std::string& text) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    CNumbers n;
    n.i = (int)strtol_l(text.c_str(), nullptr, 10, c);
    n.i64 = strtoll_l(text.c_str(), nullptr, 10, c);
    const double d = strtod_l(text.c_str(), nullptr, c);
    n.f = d > 3.4028234663852886e38 ? HUGE_VALF : d < -3.4028234663852886e38 ? -HUGE_VALF : (float)d;
    return n;
}

// One row per text: a key, then the text as INT, FLOAT and INT64 cells.
void ExpectNumbersLikeTheCLibrary(const std::vector<std::string>& texts) {
    std::string body = "INT\tINT\tFLOAT\tINT64\nkey\ti\tf\tl\n";
    for (size_t k = 0; k < texts.size(); ++k) body += std::to_string(k + 1) + "\t" + texts[k] + "\t" + texts[k] + "\t" + texts[k] + "\n";
    DBCFile table(1);
    ASSERT_TRUE(OpenText(table, body));
    ASSERT_EQ(table.GetRecordsNum(), (int)texts.size());
    for (size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE("cell text \"" + texts[k] + "\"");
        const FIELD* row = table.Search_Posistion((int)k, 0);
        ASSERT_NE(row, nullptr);
        const CNumbers want = ReadWithCLibrary(texts[k]);
        EXPECT_EQ(row[1].iValue, want.i);
        EXPECT_EQ(*row[3].pInt64, want.i64);
        if (std::isnan(want.f)) {
            EXPECT_TRUE(std::isnan(row[2].fValue));
        } else {
            std::uint32_t got, expected;
            memcpy(&got, &row[2].fValue, 4);
            memcpy(&expected, &want.f, 4);
            EXPECT_EQ(got, expected) << row[2].fValue << " vs " << want.f;
        }
    }
}

}  // namespace

TEST(DBCText, NumbersAtTheLimitsSignsAndTrailingTextReadAsBefore) {
    // The results the reader has always given (the C library's conversions), pinned by hand
    // where they are least obvious.
    struct Case {
        const char* text;
        int i;
        long long i64;
        float f;
    } cases[] = {
        {"2147483647", 2147483647, 2147483647LL, 2147483648.0f},
        {"2147483648", -2147483647 - 1, 2147483648LL, 2147483648.0f},      // INT wraps past 32 bits
        {"4294967295", -1, 4294967295LL, 4294967296.0f},                   // colours written unsigned
        {"-2147483649", 2147483647, -2147483649LL, -2147483648.0f},
        {"9223372036854775807", -1, 9223372036854775807LL, 9.223372e18f},
        {"99999999999999999999", -1, 9223372036854775807LL, 1e20f},        // 64-bit limit, then the wrap
        {"-99999999999999999999", 0, -9223372036854775807LL - 1, -1e20f},
        {"+7", 7, 7, 7.0f},
        {" \v\f 8", 8, 8, 8.0f},                                           // leading blanks
        {"+-7", 0, 0, 0.0f},                                               // one sign only
        {"- 7", 0, 0, 0.0f},
        {"12abc", 12, 12, 12.0f},                                          // trailing text is ignored
        {"1.5e3x", 1, 1, 1500.0f},
        {"0x1A", 0, 0, 26.0f},                                             // hex only for FLOAT
        {"-0x1.8p3", 0, 0, -12.0f},
        {"0x.8", 0, 0, 0.5f},
        {"0xinf", 0, 0, 0.0f},                                             // the 0 only
        {"0x-1", 0, 0, 0.0f},
        {"1e40", 1, 1, HUGE_VALF},                                         // beyond float: infinity
        {"-1e400", -1, -1, -HUGE_VALF},                                    // beyond double too
        {"1e-400", 1, 1, 0.0f},
        {".5", 0, 0, 0.5f},
        {"5.", 5, 5, 5.0f},
        {"1e", 1, 1, 1.0f},
        {"-infinity", 0, 0, -HUGE_VALF},
        {"abc", 0, 0, 0.0f},
        {"", 0, 0, 0.0f},                                                  // empty cell
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) texts.push_back(c.text);
    ExpectNumbersLikeTheCLibrary(texts);

    std::string body = "INT\tINT\tFLOAT\tINT64\nkey\ti\tf\tl\n";
    for (size_t k = 0; k < texts.size(); ++k) body += std::to_string(k + 1) + "\t" + texts[k] + "\t" + texts[k] + "\t" + texts[k] + "\n";
    DBCFile table(1);
    ASSERT_TRUE(OpenText(table, body));
    for (size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(texts[k]);
        const FIELD* row = table.Search_Index_EQU((int)k + 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row[1].iValue, cases[k].i);
        EXPECT_EQ(*row[3].pInt64, cases[k].i64);
        EXPECT_FLOAT_EQ(row[2].fValue, cases[k].f);
    }
}

TEST(DBCText, RandomNumberTextsReadLikeTheCLibrary) {
    // Texts made of the characters numbers are written with, in any order.
    const char alphabet[] = " +-.0123456789eEpPxXaAfFinNty(9)";
    std::mt19937 rng(20261218);
    std::vector<std::string> texts;
    for (int k = 0; k < 4000; ++k) {
        // Every fourth text starts like a hexadecimal number.
        std::string t = k % 4 == 0 ? (k % 8 == 0 ? "0x" : "-0X") : "";
        const int len = (int)(rng() % 14);
        for (int n = 0; n < len; ++n) {
            // Digits twice as likely as the rest, so most texts hold a number somewhere.
            t.push_back(rng() % 2 ? char('0' + rng() % 10) : alphabet[rng() % (sizeof(alphabet) - 1)]);
        }
        texts.push_back(t);
    }
    // Long digit runs around the 32- and 64-bit limits and the double range.
    for (int digits : {9, 10, 11, 18, 19, 20, 21, 309, 310}) {
        for (const char* sign : {"", "-", "+"}) {
            std::string t = sign;
            for (int n = 0; n < digits; ++n) t.push_back(char('0' + (n == 0 ? 1 + rng() % 9 : rng() % 10)));
            texts.push_back(t);
            texts.push_back("0." + std::string((size_t)digits, '0') + "7");
        }
    }
    ExpectNumbersLikeTheCLibrary(texts);
}

TEST(DBCBinary, EveryCellLandsAtItsRecordAndColumn) {
    // Seven columns of every type over fifty records: the reader fills column by column.
    BinaryTable t;
    t.types = {0, 1, 2, 3, 0, 2, 3};
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 7; ++c) {
            switch (t.types[c]) {
                case 1: t.cells.push_back(FloatBits(r + c / 8.0f)); break;
                case 2: {
                    t.cells.push_back((std::uint32_t)t.strings.size());
                    t.strings += "r" + std::to_string(r) + "c" + std::to_string(c);
                    t.strings.push_back('\0');
                    break;
                }
                default: t.cells.push_back((std::uint32_t)(r * 100 + c)); break;
            }
        }
    }
    DBCFile table(1);
    ASSERT_TRUE(OpenBytes(table, t.Bytes()));
    ASSERT_EQ(table.GetRecordsNum(), 50);
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 7; ++c) {
            const FIELD* cell = table.Search_Posistion(r, c);
            ASSERT_NE(cell, nullptr);
            switch (t.types[c]) {
                case 0: EXPECT_EQ(cell->iValue, r * 100 + c); break;
                case 1: EXPECT_EQ(cell->fValue, r + c / 8.0f); break;
                case 2: EXPECT_EQ(std::string(cell->pString), "r" + std::to_string(r) + "c" + std::to_string(c)); break;
                case 3: EXPECT_EQ(*cell->pInt64, r * 100 + c); break;
            }
        }
        EXPECT_EQ(table.Search_Index_EQU(r * 100), table.Search_Posistion(r, 0));
    }

    // A bad text offset in the last record, met after earlier columns were filled, still leaves
    // the table empty.
    t.cells[49 * 7 + 5] = 0x7FFFFFF0u;
    DBCFile bad(2);
    EXPECT_FALSE(OpenBytes(bad, t.Bytes()));
    ExpectEmpty(bad);
}
