#include <gtest/gtest.h>

#include "object_fixture.h"

using namespace object_test;

namespace {

class Manager : public ObjectFixture {};

// A character whose tick destroys another object (as a handler run from a tick could).
class CDestroyingNpc : public CObject_PlayerNPC {
public:
    long long victim = -1;
    int ticks = 0;
    void Tick() override {
        ++ticks;
        if (CObject* other = CObjectManager::s_pMe->FindServerObject(victim)) CObjectManager::s_pMe->DestroyObject(other);
    }
};

}  // namespace

TEST_F(Manager, ClientIdsCountUpAndAKnownServerIdGivesTheSameObject) {
    CObject* first = objects->NewObject("CObject_PlayerNPC", 500);
    ASSERT_NE(first, nullptr);
    CObject* again = objects->NewObject("CObject_PlayerNPC", 500);
    EXPECT_EQ(again, first);
    CObject* second = objects->NewObject("CObject_PlayerNPC", 501);
    EXPECT_EQ(second->GetID(), first->GetID() + 1);  // the repeat took no id
    EXPECT_EQ(objects->FindObject(first->GetID()), first);
    EXPECT_EQ(objects->FindServerObject(501), second);
    EXPECT_EQ(objects->NewObject("NoSuchClass", 502), nullptr);
    EXPECT_EQ(objects->NewObject(nullptr, 503), nullptr);
}

TEST_F(Manager, TheNoneServerIdIsNeverIndexed) {
    CObject* unindexed = objects->NewObject("CObject_PlayerNPC", INVALID_SERVER_ID);
    CObject* minusOne = objects->NewObject("CObject_PlayerNPC", -1);
    EXPECT_EQ(objects->FindServerObject(INVALID_SERVER_ID), nullptr);
    EXPECT_EQ(objects->FindServerObject(-1), minusOne);
    EXPECT_EQ(objects->FindObject(unindexed->GetID()), unindexed);
    CObject_Map* piece = objects->NewMapObj("ignored");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetServerID(), INVALID_SERVER_ID);
}

TEST_F(Manager, ObjectsAreFiledUnderTheirNodeByClass) {
    CObject* npc = objects->NewObject("CObject_PlayerNPC", 10);
    CObject* other = objects->NewObject("CObject_PlayerOther", 11);
    CObject* box = objects->NewItemBox(12, 3001);
    CObject* port = objects->NewTelePort(13, 5);
    EXPECT_EQ(npc->GetParent(), objects->GetNpcNode());
    EXPECT_EQ(other->GetParent(), objects->GetOtherPlayerNode());
    EXPECT_EQ(box->GetParent(), objects->GetSurfaceNode());
    EXPECT_EQ(port->GetParent(), objects->GetSurfaceNode());
    EXPECT_EQ(((CObject*)hero)->GetParent(), objects->GetLogicalNode());
}

TEST_F(Manager, TheClassTreeAnswersKindOfAsItsRecordsSay) {
    tKernel* k = theKernel();
    struct Case {
        tClass* record;
        tClass* wanted;
        bool kind;
    } cases[] = {
        {&CObject_PlayerOther::m_classCObject_PlayerOther, &CObject_PlayerNPC::m_classCObject_PlayerNPC, true},
        {&CObject_PlayerNPC::m_classCObject_PlayerNPC, &CObject_Character::m_classCObject_Character, true},
        {&CObject_Character::m_classCObject_Character, &CObject::m_classCObject, true},
        {&CObject_ItemBox::m_classCObject_ItemBox, &CObject_Character::m_classCObject_Character, true},
        {&CObject_ItemBox::m_classCObject_ItemBox, &CObject_PlayerNPC::m_classCObject_PlayerNPC, false},
        // The own player's record names the character as its parent, not the other player.
        {&CObject_PlayerMySelf::m_classCObject_PlayerMySelf, &CObject_Character::m_classCObject_Character, true},
        {&CObject_PlayerMySelf::m_classCObject_PlayerMySelf, &CObject_PlayerOther::m_classCObject_PlayerOther, false},
        {&CObject_Map::m_classCObject_Map, &CObject_Phy::m_classCObject_Phy, true},
    };
    for (const Case& c : cases) EXPECT_EQ(k->IsKindOf(c.record, c.wanted), c.kind) << c.record->szClassName;
}

TEST_F(Manager, AQueuedMonsterStaysForItsCorpseTime) {
    // Column 23 of the monster template is the corpse time.
    std::string types = "INT", names = "id", row101 = "101", row102 = "102";
    for (int c = 1; c < 24; ++c) {
        types += "\tINT";
        names += "\tc" + std::to_string(c);
        row101 += c == 9 ? "\t50" : c == 23 ? "\t2000" : "\t0";
        row102 += c == 9 ? "\t50" : "\t0";
    }
    ASSERT_TRUE(tables->Put(205, types + "\n" + names + "\n" + row101 + "\n" + row102 + "\n"));
    CObject_PlayerNPC* slow = objects->NewPlayerNPC(600, 101, 205, 0, 1, SENCELAYER_ENTITY, 50);
    CObject_PlayerNPC* quick = objects->NewPlayerNPC(601, 102, 205, 0, 1, SENCELAYER_ENTITY, 50);
    CObject_PlayerNPC* npc = Npc(602, 2, 400, 240);
    ASSERT_TRUE(slow && quick);
    slow->SetHp(0);
    quick->SetHp(0);
    ASSERT_TRUE(slow->IsDie());
    for (long long id : {600, 601, 602, 603}) objects->AddWillDeleteObj(id);  // 603 never existed
    Step(16);
    EXPECT_EQ(objects->FindServerObject(601), nullptr);  // no corpse time: gone at once
    EXPECT_EQ(objects->FindServerObject(602), nullptr);  // alive: gone at once
    EXPECT_EQ(objects->FindServerObject(600), slow);
    EXPECT_EQ(objects->WillDeleteCount(), 1u);
    Steps(10, 150);
    EXPECT_EQ(objects->FindServerObject(600), slow);
    Steps(4, 150);
    EXPECT_EQ(objects->FindServerObject(600), nullptr);
    EXPECT_EQ(objects->WillDeleteCount(), 0u);
    (void)npc;
}

