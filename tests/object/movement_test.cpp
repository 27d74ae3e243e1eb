#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "object_fixture.h"

using namespace object_test;

namespace {

class Movement : public ObjectFixture {
protected:
    CObject_PlayerNPC* npc = nullptr;
    std::vector<WORLD_POS> path;
    void SetUp() override {
        ObjectFixture::SetUp();
        npc = Npc(100, 1, 100, 100);
        Step(16);
    }
    // A walk at a fixed 100 pixels per second.
    void Walk(CObject_Character* who, int logic, std::vector<WORLD_POS> nodes, int type = 0) {
        path = nodes;
        who->PushCommand(Cmd(OC_MOVE).I(1, logic).I(2, (int)path.size()).P(3, path.data()).I(4, 100).I(5, type).Rec());
    }
};

}  // namespace

TEST_F(Movement, AWalkFollowsItsPathAndStopsOnTheLastNode) {
    Walk(npc, 1, {WORLD_POS(200, 100), WORLD_POS(200, 300)});
    ASSERT_TRUE(npc->IsMoving());
    struct Check {
        int frames;
        float x, y;
    } checks[] = {{5, 150, 100}, {4, 190, 100}, {1, 200, 100}, {10, 200, 190}, {11, 200, 300}};
    for (const Check& c : checks) {
        Steps(c.frames, 100);
        EXPECT_NEAR(npc->GetPosition().x, c.x, 0.01) << c.frames;
        EXPECT_NEAR(npc->GetPosition().y, c.y, 0.01) << c.frames;
    }
    EXPECT_TRUE(npc->IsMoving());  // on the last node; the next frame ends the walk
    Step(100);
    EXPECT_FALSE(npc->IsMoving());
    EXPECT_EQ(npc->GetCharacterLogic(), CObject_Character::CHARACTER_LOGIC_IDLE);
    EXPECT_EQ(npc->GetBodyAction(), CObject_Character::BODY_IDLE);
}

TEST_F(Movement, ALongStepEndsExactlyOnAMiddleNode) {
    Walk(npc, 1, {WORLD_POS(110, 100), WORLD_POS(110, 500)});
    Step(500);  // 50 pixels of travel, 10 to the corner: the rest is not carried over
    EXPECT_FLOAT_EQ(npc->GetPosition().x, 110);
    EXPECT_FLOAT_EQ(npc->GetPosition().y, 100);
    EXPECT_EQ(npc->GetMoveIndex(), 1);
}

TEST_F(Movement, TheBodyFacesTheWayOfTheWalk) {
    struct Case {
        float dx, dy;
        int dir;
        const char* name;
        bool flip;
    } cases[] = {
        {0, -200, 0, "run_up", false},        {200, -200, 1, "run_right_up", false},
        {200, 0, 2, "run_right", false},      {200, 200, 3, "run_right_down", false},
        {0, 200, 4, "run_down", false},       {-200, 200, 5, "run_right_down", true},
        {-200, 0, 6, "run_right", true},      {-200, -200, 7, "run_right_up", true},
    };
    int logic = 1;
    for (const Case& c : cases) {
        npc->SetPosition(fVector3(1000, 1000, 0));
        Walk(npc, logic++, {WORLD_POS(1000 + c.dx, 1000 + c.dy)});
        Step(100);
        EXPECT_EQ(npc->GetDirINT(), c.dir) << c.name;
        EXPECT_EQ(npc->GetBodyAction(), CObject_Character::BODY_RUN) << c.name;
        EXPECT_STREQ(CObject_Character::GetNPCFaceActorName(npc->GetBodyAction(), npc->GetDirINT()), c.name);
        EXPECT_EQ(CObject_Character::GetNPCActorFlipX(npc->GetDirINT(), npc->GetBodyAction()), c.flip) << c.name;
    }
}

TEST_F(Movement, AWalkWithoutNodesStartsNothing) {
    Walk(npc, 1, {WORLD_POS(400, 100)});
    Step(100);
    ASSERT_TRUE(npc->IsMoving());
    npc->PushCommand(Cmd(OC_MOVE).I(1, 2).I(2, 0).Rec());
    Step(16);
    EXPECT_FALSE(npc->IsMoving());
    const float x = npc->GetPosition().x;
    Steps(5, 100);
    EXPECT_EQ(npc->GetPosition().x, x);
}

