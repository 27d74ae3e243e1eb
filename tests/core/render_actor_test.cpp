// The actor render object: body frames by action and facing from a generated sheet (five drawn
// directions, the left ones mirrored), own-sprite and batch bodies, the one-frame overlap of a
// replaced batch body, attached parts and their depth, the selection ring and bottom marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCAction.h"
#include "CCSpriteBatchNode.h"
#include "core/RFObj_Actor.h"
#include "object/Object_PlayerMySelf.h"
#include "render_fixture.h"

using namespace render_test;
using cocos2d::CCSprite;

namespace {

const char* const kDirections[5] = {"up", "right_up", "right", "right_down", "down"};

// How an owner picks the drawn direction and the mirroring for a facing 0 (up) to 7 (up-left).
struct Facing {
    int facing;
    int drawn;  // index into kDirections
    bool mirrored;
};
const Facing kFacings[8] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false},
                            {4, 4, false}, {5, 3, true},  {6, 2, true},  {7, 1, true}};

// Counts completed moves through its user pointer (the call runs with the sprite as target).
class Counter : public cocos2d::CCObject {
public:
    void Hit(cocos2d::CCNode*, void* data) { ++*static_cast<int*>(data); }
};

// Records the order in which attached children are destroyed.
std::vector<std::string> g_destroyed;
class Recorder : public CRFObj_Model {
public:
    explicit Recorder(const char* name) : m_name(name) {}
    void Destroy() override {
        g_destroyed.push_back(m_name);
        CWXObject::Destroy();
    }
    void SetVisible(bool visible) override { m_visible = visible; }
    std::string m_name;
    bool m_visible = true;
};

class RenderActor : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        SheetLayout layout;
        layout.image = "ArtRes/role/hero.png";
        for (const char* d : kDirections) layout.prefixes.push_back(std::string("hero_walk_") + d);
        layout.frames = 4;
        MakeSheet(layout);
    }
    void TearDown() override {
        for (CRFObj_Actor* a : m_actors) a->Destroy();
        m_actors.clear();
        RenderFixture::TearDown();
    }
    CRFObj_Actor* NewActor() {
        m_actors.push_back(static_cast<CRFObj_Actor*>(gfx->New_EntityObject(tEntityNode::ETYPE_ACTOR)));
        return m_actors.back();
    }
    void Batch(CRFObj_Actor* actor, const std::string& action, bool flip, bool force = false) {
        actor->Actor_SetFileWithBatchNode("ArtRes/role", action.c_str(), 4, "hero", flip, -1, 100, false, nullptr,
                                          nullptr, SENCELAYER_ENTITY1, 1.0f, force, 0, 0.5f, 0.5f, -1, nullptr, 0,
                                          0);
    }
    void Own(CRFObj_Actor* actor, const std::string& action, SENCELAYER layer = SENCELAYER_ENTITY2) {
        actor->Actor_SetFile("ArtRes/role", action.c_str(), 4, "hero", false, -1, 100, false, nullptr, nullptr, layer,
                             1.0f, false);
    }
    // The frame index 0 to 3 the sprite shows for that action, -1 for none.
    int ShownFrame(CCSprite* sprite, const std::string& action) {
        for (int i = 0; i < 4; ++i)
            if (Shows(sprite, "hero_" + action + std::to_string(i) + ".png")) return i;
        return -1;
    }

    std::vector<CRFObj_Actor*> m_actors;
};

}  // namespace

TEST_F(RenderActor, PlaysTheFramesOfActionAndFacingMirroredOnTheLeft) {
    for (const Facing& f : kFacings) {
        SCOPED_TRACE(f.facing);
        CRFObj_Actor* actor = NewActor();
        actor->SetDir(f.facing);
        const std::string action = std::string("walk_") + kDirections[f.drawn];
        Batch(actor, action, f.mirrored);
        actor->SetPosition(fVector3(100, 100, 0));
        CCSprite* body = actor->GetBodySprite();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->getBatchNode(), nullptr);
        EXPECT_EQ(body->getBatchNode(), SpriteBatchProcess()->GetBatchNodeWithFileDirEx(
                                            "ArtRes/role/hero.png", f.facing, -1, nullptr, 0, 0, 0));
        EXPECT_EQ(body->getBatchNode()->getParent(), Layer(4));
        EXPECT_EQ(body->isFlipX(), f.mirrored);

        // Frames advance one per 100 ms, in order, round and round.
        Advance(50);
        int last = ShownFrame(body, action);
        ASSERT_GE(last, 0);
        for (int i = 0; i < 6; ++i) {
            Advance(100);
            const int now = ShownFrame(body, action);
            EXPECT_EQ(now, (last + 1) % 4) << "step " << i;
            last = now;
        }
        // What a player sees: the frame's darker half on the left, or on the right when mirrored.
        render();
        const engine_test::Pixel left = pixelAt(96, 100), right = pixelAt(104, 100);
        EXPECT_NEAR(left.r, FrameColour(f.drawn, last, false).r, 3) << left;
        EXPECT_NEAR(left.b, f.mirrored ? 255 : 0, 3) << left;
        EXPECT_NEAR(right.b, f.mirrored ? 0 : 255, 3) << right;
        actor->Destroy();
        m_actors.pop_back();
    }
}

