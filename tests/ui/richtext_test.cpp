// Rich static text: markup laid out into lines of runs, pictures and links; hostile text that
// must stay plain text; the stacking of blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/CCLabelTTFStroke.h"
#include "ui/Form.h"
#include "ui/StaticText.h"
#include "ui/TextControls.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

std::string OneText(float cx, float cy, const std::string& extra = "") {
    return "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/><StaticText><Attribute id=\"T\" x=\"20\" "
           "y=\"20\" cx=\"" +
           std::to_string((int)cx) + "\" cy=\"" + std::to_string((int)cy) + "\" linedis=\"2\" " + extra +
           "/><Font FontName=\"FONT_NAME_COMMON\" FontSize=\"16\" FontColor=\"255255255\"/></StaticText></Form></UI>";
}

// "line:caption:colour:id" of every run, "line:pic" of every picture, in layout order.
std::vector<std::string> Runs(CStaticText* t) {
    std::vector<std::string> out;
    for (CUIObject* block : t->GetChildren()) {
        int n = 0;
        for (CUIObject* line : block->GetChildren()) {
            for (CUIObject* item : line->GetChildren()) {
                std::string s = std::to_string(n) + ":";
                if (CTextTTF* run = dynamic_cast<CTextTTF*>(item)) {
                    const ccColor3B& c = run->m_Label->getColor();
                    s += run->OnGetCaption() + ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                         std::to_string(c.b) + ":" + run->GetName();
                } else {
                    s += "pic:" + item->GetName();
                }
                out.push_back(s);
            }
            ++n;
        }
    }
    return out;
}

}  // namespace

class RichTextTest : public ui_test::UIFixture {
protected:
    CStaticText* make(float cx = 400, float cy = 200, const std::string& extra = "") {
        CForm* form = formFromText(OneText(cx, cy, extra), &state);
        if (!form) return nullptr;
        state.seen.clear();
        return dynamic_cast<CStaticText*>(form->GetChildByName("T"));
    }
    ui_test::RecordingState state;
};

TEST_F(RichTextTest, MarkupBecomesRunsLinesAndLinks) {
    struct Case {
        const char* name;
        std::string markup;
        std::vector<std::string> runs;
    };
    const std::string hostile = "\"/><Pic id=\"x\" pic=\"a.png\"/>&lt;&";
    const std::vector<Case> cases = {
        {"one coloured run", "<Text text=\"abc\" color=\"255000000\"/>", {"0:abc:255,0,0:"}},
        {"default colour", "<Text text=\"abc\"/>", {"0:abc:255,255,255:"}},
        {"two colours one line",
         "<Text text=\"ab\" color=\"255000000\"/><Text text=\"cd\" color=\"000255000\"/>",
         {"0:ab:255,0,0:", "0:cd:0,255,0:"}},
        {"newline breaks", "<Text text=\"ab&#10;cd\"/>", {"0:ab:255,255,255:", "1:cd:255,255,255:"}},
        {"backslash n breaks", "<Text text=\"ab\\ncd\"/>", {"0:ab:255,255,255:", "1:cd:255,255,255:"}},
        {"link keeps its id", "<Text text=\"go\" id=\"link7\" color=\"000000255\"/>", {"0:go:0,0,255:link7"}},
        {"picture inline", "<Text text=\"a\"/><Pic id=\"P\" pic=\"ArtRes/uibulk/uitest/red.png\"/>",
         {"0:a:255,255,255:", "0:pic:P"}},
        {"escaped player text stays text", "<Text text=\"" + UIMarkupEscape(hostile) + "\"/>",
         {"0:" + hostile + ":255,255,255:"}},
        {"escaped chinese", "<Text text=\"" + UIMarkupEscape("你<好>") + "\"/>", {"0:你<好>:255,255,255:"}},
    };
    CStaticText* t = make();
    ASSERT_NE(t, nullptr);
    for (const Case& c : cases) {
        t->OnSetText(c.markup);
        EXPECT_EQ(Runs(t), c.runs) << c.name;
    }
}

TEST_F(RichTextTest, UnescapedHostileTextIsRefusedWholeNotForged) {
    CStaticText* t = make();
    ASSERT_NE(t, nullptr);
    ui_test::LogCapture log;
    t->OnAppendText("<Text text=\"a\"/><Pic id=\"x\" pic=\"b.png\"");
    EXPECT_TRUE(log.has("StaticText::Format String Invalid"));
    EXPECT_EQ(t->BlockCount(), 0);
}

