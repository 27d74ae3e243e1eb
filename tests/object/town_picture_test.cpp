// A town drawn headless from the built tables and art: an NPC, a monster, a dropped item with its
// glow and an effect, through the object manager. The picture is written beside the resource tree
// (object_town.png) and checked for what a player must see.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CCRenderer.h"
#include "CCSprite.h"
#include "core/RFObj_Actor.h"
#include "core/RFObj_Static.h"
#include "core/render_fixture.h"
#include "ui/DefCtrlMgr.h"
#include "object_fixture.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TownPicture : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        object_test::RegisterObjectClasses();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(std::string(RPG_RES_DIR) + "/");
        files->setSearchPaths(paths);
        const struct {
            int id;
            const char* file;
        } loaded[] = {{1002, "Config/npcactor.txt"},   {201, "Data/npc_template.txt"},
                      {205, "Data/MonsterTemplate.txt"}, {1004, "Config/equip_res.txt"},
                      {5056, "Config/tousleeffect.txt"}};
        for (const auto& t : loaded)
            ASSERT_TRUE(tables->Put(t.id, ReadFile(std::string(RPG_RES_DIR) + "/" + t.file))) << t.file;
        objects->Initial(nullptr);
        CWorldManager::ClearTiles();
        CWorldManager::m_nCurMapHeightPix = 240;
        CWorldManager::m_nViewLeftX = 0;
        CWorldManager::m_nViewRightY = 240;
        gfx->RunCamShakes();
        hero = dynamic_cast<CObject_PlayerMySelf*>(objects->NewObject("CObject_PlayerMySelf", 1));
        ASSERT_NE(hero, nullptr);
        hero->SetMaxHp(100);
        hero->SetHp(100);
        hero->SetPosition(fVector3(300, 40, 0));
    }
    void TearDown() override {
        objects->Release();
        CWorldManager::ClearTiles();
        RenderFixture::TearDown();
    }
    void Frame(int ms = 16) {
        res_test::FakeClock::Now() += (std::uint64_t)ms;
        time->Tick();
        objects->Tick();
        gfx->Tick();
        step(1, (float)ms / 1000.0f);
    }
    static cocos2d::CCSprite* Body(CObject* o) {
        CRFObj_Actor* actor = o ? dynamic_cast<CRFObj_Actor*>(o->GetRenderInterface()) : nullptr;
        return actor ? actor->GetBodySprite() : nullptr;
    }
    // The sheet file and animation the body plays.
    static std::string Playing(CObject* o) {
        CRFObj_Actor* actor = o ? dynamic_cast<CRFObj_Actor*>(o->GetRenderInterface()) : nullptr;
        if (!actor || !actor->GetFileName() || !actor->GetActionName()) return "";
        return std::string(actor->GetFileName()) + " " + actor->GetActionName();
    }
    // The colour under a sprite's centre in the drawn frame; black for none.
    static std::vector<int> Under(const std::vector<unsigned char>& rgba, int w, int h, cocos2d::CCSprite* sprite) {
        if (!sprite) return {0, 0, 0};
        const cocos2d::CCPoint centre = sprite->convertToWorldSpace(
            cocos2d::CCPoint(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2));
        const cocos2d::CCPoint px = cocos2d::CCRenderer::sharedRenderer()->pointToPixel(centre);
        const int x = (int)px.x, y = (int)px.y;
        if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0};
        const unsigned char* p = &rgba[((size_t)y * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Painted(const std::vector<unsigned char>& rgba, int w, int h, cocos2d::CCSprite* sprite) {
        const std::vector<int> c = Under(rgba, w, h, sprite);
        return c[0] + c[1] + c[2] > 60;
    }

    CObject_PlayerMySelf* hero = nullptr;
};

}  // namespace