TEST_F(RenderActor, OwnSpriteBodyRebuildsOnlyOnAChange) {
    CRFObj_Actor* actor = NewActor();
    Own(actor, "walk_right");
    CCSprite* body = actor->GetBodySprite();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getParent(), Layer(5));
    EXPECT_EQ(body->getBatchNode(), nullptr);
    cocos2d::CCAction* first = actor->GetCurAction();
    ASSERT_NE(first, nullptr);
    first->retain();
    Advance(150);
    const int shown = ShownFrame(body, "walk_right");

    // The same file and action: the running animation goes on untouched.
    Own(actor, "walk_right", SENCELAYER_BEYOND);
    EXPECT_EQ(actor->GetCurAction(), first);
    EXPECT_EQ(first->getTarget(), body);
    EXPECT_EQ(ShownFrame(body, "walk_right"), shown);
    // A later layer does not move the sprite.
    EXPECT_EQ(body->getParent(), Layer(5));

    // Another action: a new animation, the old one stopped.
    Own(actor, "walk_down");
    EXPECT_NE(actor->GetCurAction(), first);
    // The old animation was stopped: only the new one runs.
    EXPECT_EQ(body->numberOfRunningActions(), 1u);
    Advance(50);
    EXPECT_GE(ShownFrame(body, "walk_down"), 0);
    first->release();
    // Missing names do nothing.
    actor->Actor_SetFile("ArtRes/role", nullptr, 4, "hero", false, -1, 100, false, nullptr, nullptr,
                         SENCELAYER_ENTITY2, 1, false);
    EXPECT_STREQ(actor->GetActionName(), "walk_down");
}

TEST_F(RenderActor, ReplacedBatchBodyStaysOneFrameAndChangesDoNotPileUp) {
    CRFObj_Actor* actor = NewActor();
    actor->SetDir(4);
    Batch(actor, "walk_down", false);
    CCSprite* s1 = actor->GetBodySprite();
    s1->retain();
    cocos2d::CCSpriteBatchNode* batch = s1->getBatchNode();
    Advance(16);

    // First change of the frame: the old picture is kept beside the new one.
    Batch(actor, "walk_up", false);
    CCSprite* s2 = actor->GetBodySprite();
    s2->retain();
    EXPECT_NE(s2, s1);
    EXPECT_EQ(actor->GetPrevBodySprite(), s1);
    EXPECT_EQ(s1->getParent(), batch);
    // Second change in the same frame: the first new picture goes at once.
    Batch(actor, "walk_right", false);
    EXPECT_EQ(s2->getParent(), nullptr);
    EXPECT_EQ(actor->GetPrevBodySprite(), s1);
    actor->Logic();
    EXPECT_EQ(s1->getParent(), batch);  // still this frame
    Advance(16);
    actor->Logic();
    EXPECT_EQ(actor->GetPrevBodySprite(), nullptr);
    EXPECT_EQ(s1->getParent(), nullptr);
    // Only the test holds them now.
    EXPECT_EQ(s1->retainCount(), 1u);
    EXPECT_EQ(s2->retainCount(), 1u);
    s1->release();
    s2->release();

    // Unchanged names keep the sprite; force makes a new one.
    CCSprite* s3 = actor->GetBodySprite();
    Batch(actor, "walk_right", false);
    EXPECT_EQ(actor->GetBodySprite(), s3);
    Batch(actor, "walk_right", false, true);
    EXPECT_NE(actor->GetBodySprite(), s3);
}

