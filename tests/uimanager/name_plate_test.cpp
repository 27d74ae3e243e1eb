// Name plates, quest-state icons and guild names over characters on the headless render system:
// where the lines, tags and titles stand, their texts and colours, and the display options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCLabelTTF.h"
#include "CCSprite.h"
#include "core/render_fixture.h"
#include "object/Object_PlayerMySelf.h"
#include "ui/CCLabelTTFStroke.h"
#include "uimanager/HeadDisplayOptions.h"
#include "uimanager/NPCName.h"

namespace {

bool Same(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class NamePlateTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        HeadDisplayOptions() = SHeadDisplayOptions();
        CWorldManager::m_nCurMapHeightPix = 1000;
        hero = static_cast<CObject_PlayerMySelf*>(objects->AddObject(new CObject_PlayerMySelf(), 1));
        player = static_cast<CObject_PlayerOther*>(objects->AddObject(new CObject_PlayerOther(), 2));
        player->SetPosition(fVector3(100, 600, 0));  // scene (100, 400)
        npc = static_cast<CObject_PlayerNPC*>(objects->AddObject(new CObject_PlayerNPC(), 3));
        npc->SetNpcType(1);
        npc->SetPosition(fVector3(50, 900, 0));  // scene (50, 100)
        // Colour index 7 is red in the font colour table.
        ASSERT_TRUE(tables->Put(5191, "INT\tINT\tINT\tINT\nid\tr\tg\tb\n7\t255\t0\t0\n"));
        for (int n = 0; n < 8; ++n) {
            const std::string file = "ArtRes/ui/title" + std::to_string(n) + ".png";
            Put(file, res_test::SolidPng(20 + n, 10, {0, 0, 255, 255}));
            pictures += std::to_string(8000 + n) + "\t" + file + "\n";
        }
        Put("ArtRes/ui/quest1.png", res_test::SolidPng(10, 10, {255, 255, 0, 255}));
        Put("ArtRes/ui/quest2.png", res_test::SolidPng(12, 12, {255, 255, 0, 255}));
        pictures += "10001\tArtRes/ui/quest1.png\n10002\tArtRes/ui/quest2.png\n";
        ASSERT_TRUE(tables->Put(5251, "INT\tSTRING\nid\tfile\n" + pictures));
    }
    void TearDown() override {
        HeadDisplayOptions() = SHeadDisplayOptions();
        RenderFixture::TearDown();
    }
    // The visible name lines, top-down in slot order: "text@x,y".
    static std::vector<std::string> Lines(const CNPCName& plate) {
        std::vector<std::string> out;
        for (CCLabelTTFStrokeEx* line : plate.m_pNameLine)
            if (line && line->isVisible())
                out.push_back(std::string(line->getString()) + "@" + std::to_string((int)line->getPositionX()) + "," +
                              std::to_string((int)line->getPositionY()));
        return out;
    }

    std::string pictures;
    CObject_PlayerMySelf* hero = nullptr;
    CObject_PlayerOther* player = nullptr;
    CObject_PlayerNPC* npc = nullptr;
};

TEST_F(NamePlateTest, PlayerLinesStackUpwardInTheirColours) {
    player->SetCharName("Alice\\{007Guild\\Third\\");
    CNPCName plate;
    plate.m_pOwner = player;
    plate.CreateNPCName("ignored");
    EXPECT_EQ(Lines(plate), (std::vector<std::string>{"Alice@100,410", "Guild@100,426", "Third@100,442"}));
    EXPECT_TRUE(Same(plate.m_pNameLine[0]->getColor(), cocos2d::ccc3(255, 255, 255)));
    EXPECT_TRUE(Same(plate.m_pNameLine[1]->getColor(), cocos2d::ccc3(255, 0, 0)));
    EXPECT_EQ(plate.m_pNameLine[0]->getParent()->getParent(), Layer(SENCELAYER_BEYOND));

    // The frame's layout follows the character.
    plate.SetPosition(10.9f, 20.2f);
    EXPECT_EQ(Lines(plate), (std::vector<std::string>{"Alice@10,30", "Guild@10,46", "Third@10,62"}));
    plate.DeleteNPCName();
    EXPECT_EQ(plate.m_pNameLine[0], nullptr);
    plate.SetPosition(0, 0);  // no owner: nothing
}

TEST_F(NamePlateTest, SevenLinesShowFourOrSixForTheTarget) {
    player->SetCharName("a\\b\\c\\d\\e\\f\\g");
    CNPCName plate;
    plate.m_pOwner = player;
    plate.CreateNPCName("x");
    EXPECT_EQ(Lines(plate).size(), 4u);
    hero->SetTargetID(player->GetID());
    plate.CreateNPCName("x");
    EXPECT_EQ(Lines(plate), (std::vector<std::string>{"a@100,410", "b@100,426", "c@100,442", "d@100,458",
                                                     "e@100,474", "f@100,490"}));
}

