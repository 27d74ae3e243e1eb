// The HP bar over a character and the floating glyphs, on the headless render system with the
// bar pictures in the picture table and a fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCLabelTTF.h"
#include "core/render_fixture.h"
#include "object/Object.h"
#include "object/Object_Athletic.h"
#include "uimanager/BloodProcess.h"
#include "uimanager/HeadDisplayOptions.h"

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

// Owners standing in the world, with the atlases of the floating numbers and the dodge and
// critical-hit pictures (told apart by their sizes).
class FloatingTest : public BloodTest {
protected:
    void SetUp() override {
        BloodTest::SetUp();
        for (const char* name : {"gainnum", "dropnum"}) {
            Put(std::string("ArtRes/number/") + name + ".png", res_test::SolidPng(49 * 6, 8, {255, 255, 255, 255}));
            const std::string plist = std::string(
                                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                          "<key>textureFilename</key><string>") +
                                      name +
                                      ".png</string><key>itemWidth</key><integer>6</integer>"
                                      "<key>itemHeight</key><integer>8</integer><key>firstChar</key><integer>42</integer>"
                                      "</dict></plist>\n";
            Put(std::string("ArtRes/number/") + name + ".plist", std::vector<unsigned char>(plist.begin(), plist.end()));
        }
        Put("ArtRes/ui/dodge.png", res_test::SolidPng(10, 10, {0, 255, 0, 255}));
        Put("ArtRes/ui/crit.png", res_test::SolidPng(12, 12, {255, 0, 0, 255}));
        ASSERT_TRUE(tables->Put(5251, "INT\tSTRING\nid\tfile\n7001\tArtRes/ui/hpback.png\n"
                                      "7002\tArtRes/ui/hpfill.png\n7003\tArtRes/ui/dodge.png\n"
                                      "7004\tArtRes/ui/crit.png\n"));
        CWorldManager::m_nCurMapHeightPix = 1000;
        owner.SetPosition(fVector3(300, 600, 0));  // scene (300, 400)
        blood.m_pOwner = &owner;
        HeadDisplayOptions() = SHeadDisplayOptions();
    }
    void TearDown() override {
        HeadDisplayOptions() = SHeadDisplayOptions();
        BloodTest::TearDown();
    }

    // The flying nodes on the layer above the entities, in launch order.
    static std::vector<CObject_Athletic*> Flying() {
        std::vector<CObject_Athletic*> out;
        cocos2d::CCLayer* layer = Layer(SENCELAYER_BEYOND);
        for (cocos2d::CCNode* child : layer->getChildren())
            if (CObject_Athletic* node = dynamic_cast<CObject_Athletic*>(child)) out.push_back(node);
        return out;
    }
    // "gain +5", "drop -350", "pic 10" (the picture's width).
    static std::string Describe(CObject_Athletic* node) {
        if (auto* gain = dynamic_cast<CGainBloodNumber*>(node)) return "gain " + gain->getString();
        if (auto* drop = dynamic_cast<CDropBloodNumber*>(node)) return "drop " + drop->getString();
        auto* sprite =
            node->getChildren().empty() ? nullptr : dynamic_cast<cocos2d::CCSprite*>(node->getChildren()[0]);
        return sprite ? "pic " + std::to_string((int)sprite->getContentSize().width) : "?";
    }
    // What was launched and which way each node went, 100 ms after the launch (15 pixels sideways).
    std::vector<std::string> LaunchedAndSides() {
        std::vector<CObject_Athletic*> nodes = Flying();
        Advance(100);
        std::vector<std::string> out;
        for (CObject_Athletic* node : nodes) {
            const float dx = node->getPositionX() - 300;
            out.push_back(Describe(node) + (dx < 0 ? " left" : dx > 0 ? " right" : " still"));
        }
        return out;
    }