TEST_F(RenderActor, SwitchingBodyFormsLeavesNoSpriteBehind) {
    CRFObj_Actor* actor = NewActor();
    actor->SetDir(4);
    Own(actor, "walk_right");
    CCSprite* own = actor->GetBodySprite();
    own->retain();
    Advance(16);
    Batch(actor, "walk_down", false);
    EXPECT_EQ(own->getParent(), nullptr);
    EXPECT_EQ(own->retainCount(), 1u);
    own->release();
    CCSprite* batched = actor->GetBodySprite();
    ASSERT_NE(batched->getBatchNode(), nullptr);
    batched->retain();
    Advance(16);
    Own(actor, "walk_up");
    step(1, 0);
    EXPECT_EQ(batched->getParent(), nullptr);
    EXPECT_EQ(batched->retainCount(), 1u);
    batched->release();
    EXPECT_EQ(actor->GetBodySprite()->getParent(), Layer(5));
}

TEST_F(RenderActor, CloakAndTranslucencyTakeEffectAtTheNextSetUp) {
    CRFObj_Actor* actor = NewActor();
    Own(actor, "walk_right");
    actor->SetCloakFlag(true);
    EXPECT_EQ(actor->GetBodySprite()->getOpacity(), 255);
    Own(actor, "walk_down");
    EXPECT_EQ(actor->GetBodySprite()->getOpacity(), 127);
    CRFObj_Actor* other = NewActor();
    other->SetAlphaFlag(true);
    EXPECT_TRUE(other->IsAlpha());
    Own(other, "walk_up");
    EXPECT_EQ(other->GetBodySprite()->getOpacity(), 127);
}

TEST_F(RenderActor, PartsAttachDetachAndTakeTheirDepthFromTheOwnersFacing) {
    CObject* owner = objects->AddObject(new CObject_PlayerNPC(), 11);
    ASSERT_NE(owner, nullptr);
    CRFObj_Actor* actor = NewActor();
    actor->SetData((unsigned int)owner->GetID());
    Own(actor, "walk_down", SENCELAYER_ENTITY1);
    actor->Actor_SetWeapon("ArtRes/role", "walk_down", 4, "hero", false, -1, 100, false, 1, false, -1, false, nullptr,
                           0, 0, SENCELAYER_ENTITY1);
    actor->Actor_SetSwingModle("ArtRes/role", "walk_down", 4, "hero", false, -1, 100, false, 1, false, -1, false,
                               nullptr, 0, 0, SENCELAYER_ENTITY1);
    actor->Actor_SetHeadModle("ArtRes/role", "walk_up", 4, "hero", false, -1, 100, false, 1, false, -1, false,
                              SENCELAYER_BEYOND);
    CRFObj_Actor* weapon = dynamic_cast<CRFObj_Actor*>(actor->AttachObjNode());
    CRFObj_Actor* wings = dynamic_cast<CRFObj_Actor*>(actor->SwingObjNode());
    CRFObj_Actor* head = dynamic_cast<CRFObj_Actor*>(actor->HeadObjNode());
    ASSERT_TRUE(weapon && wings && head);
    // Own-sprite parts go into the owner's layer; the head into the layer it was given.
    EXPECT_EQ(weapon->GetBodySprite()->getParent(), Layer(4));
    EXPECT_EQ(head->GetBodySprite()->getParent(), Layer(7));
    // A second call reuses the part.
    actor->Actor_SetWeapon("ArtRes/role", "walk_up", 4, "hero", false, -1, 100, false, 1, false, -1, false, nullptr, 0,
                           0, SENCELAYER_ENTITY1);
    EXPECT_EQ(actor->AttachObjNode(), weapon);
    EXPECT_STREQ(weapon->GetActionName(), "walk_up");

    struct Case {
        int facing;
        int weaponZ, wingZ;
    };
    const Case cases[] = {{0, -102, -98}, {1, -98, -98},  {2, -98, -98},  {3, -98, -102},
                          {4, -98, -102}, {5, -98, -102}, {6, -98, -98}, {7, -98, -98}};
    for (const Case& c : cases) {
        owner->SetDirINT(c.facing);
        actor->SetPosition(fVector3(100.6f, 100.4f, 0));
        EXPECT_EQ(weapon->GetSpriteOrderZ(), c.weaponZ) << c.facing;
        EXPECT_EQ(wings->GetSpriteOrderZ(), c.wingZ) << c.facing;
    }
    EXPECT_EQ(actor->GetBodySprite()->getPosition().x, 100);
    EXPECT_EQ(actor->GetSpriteOrderZ(), -100);
    EXPECT_EQ(head->GetBodySprite()->getPosition().y, 150);
    EXPECT_EQ(head->GetSpriteOrderZ(), -110);

    // Without an owner the facing counts as down and the weapon keeps the depth of its own
    // placement.
    actor->SetData(999);
    owner->SetDirINT(0);
    actor->SetPosition(fVector3(100, 200, 0));
    EXPECT_EQ(weapon->GetSpriteOrderZ(), -200);
    EXPECT_EQ(wings->GetSpriteOrderZ(), -202);
    EXPECT_EQ(wings->GetBodySprite()->getPosition().y, 200);
    // On a ride the wings sit 15 higher, unless the own character has the timed ride 44.
    actor->Actor_SetRideModle("ArtRes/role", "walk_down", 4, "hero", false, -1, 100, false, 1, false, -1, false,
                              nullptr, 0, 0, SENCELAYER_ENTITY1);
    actor->SetPosition(fVector3(100, 200, 0));
    EXPECT_EQ(wings->GetBodySprite()->getPosition().y, 215);
    CObject_PlayerMySelf* hero = dynamic_cast<CObject_PlayerMySelf*>(objects->AddObject(new CObject_PlayerMySelf(), 12));
    ASSERT_NE(hero, nullptr);
    hero->SetTimeRideID(44);
    actor->SetPosition(fVector3(100, 200, 0));
    EXPECT_EQ(wings->GetBodySprite()->getPosition().y, 200);
    EXPECT_TRUE(actor->IsOnRideStatus());

    // Hiding passes to every part but the weapon effect.
    Recorder* effect = new Recorder("weapon effect");
    actor->Attach_WeaponEffectObject(effect);
    actor->SetVisible(false);
    EXPECT_FALSE(actor->GetBodySprite()->isVisible());
    EXPECT_FALSE(weapon->GetBodySprite()->isVisible());
    EXPECT_FALSE(wings->GetBodySprite()->isVisible());
    EXPECT_FALSE(head->GetBodySprite()->isVisible());
    EXPECT_TRUE(effect->m_visible);

    // Detaching destroys the part and takes its sprite away.
    CCSprite* weaponBody = weapon->GetBodySprite();
    weaponBody->retain();
    step(1, 0);
    actor->Detach_Object();
    EXPECT_EQ(actor->AttachObjNode(), nullptr);
    EXPECT_EQ(weaponBody->getParent(), nullptr);
    EXPECT_EQ(weaponBody->retainCount(), 1u);
    weaponBody->release();
}