TEST_F(NamePlateTest, VipAndCircleTagsBesideTheName) {
    player->SetCharName("Bob");
    CNPCName plate;
    plate.CreateVIPInfo(7);
    plate.CreateCircleInfo(2);
    plate.m_pOwner = player;
    plate.CreateNPCName("x");
    ASSERT_NE(plate.m_pVipLabel, nullptr);
    ASSERT_NE(plate.m_pCircleLabel, nullptr);
    EXPECT_STREQ(plate.m_pVipLabel->getString(), "【VIP7】");
    EXPECT_TRUE(Same(plate.m_pVipLabel->getColor(), cocos2d::ccc3(255, 255, 0)));
    EXPECT_STREQ(plate.m_pCircleLabel->getString(), "【2转】");
    EXPECT_TRUE(Same(plate.m_pCircleLabel->getColor(), cocos2d::ccc3(0, 255, 0)));

    // VIP, name and circle in one row.
    CCLabelTTFStrokeEx* name = plate.m_pNameLine[0];
    const float nw = name->getContentSize().width, vw = plate.m_pVipLabel->getContentSize().width,
                cw = plate.m_pCircleLabel->getContentSize().width;
    ASSERT_GT(nw, 0);
    EXPECT_EQ(name->getPosition(), cocos2d::CCPoint(100, 410));
    EXPECT_EQ(plate.m_pVipLabel->getPosition(), cocos2d::CCPoint(100 - nw / 2 - vw / 2, 420));
    EXPECT_EQ(plate.m_pCircleLabel->getPosition(), cocos2d::CCPoint(100 + nw / 2 + cw / 2, 420));

    // Without VIP text: name left, circle right.
    plate.CreateVIPInfo(0);
    EXPECT_STREQ(plate.m_pVipLabel->getString(), "");
    plate.SetPosition(100, 400);
    EXPECT_EQ(name->getPosition(), cocos2d::CCPoint(100 - nw / 2, 410));
    EXPECT_EQ(plate.m_pCircleLabel->getPosition(), cocos2d::CCPoint(100 + cw / 2, 420));

    struct Vip {
        int level;
        const char* text;
        cocos2d::ccColor3B colour;
    } vips[] = {{17, "", {255, 255, 255}}, {1, "【VIP1】", {0, 255, 0}}, {12, "【VIP12】", {242, 0, 193}}};
    for (const Vip& v : vips) {
        plate.CreateVIPInfo(v.level);
        EXPECT_STREQ(plate.m_pVipLabel->getString(), v.text) << v.level;
        EXPECT_TRUE(Same(plate.m_pVipLabel->getColor(), v.colour)) << v.level;
    }
    plate.CreateCircleInfo(0);
    EXPECT_STREQ(plate.m_pCircleLabel->getString(), "");
}

TEST_F(NamePlateTest, TitlesStackAboveAndFollowTheHideOption) {
    CNPCName plate;
    plate.m_pOwner = player;
    plate.CreateTopTitles(0x7F);  // seven bits: the five lowest show
    for (int i = 0; i < CNPCName::kTitles; ++i) {
        ASSERT_NE(plate.m_pTopTitle[i], nullptr) << i;
        EXPECT_FLOAT_EQ(plate.m_pTopTitle[i]->getContentSize().width, 20.0f + i);
        EXPECT_EQ(plate.m_pTopTitle[i]->getPosition(), cocos2d::CCPoint(100, 495 + 23 * i)) << i;
        EXPECT_TRUE(plate.m_pTopTitle[i]->isVisible());
    }
    player->SetCharName("Carl");
    plate.CreateNPCName("x");
    HeadDisplayOptions().hideTitle = 1;
    plate.SetPosition(100, 400);
    for (cocos2d::CCSprite* title : plate.m_pTopTitle) EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(Lines(plate).size(), 1u);  // names stay

    // Role names off: other players' lines and tags go, the own character's stay.
    HeadDisplayOptions().showRoleName = 0;
    plate.SetPosition(100, 400);
    EXPECT_TRUE(Lines(plate).empty());
    hero->SetCharName("Me");
    CNPCName mine;
    mine.m_pOwner = hero;
    mine.CreateNPCName("x");
    EXPECT_EQ(Lines(mine).size(), 1u);

    // An NPC owner gets no titles.
    CNPCName npcPlate;
    npcPlate.m_pOwner = npc;
    npcPlate.CreateTopTitles(1);
    EXPECT_EQ(npcPlate.m_pTopTitle[0], nullptr);
}

