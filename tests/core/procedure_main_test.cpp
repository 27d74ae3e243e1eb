// The main procedure on its own: touches on the world become the own character's actions, other
// players enter and leave the world, the forty-frame loading; and the enter procedure's copy
// entry and scene loading.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GamePro_Enter.h"
#include "core/GamePro_Main.h"
#include "core/InputSystem.h"
#include "core/RFObj_Actor.h"
#include "core/RFObj_Static.h"
#include "modules/item/ModItem.h"
#include "world/ModTown.h"
#include "net/CJson.h"
#include "object/Object_PlayerMySelf.h"
#include "procedure_fixture.h"
#include "render_fixture.h"
#include "screens/bag/FindItemState.h"
#include "screens/chat/FactionChatState.h"
#include "screens/hud/SkillBoxBarState.h"
#include "screens/map/MiniMapState.h"

using namespace render_test;

namespace {

class MainProcedure : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Objects are made by class name: the client's classes are registered by its start-up.
        const flow_test::Systems mine = flow_test::Current();
        flow_test::StartOnce();
        flow_test::Restore(mine);
        CObjectManager::s_pMe = objects;
        CRenderSystem::s_pMe = gfx;
        // Procedures made here must not listen to the events of the whole program.
        savedEvents = CGameProcedure::s_pEventSystem;
        CGameProcedure::s_pEventSystem = nullptr;
        savedInput = CGameProcedure::s_pInputSystem;
        CGameProcedure::s_pInputSystem = &input;
        savedWorld = CGameProcedure::s_pWorldSystem;
        CGameProcedure::s_pWorldSystem = &world;
        savedEnter = CGameProcedure::s_pProcEnter;
        enterProc.reset(new CGamePro_Enter());
        mainProc.reset(new CGamePro_Main());
        CGameProcedure::s_pProcEnter = enterProc.get();
        // The requests these procedures send.
        ModItem()->Init();
        ModTown()->Init();
        CWorldManager::ClearTiles();
        CWorldManager::m_nCurMapHeightPix = 1000;
        CWorldManager::m_nViewLeftX = 0;
        CWorldManager::m_nViewRightY = 240;
        gfx->RunCamShakes();  // the world layers take the view
        MakeSheet({"ArtRes/role/npc.png", {"npc_idle_down"}, 1, 16, 16});
        hero = static_cast<CObject_PlayerMySelf*>(objects->AddObject(new CObject_PlayerMySelf(), 100));
        hero->SetPosition(fVector3(500, 500, 0));
        SkillBoxBarState()->m_nWaitSkill = 0;
        FindItemState()->m_nObjectID = -1;
    }
    void TearDown() override {
        CGameProcedure::s_pProcEnter = savedEnter;
        CGameProcedure::s_pWorldSystem = savedWorld;
        CGameProcedure::s_pInputSystem = savedInput;
        CGameProcedure::s_pEventSystem = savedEvents;
        RenderFixture::TearDown();
        CWorldManager::ClearTiles();
    }
    // A character standing at a map point, drawn by an actor (or an item box by a static object).
    CObject_PlayerNPC* Place(CObject_PlayerNPC* object, long long serverId, int kind, float x, float y) {
        objects->AddObject(object, serverId);
        object->SetNpcType(kind);
        object->Initial(nullptr);
        // Alive, as the server's view message makes it: a character starts without hit points.
        object->SetMaxHp(1);
        object->SetHp(1);
        if (kind == 3) {
            Put("ArtRes/item/box.png", res_test::SolidPng(16, 16, res_test::RGBA{9, 9, 9, 255}));
            tEntityNode* box = gfx->New_EntityObject(tEntityNode::ETYPE_STATIC);
            box->StaObj_Defined("ArtRes/item/box.png", 0, 1, nullptr, 0, 12, true, -1);
            object->SetRenderInterface(box);
        } else if (tEntityNode* actor = object->GetRenderInterface()) {
            actor->Actor_SetFile("ArtRes/role", "idle_down", 1, "npc", false, -1, 100, false, nullptr, nullptr,
                                 SENCELAYER_ENTITY1, 1, false);
        }
        object->SetPosition(fVector3(x, y, 0));
        return object;
    }
    // A touch that ends at a screen point.
    void Touch(float x, float y) {
        hero->GetActionStatusMachine()->ClearMessages();
        input.GetInputQueue().clear();
        input.TouchEndedAt(cocos2d::CCPoint(x, y));
        Main().ProcessInput_Mouse();
    }
    const std::vector<CActionMsg>& Actions() { return hero->GetActionStatusMachine()->Messages(); }

    CGamePro_Enter& Enter() { return *enterProc; }
    CGamePro_Main& Main() { return *mainProc; }

    CInputSystem input;
    CWorldManager world;
    std::unique_ptr<CGamePro_Enter> enterProc;
    std::unique_ptr<CGamePro_Main> mainProc;
    CObject_PlayerMySelf* hero = nullptr;

