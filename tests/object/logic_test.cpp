#include <gtest/gtest.h>

#include <vector>

#include "object_fixture.h"

using namespace object_test;

namespace {

class Logic : public ObjectFixture {
protected:
    CObject_PlayerNPC* npc = nullptr;
    void SetUp() override {
        ObjectFixture::SetUp();
        npc = Npc(100, 1, 360, 240);
        Step(16);
    }
};

// Whether the character runs that logic now (a stopped logic keeps its number).
bool Running(const CObject_Character* c, int logic) { return c->GetCharacterLogic() == logic && !c->IsLogicStopped(); }

}  // namespace

TEST_F(Logic, ChargeRunsOnItsOwnCommandAndEndsAtItsEndTime) {
    npc->PushCommand(Cmd(OC_MAGIC_CHARGE).I(1, 5).I(7, 1000).Rec());
    ASSERT_EQ(npc->GetCharacterLogic(), CObject_Character::CHARACTER_LOGIC_MAGIC_CHARGE);
    Steps(10, 50);
    EXPECT_EQ(npc->GetChargeElapsed(), 500u);
    // The server shortens the charge by 300 ms: it ends at 700.
    npc->PushCommand(Cmd(OC_STOP_ACTION).I(0, 5).I(1, 300).Rec());
    Steps(3, 50);
    EXPECT_EQ(npc->GetChargeElapsed(), 650u);
    EXPECT_EQ(npc->GetCharacterLogic(), CObject_Character::CHARACTER_LOGIC_MAGIC_CHARGE);
    Step(100);
    EXPECT_EQ(npc->GetChargeElapsed(), 700u);
    EXPECT_FALSE(Running(npc, CObject_Character::CHARACTER_LOGIC_MAGIC_CHARGE));
}

TEST_F(Logic, MagicTimeAdjustmentsStayWithinTheChannel) {
    struct Case {
        int v;
        unsigned int remainAfter;
    } cases[] = {{-500, 2000}, {-100, 1900}, {300, 1500}, {5000, 0}};
    int logic = 10;
    for (const Case& c : cases) {
        npc->PushCommand(Cmd(OC_MAGIC_CHANNEL).I(1, logic).I(7, 2000).Rec());
        Steps(4, 50);  // 1800 left
        ASSERT_EQ(npc->GetChannelRemain(), 1800u);
        npc->PushCommand(Cmd(OC_MAGIC_TIME).I(0, logic).I(1, c.v).Rec());
        EXPECT_EQ(npc->GetChannelRemain(), c.remainAfter) << c.v;
        ++logic;
    }
}

TEST_F(Logic, EachMagicSendStartsWithFreshTimersAndHitFlag) {
    npc->PushCommand(Cmd(OC_MAGIC_SEND).I(1, 20).Rec());
    EXPECT_FALSE(npc->IsLogicReady(20));
    EXPECT_TRUE(npc->IsLogicReady(19));
    npc->OnAnimationHit("attack");
    EXPECT_TRUE(npc->IsLogicReady(20));
    Steps(60, 50);  // 3000 ms of the first send
    npc->PushCommand(Cmd(OC_MAGIC_SEND).I(1, 21).Rec());
    EXPECT_FALSE(npc->IsLogicReady(21));  // the hit of the first send does not count
    Steps(50, 50);  // 2500 ms: a timer carried over would have ended the send
    EXPECT_TRUE(Running(npc, CObject_Character::CHARACTER_LOGIC_MAGIC_SEND));
    Steps(60, 50);
    EXPECT_FALSE(Running(npc, CObject_Character::CHARACTER_LOGIC_MAGIC_SEND));
}

TEST_F(Logic, AnAbilityWithoutATotalTimeEndsWithoutDividing) {
    // The own player reports its casting progress; a total of 0 must not divide.
    hero->PushCommand(Cmd(OC_ABILITY).I(1, 30).Rec());
    EXPECT_TRUE(Running(hero, CObject_Character::CHARACTER_LOGIC_ABILITY));
    Step(16);
    EXPECT_FALSE(Running(hero, CObject_Character::CHARACTER_LOGIC_ABILITY));
    hero->PushCommand(Cmd(OC_ABILITY).I(1, 31).Rec());
    hero->PushCommand(Cmd(OC_STOP_ACTION).I(0, 31).I(1, 200).Rec());
    Steps(10, 16);
    EXPECT_TRUE(Running(hero, CObject_Character::CHARACTER_LOGIC_ABILITY));
    Steps(10, 16);
    EXPECT_FALSE(Running(hero, CObject_Character::CHARACTER_LOGIC_ABILITY));
}

