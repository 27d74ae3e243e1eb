// A form drawn headless: a dialog with buttons (own pictures, an atlas frame), an outlined
// Chinese caption and a hidden button, checked at chosen pixels.
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui_fixture.h"

USING_NS_CC;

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
