// The button: click throttling, colours and tints, the highlight picture, the dead zones of
// moves, the grown release box and the picture placements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCSprite.h"
#include "ui/Button.h"
#include "ui/CCLabelTTFStroke.h"
#include "ui/Form.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

std::string OneButton(const std::string& attrs, const std::string& font = "") {
    return "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/><Button><Attribute id=\"B\" x=\"100\" "
           "y=\"100\" "
           "cx=\"60\" cy=\"40\" pic=\"ArtRes/uibulk/uitest/red.png\" " +
           attrs + "/>" + font + "</Button></Form></UI>";
}

bool SameColour(const ccColor3B& c, int r, int g, int b) {
    return c.r == r && c.g == g && c.b == b;
}

}  // namespace

class ButtonTest : public ui_test::UIFixture {
protected:
    CButton* make(const std::string& attrs, const std::string& font = "") {
        CForm* form = formFromText(OneButton(attrs, font), &state);
        if (!form) return nullptr;
        state.seen.clear();
        return dynamic_cast<CButton*>(form->GetChildByName("B"));
    }
    ui_test::RecordingState state;
};

TEST_F(ButtonTest, ClicksSoonerThanTheIntervalAreRefused) {
    ASSERT_NE(nullptr, make(""));
    for (int i = 0; i < 3; ++i) tap(120, 120);
    EXPECT_EQ(3u, state.lines({1}).size()) << "interval 0 never throttles";

    scene()->removeAllChildrenWithCleanup(true);
    ASSERT_NE(nullptr, make("interval=\"600000\""));
    tap(120, 120);
    tap(120, 120);
    EXPECT_EQ((std::vector<std::string>{"32 B", "297 B"}), state.lines({1}));
    EXPECT_EQ("\xb5\xe3\xbb\xf7\xb9\xfd\xd3\xda\xc6\xb5\xb7\xb1", state.seen.back().text);
}

TEST_F(ButtonTest, DoubleClicksAreThrottledWithTheirOwnText) {
    CButton* b = make("interval=\"600000\" enabledoublleclick=\"true\"");
    ASSERT_NE(nullptr, b);
    tap(120, 120);
    tap(120, 120);
    tap(120, 120);
    tap(120, 120);
    EXPECT_EQ((std::vector<std::string>{"275 B", "297 B"}), state.lines({1}));
    EXPECT_EQ("\xcb\xab\xbb\xf7\xb9\xfd\xd3\xda\xc6\xb5\xb7\xb1\xa3\xa1", state.seen.back().text);
}

