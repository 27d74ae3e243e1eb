// Cool-down timer, slider and scroll list at chosen times, with the frame clock stepped by hand.
#include <gtest/gtest.h>

#include <string>

#include "extensions/CCScale9Sprite.h"
#include "ui/Form.h"
#include "ui/ScrollView.h"
#include "ui/Widgets.h"
#include "ui_fixture.h"

USING_NS_CC;

class ControlsTest : public ui_test::UIFixture {
protected:
    CUIObject* make(const std::string& body, const char* name) {
        std::string xml = "<UI><Form><Attribute id=\"F\" touchenable=\"false\"/>" + body + "</Form></UI>";
        CForm* form = formFromText(xml, &state);
        if (!form) return nullptr;
        state.seen.clear();
        return form->GetChildByName(name);
    }
    int count(int id) const {
        int n = 0;
        for (const ui_test::Seen& s : state.seen) n += s.id == id ? 1 : 0;
        return n;
    }
    ui_test::RecordingState state;
};

TEST_F(ControlsTest, CoolDownEmptiesOverItsTimeAndEndsOnce) {
    CCDTimer* cd = dynamic_cast<CCDTimer*>(
        make("<CDTimer><Attribute id=\"C\" cx=\"40\" cy=\"40\" progresstype=\"0\"/></CDTimer>", "C"));
    ASSERT_NE(cd, nullptr);
    cd->OnSetAniSpeed(5000);
    cd->OnSetAniPlay(true);
    EXPECT_TRUE(cd->isVisible());
    step(100, 0.01f);  // one second
    EXPECT_NEAR(cd->OnGetPercentage(), 80.0f, 2.0f);
    EXPECT_EQ(count(UIEVT_ANI_END), 0);
    step(420, 0.01f);
    EXPECT_EQ(count(UIEVT_ANI_END), 1);
    EXPECT_FALSE(cd->isVisible());
    EXPECT_FLOAT_EQ(cd->OnGetPercentage(), 0.0f);
    cd->setVisible(true);  // the visibility attribute cannot show it
    EXPECT_FALSE(cd->isVisible());
}

TEST_F(ControlsTest, CoolDownPercentageSetByCodeMayEndAtOnce) {
    CCDTimer* cd = dynamic_cast<CCDTimer*>(
        make("<CDTimer><Attribute id=\"C\" cx=\"40\" cy=\"40\" progresstype=\"2\"/></CDTimer>", "C"));
    ASSERT_NE(cd, nullptr);
    cd->OnSetAniSpeed(0);
    cd->OnSetPercentage(10);
    EXPECT_EQ(cd->OnGetAniSpeed(), 1000);
    EXPECT_EQ(count(UIEVT_ANI_END), 1);
}

TEST_F(ControlsTest, SliderReportsValuesSetByCodeClamped) {
    CSlider* s = dynamic_cast<CSlider*>(make(
        "<Slider><Attribute id=\"S\" cx=\"200\" cy=\"20\" sliderbg=\"ArtRes/uibulk/uitest/back.png\" "
        "silderprogress=\"ArtRes/uibulk/uitest/green.png\" sliderthum=\"ArtRes/uibulk/uitest/red.png\"/></Slider>",
        "S"));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->m_pSlider, nullptr);
    state.seen.clear();
    s->OnSetPercentage(2);
    EXPECT_FLOAT_EQ(s->OnGetPercentage(), 1.0f);
    ASSERT_GE(count(UIEVT_SLIDER_CHANGED), 1);
    s->OnSetPercentage(0.8f);
    s->OnSetMaximum(0.5f);
    EXPECT_FLOAT_EQ(s->OnGetPercentage(), 0.5f);
}

TEST_F(ControlsTest, DirectionOfAngles) {
    struct Case {
        float angle;
        int id;
    } cases[] = {{0, UIEVT_DIR_RIGHT},      {1.5707963f, UIEVT_DIR_UP},  {0.3926990816875f, UIEVT_DIR_UP_RIGHT},
                 {3.9269908f, UIEVT_DIR_DOWN_LEFT}, {-0.1f, UIEVT_DIR_RIGHT}, {NAN, UIEVT_DIR_UP}};
    for (const Case& c : cases) EXPECT_EQ(CDirSlider::GetFaceDirQuadrant(c.angle), c.id) << c.angle;
}

