#include <gtest/gtest.h>

#include <string>

#include "object_fixture.h"

using namespace object_test;

namespace {
class Npcs : public ObjectFixture {};
}  // namespace

TEST_F(Npcs, ShowNamesLoseBackslashesAndLongOnesAreCutAtACharacterBoundary) {
    CObject_PlayerNPC* npc = Npc(10, 2, 100, 100);
    const std::string han = "\xe4\xb8\xad";  // one three-byte character
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"Old\\Smith", "OldSmith"},
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), std::string(255, 'a')},
        {std::string(254, 'a') + han, std::string(254, 'a')},   // the character would not fit whole
        {std::string(252, 'a') + han, std::string(252, 'a') + han},
        {std::string(300, '\\') + "b", "b"},
    };
    for (const Case& c : cases) {
        npc->SetShowName(c.in);
        EXPECT_EQ(npc->GetShowName(), c.out) << c.in.size();
    }
}

TEST_F(Npcs, StateBitsHoldTheCharacterAndBuffsKeepDuplicates) {
    CObject_PlayerNPC* npc = Npc(11, 1, 100, 100);
    for (int bit : {4, 8, 9}) {
        npc->SetState(1 << bit);
        EXPECT_FALSE(npc->IsCanMove()) << bit;
        EXPECT_TRUE(npc->HasState(bit));
    }
    npc->SetState(1 << 30);
    EXPECT_TRUE(npc->IsCanMove());
    EXPECT_FALSE(npc->HasState(31));
    EXPECT_FALSE(npc->HasState(-1));
    for (int id : {5, 6, 5, 5}) npc->AddBuff(id);
    npc->RemoveBuff(5);
    EXPECT_EQ(npc->GetBuffs(), std::vector<int>{6});
}

TEST_F(Npcs, ActorIdsSplitIntoActorAndModelEffect) {
    CObject_PlayerNPC* npc = Npc(12, 1, 100, 100);
    npc->SetActorID(5 * 65536 + 3);
    EXPECT_EQ(npc->GetActorID(), 3);
    EXPECT_EQ(npc->GetCharModelEffectID(), 5);
    npc->SetActorID(70);
    EXPECT_EQ(npc->GetCharModelEffectID(), 0);
    npc->SetCharModelEffectID(-2);
    EXPECT_EQ(npc->GetCharModelEffectID(), 0);
}

TEST_F(Npcs, TheFightStateCountsDownWithoutWrapping) {
    CObject_PlayerNPC* npc = Npc(13, 1, 100, 100);
    npc->SetFightState(true);
    Steps(3, 2000);
    EXPECT_EQ(npc->GetFightStateTime(), 0u);
    EXPECT_FALSE(npc->IsFightState());
}

TEST_F(Npcs, SpeedsAreHalvedForMonstersAndNeverDivideByZero) {
    CObject_PlayerNPC* monster = Npc(14, 1, 100, 100);
    CObject_PlayerNPC* player = Npc(15, 0, 100, 100);
    struct Case {
        CObject_PlayerNPC* who;
        int server;
        int pixels;
    } cases[] = {{player, 200, 180}, {monster, 400, 180}, {player, 0, 0}, {monster, 1, 0}, {player, -5, 0}};
    for (const Case& c : cases) {
        c.who->SetSpeed(c.server);
        EXPECT_EQ(c.who->GetSpeed(), c.pixels) << c.server;
    }
    EXPECT_EQ(ClinetToServerSpeed(0), 0);
    EXPECT_EQ(ClinetToServerSpeed(180), 200);
}

TEST_F(Npcs, ItemBoxesStandOnTheItemListAndColourTheirNames) {
    CObject_ItemBox* box = objects->NewItemBox(20, 3001);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetNpcType(), 3);
    EXPECT_EQ(box->GetItemTemplateID(), 3001);
    box->SetPosition(fVector3(100, 100, 0));
    box->SetPosition(fVector3(101, 101, 0));  // same tile: listed once
    MapTile* tile = CWorldManager::GetMapTile(100, 100);
    ASSERT_NE(tile->m_pObjs, nullptr);
    EXPECT_EQ(tile->m_pObjs->items, std::vector<int>{box->GetID()});
    EXPECT_TRUE(tile->m_pObjs->npcs.empty());
    struct Case {
        int quality;
        int colour;
    } cases[] = {{0, 0x00CC00}, {1, 0x00FF00}, {2, 0x0080FF}, {3, 0xF200C1}, {4, 0xFF6600}, {5, 0xFF0000},
                 {6, 0xFFFFFF}, {-1, 0xFFFFFF}};
    for (const Case& c : cases) EXPECT_EQ(CObject_ItemBox::QualityColour(c.quality), c.colour) << c.quality;
    box->SetName(std::string(400, 'n').c_str());
    EXPECT_EQ(std::string(box->GetName()).size(), CObject_ItemBox::kNameSize - 1);
    box->SetPlayerMark(4242);
    EXPECT_EQ(box->GetPlayerMark(), 4242);
}

