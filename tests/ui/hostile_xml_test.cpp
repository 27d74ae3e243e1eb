// UI XML files from outside nested far deeper than any real one: refused before the parser,
// which recurses once per level, can run out of stack; markup that only looks deep is read.
#include <gtest/gtest.h>

#include <string>

#include "ui/CtrlDef.h"
#include "ui/DefCtrlMgr.h"
#include "ui/UITypeDefineMgr.h"
#include "ui/UIXml.h"
#include "ui_fixture.h"

using ui_test::LogCapture;

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * (size_t)n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// `levels` nested copies of `open`, closed again unless `closed` is false.
std::string Nested(const std::string& open, const std::string& close, int levels, bool closed = true) {
    return Repeat(open, levels) + (closed ? Repeat(close, levels) : std::string());
}

class HostileXmlTest : public ui_test::UIFixture {};

TEST_F(HostileXmlTest, FormsNestedPastTheCapAreRefusedWholeWithTheFormLogLine) {
    struct Case {
        const char* what;
        std::string inner;  // inside <UI><Form>...</Form></UI>
    } cases[] = {
        {"50,000 levels", Nested("<Dialog>", "</Dialog>", 50000)},
        {"30,000 levels", Nested("<Dialog>", "</Dialog>", 30000)},
        {"never closed", Nested("<Dialog>", "", 50000, false)},
        // The parser takes quotes inside attribute names as name characters; a scan that took
        // them for a quoted value would count only every other level.
        {"quotes in attribute names", Nested("<Dialog b\"c=\"x\">", "</Dialog>", 50000)},
        {"attributes holding '>'", Nested("<Dialog caption=\"a>b\" id='c>d'>", "</Dialog>", 50000)},
        {"blanks in closing tags", Nested("<Dialog >", "</Dialog >", 50000)},
        {"one level past the file cap", Nested("<Dialog>", "</Dialog>", 66)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string xml = "<UI><Form>" + c.inner + "</Form></UI>";
        LogCapture log;
        CCtrlDef def;
        EXPECT_FALSE(def.LoadFromMemory(xml.data(), xml.size(), c.what));
        EXPECT_TRUE(log.has("form nesting deeper than 64 in " + std::string(c.what) + "; the file is refused"))
            << log.all();
    }
}

TEST_F(HostileXmlTest, MarkupThatOnlyLooksDeepIsReadAsUsual) {
    const std::string many = Repeat("<Dialog>", 50000);
    struct Case {
        const char* what;
        std::string inner;
    } cases[] = {
        {"at the cap", Nested("<Dialog>", "</Dialog>", 64)},
        {"inside a comment", "<!--" + many + "-->"},
        {"inside CDATA", "<Dialog><![CDATA[" + many + "]]></Dialog>"},
        {"inside an attribute value", "<Dialog><Attribute id=\"d\" caption=\"" + many + "\"/></Dialog>"},
        {"inside a processing instruction", "<?note " + many + "?>"},
        {"many empty elements", Repeat("<Dialog/>", 50000)},
        {"many siblings", Repeat("<Dialog></Dialog>", 50000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string xml = "<?xml version=\"1.0\"?><UI><Form>" + c.inner + "</Form></UI>";
        LogCapture log;
        CCtrlDef def;
        EXPECT_TRUE(def.LoadFromMemory(xml.data(), xml.size(), c.what)) << log.all();
        EXPECT_FALSE(log.has("the file is refused")) << log.all();
    }
}

TEST_F(HostileXmlTest, TemplatesAndTypeDefinitionsNestedDeepAreRefused) {
    const std::string deepTemplates =
        "<DefCtrls><DefCtrl id=\"deep\">" + Nested("<Dialog>", "</Dialog>", 50000) + "</DefCtrl></DefCtrls>";
    const std::string deepDefines =
        "<TypeDefine><Define>" + Nested("<Variable id=\"v\" value=\"1\">", "</Variable>", 50000) +
        "</Define></TypeDefine>";
    {
        LogCapture log;
        const size_t before = CDefCtrlMgr::sharedDefCtrlMgr()->Count();
        EXPECT_FALSE(CDefCtrlMgr::sharedDefCtrlMgr()->LoadFromMemory(deepTemplates.data(), deepTemplates.size(),
                                                                     "deep templates"));
        EXPECT_EQ(CDefCtrlMgr::sharedDefCtrlMgr()->Count(), before);
        EXPECT_TRUE(log.has("control templates deep templates are not well-formed: elements nest deeper than 256"))
            << log.all();
    }
    {
        LogCapture log;
        const size_t before = CUITypeDefineMgr::sharedUITypeDefineMgr()->Count();
        EXPECT_FALSE(CUITypeDefineMgr::sharedUITypeDefineMgr()->LoadFromMemory(deepDefines.data(),
                                                                               deepDefines.size(), "deep defines"));
        EXPECT_EQ(CUITypeDefineMgr::sharedUITypeDefineMgr()->Count(), before);
        EXPECT_TRUE(log.has("type definitions deep defines are not well-formed: elements nest deeper than 256"))
            << log.all();
    }
}

// The scan's count against the parser's own: for each text the parser accepts, the scan admits
// it exactly when its nesting is within the limit.
TEST(NestingScan, CountsTheLevelsTheParserEnters) {
    struct Case {
        const char* what;
        std::string xml;
        int depth;  // as the parser builds it
    } cases[] = {
        {"plain", "<a><b><c/></b></a>", 2},
        {"self-closing with attributes", "<a x='1' y=\"2\"/>", 0},
        {"byte order mark", "\xEF\xBB\xBF<a><b></b></a>", 2},
        {"declaration and doctype", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"<b>\">]><a><b/></a>", 1},
        {"comment and CDATA", "<a><!-- <b><b> --><![CDATA[<b><b>]]><c></c></a>", 2},
        {"other <! markup", "<a><!x <b><c></c></a>", 2},
        {"text with entities", "<a>&lt;b&gt;<b>x &amp; y</b></a>", 2},
        {"unchecked closing names", "<a><b></x></y>", 2},
        {"quote in an attribute name", "<a b\"c=\"x\"><d b\"c=\"x\"></d></a>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uixml::Document doc;
        std::string error;
        ASSERT_TRUE(doc.Parse(c.xml.data(), c.xml.size(), error, 1000)) << error;
        EXPECT_TRUE(uixml::NestingWithin(c.xml.data(), c.xml.size(), c.depth));
        if (c.depth > 0) {
            EXPECT_FALSE(uixml::NestingWithin(c.xml.data(), c.xml.size(), c.depth - 1));
        }
    }
}

}  // namespace