TEST_F(ControlsTest, ScrollBarThumbFollowsTheFeed) {
    CScrollBar* bar = dynamic_cast<CScrollBar*>(make(
        "<ScrollBar><Attribute id=\"B\" cx=\"10\" cy=\"200\" scrolldir=\"1\" sliderbg=\"ArtRes/uibulk/uitest/back.png\" "
        "silderprogress=\"ArtRes/uibulk/uitest/green.png\"/></ScrollBar>",
        "B"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->m_BarThumb, nullptr);
    struct Case {
        float visible, pos, length, y;
    } cases[] = {{0.5f, 0.5f, 100, 100}, {0.5f, 1.0f, 100, 0}, {0.5f, 1.2f, 60, 0}};
    for (const Case& c : cases) {
        bar->UpdateScrollBar(c.visible, c.pos);
        EXPECT_NEAR(bar->m_BarThumb->getContentSize().height, c.length, 0.01f) << c.pos;
        EXPECT_NEAR(bar->m_BarThumb->getPositionY(), c.y, 0.01f) << c.pos;
        EXPECT_TRUE(bar->m_BarThumb->isVisible());
    }
    bar->UpdateScrollBar(1.0f, 0.3f);
    EXPECT_FALSE(bar->m_BarThumb->isVisible());
}

class ScrollListTest : public ControlsTest {
protected:
    CScrollList* list() {
        return dynamic_cast<CScrollList*>(make(
            "<ScrollList><Attribute id=\"L\" x=\"20\" y=\"10\" cx=\"200\" cy=\"300\" scrolldir=\"1\" "
            "scrollbarV=\"Bar\"/>"
            "<ScrollBar><Attribute id=\"Bar\" x=\"200\" cx=\"10\" cy=\"300\" scrolldir=\"1\" "
            "sliderbg=\"ArtRes/uibulk/uitest/back.png\" silderprogress=\"ArtRes/uibulk/uitest/green.png\"/></ScrollBar>"
            "<ListItem><Attribute id=\"Row\" cx=\"200\" cy=\"60\"/>"
            "<Button><Attribute id=\"Btn\" cx=\"200\" cy=\"60\" pic=\"ArtRes/uibulk/uitest/red.png\" visible=\"true\"/></Button>"
            "</ListItem></ScrollList>",
            "L"));
    }
};

TEST_F(ScrollListTest, ThousandRowsBuildOnlyTheWindow) {
    CScrollList* l = list();
    ASSERT_NE(l, nullptr);
    for (int k = 0; k < 1000; ++k) l->OnAddItem("r" + std::to_string(k));
    EXPECT_EQ(l->OnGetListNum(), 1000);
    EXPECT_EQ(l->CreatedRows(), 8);  // rows 0 to 7: first 0, span 7
    CCNode* c = l->m_ScrollView->getContainer();
    EXPECT_FLOAT_EQ(c->getContentSize().height, 60000.0f);
    EXPECT_FLOAT_EQ(c->getPositionY(), 300.0f);
    ASSERT_NE(l->m_ScrollBarV, nullptr);
    EXPECT_NEAR(l->m_ScrollBarV->m_BarThumb->getContentSize().height, 300 * 300 / 60000.0f, 0.01f);
}

TEST_F(ScrollListTest, DragGlidesToRestInsideTheBounds) {
    CScrollList* l = list();
    ASSERT_NE(l, nullptr);
    for (int k = 0; k < 1000; ++k) l->OnAddItem("r" + std::to_string(k));
    step();
    // Drag up by 200 points from a row (the list is at (20, 10), 300 high).
    down(100, 100);
    for (int k = 1; k <= 10; ++k) {
        move(100, 100 + 20 * k);
        step(1, 1.0f / 60);
    }
    up(100, 300);
    float y0 = l->OnGetOffSetY();
    EXPECT_GT(y0, 300.0f + 100);
    step(600, 1.0f / 60);
    float rest = l->OnGetOffSetY();
    EXPECT_GT(rest, y0);  // the glide carried it further
    step(10, 1.0f / 60);
    EXPECT_FLOAT_EQ(l->OnGetOffSetY(), rest);  // at rest
    EXPECT_LE(rest, 60000.0f);
    // No click reached the screen from the dragged row.
    EXPECT_EQ(count(UIEVT_TOUCH_UP_IN), 0);
    EXPECT_GT(l->CreatedRows(), 8);
}

TEST_F(ScrollListTest, ShortContentSnapsBackToTheTop) {
    CScrollList* l = list();
    ASSERT_NE(l, nullptr);
    l->OnAddItem("a");
    l->OnSetOffSetY(500);
    l->m_ScrollView->RelocateContainer(false);
    EXPECT_FLOAT_EQ(l->OnGetOffSetY(), 300.0f);
}