private:
    CEventSystem* savedEvents = nullptr;
    CInputSystem* savedInput = nullptr;
    CWorldManager* savedWorld = nullptr;
    CGamePro_Enter* savedEnter = nullptr;
};

}  // namespace

TEST_F(MainProcedure, TouchesOnTheWorldBecomeActions) {
    // Map (100, 100) is screen (100, 140): the view's bottom edge is map y 240.
    CObject_PlayerNPC* npc = Place(new CObject_PlayerNPC(), 200, 1, 100, 100);
    ASSERT_NE(dynamic_cast<CRFObj_Actor*>(npc->GetRenderInterface()), nullptr);
    step();

    Touch(50, 60);
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(Actions()[0].nKind, 4);
    EXPECT_EQ(Actions()[0].nTargetID, -1);
    EXPECT_EQ(Actions()[0].nMapX, 50);
    EXPECT_EQ(Actions()[0].nMapY, 180);
    EXPECT_TRUE(input.GetInputQueue().front().bProcessed);

    Touch(102, 141);
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(Actions()[0].nKind, 1);
    EXPECT_EQ(Actions()[0].nTargetID, npc->GetID());

    // One's own summons do not crowd the spot; a second live NPC does.
    CObject_PlayerNPC* summon = Place(new CObject_PlayerNPC(), 201, 14, 110, 100);
    summon->SetOwnerID(hero->GetServerID());
    CObject_PlayerNPC* pet = Place(new CObject_PlayerNPC(), 202, 4, 90, 110);
    pet->SetOwnerID(hero->GetServerID());
    CObject_PlayerNPC* dead = Place(new CObject_PlayerNPC(), 203, 1, 80, 90);
    dead->SetHp(0);
    EXPECT_FALSE(Main().IsShowSelect(npc->GetID()));
    Place(new CObject_PlayerNPC(), 204, 1, 130, 95);
    EXPECT_TRUE(Main().IsShowSelect(npc->GetID()));
    const int opens = FindItemState()->m_nOpens;
    Touch(102, 141);
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(FindItemState()->m_nObjectID, npc->GetID());
    EXPECT_EQ(FindItemState()->m_nOpens, opens + 1);

    // With skill 12 waiting, a touch turns the character to the point and walks there.
    SkillBoxBarState()->m_nWaitSkill = 12;
    Touch(102, 141);
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(Actions()[0].nKind, 4);
    EXPECT_EQ(SkillBoxBarState()->m_nWaitSkill, 0);
    EXPECT_EQ(hero->GetDirINT(), GetFaceDirQuadrant(QJU_GetYAngle(fVector2(500, 500), fVector2(102, 99))));
    EXPECT_EQ(hero->ModelUpdates(), 1);
}

