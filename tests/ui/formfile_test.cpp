// Form files: the parser's rules, a fixture form using every construct into the expected
// definitions and controls, damaged files, and the control factory's table.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "CCSprite.h"
#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/CCLabelTTFStroke.h"
#include "ui/Control.h"
#include "ui/CtrlDef.h"
#include "ui/EditBox.h"
#include "ui/Form.h"
#include "ui/Masks.h"
#include "ui/ScrollView.h"
#include "ui/StaticText.h"
#include "ui/TextControls.h"
#include "ui/UIObjectFactory.h"
#include "ui/Widgets.h"
#include "ui_fixture.h"

USING_NS_CC;
using ui_test::LogCapture;

namespace {

// A form file whose Form element holds the given text.
std::string FormWith(const std::string& inner) {
    return "<UI><Form>" + inner + "</Form></UI>";
}

CCtrlDef* Child(CCtrlDef& def, const std::string& id) {
    return def.GetInheritCtrl(id.c_str());
}

}  // namespace

class FormFileTest : public ui_test::UIFixture {};

TEST_F(FormFileTest, AttributeTextsAreReadAsTheFormatSays) {
    struct Case {
        const char* what;
        std::string attrs;
        std::function<void(const CAttribute&)> check;
    };
    std::vector<Case> cases = {
        {"only exact true is true", "visible=\"True\" enable=\"false\" fx=\"true\"",
         [](const CAttribute& a) {
             EXPECT_FALSE(a.visible);
             EXPECT_FALSE(a.enable);
             EXPECT_TRUE(a.fx);
         }},
        {"linedis times 0.3, truncated", "linedis=\"10\"",
         [](const CAttribute& a) { EXPECT_EQ(3, a.linedis); }},
        {"small linedis becomes 0", "linedis=\"3\"", [](const CAttribute& a) { EXPECT_EQ(0, a.linedis); }},
        {"rotation read as an integer", "rotation=\"45.7\"",
         [](const CAttribute& a) { EXPECT_EQ(45.0f, a.rotation); }},
        {"piclight clears nohighlight", "nohighlight=\"true\" piclight=\"x.png\"",
         [](const CAttribute& a) {
             EXPECT_FALSE(a.nohighlight);
             EXPECT_EQ("x.png", a.piclight);
         }},
        {"a later nohighlight wins", "piclight=\"x.png\" nohighlight=\"true\"",
         [](const CAttribute& a) { EXPECT_TRUE(a.nohighlight); }},
        {"bytes keep the low 8 bits", "alpha=\"300\" textalignmentH=\"1\"",
         [](const CAttribute& a) {
             EXPECT_EQ(44, a.alpha);
             EXPECT_EQ(1, a.textalignmentH);
         }},
        {"floats and ints", "x=\"12.5\" cx=\"-3\" piccolor=\"255000000\" interval=\"300\" layer=\"7\"",
         [](const CAttribute& a) {
             EXPECT_EQ(12.5f, a.x);
             EXPECT_EQ(-3.0f, a.cx);
             EXPECT_EQ(255000000, a.piccolor);
             EXPECT_EQ(300, a.interval);
             EXPECT_EQ(7, a.layer);
         }},
        {"unknown names are ignored", "nosuch=\"1\" caption=\"c\"",
         [](const CAttribute& a) { EXPECT_EQ("c", a.caption); }},
        {"defaults", "",
         [](const CAttribute& a) {
             EXPECT_EQ("ArtRes/tousle/alpha.png", a.pic);
             EXPECT_EQ("ArtRes/tousle/progresspath.png", a.progresspath);
             EXPECT_EQ(-1, a.piccolor);
             EXPECT_EQ(1.0f, a.sx);
             EXPECT_EQ(2, a.layer);
             EXPECT_EQ(16, a.textlimit);
             EXPECT_EQ(2, a.textalignmentV);
             EXPECT_TRUE(a.swallow);
             EXPECT_TRUE(a.touchenable);
             EXPECT_EQ(0.5f, a.slidervalue);
             EXPECT_EQ(-1, a.aniid);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string xml = FormWith("<Attribute " + c.attrs + "/>");
        CCtrlDef def;
        ASSERT_TRUE(def.LoadFromMemory(xml.data(), xml.size(), c.what));
        c.check(def.m_Attr);
    }
    // Later Attribute elements overwrite earlier ones.
    std::string xml = FormWith("<Attribute x=\"1\" y=\"2\"/><Attribute x=\"3\"/>");
    CCtrlDef def;
    ASSERT_TRUE(def.LoadFromMemory(xml.data(), xml.size(), "two"));
    EXPECT_EQ(3.0f, def.m_Attr.x);
    EXPECT_EQ(2.0f, def.m_Attr.y);
}

TEST_F(FormFileTest, FontKeysAndTypeDefinitions) {
    LogCapture log;
    std::string xml = FormWith(
        "<Font FontName=\"FONT_NAME_COMMON\" FontSize=\"FONT_SIZE_TITLE\" FontColor=\"COLOR_RED\" "
        "FontStyle=\"ttf\" "
        "strokesize=\"1.5\" strokecolor=\"255\" Bogus=\"1\"/>");
    CCtrlDef def;
    ASSERT_TRUE(def.LoadFromMemory(xml.data(), xml.size(), "font"));
    EXPECT_EQ("Helvetica-Bold", def.m_Font.FontName);
    EXPECT_EQ(20, def.m_Font.FontSize);
    EXPECT_EQ(255000000, def.m_Font.FontColor);
    EXPECT_EQ(1, def.m_Font.FontStyle);
    EXPECT_EQ(1.5f, def.m_Font.strokesize);
    EXPECT_EQ(255, def.m_Font.strokecolor);
    EXPECT_TRUE(log.has("invalid font key"));

    struct Style {
        const char* text;
        int style;
    };
    for (Style s : {Style{"TTF", 1}, Style{"ATLAS", 2}, Style{"BM", 3}, Style{"bm", 1}, Style{"", 1}}) {
        std::string x =
            FormWith(std::string("<Font FontStyle=\"") + s.text + "\" FontName=\"Plain\" FontSize=\"300\"/>");
        CCtrlDef d;
        ASSERT_TRUE(d.LoadFromMemory(x.data(), x.size(), "style"));
        EXPECT_EQ(s.style, d.m_Font.FontStyle) << s.text;
        EXPECT_EQ("Plain", d.m_Font.FontName);  // an undefined name stands for itself
        EXPECT_EQ(44, d.m_Font.FontSize);
    }
}

TEST_F(FormFileTest, FixtureFormParsesIntoTheExpectedDefinitions) {
    CCtrlDef def;
    ASSERT_TRUE(def.Load("UI/tree_form.xml"));
    EXPECT_EQ(0, def.m_nCtrlType);
    EXPECT_EQ("TreeForm", def.m_Attr.id);
    EXPECT_EQ(3, def.m_Attr.layer);
    ASSERT_EQ(5u, def.m_vecChildDef.size());

    CCtrlDef* ok = Child(def, "Button_OK");
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(2, ok->m_nCtrlType);
    EXPECT_EQ(300, ok->m_Attr.interval);
    EXPECT_EQ(16, ok->m_Font.FontSize);
    EXPECT_EQ(255255000, ok->m_Font.FontColor);
    EXPECT_EQ(2.0f, ok->m_Font.strokesize);
    ASSERT_EQ(1u, ok->m_vecChildDef.size());
    EXPECT_EQ("Static_Icon", ok->m_vecChildDef[0]->m_Attr.id);

    // copyattr: settings and font, not the nested controls; the own Attribute overrides.
    CCtrlDef* cancel = Child(def, "Button_Cancel");
    ASSERT_NE(nullptr, cancel);
    EXPECT_EQ(100.0f, cancel->m_Attr.x);
    EXPECT_EQ(10.0f, cancel->m_Attr.y);
    EXPECT_EQ("取消", cancel->m_Attr.caption);
    EXPECT_EQ("ArtRes/uibulk/uitest/red.png", cancel->m_Attr.pic);
    EXPECT_EQ(2.0f, cancel->m_Font.strokesize);
    EXPECT_TRUE(cancel->m_vecChildDef.empty());

    // inherit: a whole copy with the source's nested controls; its own nested ones are skipped.
    CCtrlDef* copy = Child(def, "Button_Copy");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(180.0f, copy->m_Attr.x);
    EXPECT_EQ("确定", copy->m_Attr.caption);
    ASSERT_EQ(1u, copy->m_vecChildDef.size());
    EXPECT_EQ("Static_Icon", copy->m_vecChildDef[0]->m_Attr.id);
    EXPECT_EQ(copy, copy->m_vecChildDef[0]->m_pParentDef);
    EXPECT_EQ(nullptr, Child(def, "Static_Ignored"));

    // A template element: the template's settings under the element's own.
    CCtrlDef* tpl = Child(def, "Button_Tpl");
    ASSERT_NE(nullptr, tpl);
    EXPECT_EQ(2, tpl->m_nCtrlType);
    EXPECT_EQ("ArtRes/tousle/button.png", tpl->m_Attr.pic);
    EXPECT_EQ(200.0f, tpl->m_Attr.x);
    EXPECT_EQ(96.0f, tpl->m_Attr.cx);
    EXPECT_EQ(nullptr, Child(def, "Static_NotRead"));

    // The latest and deepest of two alike names is the one inherited.
    CCtrlDef* last = Child(def, "Button_Last");
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(2.0f, last->m_Attr.x);
    EXPECT_EQ(280.0f, last->m_Attr.y);

    // Row templates stay definitions; an unknown element is a definition of no type.
    CCtrlDef* item = Child(def, "Item_Tpl");
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(9, item->m_nCtrlType);
    ASSERT_EQ(1u, item->m_vecChildDef.size());
    EXPECT_EQ(10, item->m_vecChildDef[0]->m_nCtrlType);
    CCtrlDef* main = Child(def, "Dialog_Main");
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(-1, main->m_vecChildDef.back()->m_nCtrlType);
    EXPECT_EQ(nullptr, Child(def, "Button_Lost"));
}

TEST_F(FormFileTest, FixtureFormBuildsTheExpectedTree) {
    ui_test::RecordingState state;
    LogCapture log;
    CForm* form = formFromFile("UI/tree_form.xml", &state);
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(form, dynamic_cast<CForm*>(state.m_pForm));
    ASSERT_FALSE(state.seen.empty());
    EXPECT_EQ(UIEVT_FORM_INIT, state.seen.front().id);
    EXPECT_TRUE(log.has("no ctrl Mystery")) << log.all();

    std::vector<std::string> top;
    for (CUIObject* c : form->m_vecChildren) top.push_back(c->m_strName);
    EXPECT_EQ(
        (std::vector<std::string>{"Dialog_Side", "Dialog_Main", "Button_Tpl", "List_Items", "Button_Last"}),
        top);
    EXPECT_EQ(3, form->GetLayer());
    EXPECT_FALSE(form->m_bTouchEnable);
    ASSERT_NE(nullptr, form->GetBackPic());

    CUIObject* main = form->GetChildByName("Dialog_Main");
    ASSERT_NE(nullptr, main);
    std::vector<std::string> inMain;
    for (CUIObject* c : main->m_vecChildren) inMain.push_back(c->m_strName);
    EXPECT_EQ((std::vector<std::string>{"Button_OK", "Button_Cancel", "Button_Copy", "Button_Same"}), inMain);

    CButton* ok = dynamic_cast<CButton*>(main->GetChildByName("Button_OK"));
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(main, ok->m_pParentCtrl);
    EXPECT_EQ(main, ok->getParent());
    EXPECT_EQ(10.0f, ok->getPositionX());
    EXPECT_EQ(300, ok->m_ClickInterval);
    EXPECT_TRUE(ok->m_HasLight);
    ASSERT_NE(nullptr, ok->GetCaptionLabel());
    EXPECT_STREQ("确定", ok->GetCaptionLabel()->getString());
    EXPECT_NE(nullptr, ok->GetChildByName("Static_Icon"));

    CButton* copy = dynamic_cast<CButton*>(main->GetChildByName("Button_Copy"));
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(nullptr, copy->GetChildByName("Static_Icon"));
    EXPECT_EQ(180.0f, copy->getPositionX());

    CButton* tpl = dynamic_cast<CButton*>(form->GetChildByName("Button_Tpl"));
    ASSERT_NE(nullptr, tpl);
    EXPECT_EQ("模板", tpl->OnGetCaption());
    EXPECT_TRUE(tpl->m_HasLight);

    CUIObject* list = form->GetChildByName("List_Items");
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(list->m_vecChildren.empty()) << "rows are the list's to build";

    // Ids are unique and every live object is registered.
    for (CUIObject* c : main->m_vecChildren) EXPECT_EQ(c, CUIObject::m_AllCtrlMap[c->m_nCtrlID]);
}

TEST_F(FormFileTest, DamagedFilesFailOrBuildWhatTheyCanWithoutCrashing) {
    struct Case {
        const char* what;
        std::string xml;
        bool loads;
        const char* logLine;  // a line expected in the log, or null
        int children;         // the form's UI children when it builds
    };
    // One level past the control cap, still within what the file may nest: the rest is dropped.
    std::string deep;
    for (int i = 0; i < 65; ++i) deep += "<Dialog>";
    for (int i = 0; i < 65; ++i) deep += "</Dialog>";
    std::string tooDeep;
    for (int i = 0; i < 200; ++i) tooDeep += "<Dialog>";
    for (int i = 0; i < 200; ++i) tooDeep += "</Dialog>";
    std::vector<Case> cases = {
        {"empty", "", false, "empty node root", 0},
        {"not xml", "this is no form", false, "not well-formed", 0},
        {"unclosed", "<UI><Form><Button>", false, "not well-formed", 0},
        {"no child", "<UI/>", false, "empty child node UI", 0},
        {"root of no type", "<UI><NoSuchRoot/></UI>", false, "no ctrl NoSuchRoot", 0},
        {"bad numbers", FormWith("<Attribute x=\"abc\" layer=\"top\"/>"), true, "bad value x=\"abc\"", 0},
        {"bad bool", FormWith("<Attribute visible=\"yes\"/>"), true, "bad value visible=\"yes\"", 0},
        {"unknown nested", FormWith("<Mystery><Button/></Mystery><Button><Attribute id=\"b\"/></Button>"),
         true, "no ctrl Mystery", 1},
        {"missing source", FormWith("<Button inherit=\"nothing\"><Attribute id=\"b\"/></Button>"), true,
         "no control nothing", 1},
        {"inherit of its own container",
         FormWith(
             "<Dialog><Attribute id=\"D\"/><Button inherit=\"D\"><Attribute id=\"b\"/></Button></Dialog>"),
         true, "names its own container", 1},
        {"too deep", FormWith(deep), true, "nesting deeper", 1},
        {"far too deep", FormWith(tooDeep), false, "form nesting deeper than 64", 0},
        {"missing picture",
         FormWith(
             "<Button><Attribute id=\"b\" pic=\"ArtRes/uibulk/uitest/missing.png\" caption=\"x\"/></Button>"),
         true, "Create Button Failed b", 1},
        {"atlas picture without folder",
         FormWith("<Button><Attribute id=\"b\" pic=\"nofolder.png\"/></Button>"), true,
         "not find / = nofolder.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        CCtrlDef def;
        bool loaded = def.LoadFromMemory(c.xml.data(), c.xml.size(), c.what);
        EXPECT_EQ(c.loads, loaded);
        CForm* form = nullptr;
        ui_test::RecordingState state;
        if (loaded) form = def.Create(&state);
        if (c.logLine) {
            EXPECT_TRUE(log.has(c.logLine)) << log.all();
        }
        if (!loaded) continue;
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(c.children, (int)form->m_vecChildren.size());
        // Every attribute of every control can be set and read without a crash.
        for (CUIObject* child : form->m_vecChildren)
            for (int n = -1; n <= ATTRIB_COUNT; ++n) {
                child->OnSet((CTRL_ATTRIB)n, SParam());
                child->OnGet((CTRL_ATTRIB)n);
            }
    }
}

TEST_F(FormFileTest, FormFactoryLogsEachFailure) {
    ui_test::FileFormFactory factory;
    factory.files = {"UI/tree_form.xml", "", "UI/no_such_form.xml"};
    ui_test::RecordingState state;
    {
        LogCapture log;
        EXPECT_EQ(nullptr, factory.GetFormObject(&state, 1));
        EXPECT_TRUE(log.has("the form is not find xml = 1"));
    }
    {
        LogCapture log;
        EXPECT_EQ(nullptr, factory.GetFormObject(&state, 7));
        EXPECT_TRUE(log.has("the form is not find xml = 7"));
    }
    {
        LogCapture log;
        EXPECT_EQ(nullptr, factory.GetFormObject(&state, 2));
        EXPECT_TRUE(log.has("load xmlpath faild! xml id:2"));
    }
    IForm* form = factory.GetFormObject(&state, 0);
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(form, state.m_pForm);
    CFormFactory base;
    EXPECT_STREQ("", base.GetXmlPath(1));
}

TEST_F(FormFileTest, FactoryTypeIdsMakeTheirClassesAndGapsMakeNothing) {
    for (int type = -2; type <= 40; ++type) {
        CUIObject* obj = CUIObjectFactory::GetControl(type);
        bool gap = type < 0 || type == 13 || (type >= 23 && type <= 25) || type > 38;
        EXPECT_EQ(!gap, obj != nullptr) << type;
        if (!obj) continue;
        // Every class by its type id; the id cast to the class and its neighbours' classes tell a
        // wrong entry apart.
        using Is = std::function<bool(CUIObject*)>;
        auto is = [](auto* probe) -> Is {
            using T = std::remove_pointer_t<decltype(probe)>;
            return [](CUIObject* o) { return dynamic_cast<T*>(o) != nullptr; };
        };
        const std::map<int, Is> classes = {
            {0, is((CForm*)nullptr)},           {1, is((CDialog*)nullptr)},
            {2, is((CButton*)nullptr)},         {3, is((CStatic*)nullptr)},
            {4, is((CEditBox*)nullptr)},        {5, is((CAnimate*)nullptr)},
            {6, is((CScrollView*)nullptr)},     {7, is((CScrollList*)nullptr)},
            {8, is((CScrollList*)nullptr)},     {9, is((CListItem*)nullptr)},
            {10, is((CListNode*)nullptr)},      {11, is((CDownBoxItem*)nullptr)},
            {12, is((CDownBox*)nullptr)},       {14, is((CStaticText*)nullptr)},
            {15, is((CProgress*)nullptr)},      {16, is((CCDTimer*)nullptr)},
            {17, is((CSlider*)nullptr)},        {18, is((CSwitch*)nullptr)},
            {19, is((CTextTTF*)nullptr)},       {20, is((CTextBM*)nullptr)},
            {21, is((CTextAtlas*)nullptr)},     {22, is((CPicture*)nullptr)},
            {26, is((CDirSlider*)nullptr)},     {27, is((CScrollBar*)nullptr)},
            {28, is((CAniStaticText*)nullptr)}, {29, is((CDialog*)nullptr)},
            {30, is((CDownBox*)nullptr)},       {31, is((CBatchNode*)nullptr)},
            {32, is((CCard*)nullptr)},          {33, is((CClipper*)nullptr)},
            {34, is((CStencil*)nullptr)},       {35, is((CUnderlineText*)nullptr)},
            {36, is((CRectTouch*)nullptr)},     {37, is((CTextRollNum*)nullptr)},
            {38, is((CNodeProgress*)nullptr)},
        };
        auto it = classes.find(type);
        bool classOk = it != classes.end() && it->second(obj);
        // Only a dialog and a form stand outside the control base.
        bool control = dynamic_cast<CControl*>(obj) != nullptr;
        EXPECT_EQ(control, type != 0 && type != 1 && type != 29) << type;
        EXPECT_TRUE(classOk) << type;
        EXPECT_EQ(1u, obj->retainCount());
        obj->release();
    }
    EXPECT_EQ(0, CCtrlDef::CtrlTypeByName("Form"));
    EXPECT_EQ(29, CCtrlDef::CtrlTypeByName("Tooltip_Dialog"));
    EXPECT_EQ(-1, CCtrlDef::CtrlTypeByName("form"));
}
