// Services of the screen manager that need no screen: the form table, the callback names, the
// notice formatter and the game-text formatter (without a colour table: the fallback colour).
#include <gtest/gtest.h>

#include "uimanager/ClientNotice.h"
#include "uimanager/UICallBack.h"
#include "uimanager/UIFormFactory.h"
#include "uimanager/UIObjectManager.h"
#include "uimanager/UIState.h"

TEST(FormFactory, TableEndsAndHoles) {
    CUIFormFactory* f = UIFormFactory();
    EXPECT_EQ(f, UIFormFactory());
    EXPECT_STREQ(f->GetXmlPath(0), "UI/AlertForm.xml");
    EXPECT_STREQ(f->GetXmlPath(1), "UI/LoginForm.xml");
    EXPECT_STREQ(f->GetXmlPath(44), "UI/system.xml");
    EXPECT_STREQ(f->GetXmlPath(224), "UI/TreasureBoxForm.xml");
    int holes = 0;
    for (int id = 0; id <= 224; ++id) holes += f->GetXmlPath(id) == nullptr;
    EXPECT_EQ(holes, 16);
    for (int id : {-1, 15, 127, 225, 1000}) EXPECT_EQ(f->GetXmlPath(id), nullptr) << id;
}

TEST(CallBackTable, NamesInOrderAndExactLookup) {
    EXPECT_EQ(g_UICallBackFunArray[0].name, "OnFindFaction");
    EXPECT_EQ(g_UICallBackFunArray[226].name, "OnCombatPowerDecrease");
    EXPECT_EQ(g_UICallBackFunArray[227].name, "");
    for (const char* unknown : {"", "onfindfaction", "OnFindFaction ", "NoSuchCallback"})
        EXPECT_EQ(G_UICallBackFunc(unknown), nullptr) << unknown;
    EXPECT_EQ(CallBackInt(SParam(std::string("7"))), 0);
    EXPECT_EQ(CallBackInt(SParam((long long)0x100000005LL)), 5);
    EXPECT_EQ(CallBackInt64(SParam(-5)), -5);
}

TEST(ClientNoticeFormat, PlaceholdersTakeValuesOfTheirKindOnly) {
    const SParam e;
    EXPECT_EQ(FormatClientNotice("a %s b %d", SParam(std::string("x")), SParam(5), e, e, e, e, e, e, e, e), "a x b 5");
    EXPECT_EQ(FormatClientNotice("%d", SParam(-3), e, e, e, e, e, e, e, e, e), "-3");
    EXPECT_EQ(FormatClientNotice("%d", SParam(5000000000LL), e, e, e, e, e, e, e, e, e), "5000000000");
    // Wrong kinds, unknown letters and a trailing percent give nothing; a text is never a format.
    EXPECT_EQ(FormatClientNotice("%d", SParam(std::string("x")), e, e, e, e, e, e, e, e, e), "");
    EXPECT_EQ(FormatClientNotice("%s", SParam(1), e, e, e, e, e, e, e, e, e), "");
    EXPECT_EQ(FormatClientNotice("50%", e, e, e, e, e, e, e, e, e, e), "");
    EXPECT_EQ(FormatClientNotice("%%", e, e, e, e, e, e, e, e, e, e), "");
    EXPECT_EQ(FormatClientNotice("%n%x", SParam(1), e, e, e, e, e, e, e, e, e), "");
    EXPECT_EQ(GetClientNotice(0, SParam(std::string("%d raw"))), "%d raw");
    EXPECT_EQ(GetClientNotice(0, SParam(3)), "");
}

TEST(GameText, RunsLinksAndEscaping) {
    std::vector<CTextLable> out;
    CUIState::FormatString(SParam(std::string("{002abc}d")), out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].m_strText, "abc");
    EXPECT_EQ(out[2].m_strText, "d");
    EXPECT_EQ(out[0].m_strColor, "255255250");  // no colour table loaded
    const std::string markup = CUIState::FormatString(out);
    EXPECT_EQ(markup.find("<Text id=\"\"color=\"255255250\"size=\"0\"name=\"\"underline=\"false\"text=\"abc\"/> "), 0u);

    // A quote or ampersand in a name stays inside its attribute.
    out.clear();
    CUIState::FormatString(SParam(std::string("a\"/><Pic id=\"x&")), out);
    const std::string forged = CUIState::FormatString(out);
    EXPECT_EQ(forged.find("<Pic"), std::string::npos);
    EXPECT_NE(forged.find("&quot;"), std::string::npos);

    out.clear();
    CUIState::FormatString(SParam(std::string("}}rest")), out);
    EXPECT_EQ(CUIState::FormatString(out), "");
    EXPECT_EQ(CUIState::GetLogicCharCount("ab\xE4\xB8\xAD"), 4);
    EXPECT_EQ(getStringByID("4xhello"), "hello");
    EXPECT_EQ(getStringByID("Zabc"), "Zabc");
    EXPECT_EQ(getStringByID("170000000"), "");
    EXPECT_EQ(CUIState::tostring(7, 3, '0'), "007");
    EXPECT_EQ(CUIState::tostring(1234, 3, '0'), "1234");
    EXPECT_EQ(CUIState::tostring(-5, 4, ' '), "  -5");
}

