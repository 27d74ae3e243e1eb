// Forms drawn headless and checked at chosen pixels: a dialog with buttons (own pictures, an atlas
// frame), an outlined Chinese caption and a hidden button; a form holding every control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Form.h"
#include "ui/Masks.h"
#include "ui/ScrollView.h"
#include "ui/StaticText.h"
#include "ui/TextControls.h"
#include "ui/Widgets.h"
#include "ui_fixture.h"

USING_NS_CC;

namespace {

// The named controls of the every-control form and the class each must be built as.
struct Built {
    const char* name;
    std::function<bool(CUIObject*)> is;
};

template <class T>
Built Make(const char* name) {
    return Built{name, [](CUIObject* o) { return dynamic_cast<T*>(o) != nullptr; }};
}

const std::vector<Built>& BuiltTable() {
    static const std::vector<Built> table = {
        Make<CPicture>("Pic_Red"),     Make<CStatic>("Static_Green"),   Make<CButton>("Button_Blue"),
        Make<CTextBM>("BM"),           Make<CTextAtlas>("Atlas"),       Make<CTextRollNum>("Roll"),
        Make<CAnimate>("Ani"),         Make<CCDTimer>("CD"),            Make<CDialog>("Dlg"),
        Make<CProgress>("Prog"),       Make<CNodeProgress>("NodeProg"), Make<CEditBox>("Edit"),
        Make<CSlider>("Slide"),        Make<CStaticText>("Rich"),       Make<CAniStaticText>("AniText"),
        Make<CScrollView>("Scroll"),   Make<CScrollList>("List"),       Make<CDownBox>("Drop"),
        Make<CCard>("Flip"),           Make<CDirSlider>("Pad"),         Make<CRectTouch>("Mask"),
        Make<CClipper>("Clip"),        Make<CStencil>("Spot"),          Make<CBatchNode>("Batch"),
        Make<CPicture>("Under_Blue"),  Make<CPicture>("Lift"),
    };
    return table;
}

}  // namespace

class ScreenshotTest : public ui_test::UIFixture {};

TEST_F(ScreenshotTest, DialogButtonsAndStrokedCaption) {
    ui_test::RecordingState state;
    CForm* form = formFromFile("UI/shot_form.xml", &state);
    ASSERT_NE(nullptr, form);
    // Only the controls marked visible show.
    CUIObject* dialog = form->GetChildByName("Dialog_Main");
    ASSERT_NE(nullptr, dialog);
    for (CUIObject* c : dialog->m_vecChildren) c->OnSetVisibled(c->m_strName != "Button_Hidden");
    director->saveScreenshotOfNextFrame(std::string(RPG_TEST_ART_DIR) + "/../ui_screenshot.png");
    render();

    // The form's background picture at its origin.
    EXPECT_TRUE(engine_test::near(pixelAt(2, 2), 0x10, 0x20, 0x30)) << pixelAt(2, 2);
    // A picture of its own and an atlas frame, each at its button.
    EXPECT_TRUE(engine_test::near(pixelAt(40 + 10 + 30, 40 + 10 + 20), 255, 0, 0)) << pixelAt(80, 70);
    EXPECT_TRUE(engine_test::near(pixelAt(40 + 100 + 20, 40 + 10 + 20), 255, 255, 0)) << pixelAt(160, 70);
    // The hidden button leaves the window's clear colour.
    EXPECT_TRUE(engine_test::near(pixelAt(40 + 200 + 30, 40 + 10 + 20), 0, 0, 0)) << pixelAt(270, 70);
    // The caption button: its blue picture centred in 240 x 80, so at (190..250, 180..220).
    EXPECT_TRUE(engine_test::near(pixelAt(40 + 60 + 90 + 3, 40 + 120 + 20 + 3), 0, 0, 255))
        << pixelAt(193, 183);
    // The caption spans the button's box: white text and its red outline show over and beside
    // the picture.
    int white = 0, red = 0;
    for (float y = 160; y < 240; y += 1)
        for (float x = 100; x < 340; x += 1) {
            engine_test::Pixel p = pixelAt(x, y);
            if (engine_test::near(p, 255, 255, 255, 30)) ++white;
            if (engine_test::near(p, 255, 0, 0, 30)) ++red;
        }
    EXPECT_GT(white, 100) << "caption text";
    EXPECT_GT(red, 100) << "caption outline";
    // Outside the dialog's controls the window stays clear.
    EXPECT_TRUE(engine_test::near(pixelAt(470, 310), 0, 0, 0)) << pixelAt(470, 310);
}