TEST_F(MainProcedure, TouchedPlayersAndItemBoxes) {
    CObject_PlayerNPC* seller = Place(new CObject_PlayerOther(), 300, 0, 200, 100);
    seller->AddState(4);
    CObject_PlayerNPC* box = Place(new CObject_PlayerNPC(), 301, 3, 300, 100);
    step();
    res_test::LogCapture log;
    // A player who runs a stall: the stall view is asked for, then the player is the target.
    Touch(201, 141);
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(Actions()[0].nKind, 2);
    EXPECT_EQ(Actions()[0].nTargetID, seller->GetID());
    EXPECT_TRUE(log.Has({"0x257"}));
    // An item box's picture starts at its position (anchor 0, 0).
    Touch(305, 145);
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(Actions()[0].nKind, 3);
    EXPECT_EQ(Actions()[0].nTargetID, box->GetID());
    // A dead character's keyboard keeps only keys 1 and 183.
    hero->SetDie(true);
    input.GetInputQueue().clear();
    for (int key : {1, 7, 183}) {
        InputEvent e;
        e.nEvent = EVENT_KEY_DOWN;
        e.kIndex = key;
        input.GetInputQueue().push_back(e);
    }
    Main().ProcessInput_Keybord();
    std::vector<bool> handled;
    for (const InputEvent& e : input.GetInputQueue()) handled.push_back(e.bProcessed);
    EXPECT_EQ(handled, (std::vector<bool>{false, true, false}));
}

TEST_F(MainProcedure, OtherPlayersEnterAndLeave) {
    ASSERT_TRUE(tables->Put(CObject_PlayerOther::kDefaultModelTable,
                            "INT\tINT\tINT\tINT\nid\ta\tb\tactor\n2001\t0\t0\t321\n1000\t0\t0\t11\n"));
    CJSON buffs;
    CJSON_ARRAY* one = JSON_ARRAY();
    one->Append(42);
    buffs.AddArray(one);
    CJSON_ARRAY* two = JSON_ARRAY();
    two->Append(5);
    two->Append(6);
    buffs.AddArray(two);
    CObject_PlayerOther* bob = Main().EnterOther(77, 2, 0, "Bob", 9, "Guild", 120, 10, 20, 0, 0, 0, 3, 0, 100, 5, 10,
                                               false, 1, &buffs, 4, 2, 6, 88);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(objects->FindServerObject(77), bob);
    EXPECT_EQ(bob->GetActorID(), 321);  // the default for sex 1 and job 2
    EXPECT_EQ(bob->GetWeaponActorID(), 3);
    EXPECT_EQ(bob->GetSwingActor(), 4);
    EXPECT_EQ(bob->GetRideID(), 2);
    EXPECT_EQ(bob->GetShowName(), "Bob");
    EXPECT_EQ(bob->GetFID(), 9);
    EXPECT_EQ(bob->GetTemplateID(), 88);
    EXPECT_EQ(bob->GetBuffs(), std::vector<int>{42});
    EXPECT_EQ(bob->GetAlpha(), 127);  // no hit points: half transparent
    EXPECT_EQ(bob->GetNameColour().b, 255);
    // State 6 carries bit 2, which redraws the figure once more than the final redraw.
    EXPECT_EQ(bob->ModelUpdates(), 2);
    EXPECT_FLOAT_EQ(bob->GetPosition().x, 360);
    EXPECT_FLOAT_EQ(bob->GetPosition().y, 480);
    MapTile* tile = CWorldManager::GetMapTile(360, 480);
    ASSERT_TRUE(tile && tile->m_pObjs);
    EXPECT_EQ(tile->m_pObjs->players, std::vector<int>{bob->GetID()});
    const size_t others = CObject_PlayerOther::PlayerOthers().size();

    // Already there: only moved.
    EXPECT_EQ(Main().EnterOther(77, 2, 0, "Bob", 9, "Guild", 120, 11, 21, 0, 0, 0, 3, 50, 100, 5, 10, false, 1, nullptr,
                              4, 0, 6, 88),
              bob);
    EXPECT_FLOAT_EQ(bob->GetPosition().x, 396);
    EXPECT_EQ(bob->ModelUpdates(), 2);
    EXPECT_EQ(CObject_PlayerOther::PlayerOthers().size(), others);
    EXPECT_EQ(tile->m_pObjs, nullptr);

    Main().LeaveOther(77);
    EXPECT_EQ(objects->FindServerObject(77), nullptr);
    MapTile* now = CWorldManager::GetMapTile(396, 504);
    EXPECT_TRUE(!now->m_pObjs || now->m_pObjs->players.empty());
    Main().LeaveOther(12345);  // unknown: nothing
}