// Every value put into the markup is escaped, each of the four characters that could end its
// quotes or open an element; the whole markup is compared, so a lost escape shows.
TEST(GameText, MarkupEscapesEveryValue) {
    auto text = [](const std::string& id, const std::string& words) {
        CTextLable l;
        l.m_strType = "Text";
        l.m_strID = id;
        l.m_strColor = "255255250";
        l.m_strSize = "0";
        l.m_strFace = "";
        l.m_strUnderline = "false";
        l.m_strText = words;
        return l;
    };
    CTextLable pic;
    pic.m_strType = "Pic";
    pic.m_strID = "p&1";
    pic.m_strPic = "a\"b>.png";
    pic.m_strHeight = "<0";
    struct Case {
        const char* what;
        std::vector<CTextLable> elements;
        std::string markup;
    } cases[] = {
        {"ampersand",
         {text("", "Tom & Jerry")},
         "<Text id=\"\"color=\"255255250\"size=\"0\"name=\"\"underline=\"false\"text=\"Tom &amp; Jerry\"/> "},
        {"angle brackets",
         {text("", "<b>5>3</b>")},
         "<Text id=\"\"color=\"255255250\"size=\"0\"name=\"\"underline=\"false\"text=\"&lt;b&gt;5&gt;3&lt;/b&gt;\"/> "},
        {"quotes in the id and the text",
         {text("1\"&", "say \"hi\"")},
         "<Text id=\"1&quot;&amp;\"color=\"255255250\"size=\"0\"name=\"\"underline=\"false\"text=\"say "
         "&quot;hi&quot;\"/> "},
        {"an entity stays text",
         {text("", "&amp;")},
         "<Text id=\"\"color=\"255255250\"size=\"0\"name=\"\"underline=\"false\"text=\"&amp;amp;\"/> "},
        {"picture fields", {pic}, "<Pic id=\"p&amp;1\" pic=\"a&quot;b&gt;.png\" height=\"&lt;0\" />"},
    };
    for (Case& c : cases) EXPECT_EQ(CUIState::FormatString(c.elements), c.markup) << c.what;

    // Through the game-text reader, which keeps quotes as text (and drops angle brackets).
    std::vector<CTextLable> out;
    CUIState::FormatString(SParam(std::string("x\"<y>z")), out);
    EXPECT_EQ(CUIState::FormatString(out),
              "<Text id=\"\"color=\"255255250\"size=\"0\"name=\"\"underline=\"false\"text=\"x&quot;yz\"/> ");
}

TEST(Dates, DaysBetweenEitherOrder) {
    struct Case {
        CDateTime a, b;
        int days;
    } cases[] = {{{2012, 2, 28}, {2012, 3, 1}, 2}, {{2013, 2, 28}, {2013, 3, 1}, 1}, {{2013, 12, 31}, {2014, 1, 1}, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetNumberOfDaysBetweenTwoDates(c.a, c.b), c.days);
        EXPECT_EQ(GetNumberOfDaysBetweenTwoDates(c.b, c.a), c.days);
    }
    EXPECT_TRUE(IsTrue(-1, 31));
    EXPECT_FALSE(IsTrue(-1, 32));
    EXPECT_EQ(StringTrim(" a b  c "), "abc");
}

// Screen lifecycle through the manager without forms: ids without a class are never made,
// and deferred events drop only a repeat of the last queued one.
TEST(ScreenManager, UnbuiltIdsAndDeferredEvents) {
    CUIObjectManager manager;
    // The manager keeps its screens for the whole run; the test frees them itself.
    struct FreeScreens {
        CUIObjectManager& m;
        ~FreeScreens() {
            for (auto& entry : m.m_mapState) delete entry.second;
            m.m_mapState.clear();
        }
    } freeScreens{manager};
    EXPECT_EQ(UIManager(), &manager);
    EXPECT_EQ(manager.GetState(21), nullptr);
    EXPECT_EQ(manager.GetDialog(5), nullptr);
    EXPECT_NE(manager.GetState(201), nullptr);
    EXPECT_EQ(manager.GetDialog(201), manager.GetState(201));
    manager.SetNextLogicEvent(4, "A");
    manager.SetNextLogicEvent(4, "A");
    manager.SetNextLogicEvent(4, "B");
    manager.SetNextLogicEvent(4, "A");
    manager.SetNextLogicEvent(4, "A", SParam(1));
    EXPECT_EQ(manager.m_listNextEvent.size(), 4u);
    manager.Tick();
    EXPECT_TRUE(manager.m_listNextEvent.empty());
    std::vector<int> except{20, 7, 7};
    manager.HideAllStateExceptWithParam(except);
    EXPECT_EQ(except, (std::vector<int>{20, 7, 7}));
    std::vector<int> always{99};
    manager.GetAlwaysShowState(always);
    EXPECT_EQ(always.size(), 21u);
    EXPECT_EQ(always.front(), 5);
}
