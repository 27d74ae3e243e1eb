// The edit box fed through the engine's IME dispatcher as the window would feed it: attaching by
// touch, typing and pasting (with Chinese text), deleting, the limit in half-width units, the
// character filters and the markup characters, the numeric and star modes.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "CCIMEDispatcher.h"
#include "ui/EditBox.h"
#include "ui/Form.h"
#include "ui/TextControls.h"
#include "ui_fixture.h"
#include "gbk_text.h"

USING_NS_CC;

namespace {

std::string ToGBK(const std::string& utf8) { return test_text::Gbk(utf8); }

}  // namespace

class EditBoxTest : public ui_test::UIFixture {
protected:
    CEditBox* make(const std::string& attrs) {
        std::string xml =
            "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/><EditBox><Attribute id=\"E\" x=\"20\" y=\"20\" "
            "cx=\"300\" cy=\"40\" " +
            attrs +
            "/><Font FontName=\"FONT_NAME_COMMON\" FontSize=\"16\" FontColor=\"255255255\"/></EditBox></Form></UI>";
        CForm* form = formFromText(xml, &state);
        if (!form) return nullptr;
        CEditBox* box = dynamic_cast<CEditBox*>(form->GetChildByName("E"));
        step();
        state.seen.clear();
        return box;
    }
    // Focus by a tap inside the box, as a player gives it.
    void focus() { tap(100, 40); }
    void type(const std::string& text) { ime()->dispatchInsertText(text.c_str(), (int)text.size()); }
    static CCIMEDispatcher* ime() { return CCIMEDispatcher::sharedDispatcher(); }
    std::vector<std::string> texts(int id) const {
        std::vector<std::string> out;
        for (const ui_test::Seen& s : state.seen)
            if (s.id == id) out.push_back(s.text);
        return out;
    }
    // The characters the display shows, line by line joined.
    static std::string shown(CEditBox* box) {
        std::string s;
        for (CUIObject* block : box->GetChildren())
            for (CUIObject* line : block->GetChildren())
                for (CUIObject* item : line->GetChildren())
                    if (CTextTTF* run = dynamic_cast<CTextTTF*>(item)) s += run->OnGetCaption();
        return s;
    }
    ui_test::RecordingState state;
};

TEST_F(EditBoxTest, TypingAndDeletingThroughTheDispatcher) {
    CEditBox* box = make("textlimit=\"20\"");
    ASSERT_NE(box, nullptr);
    type("lost");
    EXPECT_EQ(box->OnGetCaption(), "") << "nothing reaches a box that is not attached";

    focus();
    ASSERT_EQ(ime()->getAttachedDelegate(), box);
    EXPECT_TRUE(box->IsBlinking());
    EXPECT_EQ(state.lines({1, 32, 33, 34}), (std::vector<std::string>{"273 E", "258 E", "259 E"}));
    state.seen.clear();

    type("ab");
    type("你好");
    EXPECT_EQ(box->OnGetCaption(), "ab你好");
    EXPECT_EQ(shown(box), "ab你好");
    ime()->dispatchDeleteBackward();
    EXPECT_EQ(box->OnGetCaption(), "ab你") << "a Chinese character goes whole";
    ime()->dispatchDeleteBackward();
    ime()->dispatchDeleteBackward();
    EXPECT_EQ(box->OnGetCaption(), "a");
    EXPECT_EQ(texts(UIEVT_TEXT_CHANGED), (std::vector<std::string>{"ab", "你好", "0", "0", "0"}));

    // A picture appended by the screen goes whole too.
    CTextLable pic;
    pic.m_strType = "Pic";
    pic.m_strID = "item";
    pic.m_strPic = "ArtRes/uibulk/uitest/red.png";
    box->OnAppendEditBoxText(pic);
    EXPECT_EQ(box->ContentLength(), 3);
    ime()->dispatchDeleteBackward();
    EXPECT_EQ(box->ContentLength(), 1);
    EXPECT_EQ(box->OnGetCaption(), "a");

    // A pasted line break ends the input: the part before it is kept, the keyboard goes.
    state.seen.clear();
    type("cd\nef");
    EXPECT_EQ(box->OnGetCaption(), "acd");
    EXPECT_EQ(ime()->getAttachedDelegate(), nullptr);
    EXPECT_FALSE(box->IsBlinking());
    EXPECT_EQ(state.lines(), (std::vector<std::string>{"271 E", "260 E", "261 E"}));
    EXPECT_FALSE(box->IsKeyboardShown());
    type("gh");
    EXPECT_EQ(box->OnGetCaption(), "acd");

    // A tap outside after focusing again lets go as well.
    focus();
    ASSERT_EQ(ime()->getAttachedDelegate(), box);
    tap(400, 300);
    EXPECT_EQ(ime()->getAttachedDelegate(), box) << "a tap outside the box does not reach it";
    down(100, 40);
    up(400, 300);
    EXPECT_EQ(ime()->getAttachedDelegate(), nullptr);
}