TEST_F(RichTextTest, LongTextWrapsInsideTheWidth) {
    CStaticText* t = make(60, 300);
    ASSERT_NE(t, nullptr);
    t->OnSetText("<Text text=\"abcdefghijklmnopqrstuvwxyz\"/>");
    std::vector<std::string> runs = Runs(t);
    ASSERT_GT(runs.size(), 2u);
    std::string joined;
    for (CUIObject* line : t->GetChildren()[0]->GetChildren()) {
        EXPECT_LE(line->getContentSize().width, 60.0f);
        for (CUIObject* item : line->GetChildren()) joined += item->OnGetCaption();
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(RichTextTest, ItemWiderThanTheLineGetsItsOwnLineAndLayoutEnds) {
    CStaticText* t = make(20, 300);
    ASSERT_NE(t, nullptr);
    // The red picture is 60 wide: three times the line; a "W" alone fills more than half of it.
    t->OnSetText("<Text text=\"ab\"/><Pic id=\"P\" pic=\"ArtRes/uibulk/uitest/red.png\"/><Text text=\"WWWW\"/>");
    ASSERT_EQ(t->BlockCount(), 1) << "layout ended with a block";
    const std::vector<CUIObject*>& lines = t->GetChildren()[0]->GetChildren();
    // Where the picture went, and what shares its line: the run that the next element opens at
    // the pen is closed empty when its first character wraps, so only empty runs may stand there.
    int picLine = -1;
    std::string after;
    for (size_t n = 0; n < lines.size(); ++n) {
        for (CUIObject* item : lines[n]->GetChildren()) {
            if (item->GetName() == "P") {
                picLine = (int)n;
                EXPECT_FLOAT_EQ(item->getPositionX(), 0.0f) << "the picture starts its line";
                continue;
            }
            if (picLine < 0) continue;
            if ((int)n == picLine) {
                EXPECT_EQ(item->OnGetCaption(), "") << "text beside the too-wide picture";
                EXPECT_FLOAT_EQ(item->getContentSize().width, 0.0f);
            }
            after += item->OnGetCaption();
        }
    }
    ASSERT_GT(picLine, 0) << "the picture left the line of the text before it";
    EXPECT_EQ(after, "WWWW") << "the text after the picture is laid out whole, on later lines";
    // Each "W" is cut onto its own line after the picture's.
    EXPECT_EQ(lines.size(), (size_t)picLine + 5);

    // An item wider than the line that meets an empty line stays there: no empty line before it.
    t->OnSetText("<Pic id=\"P\" pic=\"ArtRes/uibulk/uitest/red.png\"/>");
    std::vector<std::string> runs = Runs(t);
    EXPECT_EQ(runs, std::vector<std::string>{"0:pic:P"});
    EXPECT_EQ(t->GetChildren()[0]->GetChildren().size(), 1u);
}

TEST_F(RichTextTest, LinkTouchReachesTheScreenUnderTheRunId) {
    CStaticText* t = make();
    ASSERT_NE(t, nullptr);
    t->OnSetText("<Text text=\"plain \"/><Text text=\"LINK\" id=\"item42\"/>");
    CUIObject* link = t->GetChildren()[0]->GetChildren()[0]->GetChildren()[1];
    CCPoint p = link->convertToWorldSpace(CCPoint(link->getContentSize().width / 2, link->getContentSize().height / 2));
    step();
    tap(p.x, p.y);
    bool found = false;
    for (const ui_test::Seen& s : state.seen)
        if (s.id == UIEVT_TOUCH_UP_IN && s.path == "T/item42") found = true;
    EXPECT_TRUE(found) << ::testing::PrintToString(state.lines());
}

TEST_F(RichTextTest, BlocksStackAndOldOnesDropWhenFull) {
    CStaticText* t = make(400, 60);
    ASSERT_NE(t, nullptr);
    for (int k = 0; k < 10; ++k) t->OnAppendText("<Text text=\"line " + std::to_string(k) + "\"/>");
    ASSERT_GE(t->BlockCount(), 1);
    EXPECT_LT(t->BlockCount(), 10);
    // The newest block sits at the bottom and the oldest kept one above it.
    const std::vector<CUIObject*>& blocks = t->GetChildren();
    EXPECT_FLOAT_EQ(blocks.back()->getPositionY(), 0.0f);
    for (size_t k = 1; k < blocks.size(); ++k) EXPECT_GT(blocks[k - 1]->getPositionY(), blocks[k]->getPositionY());
    EXPECT_EQ(blocks.back()->GetChildren()[0]->GetChildren()[0]->OnGetCaption(), "line 9");
}

TEST_F(RichTextTest, SameTextTwiceKeepsBlocksEmptyTextRestoresGeometry) {
    CStaticText* t = make(400, 60, "growright=\"true\" maxwidth=\"500\"");
    ASSERT_NE(t, nullptr);
    t->OnSetText("<Text text=\"x\"/>");
    CUIObject* first = t->GetChildren()[0];
    t->OnSetText("<Text text=\"x\"/>");
    EXPECT_EQ(t->GetChildren()[0], first);
    t->OnSetText("");
    EXPECT_EQ(t->BlockCount(), 1);
    EXPECT_FLOAT_EQ(t->GetChildren()[0]->getContentSize().height, 0.0f);
    EXPECT_FLOAT_EQ(t->getContentSize().width, 400.0f);
}
