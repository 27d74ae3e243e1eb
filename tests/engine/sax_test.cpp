#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCSAXParser.h"
#include "test_support.h"

USING_NS_CC;
using engine_test::captureLog;

namespace {

std::vector<std::string>& g_log = engine_test::capturedLog();

// Writes every event as one line: "<name a=v b=w", "</name", "#text".
class Recorder : public CCSAXDelegator {
public:
    void startElement(void* ctx, const char* name, const char** atts) override {
        EXPECT_EQ(ctx, expectedCtx);
        std::string e = std::string("<") + name;
        for (int i = 0; atts && atts[i]; i += 2) e += std::string(" ") + atts[i] + "=" + atts[i + 1];
        events.push_back(e);
    }
    void endElement(void* ctx, const char* name) override {
        EXPECT_EQ(ctx, expectedCtx);
        events.push_back(std::string("</") + name);
    }
    void textHandler(void* ctx, const char* s, int len) override {
        EXPECT_EQ(ctx, expectedCtx);
        events.push_back("#" + std::string(s, len));
    }
    void* expectedCtx = nullptr;
    std::vector<std::string> events;
};

class SaxTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        CCSetLogSink(captureLog);
        ASSERT_TRUE(parser.init("UTF-8"));
        rec.expectedCtx = &parser;
        parser.setDelegator(&rec);
    }
    void TearDown() override { CCSetLogSink(nullptr); }
    bool parse(const std::string& s) { return parser.parse(s.data(), (unsigned int)s.size()); }
    CCSAXParser parser;
    Recorder rec;
};

TEST_F(SaxTest, RichTextMarkupGivesElementsInOrderWithWhitespaceKept) {
    // A chunk as the rich-text control wraps it, with the spacing the edit box writes.
    std::string doc =
        "<p><Text id = \"\" color = \"255000000\" size = \"0\" name = \"\" underline = \"false\" "
        "text = \"  你好 world\\n\" /> <Pic id = \"p1\" pic = \"ArtRes/a.png\" /><Ani id = '7' />\n</p>";
    ASSERT_TRUE(parse(doc));
    std::vector<std::string> want = {
        "<p",
        "<Text id= color=255000000 size=0 name= underline=false text=  你好 world\\n",
        "</Text",
        "# ",
        "<Pic id=p1 pic=ArtRes/a.png",
        "</Pic",
        "<Ani id=7",
        "</Ani",
        "#\n",
        "</p",
    };
    EXPECT_EQ(rec.events, want);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(SaxTest, AttributesBackToBackAfterAQuoteAsTheFormatterWritesThem) {
    ASSERT_TRUE(parse("<p><Text id=\"\"color=\"255000000\"size=\"0\"text=\"hi\"/> </p>"));
    ASSERT_GE(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[1], "<Text id= color=255000000 size=0 text=hi");
    EXPECT_TRUE(g_log.empty());
}

TEST_F(SaxTest, EntitiesAndCharacterReferencesExpand) {
    ASSERT_TRUE(parse("<p><Text text=\"a&lt;b&amp;c&gt;&quot;&apos;&#10;&#x4E2D;&#20013;\"/>x &amp; y</p>"));
    ASSERT_EQ(rec.events.size(), 5u);
    EXPECT_EQ(rec.events[1], "<Text text=a<b&c>\"'\n中中");
    EXPECT_EQ(rec.events[3], "#x & y");
}

TEST_F(SaxTest, PropertyListFileWithPrologAndComments) {
    ASSERT_TRUE(parser.parse((std::string(RPG_TEST_DATA_DIR) + "/fixtures/sax_plist.xml").c_str()));
    std::vector<std::string> want = {
        "<plist version=1.0", "#\n",      "<dict", "#\n\t",  "<key", "#name",  "</key", "#\n\t", "<string",
        "#火焰 fire",         "</string", "#\n",   "</dict", "#\n",  "</plist"};
    EXPECT_EQ(rec.events, want);
}

TEST_F(SaxTest, CdataIsTextAsItStands) {
    ASSERT_TRUE(parse("<a><![CDATA[<b> & </b>]]></a>"));
    std::vector<std::string> want = {"<a", "#<b> & </b>", "</a"};
    EXPECT_EQ(rec.events, want);
}

TEST_F(SaxTest, MalformedDocumentsFailWithOneLogLine) {
    const char* cases[] = {
        "<p><Text text=\"a<b\"/></p>",     // raw '<' in an attribute
        "<p><Text text=\"a&b\"/></p>",     // raw '&' in an attribute
        "<p><Text text=\"&nbsp;\"/></p>",  // unknown entity
        "<p><Text text=\"&#0;\"/></p>",    // character 0
        "<p><Text text=a/></p>",           // unquoted value
        "<p><Text a=\"1\" a=\"2\"/></p>",  // repeated attribute
        "<p><Text></p>",                   // mismatched end tag
        "<p>",                             // never closed
        "<p></p><p></p>",                  // two roots
        "junk<p></p>",                     // text outside the root
        "<p><!-- open comment</p>",        // unterminated comment
        "<p attr=\"unterminated></p>",     // unterminated value
        "   ",                             // no element at all
        "<1p></1p>",                       // bad name
    };
    for (const char* doc : cases) {
        SCOPED_TRACE(doc);
        g_log.clear();
        EXPECT_FALSE(parse(doc));
        EXPECT_EQ(g_log.size(), 1u);
    }
}

TEST_F(SaxTest, EmptyInputMissingFileAndOtherEncodingsAreRefused) {
    EXPECT_FALSE(parser.parse(nullptr, 0));
    EXPECT_FALSE(parser.parse("", 0));
    EXPECT_FALSE(parser.parse("/no/such/file.xml"));
    EXPECT_EQ(g_log.size(), 3u);
    CCSAXParser other;
    EXPECT_FALSE(other.init("ISO-8859-1"));
    EXPECT_TRUE(other.init("utf-8"));
}

TEST_F(SaxTest, ParsingWithoutADelegatorOnlyChecks) {
    CCSAXParser bare;
    ASSERT_TRUE(bare.init("UTF-8"));
    EXPECT_TRUE(bare.parse("<a b='1'>t</a>", 14));
    EXPECT_FALSE(bare.parse("<a>", 3));
}

TEST_F(SaxTest, ByteOrderMarkIsSkipped) {
    ASSERT_TRUE(parse("\xEF\xBB\xBF<a/>"));
    std::vector<std::string> want = {"<a", "</a"};
    EXPECT_EQ(rec.events, want);
}

}  // namespace