TEST_F(Npcs, CoveringSpecialNpcsMarkTheirTileOnce) {
    ASSERT_TRUE(tables->Put(CObject_SpecialNPC::kSpecialTable, "INT\tINT\nid\tv\n72\t0\n5\t0\n"));
    CObject_SpecialNPC* first = objects->NewSpecialOther(30, 72);
    CObject_SpecialNPC* second = objects->NewSpecialOther(31, 72);
    CObject_SpecialNPC* plain = objects->NewSpecialOther(32, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNpcType(), 5);
    MapTile* tile = CWorldManager::GetMapTileByTilePos(4, 6);
    first->StartPlay(4, 6);
    second->StartPlay(4, 6);
    plain->StartPlay(5, 6);
    EXPECT_TRUE(tile->m_nFlag & 2);
    EXPECT_TRUE(first->SetCovering());
    EXPECT_FALSE(second->SetCovering());
    EXPECT_FALSE(CWorldManager::GetMapTileByTilePos(5, 6)->m_nFlag & 2);
    first->Destroy();
    EXPECT_FALSE(tile->m_nFlag & 2);
}

TEST_F(Npcs, HitPointsDieOnceAndComeBack) {
    CObject_PlayerNPC* npc = Npc(40, 1, 100, 100);
    npc->SetHp(-5);
    EXPECT_EQ(npc->GetHp(), 0);
    EXPECT_TRUE(npc->IsDie());
    const long long died = npc->GetDeathTime();
    EXPECT_GT(died, 0);
    Step(100);
    npc->SetHp(0);  // already at 0: no second death
    EXPECT_EQ(npc->GetDeathTime(), died);
    npc->SetHp(10);
    EXPECT_FALSE(npc->IsDie());
    EXPECT_EQ(npc->GetDeathTime(), -1);
    npc->SetMaxHp(0);
    EXPECT_EQ(npc->GetMaxHp(), 1);
}

TEST_F(Npcs, EveryHitTakesOnePointAndTheLastOneKills) {
    CObject_PlayerNPC* npc = Npc(41, 1, 100, 100);
    npc->SetHp(5);
    npc->OnDamage(nullptr, 400);
    EXPECT_EQ(npc->GetHp(), 4);
    npc->SetDamageLock(true);
    npc->OnDamage(nullptr, 1);
    EXPECT_EQ(npc->GetHp(), 4);
    npc->SetDamageLock(false);
    npc->SetHp(1);
    npc->OnDamage(nullptr, 1);
    EXPECT_EQ(npc->GetHp(), 0);
    EXPECT_EQ(npc->GetCharacterLogic(), CObject_Character::CHARACTER_LOGIC_DEAD);
}

TEST_F(Npcs, HealingStopsAtTheTemplateMaximumAndTheOwnKillCounts) {
    std::string types = "INT", names = "id", row = "101";
    for (int c = 1; c < 24; ++c) {
        types += "\tINT";
        names += "\tc" + std::to_string(c);
        row += c == 9 ? "\t800" : "\t0";
    }
    ASSERT_TRUE(tables->Put(205, types + "\n" + names + "\n" + row + "\n"));
    CObject_PlayerNPC* monster = objects->NewPlayerNPC(42, 101, 205, 0, 1, SENCELAYER_ENTITY, 0);
    ASSERT_NE(monster, nullptr);
    monster->SetHp(500);
    monster->ReceiveDamage(-1, 1000);
    EXPECT_EQ(monster->GetHp(), 800);
    monster->ReceiveDamage(-1, -300);
    EXPECT_EQ(monster->GetHp(), 500);
    for (int kill = 1; kill <= 8; ++kill) {
        CObject_PlayerNPC* victim = objects->NewPlayerNPC(100 + kill, 101, 205, 0, 1, SENCELAYER_ENTITY, 0);
        victim->ReceiveDamage(hero->GetID(), -5000);
        EXPECT_TRUE(victim->IsDie());
    }
    EXPECT_EQ(hero->GetKillStreak(), 8);
    monster->ReceiveDamage(12345, -5000);  // not the own character's kill
    EXPECT_EQ(hero->GetKillStreak(), 8);
}