TEST_F(MainProcedure, LoadingTakesFortyFramesAndStartsAgainOnTheNextEntry) {
    const int updates = MiniMapState()->m_nUpdates;
    FactionChatState()->m_bOpen = true;
    Enter().m_bMainInit = false;
    CGamePro_Main::s_nProcess = 20;
    Main().Init();
    EXPECT_TRUE(Enter().m_bMainInit);
    std::vector<int> progress;
    for (int i = 0; i < 45; ++i) {
        Main().LoadResourceStep();
        progress.push_back(CGamePro_Main::s_nProcess);
    }
    std::vector<int> expected;
    for (int p = 22; p < 100; p += 2) expected.push_back(p);
    for (int i = 0; i < 6; ++i) expected.push_back(CGamePro_Main::LOAD_NONE);
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(Main().m_nLoadStep, CGamePro_Main::LOAD_NONE);
    EXPECT_EQ(MiniMapState()->m_nUpdates, updates + 1);
    EXPECT_FALSE(FactionChatState()->m_bOpen);
    // A second entry starts again at 20.
    Main().Init();
    Main().LoadResourceStep();
    EXPECT_EQ(CGamePro_Main::s_nProcess, 22);
}

TEST_F(MainProcedure, CopiesAndSceneLoading) {
    res_test::LogCapture log;
    ASSERT_TRUE(tables->Put(CGamePro_Enter::kSceneCopyTable,
                            "INT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\nid\ta\tb\tc\td\te\tf\ttown\n42\t0\t0\t0\t0\t0\t0\t3\n"));
    Enter().LeaveCurrentCopy();  // in a city: nothing
    EXPECT_EQ(hero->GetEnterKind(), 0);
    EXPECT_EQ(Enter().EnterCopy(42, nullptr), 0);
    EXPECT_EQ(Enter().GetSceneKind(), CGamePro_Enter::KIND_COPY);
    EXPECT_EQ(hero->GetCopyID(), 42);
    EXPECT_EQ(CGameProcedure::s_pProcActive, (CGameProcedure*)&Enter());
    Enter().LeaveCurrentCopy();
    EXPECT_EQ(hero->GetEnterKind(), 2);
    EXPECT_TRUE(log.Has({"0x102"}));
    Enter().EnterCopy(43, nullptr);
    Enter().LeaveCurrentCopy();
    EXPECT_TRUE(log.Has({"DBC_SCENE_COPY", "43"}));
    CGameProcedure::s_pProcActive = nullptr;

    // The scene's map goes through the world; a half-transparent tile fades the character.
    std::string types = "INT\tINT\tSTRING", names = "id\ta\tmap", row = "12\t0\tm1";
    for (int c = 3; c <= 20; ++c) {
        types += "\tINT";
        names += "\tc" + std::to_string(c);
        row += c == 5 ? "\t9" : "\t0";
    }
    ASSERT_TRUE(tables->Put(701, types + "\n" + names + "\n" + row + "\n"));
    hero->Initial(nullptr);
    CWorldManager::GetMapTile(500, 500)->m_nFlag = 2;
    Enter().EnterCity(12);
    EXPECT_EQ(CGameProcedure::s_pProcActive, (CGameProcedure*)&Enter());
    CGameProcedure::s_pProcActive = nullptr;
    Enter().Scene_Load(0, "");
    EXPECT_EQ(world.GetMapID(), 12);
    EXPECT_EQ(world.LoadedWWM(), "m1");
    EXPECT_EQ(world.LoadedRes(), "12_m1");
    EXPECT_EQ(Enter().GetSceneMusic(), 9);
    EXPECT_EQ(hero->GetAlpha(), 127);
    ASSERT_NE(hero->GetRenderInterface(), nullptr);
    EXPECT_TRUE(hero->GetRenderInterface()->IsAlpha());
    // A city without a row is not entered.
    Enter().EnterCity(13);
    EXPECT_TRUE(log.Has({"DBC_SCENE_CITY", "13"}));
    EXPECT_EQ(CGameProcedure::s_pProcActive, nullptr);
}