TEST_F(EditBoxTest, LimitCountsHalfWidthUnits) {
    const std::string overflow = ToGBK("超过了最大字符限制5汉字！");
    ASSERT_FALSE(overflow.empty());
    struct Case {
        std::vector<std::string> typed;
        std::string caption;
        int overflows;
    } cases[] = {
        {{"你好你好你"}, "你好你好你", 0},
        {{"你好你好你", "a"}, "你好你好你", 1},
        {{"abcdefghij"}, "abcdefghij", 0},
        {{"abcdefghi", "你"}, "abcdefghi", 1},
        {{"abcdefghijk"}, "", 1},
        {{"你好你好", "ab"}, "你好你好ab", 0},
    };
    for (const Case& c : cases) {
        CEditBox* box = make("textlimit=\"10\"");
        ASSERT_NE(box, nullptr);
        focus();
        state.seen.clear();
        for (const std::string& t : c.typed) type(t);
        EXPECT_EQ(box->OnGetCaption(), c.caption) << c.typed.back();
        std::vector<std::string> errors = texts(UIEVT_ERROR);
        EXPECT_EQ((int)errors.size(), c.overflows) << c.typed.back();
        for (const std::string& e : errors) EXPECT_EQ(e, overflow);
        scene()->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(EditBoxTest, FiltersByEditTypeAndDropsMarkupCharacters) {
    const std::string refused = ToGBK("字符非法");
    struct Case {
        int editType;
        std::string typed;
        bool accepted;
    } cases[] = {
        {1, "0123", true},       {1, "12a", false},       {2, "你好", true},    {2, "你a", false},
        {5, "Ab_9", true},       {5, "a你", false},       {6, "a你_9", true},   {6, "你，", false},
        {3, "你，a。—", true},   {3, "ab", true},         {0, "é~", true},     {2, "字", true},
    };
    for (const Case& c : cases) {
        CEditBox* box = make("textlimit=\"40\" edittype=\"" + std::to_string(c.editType) + "\"");
        ASSERT_NE(box, nullptr);
        focus();
        state.seen.clear();
        type(c.typed);
        std::string where = std::to_string(c.editType) + " " + c.typed;
        EXPECT_EQ(box->OnGetCaption(), c.accepted ? c.typed : "") << where;
        EXPECT_EQ(texts(UIEVT_ERROR), c.accepted ? std::vector<std::string>{} : std::vector<std::string>{refused})
            << where;
        scene()->removeAllChildrenWithCleanup(true);
    }
    // Characters outside the Chinese-or-ASCII classes are let in as stars.
    CEditBox* box = make("textlimit=\"40\"");
    ASSERT_NE(box, nullptr);
    focus();
    type("é€");
    EXPECT_EQ(box->OnGetCaption(), "é*");
    ime()->dispatchDeleteBackward();
    ime()->dispatchDeleteBackward();
    // Characters that would make markup or game text drop the whole input, without a message.
    state.seen.clear();
    for (const char* bad : {"a#b", "[", "]", "x|y", "{", "}", "&amp;", "say \"hi\""}) type(bad);
    EXPECT_EQ(box->OnGetCaption(), "");
    EXPECT_TRUE(state.seen.empty()) << ::testing::PrintToString(state.lines());
    // A "<" passes the filters and must not break the display.
    type("a<b>");
    EXPECT_EQ(box->OnGetCaption(), "a<b>");
    EXPECT_EQ(shown(box), "a<b>");
}

TEST_F(EditBoxTest, NumericBoxDropsLeadingZerosAndStarsHideTheText) {
    struct Case {
        std::vector<std::string> typed;
        std::string caption;
    } cases[] = {
        {{"0", "0", "7"}, "7"},
        {{"1", "0"}, "10"},
        {{"0"}, "0"},
    };
    for (const Case& c : cases) {
        CEditBox* box = make("edittype=\"1\"");
        ASSERT_NE(box, nullptr);
        focus();
        for (const std::string& t : c.typed) type(t);
        EXPECT_EQ(box->OnGetCaption(), c.caption);
        EXPECT_EQ(shown(box), c.caption);
        scene()->removeAllChildrenWithCleanup(true);
    }

    CEditBox* box = make("textlimit=\"20\" isstar=\"true\"");
    ASSERT_NE(box, nullptr);
    focus();
    type("a你");
    EXPECT_EQ(shown(box), "***") << "two stars for a Chinese character";
    EXPECT_EQ(box->OnGetCaption(), "a你");
    box->OnSetStar(false);
    EXPECT_EQ(shown(box), "a你");
}
