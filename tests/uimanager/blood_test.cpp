// The HP bar over a character and the floating glyphs, on the headless render system with the
// bar pictures in the picture table and a fake clock.
#include <gtest/gtest.h>

#include "CCLabelTTF.h"
#include "core/render_fixture.h"
#include "uimanager/BloodProcess.h"

namespace {

class BloodTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Put("ArtRes/ui/hpback.png", res_test::SolidPng(40, 6, {0, 0, 0, 255}));
        Put("ArtRes/ui/hpfill.png", res_test::SolidPng(40, 6, {255, 0, 0, 255}));
        Put("ArtRes/ui/glyph.png", res_test::SolidPng(8, 8, {255, 255, 0, 255}));
        ASSERT_TRUE(tables->Put(5251, "INT\tSTRING\nid\tfile\n7001\tArtRes/ui/hpback.png\n"
                                      "7002\tArtRes/ui/hpfill.png\n"));
    }
};

TEST_F(BloodTest, BarAndLabelStandOverTheCharacter) {
    CBloodProcess bar;
    ASSERT_NE(bar.m_pBarBack, nullptr);
    ASSERT_NE(bar.m_pBarFill, nullptr);
    // Both parts sit on shared batch nodes of the layer above the entities.
    EXPECT_EQ(bar.m_pBarBack->getParent()->getParent(), Layer(SENCELAYER_BEYOND));
    EXPECT_EQ(bar.m_pBarFill->getParent()->getParent(), Layer(SENCELAYER_BEYOND));

    bar.SetHpNumber(1234.9f, 5000);
    ASSERT_NE(bar.m_pHpLabel, nullptr);
    EXPECT_STREQ(bar.m_pHpLabel->getString(), "1234/5000");
    EXPECT_EQ(bar.m_pHpLabel->getParent(), Layer(SENCELAYER_BEYOND));

    bar.SetPosition(100.7f, 200.2f);
    EXPECT_EQ(bar.m_pBarBack->getPosition(), cocos2d::CCPoint(100, 280));
    EXPECT_EQ(bar.m_pBarFill->getPosition(), cocos2d::CCPoint(80, 280));  // the background's left edge
    EXPECT_EQ(bar.m_pHpLabel->getPosition(), cocos2d::CCPoint(100, 295));

    bar.SetHpNumber(5000, 5000);
    EXPECT_STREQ(bar.m_pHpLabel->getString(), "");

    // A hidden label is not moved.
    bar.SetVisible(false);
    bar.SetPosition(0, 0);
    EXPECT_EQ(bar.m_pHpLabel->getPosition(), cocos2d::CCPoint(100, 295));
    EXPECT_EQ(bar.m_pBarBack->getPosition(), cocos2d::CCPoint(0, 80));
    EXPECT_FALSE(bar.m_pBarFill->isVisible());

    cocos2d::CCNode* batch = bar.m_pBarBack->getParent();
    bar.DeleteProcess();
    EXPECT_EQ(bar.m_pBarBack, nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    bar.SetPosition(5, 5);  // nothing left to place
}

TEST_F(BloodTest, FillWidthFollowsHpAndSurvivesABadMaximum) {
    CBloodProcess bar;
    ASSERT_NE(bar.m_pBarFill, nullptr);
    bar.SetPosition(50, 0);
    struct Case {
        float hp, max, width;
    } cases[] = {{25, 100, 10}, {100, 100, 40}, {0, 100, 0}, {5, 0, 0}, {5, -3, 0}, {-5, 100, 0}};
    for (const Case& c : cases) {
        bar.UpdateProcess(c.hp, c.max);
        EXPECT_FLOAT_EQ(bar.m_pBarFill->getTextureRect().size.width, c.width) << c.hp << "/" << c.max;
        EXPECT_FLOAT_EQ(bar.m_pBarFill->getTextureRect().size.height, 6);
        EXPECT_FLOAT_EQ(bar.m_pBarFill->getPositionX(), 30);
    }
}

TEST_F(BloodTest, MissingPicturesLeaveNoBar) {
    ASSERT_TRUE(tables->Put(5251, "INT\tSTRING\nid\tfile\n7001\tArtRes/ui/nothere.png\n"));
    CBloodProcess bar;
    EXPECT_EQ(bar.m_pBarBack, nullptr);
    bar.SetPosition(1, 1);
    bar.UpdateProcess(1, 2);
    bar.SetVisible(true);
}

TEST_F(BloodTest, GlyphRisesOnItsParabolaAndEnds) {
    CBloodProcess owner;
    CBloodNumber* glyph = new CBloodNumber();
    ASSERT_EQ(glyph->Init(10, 20, "ArtRes/ui/glyph.png", 77, nullptr), 1);
    ASSERT_NE(glyph->m_pSprite, nullptr);
    EXPECT_EQ(glyph->m_pSprite->getParent()->getParent(), Layer(SENCELAYER_ENTITY));
    EXPECT_EQ(glyph->m_nValue, 77);
    owner.m_listNumber.push_back(glyph);

    // t = ms / 10: x = 10 + t, y = 20 + 8t - 0.1t^2 (truncated).
    struct Step {
        int ms;
        float x, y;
    } steps[] = {{155, 25, 117}, {245, 50, 180}, {200, 70, 140}};
    for (const Step& s : steps) {
        Advance(s.ms);
        owner.Tick();
        ASSERT_EQ(owner.m_listNumber.size(), 1u);
        EXPECT_EQ(glyph->m_pSprite->getPosition(), cocos2d::CCPoint(s.x, s.y)) << s.ms;
    }
    // 60 pixels right of the start is still alive; one more is the end.
    Advance(1);
    owner.Tick();
    EXPECT_EQ(owner.m_listNumber.size(), 1u);
    Advance(10);
    owner.Tick();
    EXPECT_TRUE(owner.m_listNumber.empty());

    CBloodNumber none;
    EXPECT_EQ(none.Init(0, 0, nullptr, 1, nullptr), 0);
    EXPECT_EQ(none.IsLifeEnd(), 1);
}

}  // namespace
