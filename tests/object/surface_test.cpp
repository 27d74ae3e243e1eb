#include <gtest/gtest.h>
#include <cmath>

#include "object_fixture.h"

using namespace object_test;

namespace {

class Surfaces : public ObjectFixture {
protected:
    CObject_PlayerNPC* caster = nullptr;
    CObject_PlayerNPC* target = nullptr;
    void SetUp() override {
        ObjectFixture::SetUp();
        // Effect rows: column 0 the render effect, 1 the direction mode, 12 the sound, 13 the layer,
        // 14 the on-top flag.
        std::string effects = "INT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\n"
                              "id\teffect\tdir\ta\tb\tc\td\te\tf\tg\th\ti\tsound\tlayer\ttop\n"
                              "10\t110\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t4\t0\n"
                              "50\t50\t3\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t2\t0\n";
        ASSERT_TRUE(tables->Put(CSurfaceMgr::kEffectTable, effects));
        caster = Npc(100, 1, 360, 240);
        target = Npc(101, 1, 720, 240);
        caster->SetDirINT(4);
    }
    CSurfaceMgr& Mgr() { return *caster->GetSurfaceMgr(); }
};

}  // namespace

TEST_F(Surfaces, KeysCountUpFromOne) {
    CSurfaceMgr own(nullptr);
    EXPECT_EQ(own.AddSurface(nullptr), -1);
    EXPECT_EQ(own.AddSurface(new CObject_SkillSurfaceContinue()), 1);
    EXPECT_EQ(own.AddSurface(new CObject_SkillSurfaceContinue()), 2);
    own.RemoveEffect(1LL);
    EXPECT_EQ(own.AddSurface(new CObject_SkillSurfaceContinue()), 3);  // never reused
    own.RemoveEffect(99LL);  // nothing there
    EXPECT_EQ(own.Count(), 2u);
}

TEST_F(Surfaces, UnknownKindsAndRowsAddNothing) {
    struct Case {
        int kind, effect;
    } cases[] = {{0, 10}, {7, 10}, {-1, 10}, {1, 999}};
    for (const Case& c : cases) EXPECT_EQ(Mgr().AddEffect(c.kind, c.effect, 0, 0, 101, false, 0, 0, 200), -1);
    CSurfaceMgr ownerless(nullptr);
    EXPECT_EQ(ownerless.AddEffect(1, 10, 0, 0, 101, false, 0, 0, 200), -1);
    EXPECT_EQ(ownerless.AddTousleEffect("a", "", "b", "", 0, 0, 1, SENCELAYER_ENTITY, 1, -1, false, nullptr,
                                        nullptr, fVector3(), true, 0, 1, 0, 0),
              -1);
    EXPECT_EQ(Mgr().Count(), 0u);
}

TEST_F(Surfaces, AFlyingEffectAimsAtItsTargetOrStaysPut) {
    const long long aimed = Mgr().AddEffect(2, 10, 0, 0, 101, false, 0, 0, 200);
    CObject_Surface* flying = Mgr().Find(aimed);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->GetHitPostion().x, 720);
    EXPECT_EQ(flying->GetHitPostion().y, 280);  // 40 below the target's feet
    EXPECT_EQ(flying->GetTargetID(), target->GetID());
    EXPECT_EQ(caster->GetDirINT(), 2);  // turned to the right
    EXPECT_EQ(flying->GetCurrentActorID(), 10);  // the row's first column, its id
    EXPECT_EQ(flying->GetLayer(), 4);

    caster->SetDirINT(6);
    const long long lost = Mgr().AddEffect(3, 10, 0, 0, 555, false, 0, 0, 200);
    CObject_Surface* blind = Mgr().Find(lost);
    ASSERT_NE(blind, nullptr);
    EXPECT_EQ(blind->GetHitPostion().x, 0);
    EXPECT_EQ(blind->GetHitPostion().y, 0);
    EXPECT_EQ(caster->GetDirINT(), 6);
    EXPECT_EQ(blind->GetDirINT(), 6);
}