TEST_F(Logic, DeadMonstersFadeAndDeadPlayersStay) {
    struct Case {
        int kind;
        int alphaAtEnd;
    } cases[] = {{1, 0}, {4, 0}, {0, 255}, {14, 255}, {3, 255}};
    long long id = 200;
    for (const Case& c : cases) {
        CObject_PlayerNPC* body = Npc(id++, c.kind, 500, 500);
        body->PushCommand(Cmd(OC_DEATH).I(0, 1500).I(2, 1).Rec());
        ASSERT_EQ(body->GetCharacterLogic(), CObject_Character::CHARACTER_LOGIC_DEAD) << c.kind;
        Steps(20, 50);  // still inside the delay
        EXPECT_EQ(body->GetAlpha(), 255) << c.kind;
        Steps(200, 20);
        EXPECT_EQ(body->GetAlpha(), c.alphaAtEnd) << c.kind;
        EXPECT_EQ(body->GetDeadPhase(), 3) << c.kind;
    }
}

TEST_F(Logic, TheFrameTimeIsScaledByTheLogicSpeed) {
    npc->SetLogicSpeed(0.5f);
    npc->PushCommand(Cmd(OC_MAGIC_CHARGE).I(1, 40).I(7, 5000).Rec());
    Step(34);  // 34 ms at half speed
    EXPECT_EQ(npc->GetChargeElapsed(), 17u);
}

TEST_F(Logic, APushedMoveReplacesAMoveOfTheSameLogicId) {
    std::vector<WORLD_POS> a = {WORLD_POS(1000, 240)}, b = {WORLD_POS(360, 900)};
    npc->PushCommand(Cmd(OC_MOVE).I(1, 50).I(2, 1).P(3, a.data()).Rec());
    ASSERT_EQ(npc->GetCharacterLogic(), CObject_Character::CHARACTER_LOGIC_MOVE);
    npc->PushCommand(Cmd(OC_MOVE).I(1, 50).I(2, 1).P(3, b.data()).Rec());
    Step(16);
    auto* move = dynamic_cast<CObjectCommand_Move*>(npc->GetCurrentLogicCommand());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetLastPointEx().m_fZ, 900);
    EXPECT_EQ(npc->QueuedLogicCount(), 0u);
}

TEST_F(Logic, ImmediateCommandsAreHandledOrPassedOver) {
    EXPECT_EQ(npc->OnCommand(Cmd(5).F(0, 720).F(1, 480).Rec()), 0);
    EXPECT_EQ(npc->GetPosition().x, 720);
    EXPECT_EQ(npc->GetPosition().y, 480);
    EXPECT_EQ(npc->OnCommand(Cmd(1).Rec()), 0);
    EXPECT_EQ(npc->OnCommand(Cmd(77).Rec()), 2);
    EXPECT_TRUE(npc->PushCommand(Cmd(18).Rec()));
}

TEST(ChatMood, TheTextIsReadUntilTheFirstLoopingAction) {
    struct Case {
        const char* text;
        std::vector<int> actions;
        std::vector<bool> loops;
    } cases[] = {
        {"99;0", {99}, {false}},
        {"5;0;6;1;7", {5, 6}, {false, true}},
        {"8", {8}, {false}},
        {"3;0;4", {3, 4}, {false, false}},
        {"x;1", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        std::list<CObject_Character::CHAT_MOOD_DATA> moods;
        CObject_Character::ParseChatMood(c.text, moods);
        std::vector<int> actions;
        std::vector<bool> loops;
        for (const auto& m : moods) {
            actions.push_back(m.m_nAction);
            loops.push_back(m.m_bLoop);
        }
        EXPECT_EQ(actions, c.actions) << c.text;
        EXPECT_EQ(loops, c.loops) << c.text;
    }
}
