// Row table storage: values kept in blocks and arenas must stay where they were made,
// short and long texts must read back the same, and the codec's whole-cell copies must
// put exactly the bytes of each letter on the wire.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/CJson.h"
#include "net/FlashMsg.h"
#include "net_test_util.h"

using namespace nettest;

namespace {

const unsigned short kCmd = 0x7002;

TEST(RowStore, ValuesKeepTheirAddressWhileTheRowGrows) {
    CJSON_ARRAY row;
    std::vector<CJSON_VALUE*> made;
    for (int i = 0; i < 40; ++i) {
        if (i % 7 == 3) {
            CJSON_VALUE* v = JSON_VALUE();  // handed over: kept as it is
            v->WriteInt(i);
            row.AddValue(v);
        } else {
            row.Append(i);
        }
        made.push_back(row[i]);
    }
    ASSERT_EQ(40, row.ValueCount());
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(made[i], row[i]) << i;
        EXPECT_EQ(i, row[i]->ReadInt()) << i;
    }
    row.Release();
    EXPECT_EQ(0, row.ValueCount());
    row.Append("again");
    EXPECT_STREQ("again", row[0]->ReadString());
}

TEST(RowStore, TextsEitherSideOfTheInlineLimitReadBack) {
    for (size_t len : {1u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 200u, 4095u}) {
        SCOPED_TRACE(len);
        std::string text(len, 'q');
        text[0] = 'A';
        CJSON_ARRAY row;
        row.Append(text.c_str());
        EXPECT_EQ(text, row[0]->ReadString());

        // The same text through a packet and back into a table.
        CJSON src;
        CJSON_ARRAY* r = JSON_ARRAY();
        r->Append(text.c_str());
        r->Append(7);
        src.AddArray(r);
        FLASH_MSG m;
        ASSERT_EQ(1, m.SetCMD(kCmd, "%[%s%d]", &src));
        CJSON out;
        ASSERT_EQ(1, m.GetCMD("%[%s%d]", &out));
        EXPECT_EQ(text, (*out[0])[0]->ReadString());
        EXPECT_EQ(7, (*out[0])[1]->ReadInt());
    }
}

TEST(RowStore, ReceivedTextStopsAtAZeroByte) {
    // "ab", zero, "cd" as a short text, and the same behind 16 letters as a long one.
    const std::string shortText("ab\0cd", 5);
    const std::string longText = std::string(16, 'z') + shortText;
    for (const std::string& t : {shortText, longText}) {
        Bytes p;
        Put32(p, 1);
        Put32(p, (unsigned)t.size());
        p.insert(p.end(), t.begin(), t.end());
        for (size_t k = 0; k < 4 - t.size() % 4; ++k) p.push_back(0);
        FLASH_MSG m;
        SetPayload(m, p);
        CJSON out;
        ASSERT_EQ(1, m.GetCMD("%[%s]", &out));
        EXPECT_EQ(t.substr(0, t.find('\0')), (*out[0])[0]->ReadString());
    }
}

TEST(RowStore, NarrowValuesPackOnlyTheirOwnBytes) {
    // Each value first holds all ones, then gets its own narrower write: only the
    // letter's bytes may reach the wire.
    struct Case {
        const char* format;
        void (*write)(CJSON_VALUE*);
        const char* hex;
    };
    const Case cases[] = {
        {"%[%b]", [](CJSON_VALUE* v) { v->WriteByte(5); }, "01 00 00 00 05 00 00 00"},
        {"%[%t]", [](CJSON_VALUE* v) { v->WriteShort(7); }, "01 00 00 00 07 00 00 00"},
        {"%[%d]", [](CJSON_VALUE* v) { v->WriteInt(9); }, "01 00 00 00 09 00 00 00"},
        {"%[%f]", [](CJSON_VALUE* v) { v->WriteFloat(1.0f); }, "01 00 00 00 00 00 80 3f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CJSON t;
        CJSON_ARRAY* r = JSON_ARRAY();
        CJSON_VALUE* v = JSON_VALUE();
        v->WriteLong(-1);
        c.write(v);
        r->AddValue(v);
        t.AddArray(r);
        FLASH_MSG m;
        ASSERT_EQ(1, m.SetCMD(kCmd, c.format, &t));
        EXPECT_EQ(c.hex, ToHex(Payload(m)));
    }
}

// Builds rows of every kind a group carries, with values at the edges of their widths.
void FillEveryKind(CJSON& t, int rows) {
    for (int i = 0; i < rows; ++i) {
        CJSON_ARRAY* r = JSON_ARRAY();
        r->Append((unsigned char)(255 - i));
        r->Append((unsigned char)i);
        r->Append((short)(-1 - i));
        r->Append(-2147483647 - 1 + i);
        r->Append(-0.5f * (float)i);
        r->Append((long long)(-9223372036854775807LL - 1 + i));
        r->Append(1e300 / (i + 1));
        r->Append(std::string(16 + (size_t)i, (char)('a' + i)).c_str());
        CJSON* inner = JSON();
        CJSON_ARRAY* ir = JSON_ARRAY();
        ir->Append(i);
        inner->AddArray(ir);
        r->Append(inner);
        t.AddArray(r);
    }
}

const char* kEveryKind = "%[%b%B%t%d%f%l%F%s%[%d]]";

void ExpectSameRows(const CJSON& a, const CJSON& b) {
    ASSERT_EQ(a.ArrayCount(), b.ArrayCount());
    for (int i = 0; i < a.ArrayCount(); ++i) {
        const CJSON_ARRAY& x = *a[i];
        const CJSON_ARRAY& y = *b[i];
        ASSERT_EQ(x.ValueCount(), y.ValueCount()) << i;
        for (int k = 0; k < x.ValueCount(); ++k) {
            SCOPED_TRACE(testing::Message() << "row " << i << " value " << k);
            EXPECT_EQ(x[k]->Type(), y[k]->Type());
            if (x[k]->Type() == JSON_TYPE_STRING) {
                EXPECT_STREQ(x[k]->ReadString(), y[k]->ReadString());
            } else if (x[k]->Type() == JSON_TYPE_JSON) {
                ExpectSameRows(*x[k]->ReadJson(), *y[k]->ReadJson());
            } else {
                EXPECT_EQ(x[k]->ReadLong(), y[k]->ReadLong());  // the whole cell, zero-extended
            }
        }
    }
}

TEST(RowStore, EveryKindRoundTripsAndPacksTheSameBytesAgain) {
    CJSON src;
    FillEveryKind(src, 3);
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, kEveryKind, &src));
    CJSON out;
    ASSERT_EQ(1, m.GetCMD(kEveryKind, &out));
    ExpectSameRows(src, out);
    EXPECT_EQ(65535, (*out[0])[2]->ReadInt());  // a received short -1 reads zero-extended

    FLASH_MSG again;
    ASSERT_EQ(1, again.SetCMD(kCmd, kEveryKind, &out));
    EXPECT_EQ(ToHex(Payload(m)), ToHex(Payload(again)));
}