TEST_F(TownPicture, NpcMonsterItemBoxAndEffectAreDrawn) {
    CObject_PlayerNPC* smith = objects->NewPlayerNPC(100, 10000001, 201, 4, 2, SENCELAYER_ENTITY, 0);
    CObject_PlayerNPC* monster = objects->NewPlayerNPC(101, 101, 205, 2, 1, SENCELAYER_ENTITY, 120);
    CObject_ItemBox* box = objects->NewItemBox(102, 3001);
    ASSERT_TRUE(smith && monster && box);
    EXPECT_EQ(smith->GetCharName(), "\xe9\x93\x81\xe5\x8c\xa0");  // the template's name, shown as UTF-8
    smith->SetPosition(fVector3(60, 120, 0));
    monster->SetPosition(fVector3(160, 120, 0));
    box->SetResID(1);
    box->SetQuality(4);
    box->SetName("Sword");
    box->SetPosition(fVector3(240, 180, 0));
    const long long cloud = PlayTousleEffect(30005, monster, SENCELAYER_SHADOW, fVector3(), true, 600000, 1, 0, 0);
    EXPECT_GT(cloud, 0);
    for (int i = 0; i < 5; ++i) Frame();

    EXPECT_EQ(Playing(smith), "3001 idle_down");
    EXPECT_EQ(Playing(monster), "2002 idle_right");
    EXPECT_FALSE(Body(monster) && Body(monster)->isFlipX());
    CRFObj_Static* icon = dynamic_cast<CRFObj_Static*>(box->GetRenderInterface());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(box->HasGlow());
    EXPECT_EQ(monster->GetSurfaceMgr()->Count(), 1u);

    // The monster walks left: the right-hand run pictures, mirrored.
    std::vector<WORLD_POS> path = {WORLD_POS(100, 120)};
    SCommand_Object walk;
    walk.m_wID = OC_MOVE;
    walk.SetInt(1, 1);
    walk.SetInt(2, 1);
    walk.SetPtr(3, path.data());
    walk.SetInt(4, 60);
    monster->PushCommand(&walk);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Playing(monster), "2002 run_right");
    EXPECT_TRUE(Body(monster) && Body(monster)->isFlipX());
    EXPECT_LT(monster->GetPosition().x, 160);

    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(cocos2d::CCRenderer::sharedRenderer()->readPixels(rgba, w, h));
    EXPECT_TRUE(Painted(rgba, w, h, Body(smith)));
    EXPECT_TRUE(Painted(rgba, w, h, Body(monster)));
    // The sword icon's own colour (0xB4B4C8) shows at its centre.
    const std::vector<int> sword = Under(rgba, w, h, icon->GetSprite());
    EXPECT_NEAR(sword[0], 0xB4, 12);
    EXPECT_NEAR(sword[2], 0xC8, 12);

    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(shot, nullptr);
    const std::string out = std::string(RPG_RES_DIR) + "/../object_town.png";
    EXPECT_EQ(IMG_SavePNG(shot, out.c_str()), 0) << out;
    SDL_FreeSurface(shot);
}

TEST_F(TownPicture, TalkBubblesLastEightSecondsAndOneAtATime) {
    ASSERT_TRUE(CDefCtrlMgr::sharedDefCtrlMgr()->ReLoad());
    CObject_PlayerNPC* smith = objects->NewPlayerNPC(100, 10000001, 201, 4, 2, SENCELAYER_ENTITY, 0);
    ASSERT_NE(smith, nullptr);
    smith->SetPosition(fVector3(60, 120, 0));
    cocos2d::CCLayer* layer = Layer(SENCELAYER_BEYOND);
    ASSERT_NE(layer, nullptr);
    const unsigned int before = layer->getChildrenCount();
    smith->Talk("first");
    Frame(500);
    smith->Talk("{003}second");
    ASSERT_NE(smith->GetTalkBubble(), nullptr);
    EXPECT_EQ(smith->GetTalkAge(), 0);
    EXPECT_EQ(layer->getChildrenCount(), before + 1);
    // 100 above the character from the next frame on.
    Frame(16);
    EXPECT_FLOAT_EQ(smith->GetTalkBubble()->getPositionY(), 240 - 120 + 100);
    for (int i = 0; i < 79; ++i) Frame(100);
    Frame(83);  // 16 + 7900 + 83 = 7999 ms
    EXPECT_NE(smith->GetTalkBubble(), nullptr);
    Frame(1);
    EXPECT_EQ(smith->GetTalkBubble(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), before);

    smith->Talk("bye");
    EXPECT_EQ(layer->getChildrenCount(), before + 1);
    objects->DestroyObject(smith);
    EXPECT_EQ(layer->getChildrenCount(), before);
}