TEST_F(Surfaces, AFlyingEffectEndsWhenItArrivesAndIsFreedTheFrameAfter) {
    const long long key = Mgr().AddEffect(2, 10, 0, 0, 101, false, 0, 0, 200);  // 180 pixels per second
    Steps(5, 100);
    auto* flying = dynamic_cast<CObject_SkillSurfaceFlying*>(Mgr().Find(key));
    ASSERT_NE(flying, nullptr);
    EXPECT_NEAR(flying->GetFlyPosition().x, 360 + 90 * 360 / std::sqrt(360.0f * 360 + 40 * 40), 0.5);
    Steps(30, 100);
    EXPECT_EQ(Mgr().Find(key), nullptr);
}

TEST_F(Surfaces, AContinuousEffectKeepsItsSetUp) {
    const long long key = Mgr().AddEffect(5, 10, 3000, 0, 101, false, 0, 0, 0);
    CObject_Surface* effect = Mgr().Find(key);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetCurrentActorID(), 10);
    EXPECT_EQ(effect->GetLayer(), 4);
    EXPECT_EQ(effect->GetKeepTime(), 3000);
    EXPECT_EQ(effect->GetKey(), key);
    Steps(20, 100);
    EXPECT_NE(Mgr().Find(key), nullptr);
    Steps(11, 100);
    EXPECT_EQ(Mgr().Find(key), nullptr);
    Mgr().RemoveEffect(key);  // already gone: nothing happens
}

TEST_F(Surfaces, TheSweepTakesTheSpecialCasterEffectsAtLeastEveryTenSeconds) {
    Step(16);  // the first sweep runs on the first tick
    const long long special = Mgr().AddEffect(6, 50, 600000, 0, 0, false, 0, 0, 0);
    const long long other = Mgr().AddEffect(6, 10, 600000, 0, 0, false, 0, 0, 0);
    ASSERT_NE(Mgr().Find(special), nullptr);
    Steps(9, 1000);
    EXPECT_NE(Mgr().Find(special), nullptr);
    Steps(2, 1000);
    EXPECT_EQ(Mgr().Find(special), nullptr);
    EXPECT_NE(Mgr().Find(other), nullptr);
}

TEST_F(Surfaces, ImmediateEffectsStandAtTheCasterOrTheTile) {
    const long long atCaster = Mgr().AddEffect(1, 10, 0, 0, 0, false, 0, 0, 0);
    const long long atTile = Mgr().AddEffect(4, 10, 0, 0, 0, true, 3, 2, 0);
    EXPECT_EQ(Mgr().Find(atCaster)->GetBeginPostion().x, 360);
    EXPECT_EQ(Mgr().Find(atTile)->GetBeginPostion().x, 3 * 36 + 18);
    EXPECT_EQ(Mgr().Find(atTile)->GetBeginPostion().y, 2 * 24 + 12);
    EXPECT_EQ(Mgr().Find(atTile)->GetTargetID(), caster->GetID());
    // The owner goes: its effects go with it.
    objects->DestroyObject(caster);
    caster = nullptr;
    Step(16);
}

TEST_F(Surfaces, TousleEffectsNeedTheirRow) {
    EXPECT_EQ(PlayTousleEffect(30005, caster, SENCELAYER_SHADOW, fVector3(), true, 1, 1, 0, 0), -1);
    ASSERT_TRUE(tables->Put(5056, "INT\tINT\tSTRING\tSTRING\tINT\tINT\nid\tn\tfile\tframe\ta\tb\n30005\t1\tfx\tglow\t8\t80\n"));
    const long long key = PlayTousleEffect(30005, caster, SENCELAYER_SHADOW, fVector3(), true, 500, 1, 0, 0);
    EXPECT_GT(key, 0);
    EXPECT_EQ(PlayTousleEffect(30005, nullptr, SENCELAYER_SHADOW, fVector3(), true, 1, 1, 0, 0), -1);
    Steps(6, 100);
    EXPECT_EQ(Mgr().Find(key), nullptr);  // its keep time is over
}