TEST_F(RenderActor, MagicWeaponSwaysOneUnitPerPlacement) {
    CRFObj_Actor* actor = NewActor();
    Own(actor, "walk_down");
    actor->Actor_SetMagicWeaponModle("ArtRes/role", "walk_down", 4, "hero", false, -1, 100, false, 1, false, false,
                                     -1);
    CRFObj_Actor* magic = dynamic_cast<CRFObj_Actor*>(actor->MagicWeaponObjNode());
    ASSERT_NE(magic, nullptr);
    std::vector<int> xs;
    for (int i = 0; i < 122; ++i) {
        actor->SetPosition(fVector3(500, 300, 0));
        xs.push_back((int)magic->GetBodySprite()->getPosition().x);
    }
    std::vector<int> expected;
    for (int x = 471; x <= 530; ++x) expected.push_back(x);
    for (int x = 529; x >= 470; --x) expected.push_back(x);
    expected.push_back(471);
    expected.push_back(472);
    EXPECT_EQ(xs, expected);
    // Without the display table the height offset is 30.
    EXPECT_EQ(magic->GetBodySprite()->getPosition().y, 270);
    ASSERT_TRUE(tables->Put(CRFObj_Actor::kMagicWeaponShowTable,
                            "INT\tINT\tINT\tINT\tINT\tFLOAT\nid\ta\tb\tc\td\tscale\n101\t0\t0\t0\t0\t1.5\n"));
    actor->SetPosition(fVector3(500, 300, 0));
    EXPECT_EQ(magic->GetBodySprite()->getPosition().y, 228);  // 300 - 32 x 1.5 x 1.5
}