TEST_F(ScreenshotTest, EveryControlAtChosenPixels) {
    ui_test::RecordingState state;
    CForm* form = formFromFile("controls_all.xml", &state);
    ASSERT_NE(nullptr, form);
    // Every control type of the toolkit is in the form, built as its own class.
    const std::vector<Built>& built = BuiltTable();
    for (const Built& b : built) {
        CUIObject* c = form->GetChildByName(b.name);
        EXPECT_TRUE(c && b.is(c)) << b.name;
    }
    // A switch is an inert node without a name.
    int switches = 0;
    for (CCNode* n : form->getChildren()) switches += dynamic_cast<CSwitch*>(n) ? 1 : 0;
    EXPECT_EQ(switches, 1);
    CUIObject* list = form->GetChildByName("List");
    CUIObject* bar = list ? list->GetChildByName("ListBar") : nullptr;
    EXPECT_TRUE(dynamic_cast<CScrollBar*>(bar)) << "ListBar";

    // What code gives the controls: a value, a marker, a lifted control, list rows.
    form->GetChildByName("Prog")->OnSetPercentage(50);
    CBNode marker;
    memset(&marker, 0, sizeof marker);
    marker.m_lID = 1;
    marker.m_fX = 50;
    marker.m_fY = 35;
    marker.m_nColor = 255255255;
    form->GetChildByName("Batch")->OnAddBatchNode(marker);
    form->GetChildByName("Spot")->OnAddStencil(form->GetChildByName("Lift")->GetCtrlID());
    for (int k = 0; k < 5; ++k) list->OnAddItem("row" + std::to_string(k));
    // A link is underlined in its own colour.
    form->GetChildByName("Rich")->OnSetText(
        "<Text text=\"Rich\"/><Text text=\" Link\" id=\"l\" underline=\"true\" color=\"000255000\"/>");
    director->saveScreenshotOfNextFrame(std::string(RPG_TEST_ART_DIR) + "/../ui_controls_screenshot.png");
    render();

    struct Spot {
        const char* what;
        float x, y;
        int r, g, b;
    } spots[] = {
        {"picture", 40, 290, 255, 0, 0},
        {"static picture", 110, 290, 0, 255, 0},
        {"button", 180, 290, 0, 0, 255},
        {"bitmap-font digit", 230, 290, 255, 0, 255},
        {"atlas digit", 265, 290, 255, 128, 0},
        {"rolling number digit", 300, 290, 255, 128, 0},
        {"dialog child", 50, 220, 0, 255, 0},
        {"progress filled half", 180, 198, 0x2E, 0xB8, 0x2E},
        {"progress empty half", 320, 198, 0, 0, 0},
        {"edit box background", 255, 245, 0, 0, 255},
        {"scroll view background", 20, 110, 0, 0, 255},
        {"first list row", 150, 150, 255, 0, 0},
        {"drop-down head", 260, 120, 255, 0, 0},
        {"mask hole over the blue picture", 60, 35, 0, 0, 255},
        {"mask", 15, 70, 0x30, 0x30, 0x30},
        {"mask over the blue picture", 35, 18, 0x30, 0x30, 0x30},
        {"clipped image", 130, 20, 255, 0, 0},
        {"clipper's hole", 170, 45, 0, 0, 0},
        {"lifted above the stencil's mask", 280, 50, 0, 255, 0},
        {"stencil's mask", 240, 20, 0x30, 0x30, 0x30},
        {"batch marker", 390, 45, 0, 255, 0},
        {"outside every control", 470, 5, 0, 0, 0},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(engine_test::near(pixelAt(s.x, s.y), s.r, s.g, s.b, 6)) << s.what << ": " << pixelAt(s.x, s.y);

    // Text in its colour: the rich text's red run and its green link with a green underline.
    auto countNear = [&](float x0, float y0, float x1, float y1, int r, int g, int b) {
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) n += engine_test::near(pixelAt(x, y), r, g, b, 40) ? 1 : 0;
        return n;
    };
    EXPECT_GT(countNear(350, 215, 470, 255, 255, 0, 0), 20) << "rich text";
    EXPECT_GT(countNear(350, 215, 470, 255, 0, 255, 0), 20) << "link";
    EXPECT_EQ(countNear(350, 215, 470, 255, 0, 0, 255), 0) << "no blue underline";
    // The underline: a row of green below the link's letters, across the whole run.
    CUIObject* rich = form->GetChildByName("Rich");
    CUIObject* link = rich->GetChildren()[0]->GetChildren()[0]->GetChildren()[1];
    CCPoint at = link->convertToWorldSpace(CCPoint(0, 0));
    float w = link->getContentSize().width;
    int underlined = 0;
    for (float y = at.y - 2; y < at.y + 3; y += 1) {
        int row = 0;
        for (float x = at.x + 1; x < at.x + w - 1; x += 1) row += engine_test::near(pixelAt(x, y), 0, 255, 0, 40) ? 1 : 0;
        underlined = std::max(underlined, row);
    }
    EXPECT_GE(underlined, (int)w - 4) << "underline under " << at.x << "," << at.y << " width " << w;
    // The bitmap-font descriptions stay cached for the process otherwise.
    CCLabelBMFont::purgeCachedData();
}

TEST_F(ScreenshotTest, GroupFormsTogetherBuildEveryControl) {
    // Each control of the every-control form is in exactly one group form, as its own class; a
    // group form names nothing else at its top.
    std::map<std::string, int> seen;
    for (const char* file : {"controls_pictures.xml", "controls_bars.xml", "controls_scroll.xml", "controls_masks.xml"}) {
        ui_test::RecordingState state;
        CForm* form = formFromFile(file, &state);
        ASSERT_NE(nullptr, form) << file;
        for (CUIObject* c : form->GetChildren()) {
            if (!c || c->GetName().empty()) continue;  // a switch has no name
            ++seen[c->GetName()];
            bool known = false;
            for (const Built& b : BuiltTable())
                if (c->GetName() == b.name) {
                    known = true;
                    EXPECT_TRUE(b.is(c)) << file << " " << b.name;
                }
            EXPECT_TRUE(known) << file << " " << c->GetName();
        }
        scene()->removeAllChildrenWithCleanup(true);
    }
    for (const Built& b : BuiltTable()) EXPECT_EQ(seen[b.name], 1) << b.name;
    CCLabelBMFont::purgeCachedData();
}