TEST(RowStore, ReceivedRowsMixWithHandMadeOnesAndTheTableRefills) {
    CJSON src;
    FillEveryKind(src, 2);
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, kEveryKind, &src));

    CJSON t;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(1, m.GetCMD(kEveryKind, &t));
        CJSON_ARRAY* extra = JSON_ARRAY();
        extra->Append(42);
        t.AddArray(extra);
        // A received row grows past the room it was made with.
        CJSON_ARRAY* first = t[0];
        CJSON_VALUE* kept = (*first)[7];
        for (int k = 0; k < 20; ++k) first->Append(k);
        EXPECT_EQ(kept, (*first)[7]);
        EXPECT_EQ(src[0]->ValueCount() + 20, first->ValueCount());
        EXPECT_EQ(19, (*first)[first->ValueCount() - 1]->ReadInt());
        EXPECT_EQ(42, (*t[2])[0]->ReadInt());
        EXPECT_STREQ((*src[1])[7]->ReadString(), (*t[1])[7]->ReadString());
        t.Release();  // the sanitizer build reports a wrong free or a leak here
        EXPECT_EQ(0, t.ArrayCount());
    }
}

}  // namespace

TEST(RowStore, ReceivedLongTextsAndNestedTablesLiveInTheirTable) {
    // Rows of a long text and a nested group of (long text, int): all of it is laid in the
    // receiving table; it must read back, survive a rewrite of one value, and go with Release.
    const std::string names[] = {std::string(13, 'n'), std::string(40, 'o'), std::string(3000, 'p')};
    CJSON src;
    for (int r = 0; r < 3; ++r) {
        CJSON_ARRAY* row = JSON_ARRAY();
        row->Append(names[r].c_str());
        CJSON* inner = JSON();
        for (int k = 0; k <= r; ++k) {
            CJSON_ARRAY* in = JSON_ARRAY();
            in->Append((names[k] + "-inner").c_str());
            in->Append(r * 10 + k);
            inner->AddArray(in);
        }
        row->Append(inner);
        src.AddArray(row);
    }
    FLASH_MSG m;
    ASSERT_EQ(1, m.SetCMD(kCmd, "%[%s%[%s%d]]", &src));
    const Bytes wire = Payload(m);

    CJSON out;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(1, m.GetCMD("%[%s%[%s%d]]", &out));
        ASSERT_EQ(3, out.ArrayCount());
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(names[r], (*out[r])[0]->ReadString());
            const CJSON* inner = (*out[r])[1]->ReadJson();
            ASSERT_NE(nullptr, inner);
            ASSERT_EQ(r + 1, inner->ArrayCount());
            for (int k = 0; k <= r; ++k) {
                EXPECT_EQ(names[k] + "-inner", (*(*inner)[k])[0]->ReadString());
                EXPECT_EQ(r * 10 + k, (*(*inner)[k])[1]->ReadInt());
            }
        }
        // Packing what was received gives the same bytes.
        FLASH_MSG again;
        ASSERT_EQ(1, again.SetCMD(kCmd, "%[%s%[%s%d]]", &out));
        EXPECT_EQ(wire, Payload(again));

        // A received text written over with a text of its own belongs to the value now.
        (*out[1])[0]->Release();
        (*out[1])[0]->WriteString(std::string(50, 'z').c_str());
        EXPECT_EQ(std::string(50, 'z'), (*out[1])[0]->ReadString());
        out.Release();
        EXPECT_EQ(0, out.ArrayCount());
    }
}