TEST_F(RenderActor, DestroyEndsTheEightPartsInOrder) {
    g_destroyed.clear();
    CRFObj_Actor* actor = static_cast<CRFObj_Actor*>(gfx->New_EntityObject(tEntityNode::ETYPE_ACTOR));
    actor->Attach_BodyObject(new Recorder("body effect"));
    actor->Attach_CloudObject(new Recorder("cloud"));
    actor->Attach_HeadObject(new Recorder("head"));
    actor->Attach_WeaponEffectObject(new Recorder("weapon effect"));
    actor->Attach_MagicWeaponObject(new Recorder("magic weapon"));
    actor->Attach_SwingObject(new Recorder("swing"));
    actor->Attach_RideObject(new Recorder("first ride"));
    // A second ride ends the first one before it is stored.
    actor->Attach_RideObject(new Recorder("ride"));
    EXPECT_EQ(g_destroyed, std::vector<std::string>{"first ride"});
    actor->Attach_RideObject(nullptr);
    actor->Attach_Object(new Recorder("object"));
    g_destroyed.clear();
    actor->Destroy();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"object", "ride", "swing", "magic weapon", "weapon effect", "head",
                                                     "cloud", "body effect"}));
}

TEST_F(RenderActor, OnMoveBouncesAndCallsBackOnceAfterTheMove) {
    CRFObj_Actor* actor = NewActor();
    Own(actor, "walk_down");
    actor->Actor_SetWeapon("ArtRes/role", "walk_down", 4, "hero", false, -1, 100, false, 1, false, -1, false, nullptr,
                           0, 0, SENCELAYER_ENTITY1);
    actor->SetPosition(fVector3(0, 0, 0));
    Counter counter;
    int done = 0;
    actor->OnMove(100, 50, 0.4f, callfuncND_selector(Counter::Hit), &done);
    Advance(0);
    Advance(200);
    EXPECT_NEAR(actor->GetBodySprite()->getScale(), 1.5f, 0.05f);
    EXPECT_EQ(done, 0);
    Advance(200);
    Advance(16);
    EXPECT_NEAR(actor->GetBodySprite()->getScale(), 1.0f, 0.05f);
    EXPECT_NEAR(actor->GetBodySprite()->getPosition().x, 100, 0.5f);
    EXPECT_NEAR(actor->GetBodySprite()->getPosition().y, 50, 0.5f);
    EXPECT_NEAR(static_cast<CRFObj_Actor*>(actor->AttachObjNode())->GetBodySprite()->getPosition().x, 100, 0.5f);
    Advance(200);
    EXPECT_EQ(done, 1);
}

TEST_F(RenderActor, SelectionRingAndBottomMarks) {
    Put("ArtRes/special/selectedplayer.png", res_test::SolidPng(8, 8, res_test::RGBA{1, 2, 3, 255}));
    MakeSheet({"ArtRes/tousle/ring.png", {"ring_"}, 2, 8, 8});
    ASSERT_TRUE(tables->Put(CRFObj_Actor::kTousleTable, "INT\tINT\tSTRING\tSTRING\tINT\tINT\n"
                                                        "id\tkind\tfolder\tname\tcount\tinterval\n"
                                                        "3\t0\tArtRes/tousle\tring\t2\t100\n"));
    CRFObj_Actor* actor = NewActor();
    Own(actor, "walk_down", SENCELAYER_ENTITY1);
    // Never selected: a bottom mark has nothing to replace.
    actor->SetBottomTexture(tEntityNode::BOTTOM_TEXTURE_MONSTER);
    EXPECT_EQ(actor->GetSelectSprite(), nullptr);

    actor->SetSelect(true);
    CCSprite* ring = actor->GetSelectSprite();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->getBatchNode(), nullptr);
    EXPECT_EQ(ring->getBatchNode()->getParent(), Layer(2));
    EXPECT_FLOAT_EQ(ring->getScale(), 0.8f);
    actor->SetPosition(fVector3(60.5f, 70.5f, 0));
    EXPECT_FLOAT_EQ(ring->getPosition().x, 60.5f);
    actor->SetSelect(true);
    EXPECT_EQ(actor->GetSelectSprite(), ring);
    Advance(50);
    EXPECT_TRUE(Shows(ring, "ring_0.png") || Shows(ring, "ring_1.png"));

    actor->SetBottomTexture(tEntityNode::BOTTOM_TEXTURE_PLAYER);
    CCSprite* mark = actor->GetSelectSprite();
    ASSERT_NE(mark, nullptr);
    mark->retain();
    EXPECT_NE(mark, ring);
    EXPECT_EQ(mark->getTexture(), mark->getBatchNode()->getTexture());
    EXPECT_EQ(mark->getBatchNode()->getParent(), Layer(4));
    actor->SetSelect(false);
    EXPECT_EQ(actor->GetSelectSprite(), nullptr);
    EXPECT_EQ(mark->getParent(), nullptr);
    step(1, 0);
    EXPECT_EQ(mark->retainCount(), 1u);
    mark->release();
}