TEST_F(ButtonTest, ColourValuesDecodeTheSameWayWhenDisabled) {
    struct Case {
        const char* what;
        std::string attrs;
        int setColour;  // -1: none
        int r, g, b;
    };
    std::vector<Case> cases = {
        {"no tint", "", -1, 100, 100, 100},
        {"red piccolor", "piccolor=\"255000000\"", -1, 255, 0, 0},
        {"colour set at run time", "", 0x00FF80, 0, 255, 128},
        {"run time colour over piccolor", "piccolor=\"255000000\"", 0x0000FF, 0, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CButton* b = make(c.attrs);
        ASSERT_NE(nullptr, b);
        if (c.setColour >= 0) b->OnSet(ATTRIB_COLOR, SParam(c.setColour));
        b->OnSet(ATTRIB_ENABLED, SParam(false));
        EXPECT_TRUE(SameColour(b->GetButtonSprite()->getColor(), c.r, c.g, c.b));
        b->OnSet(ATTRIB_ENABLED, SParam(true));
        EXPECT_TRUE(SameColour(b->GetButtonSprite()->getColor(), 255, 255, 255));
        scene()->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(ButtonTest, AlphaAndGrayTintThePicture) {
    CButton* b = make("");
    ASSERT_NE(nullptr, b);
    b->OnSet(ATTRIB_ALPHA, SParam(128));
    EXPECT_TRUE(SameColour(b->GetButtonSprite()->getColor(), 128, 128, 128));
    b->OnSet(ATTRIB_GRAY, SParam(true));
    EXPECT_TRUE(SameColour(b->GetButtonSprite()->getColor(), 80, 80, 80));
    b->OnSet(ATTRIB_GRAY, SParam(false));
    EXPECT_TRUE(SameColour(b->GetButtonSprite()->getColor(), 255, 255, 255));
}

TEST_F(ButtonTest, HighlightWhilePressedAndBackAfterEndOrCancel) {
    CButton* b = make("piclight=\"ArtRes/uibulk/uitest/green.png\"");
    ASSERT_NE(nullptr, b);
    EXPECT_TRUE(b->m_HasLight);
    EXPECT_EQ("ArtRes/uibulk/uitest/red.png", b->GetShownPic());
    down(120, 120);
    EXPECT_EQ("ArtRes/uibulk/uitest/green.png", b->GetShownPic());
    up(120, 120);
    EXPECT_EQ("ArtRes/uibulk/uitest/red.png", b->GetShownPic());
    down(120, 120);
    cancel(120, 120);
    EXPECT_EQ("ArtRes/uibulk/uitest/red.png", b->GetShownPic())
        << "a cancelled press shows the normal picture";
    EXPECT_EQ((std::vector<std::string>{"1 B", "32 B", "1 B", "128 B"}), state.lines());

    b->OnSet(ATTRIB_SELECTED, SParam(true));
    EXPECT_TRUE(b->OnGet(ATTRIB_SELECTED).GetBool());
    EXPECT_EQ("ArtRes/uibulk/uitest/green.png", b->GetShownPic());
    b->OnSet(ATTRIB_PIC, SParam(""));
    EXPECT_EQ("ArtRes/tousle/alpha.png", b->m_Pic);
    // Without noselect and nohighlight cleared, a highlight picture is not used.
    CButton* plain = make("piclight=\"ArtRes/uibulk/uitest/green.png\" nohighlight=\"true\"");
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(plain->m_HasLight);
}

TEST_F(ButtonTest, MovesPassTwoDeadZonesAndReleasesHaveAMargin) {
    ASSERT_NE(nullptr, make(""));
    down(120, 120);
    move(127, 120);  // inside the 10-point zone around the press
    move(120, 120);
    EXPECT_EQ((std::vector<std::string>{"1 B"}), state.lines());
    move(140, 120);  // the first move past it only marks where moving began
    EXPECT_EQ(1u, state.seen.size());
    move(143, 120);  // within 5 points of that mark
    EXPECT_EQ(1u, state.seen.size());
    move(146, 120);
    move(300, 120);
    EXPECT_EQ((std::vector<std::string>{"1 B", "2 B", "4 B"}), state.lines());
    up(180, 120);  // 20 points right of the picture: still a click
    EXPECT_EQ("32 B", state.lines().back());
    state.seen.clear();
    down(120, 120);
    up(190, 120);  // 30 points right: outside the margin
    EXPECT_EQ((std::vector<std::string>{"1 B", "274", "64 B"}), state.lines());
}

TEST_F(ButtonTest, PicturePlacementsInsideTheButton) {
    struct Case {
        int type;
        float x, y;
    };
    // Button 100 x 60, picture 60 x 40.
    std::vector<Case> cases = {{1, 20, 10}, {2, 0, 10}, {3, 0, 20}, {4, 20, 20}, {5, 40, 20},
                               {6, 40, 10}, {7, 40, 0}, {8, 20, 0}, {0, 0, 0},   {9, 0, 0}};
    for (const Case& c : cases) {
        CForm* form = formFromText(
            "<UI><Form><Attribute id=\"F\"/><Button><Attribute id=\"B\" cx=\"100\" cy=\"60\" postype=\"" +
                std::to_string(c.type) + "\" pic=\"ArtRes/uibulk/uitest/red.png\"/></Button></Form></UI>",
            &state);
        ASSERT_NE(nullptr, form);
        CButton* b = dynamic_cast<CButton*>(form->GetChildByName("B"));
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(c.x, b->GetButtonSprite()->getPositionX()) << c.type;
        EXPECT_EQ(c.y, b->GetButtonSprite()->getPositionY()) << c.type;
    }
}

TEST_F(ButtonTest, CaptionIsAnOutlinedLabelUnlessTheFontIsBitmap) {
    CButton* b = make("caption=\"开始\"", "<Font FontSize=\"20\" strokesize=\"2\" strokecolor=\"0\"/>");
    ASSERT_NE(nullptr, b);
    ASSERT_NE(nullptr, b->GetCaptionLabel());
    EXPECT_EQ("开始", b->OnGet(ATTRIB_CAPTION).stdString());
    EXPECT_NE(nullptr, b->GetCaptionLabel()->getStrokeSprite());
    b->OnSet(ATTRIB_CAPTION, SParam("结束"));
    EXPECT_STREQ("结束", b->GetCaptionLabel()->getString());
    CButton* bm = make("caption=\"x\"", "<Font FontStyle=\"BM\"/>");
    ASSERT_NE(nullptr, bm);
    EXPECT_EQ(nullptr, bm->GetCaptionLabel());
    EXPECT_EQ("", bm->OnGet(ATTRIB_CAPTION).stdString());
    // Angle goes to the picture.
    b->OnSet(ATTRIB_ANGLE, SParam(30.0f));
    EXPECT_EQ(30.0f, b->OnGet(ATTRIB_ANGLE).GetFloat());
}
