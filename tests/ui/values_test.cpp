// The value types: SParam under every tag and every reader, text labels, batch-node records,
// event records, the colour table, the UI effects, type definitions and control templates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "core/DBCFile.h"
#include "ui/ColorTable.h"
#include "ui/CtrlDef.h"
#include "ui/DefCtrlMgr.h"
#include "ui/UIDefine.h"
#include "ui/UIEffectMgr.h"
#include "ui/UIObject.h"
#include "ui/UITypeDefineMgr.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

int g_marker = 0;

// What every reader answers for one value.
struct Reading {
    const char* tag;
    SParam value;
    int i;
    float f;
    bool b;
    std::string s;
    float px, py;
    void* p;
    CRect rect;
    long long l;
    long long nodeId;
    std::string labelText;  // TextLable().m_strText
};

SParam Empty() {
    SParam v;
    v.m_nType = SPARAM_EMPTY;
    return v;
}

CTextLable Label(const std::string& text) {
    CTextLable l;
    l.m_strType = "Text";
    l.m_strText = text;
    return l;
}

}  // namespace

TEST(SParamTest, EveryTagUnderEveryReader) {
    CTextLable label = Label("hi");
    const CRect zero(0, 0, 0, 0);
    const std::string def = CTextLable().m_strText;
    std::vector<Reading> rows = {
        {"empty", Empty(), 0, 0, false, "", 0, 0, nullptr, zero, 0, 0, def},
        {"int", SParam(7), 7, 0, false, "", 0, 0, nullptr, zero, 7, 0, def},
        {"negative int", SParam(-3), -3, 0, false, "", 0, 0, nullptr, zero, -3, 0, def},
        {"float", SParam(2.5f), 0, 2.5f, false, "", 0, 0, nullptr, zero, 0, 0, def},
        {"bool", SParam(true), 0, 0, true, "", 0, 0, nullptr, zero, 0, 0, def},
        {"string", SParam("abc"), 0, 0, false, "abc", 0, 0, nullptr, zero, 0, 0, def},
        {"point", SParam(CCPoint(3, 4)), 0, 0, false, "", 3, 4, nullptr, zero, 0, 0, def},
        {"size", SParam(MakeCSize(5, 6)), 0, 0, false, "", 5, 6, nullptr, zero, 0, 0, def},
        {"pointer", SParam((void*)&g_marker), 0, 0, false, "", 0, 0, &g_marker, zero, 0, 0, def},
        {"rect", SParam(MakeCRect(1, 2, 3, 4)), 0, 0, false, "", 0, 0, nullptr, CRect(1, 2, 3, 4), 0, 0, def},
        {"label", SParam(label), 0, 0, false, "", 0, 0, nullptr, zero, 0, 0, "hi"},
        {"int64", SParam(0x100000005LL), 5, 0, false, "", 0, 0, nullptr, zero, 0x100000005LL, 0, def},
        {"bnode", SParam(MakeCBNode(9, 1, 2, 3, "n")), 0, 0, false, "", 0, 0, nullptr, zero, 0, 9, def},
    };
    for (const Reading& r : rows) {
        SCOPED_TRACE(r.tag);
        const SParam& v = r.value;
        EXPECT_EQ(r.i, v.GetInt());
        EXPECT_EQ(r.f, v.GetFloat());
        EXPECT_EQ(r.b, v.GetBool());
        EXPECT_EQ(r.s, v.stdString());
        EXPECT_EQ(r.px, v.GetPoint().x);
        EXPECT_EQ(r.py, v.GetPoint().y);
        EXPECT_EQ(r.px, v.GetSize().width);
        EXPECT_EQ(r.p, v.GetPointer());
        EXPECT_TRUE(r.rect.equals(v.ccRect())) << v.ccRect().origin.x << "," << v.ccRect().size.width;
        EXPECT_EQ(r.l, v.GetInt64());
        EXPECT_EQ(r.nodeId, v.GetBNode().m_lID);
        EXPECT_EQ(r.labelText, v.TextLable().m_strText);
        // A copy reads the same.
        SParam copy = v;
        EXPECT_EQ(v.m_nType, copy.m_nType);
        EXPECT_EQ(r.i, copy.GetInt());
        EXPECT_EQ(r.s, copy.stdString());
        EXPECT_EQ(r.labelText, copy.TextLable().m_strText);
    }
}