    CObject owner;
    CBloodProcess blood;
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

TEST_F(FloatingTest, EachLaunchShowsItsNodeAndDirection) {
    typedef std::vector<std::string> Names;
    struct Case {
        const char* what;
        std::function<void(CBloodProcess&)> call;
        Names launched;
    } cases[] = {
        {"exp changed", [](CBloodProcess& b) { b.EXPChanged(120); }, {"gain +120 left"}},
        {"exp changed 0", [](CBloodProcess& b) { b.EXPChanged(0); }, {}},
        {"add exp", [](CBloodProcess& b) { b.BloodAddExp(75); }, {"gain EXP+75 left"}},
        {"lose exp", [](CBloodProcess& b) { b.BloodAddExp(-50); }, {"drop EXP-50 right"}},
        {"exp 0", [](CBloodProcess& b) { b.BloodAddExp(0); }, {}},
        {"heal", [](CBloodProcess& b) { b.BloodChanged(42, false, false); }, {"gain +42 left"}},
        {"damage", [](CBloodProcess& b) { b.BloodChanged(-7, false, false); }, {"drop -7 right"}},
        {"critical", [](CBloodProcess& b) { b.BloodChanged(-350, false, true); }, {"pic 12 left", "drop -350 right"}},
        {"critical heal", [](CBloodProcess& b) { b.BloodChanged(9, false, true); }, {"gain +9 left"}},
        {"dodged", [](CBloodProcess& b) { b.BloodChanged(-350, true, true); }, {"pic 10 left"}},
        {"zero", [](CBloodProcess& b) { b.BloodChanged(0, false, false); }, {}},
        {"crit", [](CBloodProcess& b) { b.BloodCrit(true); }, {"pic 12 left"}},
        {"no crit", [](CBloodProcess& b) { b.BloodCrit(false); }, {}},
        {"dodge", [](CBloodProcess& b) { b.BloodDodge(true); }, {"pic 10 left"}},
        {"no dodge", [](CBloodProcess& b) { b.BloodDodge(false); }, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Flying().empty()) << c.what;
        c.call(blood);
        EXPECT_EQ(LaunchedAndSides(), c.launched) << c.what;
        Advance(1000);  // every step has ended by now; its node goes over the next two frames
        Advance(1);
        Advance(1);
    }
}

TEST_F(FloatingTest, NumberFollowsItsParabolaAndLeavesTheScene) {
    blood.BloodChanged(-20, false, false);
    ASSERT_EQ(Flying().size(), 1u);
    CObject_Athletic* node = Flying()[0];
    EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(300, 400));
    // s = 0.15 t sideways (right), rise = 160/30 s - 160/3600 s^2, truncated.
    struct Step {
        int ms;
        float x, y;
    } steps[] = {{100, 315, 470}, {100, 330, 520}, {200, 360, 560}, {200, 390, 520}, {60, 399, 492}};
    for (const Step& s : steps) {
        Advance(s.ms);
        ASSERT_EQ(Flying().size(), 1u) << s.ms;
        EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(s.x, s.y)) << s.ms;
    }
    // 100 pixels sideways is still flying; beyond it the node leaves the layer.
    Advance(7);  // t = 667: s = 100
    EXPECT_EQ(Flying().size(), 1u);
    Advance(7);  // s = 101: the curve ends
    EXPECT_EQ(Flying().size(), 1u);
    Advance(1);  // the ended step goes
    Advance(1);  // and then the node with its empty queue
    EXPECT_TRUE(Flying().empty());
}

TEST_F(FloatingTest, CloseRedNumbersSilencesOnlyHpChanges) {
    HeadDisplayOptions().closeRedNumber = 1;
    blood.BloodChanged(-350, false, true);
    blood.BloodChanged(80, false, false);
    blood.BloodChanged(0, true, false);
    EXPECT_TRUE(Flying().empty());
    blood.BloodCrit(true);
    blood.BloodDodge(true);
    blood.BloodAddExp(5);
    EXPECT_EQ(LaunchedAndSides(), (std::vector<std::string>{"pic 12 left", "pic 10 left", "gain EXP+5 left"}));
}

TEST_F(FloatingTest, NothingWithoutOwnerOrPicture) {
    blood.m_pOwner = nullptr;
    blood.BloodChanged(-5, false, true);
    blood.EXPChanged(5);
    blood.BloodDodge(true);
    EXPECT_TRUE(Flying().empty());

    // Missing picture rows: skipped quietly.
    blood.m_pOwner = &owner;
    ASSERT_TRUE(tables->Put(5251, "INT\tSTRING\nid\tfile\n7001\tArtRes/ui/hpback.png\n"));
    blood.BloodCrit(true);
    blood.BloodDodge(true);
    EXPECT_TRUE(Flying().empty());
}

}  // namespace
