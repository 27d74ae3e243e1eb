// What a player sees of a message box, drawn headless from the built tree: the panel in the
// middle of the screen, its title, its text, Enter, Cancel and the close button.
#include "engine/engine_fixture.h"
#include "msgbox_fixture.h"
#include "uimanager/ClientNotice.h"

namespace msgbox_test {
namespace {

class MsgBoxDrawn : public MsgBoxHarness {
protected:
    std::vector<std::string> Folders() override { return {std::string(RPG_RES_DIR) + "/"}; }
    // Pixels in the rectangle (design points, y up) that pass the test.
    int Count(int x0, int y0, int x1, int y1, bool (*pass)(const engine_test::Pixel&)) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                if (pass(pixelAt((float)x, (float)y))) ++n;
        return n;
    }
};

TEST_F(MsgBoxDrawn, TheDeleteConfirmationShowsTitleTextAndBothAnswers) {
    BuiltTable(5222, "MsgBoxInfo.txt");
    BuiltTable(5233, "MsgBoxButtonPicture.txt");
    Ask(87, GetMsgBoxDescrib(87, SParam(std::string("Ann"))), SParam(1), SParam(2));
    Pump();
    ASSERT_EQ(Shown(), 87);
    render();
    const struct {
        float x, y;
        int r, g, b;
        const char* what;
    } probes[] = {
        {206, 300, 28, 40, 56, "panel, left of the text"},
        {254, 188, 0x3C, 0x5A, 0x8C, "Enter button"},
        {454, 188, 0x3C, 0x5A, 0x8C, "Cancel button"},
        {562, 392, 0x8C, 0x28, 0x28, "close button"},
        {100, 300, 0, 0, 0, "nothing outside the box"},
    };
    for (const auto& p : probes) {
        const engine_test::Pixel px = pixelAt(p.x, p.y);
        EXPECT_TRUE(engine_test::near(px, p.r, p.g, p.b, 10)) << p.what << ": " << px;
    }
    // Light text on the dark panel, gold in the title row, labels on both buttons.
    auto light = [](const engine_test::Pixel& p) { return p.r > 180 && p.g > 180 && p.b > 180; };
    auto gold = [](const engine_test::Pixel& p) { return p.r > 180 && p.g > 150 && p.b < 90; };
    EXPECT_GT(Count(220, 240, 580, 380, light), 20) << "the question's text";
    EXPECT_GT(Count(220, 392, 580, 420, gold), 10) << "the title";
    EXPECT_GT(Count(262, 193, 338, 219, light), 5) << "Enter's label";
    EXPECT_GT(Count(462, 193, 538, 219, light), 5) << "Cancel's label";
}

}  // namespace
}  // namespace msgbox_test