TEST(SParamTest, DefaultIsTheIntegerZeroAndFalseIsAByte) {
    SParam v;
    EXPECT_EQ(SPARAM_INT, v.m_nType);
    EXPECT_EQ(0, v.GetInt());
    EXPECT_FALSE(SParam(false).GetBool());
    EXPECT_EQ(SPARAM_BOOL, SParam(false).m_nType);
    EXPECT_EQ(SPARAM_FLOAT, SParam(1.5).m_nType);  // a double literal is a float value
}

TEST(SParamTest, IsEqualComparesValuesOnlyForPlainTags) {
    struct Case {
        const char* what;
        SParam a, b;
        bool equal;
    };
    CTextLable l = Label("x");
    std::vector<Case> cases = {
        {"empty", Empty(), Empty(), true},
        {"same int", SParam(1), SParam(1), true},
        {"other int", SParam(1), SParam(2), false},
        {"int vs int64", SParam(1), SParam(1LL), false},
        {"same float", SParam(0.5f), SParam(0.5f), true},
        {"same bool", SParam(true), SParam(true), true},
        {"other bool", SParam(true), SParam(false), false},
        {"same string", SParam("a"), SParam(std::string("a")), true},
        {"same int64", SParam(5LL), SParam(5LL), true},
        {"same point", SParam(CCPoint(1, 1)), SParam(CCPoint(1, 1)), false},
        {"same pointer", SParam((void*)&g_marker), SParam((void*)&g_marker), false},
        {"same rect", SParam(MakeCRect(1, 1, 1, 1)), SParam(MakeCRect(1, 1, 1, 1)), false},
        {"same label", SParam(l), SParam(l), false},
        {"same bnode", SParam(MakeCBNode(1, 0, 0, 0, "")), SParam(MakeCBNode(1, 0, 0, 0, "")), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.equal, c.a.IsEqual(c.b)) << c.what;
}

TEST(SParamTest, TextLabelSurvivesTheFixedFormCutToItsArrays) {
    CTextLable l;
    l.m_strType = "Pic";
    l.m_strText = std::string(600, 'a');
    l.m_strCode = "123456";  // four characters fit
    l.m_strPic = std::string(40, 'p');
    l.m_strHeight = "12";
    SParam v(l);
    CTextLable back = v.TextLable();
    EXPECT_EQ("Pic", back.m_strType);
    EXPECT_EQ(std::string(511, 'a'), back.m_strText);
    EXPECT_EQ("1234", back.m_strCode);
    EXPECT_EQ(std::string(31, 'p'), back.m_strPic);
    EXPECT_EQ("12", back.m_strHeight);
    EXPECT_EQ("false", back.m_strUnderline);  // defaults travel too
    EXPECT_EQ("000", CTextLable().m_strCode);
    EXPECT_EQ("0", CTextLable().m_strColor);
}

TEST(SParamTest, BatchNodeNameIsCutTo511) {
    CBNode n = MakeCBNode(-7, 1.5f, 2.5f, 255000000, std::string(700, 'n'));
    EXPECT_EQ(511u, strlen(n.m_szName));
    SParam v(n);
    CBNode back = v.GetBNode();
    EXPECT_EQ(-7, back.m_lID);
    EXPECT_EQ(1.5f, back.m_fX);
    EXPECT_EQ(255000000, back.m_nColor);
    EXPECT_EQ(std::string(511, 'n'), back.m_szName);
}

TEST(EventRecordTest, ControlRecordsForwardToTheEventTheyWrap) {
    int dummy = 0;
    UIEventParamPointer inner(UIEVT_TOUCH_UP_IN, &dummy);
    UIEventCtrl mid(&inner, "Button", 12);
    UIEventCtrl outer(&mid, "Dialog", 11);
    EXPECT_EQ(32, outer.getEventID());
    EXPECT_EQ(&dummy, outer.getPointer());
    EXPECT_EQ("Dialog", outer.getCtrlID());
    EXPECT_EQ(11, outer.getIndex());
    EXPECT_EQ(&mid, outer.getParam());
    EXPECT_TRUE(outer.getBool());

    UIEventCtrl empty(nullptr, "x", 1);
    EXPECT_EQ(0, empty.getEventID());
    EXPECT_EQ(nullptr, empty.getPointer());
    EXPECT_TRUE(empty.getBool());

    UIEventParamFloat f(UIEVT_SLIDER_CHANGED, 0.75f);
    UIEventCtrl wf(&f, "Slider", 3);
    EXPECT_EQ(0.75f, wf.getFloat());
    EXPECT_EQ(-1, f.getIndex());

    // The text is read through the const form; the plain record answers empty.
    UIEventParamString s(UIEVT_ERROR, "oops");
    const UIEventParamString& cs = s;
    EXPECT_EQ("oops", cs.getString());
    UIEventEx& plain = s;
    EXPECT_EQ("", plain.getString());
}

TEST(HelpersTest, PaddingAndCharacterSets) {
    EXPECT_EQ("007", _tostring(7, 3, '0'));
    EXPECT_EQ("1234", _tostring(1234, 2, '0'));
    EXPECT_EQ("-5", _tostring(-5, 0, '0'));
    EXPECT_EQ("  9", _tostring(9, 3, ' '));

    // Each pair of character sets has its own converter: a later call with other names must
    // not reuse the first one.
    char gbk[2] = {0, 0}, ucs[2] = {0, 0};
    TextCodingChange("\xe4\xb8\xad", gbk, "UTF-8", "GBK");  // U+4E2D
    EXPECT_EQ((char)0xd6, gbk[0]);
    EXPECT_EQ((char)0xd0, gbk[1]);
    TextCodingChange("\xe4\xb8\xad", ucs, "UTF-8", "UCS-2BE");
    EXPECT_EQ((char)0x4e, ucs[0]);
    EXPECT_EQ((char)0x2d, ucs[1]);
    char untouched[2] = {'x', 'y'};
    TextCodingChange("a", untouched, "UTF-8", "NO-SUCH-SET");
    EXPECT_EQ('x', untouched[0]);
}

// ---------------------------------------------------------------- colour table

TEST(ColorTableTest, ParsesLinesAndStopsAtTheFirstRepeatedColour) {
    struct Case {
        const char* what;
        std::string text;
        size_t count;
        std::vector<std::pair<std::string, int>> found;
    };
    std::vector<Case> cases = {
        {"plain",
         "h\th\th\th\nt\tt\tt\tt\n7\t255\t0\t0\n8\t1\t2\t3\n",
         2,
         {{"255000000", 7}, {"001002003", 8}}},
        {"no last line end", "h\th\th\th\nt\tt\tt\tt\n3\t10\t20\t30", 1, {{"010020030", 3}}},
        {"repeat ends the load",
         "h\th\th\th\nt\tt\tt\tt\n1\t1\t1\t1\n2\t2\t2\t2\n3\t1\t1\t1\n4\t4\t4\t4\n",
         2,
         {{"001001001", 1}, {"002002002", 2}}},
        {"cut before the third tab", "h\th\th\th\nt\tt\tt\tt\n1\t5\t5\t5\n2\t9\t9", 1, {{"005005005", 1}}},
        {"long numbers kept whole", "h\th\th\th\nt\tt\tt\tt\n1\t1000\t0\t0\n", 1, {{"1000000000", 1}}},
        {"empty", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CColorTableMgr mgr;
        mgr.LoadFromMemory(c.text.data(), c.text.size());
        EXPECT_EQ(c.count, mgr.Count());
        for (auto& f : c.found) {
            const CColorTable* rec = mgr.Find(f.first);
            ASSERT_NE(nullptr, rec) << f.first;
            EXPECT_EQ(f.second, rec->m_nID);
        }
    }
}

TEST(ColorTableTest, TheShippedTableAnswersThreeDigitIndices) {
    ui_test::useTestResources();
    EXPECT_EQ("005", getColorID("255000000"));
    EXPECT_EQ("007", getColorID("128128128"));
    EXPECT_EQ("000", getColorID("255255255"));
    EXPECT_EQ("999", getColorID("001001001"));
    EXPECT_EQ(42u, shareColorTableMgr()->Count());
}

TEST(ColorTableTest, TheShippedTableReadsAsDataTable5191) {
    ui_test::useTestResources();
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData("Config/fontcolor.txt", "rb", &size);
    ASSERT_NE(nullptr, data);
    std::vector<char> text(data, data + size);
    delete[] data;
    text.push_back(0);
    DBC::DBCFile table(5191);
    ASSERT_TRUE(table.OpenFromMemory(text.data(), text.data() + text.size(), "fontcolor.txt"));
    ASSERT_EQ(4, table.GetFieldsNum());
    ASSERT_EQ(42, table.GetRecordsNum());
    std::set<int> colours;
    for (int id = 0; id < 42; ++id) {
        const DBC::FIELD* row = table.Search_Index_EQU(id);
        ASSERT_NE(nullptr, row) << id;
        for (int c = 1; c <= 3; ++c) EXPECT_TRUE(row[c].iValue >= 0 && row[c].iValue <= 255);
        colours.insert(row[1].iValue * 1000000 + row[2].iValue * 1000 + row[3].iValue);
    }
    EXPECT_EQ(42u, colours.size()) << "colours must be distinct";
}

// ---------------------------------------------------------------- UI effects

TEST(UIEffectTest, RowsOfElevenFieldsAfterTwoHeaders) {
    const std::string head = "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\nA\tB\tC\tD\tE\tF\tG\tH\tI\tJ\tK\n";
    struct Case {
        const char* what;
        std::string body;
        std::vector<int> ids;
    };
    std::vector<Case> cases = {
        {"headers only", "", {}},
        {"two rows",
         "1\tx.plist\tx\t4\t100\t32\t32\t0\t0\t0\t0\n2\ty.plist\ty\t2\t50\t8\t8\t1\t2\t3\t4\r\n",
         {1, 2}},
        {"repeat ends",
         "1\tx\tx\t1\t1\t1\t1\t0\t0\t0\t0\n1\tz\tz\t1\t1\t1\t1\t0\t0\t0\t0\n3\tw\tw\t1\t1\t1\t1\t0\t0\t0\t0"
         "\n",
         {1}},
        {"partial last row dropped", "1\tx\tx\t1\t1\t1\t1\t0\t0\t0\t0\n5\tcut\there", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = head + c.body;
        CUIEffectMgr mgr;  // whatever the shipped file held
        mgr.Clear();
        mgr.LoadFromMemory(text.data(), text.size());
        std::vector<int> ids;
        for (auto& kv : mgr.m_mapEffect) ids.push_back(kv.first);
        EXPECT_EQ(c.ids, ids);
    }
    std::string text = head + "2\ty.plist\ty\t2\t50\t8\t9\t1\t2\t3\t4\r\n";
    CUIEffectMgr mgr;
    mgr.Clear();
    mgr.LoadFromMemory(text.data(), text.size());
    CUIEffect* e = mgr.Find(2);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ("y.plist", e->m_Plist);
    EXPECT_EQ("y", e->m_FramePrefix);
    EXPECT_EQ(50, e->m_FrameInterval);
    EXPECT_EQ(9, e->m_Height);
    EXPECT_EQ(4, e->m_Extra4);
}

TEST(UIEffectTest, ShippedEffectsNameFramesThatExist) {
    ui_test::useTestResources();
    CUIEffectMgr* mgr = sharedUIEffectMgr();
    ASSERT_FALSE(mgr->m_mapEffect.empty());
    for (auto& kv : mgr->m_mapEffect) {
        CUIEffect* e = kv.second;
        SCOPED_TRACE(e->m_Plist);
        std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(e->m_Plist.c_str());
        EXPECT_TRUE(CCFileUtils::sharedFileUtils()->isFileExist(full));
        unsigned long size = 0;
        unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(full.c_str(), "rb", &size);
        ASSERT_NE(nullptr, data);
        std::string plist((char*)data, size);
        delete[] data;
        for (int n = 0; n < e->m_FrameCount; ++n)
            EXPECT_NE(std::string::npos,
                      plist.find("<key>" + e->m_FramePrefix + "_" + std::to_string(n) + ".png</key>"));
    }
}

// ---------------------------------------------------------------- type definitions and templates

TEST(TypeDefineTest, FirstValueWinsAndFontNamesAreTheDefault) {
    const std::string xml =
        "<T><Define><Variable id=\"A\" value=\"1\"/><Variable id=\"A\" value=\"2\"/>"
        "<Variable id=\"FONT_NAME_COMMON\" value=\"Arial\"/><Other id=\"B\" value=\"3\"/></Define>"
        "<Define><Variable id=\"C\"/></Define><Skip><Variable id=\"D\" value=\"4\"/></Skip></T>";
    CUITypeDefineMgr mgr;
    ASSERT_TRUE(mgr.LoadFromMemory(xml.data(), xml.size(), "t"));
    EXPECT_EQ("1", mgr.GetDefineValue("A"));
    EXPECT_EQ("Helvetica-Bold", mgr.GetDefineValue("FONT_NAME_COMMON"));
    EXPECT_EQ("", mgr.GetDefineValue("B"));
    EXPECT_EQ("", mgr.GetDefineValue("C"));
    EXPECT_EQ("", mgr.GetDefineValue("D"));
    EXPECT_EQ(3u, mgr.Count());
    const std::string bad = "<T><Define>";
    CUITypeDefineMgr broken;
    EXPECT_FALSE(broken.LoadFromMemory(bad.data(), bad.size(), "bad"));
}

TEST(DefCtrlTest, FirstTemplateWinsAndAFailureStopsTheLoad) {
    const std::string xml =
        "<L><DefCtrl id=\"a\"><Button><Attribute id=\"first\"/></Button></DefCtrl>"
        "<DefCtrl id=\"a\"><Button><Attribute id=\"second\"/></Button></DefCtrl>"
        "<Other id=\"x\"><Button/></Other>"
        "<DefCtrl id=\"b\"><NoSuchControl/></DefCtrl>"
        "<DefCtrl id=\"c\"><Button/></DefCtrl></L>";
    CDefCtrlMgr mgr;
    EXPECT_FALSE(mgr.LoadFromMemory(xml.data(), xml.size(), "t"));
    CCtrlDef def;
    ASSERT_EQ(1, mgr.GetCtrlDef("a", def));
    EXPECT_EQ("first", def.m_Attr.id);
    EXPECT_EQ(2, def.m_nCtrlType);
    EXPECT_EQ(0, mgr.GetCtrlDef("b", def));
    EXPECT_EQ(0, mgr.GetCtrlDef("c", def)) << "templates after a failure are not read";
    EXPECT_EQ(0, mgr.GetCtrlDef("x", def));

    const std::string empty = "<L><DefCtrl id=\"e\"/><DefCtrl id=\"f\"><Button/></DefCtrl></L>";
    CDefCtrlMgr mgr2;
    EXPECT_FALSE(mgr2.LoadFromMemory(empty.data(), empty.size(), "t"));
    EXPECT_EQ(0u, mgr2.Count());
}

TEST(DefCtrlTest, TheShippedTemplatesBuildWithTheChildrenGameCodeAddresses) {
    ui_test::useTestResources();
    CDefCtrlMgr* mgr = CDefCtrlMgr::sharedDefCtrlMgr();
    struct Case {
        const char* name;
        const char* child;
    };
    for (const Case& c : {Case{"paopao", "content"}, Case{"MMapNPC", "NPCName"},
                          Case{"MMapTelePort", "TelePortName"}, Case{"MapFont", "Pic_Font"}}) {
        SCOPED_TRACE(c.name);
        CUIObject* ctrl = mgr->GetCtrl(c.name);
        ASSERT_NE(nullptr, ctrl);
        EXPECT_NE(nullptr, ctrl->GetChildByName(c.child));
        // Game code addresses the child by a text path.
        ctrl->OnSetCtrlAttribute(std::string(c.child) + "&", ATTRIB_PARAM_STRING, SParam("set"));
        EXPECT_EQ("set", ctrl->GetChildByName(c.child)->m_strParam);
    }
    EXPECT_EQ(nullptr, mgr->GetCtrl("NoSuchTemplate"));
    CCPoolManager::sharedPoolManager()->finalize();
}