TEST_F(Movement, AStopMoveBehindTheWalkerSnapsItToTheNewEnd) {
    Walk(npc, 7, {WORLD_POS(500, 100)});
    Steps(2, 100);  // at x 120
    npc->PushCommand(Cmd(OC_STOP_MOVE).I(0, 7).I(1, 0).F(2, 110).F(3, 100).Rec());
    EXPECT_FALSE(npc->IsMoving());
    EXPECT_FLOAT_EQ(npc->GetPosition().x, 110);
    // A stop for a walk already over snaps a standing character when it is more than 2 px away.
    npc->PushCommand(Cmd(OC_STOP_MOVE).I(0, 7).I(1, 0).F(2, 111).F(3, 100).Rec());
    EXPECT_FLOAT_EQ(npc->GetPosition().x, 110);
    npc->PushCommand(Cmd(OC_STOP_MOVE).I(0, 7).I(1, 0).F(2, 150).F(3, 130).Rec());
    EXPECT_FLOAT_EQ(npc->GetPosition().x, 150);
    EXPECT_FLOAT_EQ(npc->GetPosition().y, 130);
}

TEST_F(Movement, AStopMoveAheadShortensTheWalk) {
    Walk(npc, 8, {WORLD_POS(500, 100)});
    Steps(2, 100);  // at x 120
    npc->PushCommand(Cmd(OC_STOP_MOVE).I(0, 8).I(1, 0).F(2, 160).F(3, 100).Rec());
    EXPECT_TRUE(npc->IsMoving());
    Steps(5, 100);
    EXPECT_FLOAT_EQ(npc->GetPosition().x, 160);
    EXPECT_FALSE(npc->IsMoving());
}

TEST_F(Movement, NobodyWalksWithoutAnOwnCharacter) {
    Walk(npc, 1, {WORLD_POS(500, 100)});
    objects->DestroyObject(hero);
    hero = nullptr;
    Steps(3, 100);
    EXPECT_EQ(npc->GetPosition().x, 100);
    EXPECT_FALSE(npc->IsMoving());
}

TEST_F(Movement, TheOwnCharacterAdvancesAtMostOncePerItsThrottle) {
    hero->SetServerSpeed(320);  // 10 ms between advances
    Walk(hero, 1, {WORLD_POS(1900, 1200)});
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        Step(4);
        xs.push_back(hero->GetPosition().x);
    }
    // Only the first of three 4 ms frames moved it; the next advance waits for 10 ms.
    EXPECT_GT(xs[0], 1800);
    EXPECT_EQ(xs[1], xs[0]);
    EXPECT_EQ(xs[2], xs[0]);
    Step(4);
    EXPECT_GT(hero->GetPosition().x, xs[0]);
}

TEST_F(Movement, TilesFollowTheWalker) {
    Walk(npc, 1, {WORLD_POS(200, 100)});
    Steps(20, 100);
    MapTile* from = CWorldManager::GetMapTile(100, 100);
    MapTile* to = CWorldManager::GetMapTile(200, 100);
    ASSERT_NE(to, nullptr);
    EXPECT_TRUE(!from->m_pObjs || from->m_pObjs->npcs.empty());
    ASSERT_NE(to->m_pObjs, nullptr);
    EXPECT_EQ(to->m_pObjs->npcs, std::vector<int>{npc->GetID()});
    objects->DestroyObject(npc);
    EXPECT_EQ(to->m_pObjs, nullptr);  // the destroyed NPC left its tile
}

TEST(ActorNames, NamesAndMirroringByActionAndDirection) {
    struct Case {
        int action, dir;
        const char* human;
        const char* npc;
        bool npcFlip;
    } cases[] = {
        {7, 6, "beattack_right", "idle_down", true}, {4, 6, "dead_up", "dead_up", false},
        {6, 2, "idle_down", "idle_down", false},     {1, 9, "run_down", "run_down", false},
        {8, 2, "walk_right", "idle_down", false},    {0, 5, "idle_right_down", "idle_right_down", true},
        {5, 3, "sit", "sit", false},                 {2, 0, "attack_up", "attack_up", false},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(CObject_Character::GetFaceActorName(c.action, c.dir), c.human) << c.action << "/" << c.dir;
        EXPECT_STREQ(CObject_Character::GetNPCFaceActorName(c.action, c.dir), c.npc) << c.action << "/" << c.dir;
        EXPECT_EQ(CObject_Character::GetNPCActorFlipX(c.dir, c.action), c.npcFlip) << c.action << "/" << c.dir;
    }
    EXPECT_EQ(CObject_Character::NPCActorColumn(0), 5);
    EXPECT_EQ(CObject_Character::NPCActorColumn(4), 17);
    EXPECT_EQ(CObject_Character::NPCActorColumn(8), 5);
    EXPECT_EQ(CObject_Character::HumanActorColumn(8), 24);
}
