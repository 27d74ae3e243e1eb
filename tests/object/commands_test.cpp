#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "object/ObjectCommand.h"
#include "object_fixture.h"

using object_test::Cmd;

namespace {

struct Deleter {
    void operator()(CObjectCommand* c) const { DeleteObjectCommand(c); }
};
typedef std::unique_ptr<CObjectCommand, Deleter> CommandPtr;

CommandPtr Make(const Cmd& cmd) { return CommandPtr(NewObjectCommand(cmd.Rec())); }

}  // namespace

TEST(ObjectCommands, EachIdMakesItsClassAndUnknownIdsMakeNothing) {
    struct Case {
        unsigned short id;
        int type;  // -2: no command
    } cases[] = {
        {4, OBJECT_COMMAND_DEATH},          {100, OBJECT_COMMAND_STOP_ACTION}, {101, OBJECT_COMMAND_STOP_MOVE},
        {200, OBJECT_COMMAND_ACTION},       {201, OBJECT_COMMAND_MOVE},        {202, OBJECT_COMMAND_MAGIC_SEND},
        {203, OBJECT_COMMAND_MAGIC_CHARGE}, {204, OBJECT_COMMAND_MAGIC_CHANNEL}, {205, OBJECT_COMMAND_ABILITY},
        {301, OBJECT_COMMAND_ATTACK},       {303, OBJECT_COMMAND_SIT},         {104, -2},
        {0, -2},                            {300, -2},                         {65535, -2},
    };
    for (const Case& c : cases) {
        CommandPtr made = Make(Cmd(c.id).I(0, 10).I(1, 3));
        if (c.type == -2) {
            EXPECT_EQ(made, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(made, nullptr) << c.id;
        EXPECT_EQ(made->GetCommandType(), c.type) << c.id;
    }
    EXPECT_EQ(NewObjectCommand(nullptr), nullptr);
    DeleteObjectCommand(nullptr);  // ignored
}

TEST(ObjectCommands, MoveKeepsItsOwnCopyOfTheWholePointerWideNodeList) {
    // The node list travels as a full pointer: a value above 4 GB must come back whole.
    static_assert(sizeof(SCommandParam) >= sizeof(void*), "a slot holds a pointer");
    std::vector<WORLD_POS> path = {WORLD_POS(10, 20, true), WORLD_POS(30, 40), WORLD_POS(50, 60)};
    Cmd cmd(OC_MOVE);
    cmd.I(0, 7).I(1, 9).I(2, 3).P(3, path.data()).I(4, 120).I(5, 2);
    CommandPtr made = Make(cmd);
    auto* move = dynamic_cast<CObjectCommand_Move*>(made.get());
    ASSERT_NE(move, nullptr);
    path[0] = WORLD_POS(-1, -1);  // the sender's array may go away
    ASSERT_EQ(move->GetNodeCount(), 3);
    EXPECT_EQ(move->GetNodeList()[0].m_fX, 10);
    EXPECT_TRUE(move->GetNodeList()[0].m_bFlag);
    EXPECT_EQ(move->GetLastPointEx().m_fX, 50);
    EXPECT_EQ(move->GetLastPointEx().m_fZ, 60);
    EXPECT_EQ(move->GetStartTime(), 7u);
    EXPECT_EQ(move->GetLogicCount(), 9);
    EXPECT_EQ(move->GetSpeed(), 120);
    EXPECT_EQ(move->GetMoveType(), 2);

    SCommand_Object rec;
    const void* high = reinterpret_cast<const void*>(0x123456789ABCull);
    rec.SetPtr(3, high);
    EXPECT_EQ(rec.GetPtr(3), high);
}

TEST(ObjectCommands, MoveWithoutNodesHasNoPathAndItsLastPointIsTheOrigin) {
    WORLD_POS one(5, 5);
    struct Case {
        int count;
        const WORLD_POS* nodes;
    } cases[] = {{0, &one}, {-4, &one}, {3, nullptr}, {0x7FFFFFFF, &one}};
    for (const Case& c : cases) {
        CommandPtr made = Make(Cmd(OC_MOVE).I(2, c.count).P(3, c.nodes));
        auto* move = dynamic_cast<CObjectCommand_Move*>(made.get());
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->GetNodeCount(), 0) << c.count;
        EXPECT_EQ(move->GetNodeList(), nullptr) << c.count;
        EXPECT_EQ(move->GetLastPointEx().m_fX, 0);
        EXPECT_EQ(move->GetLastPointEx().m_fZ, 0);
    }
}

TEST(ObjectCommands, StopMoveCutsThePathOrLeavesItWhole) {
    std::vector<WORLD_POS> path;
    for (int i = 0; i < 5; ++i) path.push_back(WORLD_POS((float)i * 10, 0));
    struct Case {
        int index;
        int nodesAfter;
        float lastX;
    } cases[] = {{0, 1, 99}, {2, 3, 99}, {4, 5, 99}, {5, 5, 40}, {9, 5, 40}, {-1, 5, 40}};
    for (const Case& c : cases) {
        CommandPtr move = Make(Cmd(OC_MOVE).I(1, 1).I(2, 5).P(3, path.data()));
        CommandPtr stop = Make(Cmd(OC_STOP_MOVE).I(0, 1).I(1, c.index).F(2, 99).F(3, 7));
        auto* logic = static_cast<CObjectCommand_Logic*>(move.get());
        EXPECT_TRUE(logic->Modify(static_cast<CObjectCommand_StopLogic*>(stop.get()))) << c.index;
        auto* m = static_cast<CObjectCommand_Move*>(move.get());
        EXPECT_EQ(m->GetNodeCount(), c.nodesAfter) << c.index;
        EXPECT_EQ(m->GetLastPointEx().m_fX, c.lastX) << c.index;
    }
}

TEST(ObjectCommands, StopActionChangesTheTimesOfChargeChannelAndAbility) {
    struct Case {
        unsigned short id;
        unsigned int total;
        unsigned int stopValue;
        unsigned int endAfter;
    } cases[] = {
        {OC_MAGIC_CHARGE, 2000, 500, 1500},   // ends 500 ms early
        {OC_MAGIC_CHARGE, 2000, 2500, 0},     // more than the whole: ends at once
        {OC_MAGIC_CHANNEL, 2000, 300, 300},   // reached at least 300
        {OC_MAGIC_CHANNEL, 2000, 0, 0},
        {OC_ABILITY, 0, 800, 800},            // from "never" down to 800
    };
    for (const Case& c : cases) {
        CommandPtr made = Make(Cmd(c.id).I(1, 4).I(7, (int)c.total));
        CommandPtr stop = Make(Cmd(OC_STOP_ACTION).I(0, 4).I(1, (int)c.stopValue));
        auto* logic = static_cast<CObjectCommand_Logic*>(made.get());
        EXPECT_TRUE(logic->Modify(static_cast<CObjectCommand_StopLogic*>(stop.get())));
        unsigned int end = 0;
        if (auto* a = dynamic_cast<CObjectCommand_MagicCharge*>(logic)) end = a->GetEndTime();
        if (auto* b = dynamic_cast<CObjectCommand_MagicChannel*>(logic)) end = b->GetEndTime();
        if (auto* d = dynamic_cast<CObjectCommand_Ability*>(logic)) end = d->GetEndTime();
        EXPECT_EQ(end, c.endAfter) << c.id << " " << c.stopValue;
    }
}

TEST(ObjectCommands, AStopOfTheWrongKindIsRefused) {
    WORLD_POS node(1, 1);
    CommandPtr move = Make(Cmd(OC_MOVE).I(2, 1).P(3, &node));
    CommandPtr charge = Make(Cmd(OC_MAGIC_CHARGE).I(7, 100));
    CommandPtr stopAction = Make(Cmd(OC_STOP_ACTION).I(1, 50));
    CommandPtr stopMove = Make(Cmd(OC_STOP_MOVE).I(1, 0));
    EXPECT_FALSE(static_cast<CObjectCommand_Logic*>(move.get())->Modify(static_cast<CObjectCommand_StopLogic*>(stopAction.get())));
    EXPECT_FALSE(static_cast<CObjectCommand_Logic*>(charge.get())->Modify(static_cast<CObjectCommand_StopLogic*>(stopMove.get())));
    EXPECT_EQ(static_cast<CObjectCommand_MagicCharge*>(charge.get())->GetEndTime(), 100u);
}

TEST(ObjectCommands, AttackCarriesItsOwnCopyOfTheDamageList) {
    DamageMap damage;
    damage[3].m_nB = 120;
    damage[1].m_nB = 7;
    CommandPtr made = Make(Cmd(OC_ATTACK).I(0, 500).I(2, 77).I(3, 5).I(4, 1).I(5, 2).I(6, 3).P(7, &damage));
    damage.clear();
    auto* attack = dynamic_cast<CObjectCommand_Attack*>(made.get());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetTargetID(), 77);
    EXPECT_EQ(attack->GetSkillID(), 5);
    ASSERT_EQ(attack->GetDamageList().size(), 2u);
    EXPECT_EQ(attack->GetDamageList().begin()->first, 1);
    EXPECT_EQ(attack->GetDamageList()[3].m_nB, 120);
}