TEST_F(Manager, AnObjectDestroyedDuringTheTickIsNotTouchedAgain) {
    // Both orders: the victim ticks before or after the one that destroys it.
    for (int order = 0; order < 2; ++order) {
        CDestroyingNpc* killer = new CDestroyingNpc();
        CObject* victim = nullptr;
        if (order == 0) {
            victim = objects->NewObject("CObject_PlayerNPC", 700 + order * 10);
            objects->AddObject(killer, 701 + order * 10);
        } else {
            objects->AddObject(killer, 701 + order * 10);
            victim = objects->NewObject("CObject_PlayerNPC", 700 + order * 10);
        }
        const int victimId = victim->GetID();
        killer->victim = 700 + order * 10;
        Step(16);
        EXPECT_EQ(objects->FindObject(victimId), nullptr);
        EXPECT_EQ(objects->FindServerObject(700 + order * 10), nullptr);
        EXPECT_EQ(killer->ticks, 1);
        objects->DestroyObject(killer);
    }
}

TEST_F(Manager, ChangeSceneClearKeepsTheOwnCharacterAndUnindexedPieces) {
    Npc(800, 1, 100, 100);
    objects->NewItemBox(801, 3001);
    CObject_Map* piece = objects->NewMapObj("rock");
    const int pieceId = piece->GetID();
    objects->AddWillDeleteObj(800);
    objects->ChangeSceneClear();
    EXPECT_EQ(objects->FindServerObject(800), nullptr);
    EXPECT_EQ(objects->FindServerObject(801), nullptr);
    EXPECT_EQ(objects->FindObject(piece->GetID()), piece);
    EXPECT_EQ(objects->FindServerObject(1), hero);
    EXPECT_EQ(objects->GetMySelf(), hero);
    EXPECT_EQ(objects->WillDeleteCount(), 0u);
    objects->ClearAllObject();
    EXPECT_EQ(objects->FindObject(pieceId), nullptr);
    EXPECT_EQ(objects->FindServerObject(1), hero);  // the own character survives and stays findable
}

TEST_F(Manager, WatchesOfADestroyedObjectAllGo) {
    CObject_PlayerNPC* npc = Npc(900, 1, 500, 500);
    objects->CareObject(npc->GetID(), true, "a");
    objects->CareObject(npc->GetID(), true, "b");
    objects->CareObject(12345, true, "c");  // nothing has that id
    EXPECT_EQ(objects->CaredCount(), 2u);
    objects->CareObject(npc->GetID(), false, "b");
    EXPECT_EQ(objects->CaredCount(), 1u);
    objects->CareObject(npc->GetID(), true, "b");
    objects->DestroyObject(npc);
    EXPECT_EQ(objects->CaredCount(), 0u);
}

TEST_F(Manager, FindObjectByNameNeedsAnOwnCharacterAndAName) {
    CObject_PlayerNPC* npc = Npc(950, 2, 500, 500);
    npc->SetCharName("Smith");
    EXPECT_EQ(objects->FindObjectByName("Smith"), npc);
    EXPECT_EQ(objects->FindObjectByName(""), nullptr);
    EXPECT_EQ(objects->FindObjectByName(nullptr), nullptr);
    EXPECT_EQ(objects->FindObjectByName("Smit"), nullptr);
    objects->DestroyObject(hero);
    hero = nullptr;
    EXPECT_EQ(objects->FindObjectByName("Smith"), nullptr);
}

TEST_F(Manager, NewPlayerNpcReadsItsTemplateRow) {
    // A short template table: every column the character reads is there, nothing beyond.
    std::string table = "INT\tINT\tINT\tSTRING\tINT\tINT\tINT\tINT\tINT\tINT\n"
                        "id\tactor\ta\tname\tb\tc\td\tlevel\te\thp\n"
                        "101\t7\t0\tWolf\t0\t1\t0\t12\t0\t345\n";
    ASSERT_TRUE(tables->Put(205, table));
    CObject_PlayerNPC* wolf = objects->NewPlayerNPC(1000, 101, 205, 3, 1, SENCELAYER_ENTITY, 50);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->GetHp(), 345);  // the row replaces the HP given
    EXPECT_EQ(wolf->GetLevel(), 12);
    EXPECT_EQ(wolf->GetCharName(), "Wolf");
    EXPECT_EQ(wolf->GetActorID(), 7);
    EXPECT_EQ(wolf->GetDirINT(), 3);
    ASSERT_NE(wolf->GetTemplateRow(), nullptr);
    EXPECT_EQ(wolf->GetTemplateRow()[9].iValue, 345);
    EXPECT_EQ(wolf->GetTemplateRow()[23].raw, 0u);  // past the table's columns: empty cells
    wolf->SetHp(10);
    wolf->Initial(nullptr);  // a second Initial copies nothing again
    EXPECT_EQ(wolf->GetHp(), 10);

    EXPECT_EQ(objects->NewPlayerNPC(1001, 999, 205, 0, 1, SENCELAYER_ENTITY, 5), nullptr);
    EXPECT_NE(objects->FindServerObject(1001), nullptr);  // made and kept until the server removes it
}
