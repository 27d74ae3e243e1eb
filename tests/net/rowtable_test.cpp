// Row tables: typed values, ownership and the zero-extended reads.
#include <gtest/gtest.h>

#include <string>

#include "net/CJson.h"

namespace {

TEST(RowTable, IndexingOutsideGivesNull) {
    CJSON t;
    EXPECT_EQ(0, t.ArrayCount());
    EXPECT_EQ(nullptr, t[0]);
    t.AddArray(JSON_ARRAY());
    t.AddArray(nullptr);
    EXPECT_EQ(1, t.ArrayCount());
    EXPECT_EQ(nullptr, t[-1]);
    EXPECT_EQ(nullptr, t[1]);
    CJSON_ARRAY* r = t[0];
    r->Append(1);
    r->AddValue(nullptr);
    EXPECT_EQ(1, r->ValueCount());
    EXPECT_EQ(nullptr, (*r)[-1]);
    EXPECT_EQ(nullptr, (*r)[1]);
}

TEST(RowTable, TagsAndReads) {
    CJSON_ARRAY r;
    r.Append((unsigned char)200);
    r.Append((short)-1);
    r.Append(-1);
    r.Append(1.5f);
    r.Append(2.25);
    r.Append(-5LL);
    r.Append((CJSON*)nullptr);
    r.Append("");
    ASSERT_EQ(8, r.ValueCount());
    const short tags[] = {1, 6, 4, 3, 2, 5, -1, 7};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tags[i], r[i]->Type()) << i;
    EXPECT_EQ(200, r[0]->ReadInt());         // byte read wide
    EXPECT_EQ(65535, r[1]->ReadInt());       // short -1 zero-extended
    EXPECT_EQ(4294967295LL, r[2]->ReadLong());
    EXPECT_EQ(255, r[2]->ReadByte());
    EXPECT_EQ(-1, r[2]->ReadShort());
    EXPECT_EQ(1.5f, r[3]->ReadFloat());
    EXPECT_EQ(0x3FC00000, r[3]->ReadInt());  // a float's bit pattern
    EXPECT_EQ(2.25, r[4]->ReadDouble());
    EXPECT_EQ(-5, r[5]->ReadLong());
    EXPECT_STREQ("", r[7]->ReadString());
    EXPECT_EQ(1, r[2]->IsType(4));
    EXPECT_EQ(0, r[1]->IsType(4));
    EXPECT_EQ(nullptr, r[2]->ReadJson());
    EXPECT_STREQ("", r[2]->ReadString());
}

TEST(RowTable, TextLimit) {
    CJSON_ARRAY r;
    std::string t4095(4095, 'a'), t4096(4096, 'b');
    r.Append(t4095.c_str());
    r.Append(t4096.c_str());
    EXPECT_EQ(t4095, r[0]->ReadString());
    EXPECT_EQ(7, r[1]->Type());
    EXPECT_STREQ("", r[1]->ReadString());
}

TEST(RowTable, ReleaseFreesNestedLevelsAndTableIsReusable) {
    CJSON t;
    for (int i = 0; i < 3; ++i) {
        CJSON_ARRAY* r = JSON_ARRAY();
        CJSON* inner = JSON();
        CJSON_ARRAY* ir = JSON_ARRAY();
        ir->Append("deep");
        CJSON* deeper = JSON();
        deeper->AddArray(JSON_ARRAY());
        ir->Append(deeper);
        inner->AddArray(ir);
        r->Append(inner);
        t.AddArray(r);
    }
    EXPECT_STREQ("deep", (*(*(*t[2])[0]->ReadJson())[0])[0]->ReadString());
    t.Release();  // the sanitizer build reports any leak of the nested levels
    EXPECT_EQ(0, t.ArrayCount());
    CJSON_ARRAY* r = JSON_ARRAY();
    r->Append(7);
    t.AddArray(r);
    EXPECT_EQ(7, (*t[0])[0]->ReadInt());

    CJSON_VALUE* v = JSON_VALUE();
    v->WriteJson(JSON());
    v->Release();
    EXPECT_EQ(-1, v->Type());
    EXPECT_EQ(0, v->ReadLong());
    v->WriteJson(nullptr);  // changes nothing
    EXPECT_EQ(-1, v->Type());
    delete v;
    JSON_ARRAY_FREE(nullptr);
}

}  // namespace