TEST_F(NamePlateTest, NpcNameAndHeadTitle) {
    CNPCName plate;
    plate.m_pOwner = npc;
    npc->SetTemplateID(20000000);  // an NPC template, table not loaded: white
    plate.CreateNPCName("Elder\\Wu");
    ASSERT_NE(plate.m_pNameLabel, nullptr);
    EXPECT_STREQ(plate.m_pNameLabel->getString(), "Elder-Wu");
    EXPECT_TRUE(Same(plate.m_pNameLabel->getColor(), cocos2d::ccc3(255, 255, 255)));
    EXPECT_EQ(plate.m_pNameLabel->getPosition(), cocos2d::CCPoint(50, 115));
    plate.CreateHeadInfo("Smith", false);
    ASSERT_NE(plate.m_pHeadTitle, nullptr);
    EXPECT_STREQ(plate.m_pHeadTitle->getString(), "<Smith>");
    EXPECT_TRUE(Same(plate.m_pHeadTitle->getColor(), cocos2d::ccc3(255, 127, 0)));
    EXPECT_EQ(plate.m_pHeadTitle->getPosition(), cocos2d::CCPoint(50, 135));
    EXPECT_EQ(plate.m_pHeadTitle->getParent(), Layer(SENCELAYER_ENTITY));
    plate.CreateHeadInfo(nullptr, false);
    EXPECT_EQ(plate.m_pHeadTitle, nullptr);

    plate.CreateNPCName("");
    EXPECT_STREQ(plate.m_pNameLabel->getString(), " ");

    // Name colours by template: a monster row of kind 2 is white, a missing row red.
    ASSERT_TRUE(tables->Put(205, "INT\tINT\tINT\tINT\tINT\tINT\nid\ta\tperson\tc\td\tkind\n5\t0\t0\t0\t0\t2\n"));
    struct Case {
        int type, templateId;
        cocos2d::ccColor3B colour;
    } cases[] = {{1, 5, {255, 255, 255}}, {1, 6, {255, 0, 0}}, {2, 6, {255, 255, 255}},
                 {1, 70000000, {255, 0, 0}}};
    for (const Case& c : cases) {
        npc->SetNpcType(c.type);
        npc->SetTemplateID(c.templateId);
        CNPCName fresh;
        fresh.m_pOwner = npc;
        fresh.CreateNPCName("Mob");
        ASSERT_NE(fresh.m_pNameLabel, nullptr);
        EXPECT_TRUE(Same(fresh.m_pNameLabel->getColor(), c.colour)) << c.type << " " << c.templateId;
        fresh.DeleteNPCName();
    }
}

TEST_F(NamePlateTest, QuestIconBobsAndChangesWithTheState) {
    CNPCHeadTip tip;
    tip.CreateHeadTip(1, 50, 100);
    ASSERT_NE(tip.m_pSprite, nullptr);
    EXPECT_EQ(tip.m_pSprite->getParent()->getParent(), Layer(SENCELAYER_ENTITY));
    EXPECT_EQ(tip.m_pSprite->getPosition(), cocos2d::CCPoint(50, 170));
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
        Advance(50);
        lowest = std::min(lowest, tip.m_pSprite->getPositionY());
        highest = std::max(highest, tip.m_pSprite->getPositionY());
    }
    EXPECT_NEAR(lowest, 170, 1);
    EXPECT_NEAR(highest, 190, 1);

    cocos2d::CCSprite* first = tip.m_pSprite;
    for (int same : {0, 4, 1}) {
        tip.UpdateHeadState(same);
        EXPECT_EQ(tip.m_pSprite, first) << same;
    }
    tip.UpdateHeadState(2);
    ASSERT_NE(tip.m_pSprite, nullptr);
    EXPECT_FLOAT_EQ(tip.m_pSprite->getContentSize().width, 12);
    EXPECT_EQ(tip.m_nState, 2);
    EXPECT_EQ(tip.m_pSprite->getPosition(), cocos2d::CCPoint(50, 170));
    tip.DeleteHeadTip();
    EXPECT_EQ(tip.m_pSprite, nullptr);
}

TEST_F(NamePlateTest, GuildNameKeepsItsFirstTextAndHidesWithTitles) {
    CFactionName guild;
    guild.m_pOwner = player;
    guild.CreateName("Wolves");
    ASSERT_NE(guild.m_pNameLabel, nullptr);
    EXPECT_EQ(guild.m_pNameLabel->getPosition(), cocos2d::CCPoint(100, 492));
    EXPECT_TRUE(Same(guild.m_pNameLabel->getColor(), cocos2d::ccc3(0, 0, 255)));
    guild.CreateName("Bears");
    EXPECT_STREQ(guild.m_pNameLabel->getString(), "Wolves");
    HeadDisplayOptions().hideTitle = 1;
    guild.SetPosition(100, 400);
    EXPECT_FALSE(guild.m_pNameLabel->isVisible());
    guild.DeleteName();
    EXPECT_EQ(guild.m_pNameLabel, nullptr);
}

}  // namespace
