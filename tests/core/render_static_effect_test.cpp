// Static render objects (single images, sheet frames, handed-over sprites, labels) and frame
// effects played from the effect tables or from files.
#include <gtest/gtest.h>

#include <string>

#include "CCSpriteBatchNode.h"
#include "CCTextureCache.h"
#include "core/Common.h"
#include "core/Effect.h"
#include "core/RFObj_Static.h"
#include "render_fixture.h"
#include "ui/CCLabelTTFStroke.h"

using namespace render_test;
using cocos2d::CCSprite;

namespace {

class Counter : public cocos2d::CCObject {
public:
    void Hit(cocos2d::CCNode*, void* data) { ++*static_cast<int*>(data); }
};

const char* const kEffects =
    "INT\tINT\tINT\tINT\tSTRING\tSTRING\tINT\tINT\tINT\tINT\tINT\tINT\n"
    "id\tkind\tx\ttag\tlist\tname\tcount\tdelay\tax\tay\ta\tb\n"
    "7\t4\t0\t-1\tArtRes/effect/fire.plist\tfire\t4\t100\t50\t20\t0\t0\n"
    "8\t2\t0\t-1\tArtRes/effect/bolt.plist\tbolt\t2\t100\t0\t100\t0\t0\n";
const char* const kSpecials =
    "INT\tINT\tSTRING\tSTRING\tINT\tINT\tINT\tINT\tINT\tINT\n"
    "id\ttag\tlist\tname\tcount\tdelay\tax\tay\ta\tb\n"
    "3\t-1\tArtRes/effect/bolt.plist\tbolt\t2\t100\t50\t50\t0\t0\n";

class RenderStaticEffect : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeSheet({"ArtRes/effect/fire.png", {"fire_up", "fire_right_up", "fire_right", "fire_right_down", "fire_down"},
                   4, 16, 16});
        MakeSheet({"ArtRes/effect/bolt.png", {"bolt_"}, 2, 16, 16});
        ASSERT_TRUE(tables->Put(CRFObj_Dummy::kEffectTable, kEffects));
        ASSERT_TRUE(tables->Put(CRFObj_Dummy::kSpecialEffectTable, kSpecials));
    }
    template <class T>
    T* New(tEntityNode::EntityType type) {
        return static_cast<T*>(gfx->New_EntityObject(type));
    }
};

}  // namespace

TEST_F(RenderStaticEffect, DirectionNamesAndMirroring) {
    struct Case {
        int kind, direction;
        const char* name;
        bool flip;
    };
    const Case cases[] = {
        {4, 0, "up", false},          {4, 3, "right_down", false},      {4, 5, "right_down", true},
        {4, 6, "right", true},        {4, 8, "down", false},            {4, -1, "down", false},
        {3, 9, "right_up_half", true}, {3, 11, "down_right_half", true}, {3, 12, "down_right_half", false},
        {3, 15, "up_right_half", false}, {3, 16, "down", false},        {2, 6, "", false},
        {1, 3, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(CEffect::GetEffectFaceActorName(c.kind, c.direction), c.name) << c.kind << "/" << c.direction;
        EXPECT_EQ(CEffect::GetEffectActorFlipX(c.direction, c.kind), c.flip) << c.kind << "/" << c.direction;
    }
}

TEST_F(RenderStaticEffect, EffectByIdPlaysTheFramesOfItsFacing) {
    CRFObj_Dummy* holder = New<CRFObj_Dummy>(tEntityNode::ETYPE_DUMMY);
    holder->Attach_Effect_New(6, SENCELAYER_ENTITY3, 7, -1, nullptr, nullptr, 2.0f, 0);
    ASSERT_NE(holder->GetEffect(), nullptr);
    CCSprite* sprite = holder->GetEffect()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->getBatchNode()->getParent(), Layer(6));
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.2f);
    EXPECT_STREQ(holder->GetEffect()->GetPath(), "ArtRes/effect/fire.plist");
    holder->SetPosition(fVector3(40, 50, 0));
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 40);
    for (int i = 0; i < 4; ++i) {
        Advance(i == 0 ? 50 : 100);
        bool any = false;
        for (int f = 0; f < 4; ++f) any = any || Shows(sprite, "fire_right" + std::to_string(f) + ".png");
        EXPECT_TRUE(any) << i;
    }

    // A new effect ends the old one: its sprite leaves the shared batch node.
    sprite->retain();
    cocos2d::CCSpriteBatchNode* batch = sprite->getBatchNode();
    holder->Attach_Effect_New(8, SENCELAYER_ENTITY3, 7, -1, nullptr, nullptr, 1.0f, 0);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->retainCount(), 1u);
    sprite->release();
    EXPECT_EQ(holder->GetEffect()->GetSprite()->getBatchNode(), batch);
    EXPECT_FALSE(holder->GetEffect()->GetSprite()->isFlipX());
    // A missing row leaves an empty player.
    holder->Attach_Effect_New(2, SENCELAYER_ENTITY3, 99, -1, nullptr, nullptr, 1.0f, 0);
    ASSERT_NE(holder->GetEffect(), nullptr);
    EXPECT_EQ(holder->GetEffect()->GetSprite(), nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    holder->Destroy();
}

TEST_F(RenderStaticEffect, TurnedLimitedAndHalfTransparentEffects) {
    CRFObj_Dummy* holder = New<CRFObj_Dummy>(tEntityNode::ETYPE_DUMMY);
    int done = 0;
    // Kind 2: frames named by the effect name, turned to the direction's angle; played once.
    holder->Attach_Effect_New(3, SENCELAYER_AIR, 8, 1, callfuncND_selector(Counter::Hit), &done, 1.0f, 0);
    CCSprite* sprite = holder->GetEffect()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getRotation(), GetRotationByDir(3));
    Advance(0);
    for (int i = 0; i < 4; ++i) Advance(100);
    EXPECT_EQ(done, 1);
    // It stays on its last frame until its owner ends it.
    EXPECT_TRUE(Shows(sprite, "bolt_1.png"));
    EXPECT_EQ(sprite->getParent() != nullptr, true);

    holder->Attach_SpecialEffect(0, SENCELAYER_AIR, 3, -1, nullptr, nullptr, true, 1.0f);
    ASSERT_NE(holder->GetEffect()->GetSprite(), nullptr);
    EXPECT_EQ(holder->GetEffect()->GetSprite()->getOpacity(), 127);
    EXPECT_FALSE(holder->GetEffect()->GetSprite()->isFlipX());

    // Moving: nothing for a duration of 0; else a move, then the call.
    CCSprite* special = holder->GetEffect()->GetSprite();
    holder->EffectToMove(cocos2d::CCPoint(80, 90), 0, callfuncND_selector(Counter::Hit), &done);
    EXPECT_EQ(special->numberOfRunningActions(), 1u);
    holder->EffectToMove(cocos2d::CCPoint(80, 90), 0.2f, callfuncND_selector(Counter::Hit), &done);
    Advance(0);
    Advance(100);
    Advance(150);
    EXPECT_FLOAT_EQ(special->getPosition().x, 80);
    EXPECT_EQ(done, 2);
    holder->Destroy();
}

TEST_F(RenderStaticEffect, TousleEffectFromFiles) {
    CRFObj_Static* object = New<CRFObj_Static>(tEntityNode::ETYPE_STATIC);
    object->Attach_Effect_Tousle("ArtRes/effect", nullptr, "bolt", nullptr, 1, 0, SENCELAYER_GLOBALEFFECT, true, 2, 100,
                                 -1, nullptr, nullptr, 1.0f, -1, 0, 100);
    ASSERT_NE(object->GetEffect(), nullptr);
    CCSprite* sprite = object->GetEffect()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_STREQ(object->GetEffect()->GetPath(), "ArtRes/effect/bolt.png");
    EXPECT_EQ(sprite->getBatchNode()->getParent(), Layer(14));
    EXPECT_TRUE(sprite->isFlipX());
    Advance(50);
    EXPECT_TRUE(Shows(sprite, "bolt_0.png") || Shows(sprite, "bolt_1.png"));
    res_test::LogCapture log;
    object->Attach_Effect_Tousle(nullptr, nullptr, "bolt", nullptr, 1, 0, SENCELAYER_GLOBALEFFECT, true, 2, 100, -1,
                                 nullptr, nullptr, 1.0f, -1, 0, 100);
    EXPECT_TRUE(log.Has({"CEffectFrame::PlayEffect invlaid failed"}));
    object->Destroy();
}

TEST_F(RenderStaticEffect, ImageFileObjectKeepsItsFirstImageAndTakesItAlong) {
    Put("ArtRes/map/house.png", res_test::SolidPng(20, 10, res_test::RGBA{200, 0, 0, 255}));
    Put("ArtRes/map/tree.png", res_test::SolidPng(8, 8, res_test::RGBA{0, 200, 0, 255}));
    CRFObj_Static* object = New<CRFObj_Static>(tEntityNode::ETYPE_STATIC);
    object->StaObj_SetMeshFile("ArtRes/map/house.png", 5.7f);
    CCSprite* sprite = object->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), Layer(1));
    EXPECT_EQ(sprite->getZOrder(), 5);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 1.0f);
    object->StaObj_SetMeshFile("ArtRes/map/tree.png", 1);
    EXPECT_EQ(object->GetSprite(), sprite);
    EXPECT_EQ(sprite->getContentSize().width, 20);
    object->SetPosition(fVector3(30, 40, 0));
    object->SetOrientation(fVector3(45, 0, 0));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 45);
    ASSERT_NE(cocos2d::CCTextureCache::sharedTextureCache()->textureForKeyEx("ArtRes/map/house.png"), nullptr);
    object->Destroy();
    EXPECT_EQ(Layer(1)->getChildrenCount(), 0u);
    EXPECT_EQ(cocos2d::CCTextureCache::sharedTextureCache()->textureForKeyEx("ArtRes/map/house.png"), nullptr);
}

TEST_F(RenderStaticEffect, HandedOverSpriteIsHeldUntilDestroy) {
    res_test::LogCapture log;
    CRFObj_Static* object = New<CRFObj_Static>(tEntityNode::ETYPE_STATIC);
    object->StaObj_UserDefined(nullptr, 0);
    EXPECT_TRUE(log.Has({"Invalid parameters!!"}));
    CCSprite* sprite = CCSprite::create();
    sprite->retain();
    object->SetLayer(SENCELAYER_SHADOW);
    object->StaObj_UserDefined(sprite, 3);
    step();  // the autorelease pool lets go: the object holds its own reference
    EXPECT_EQ(sprite->getParent(), Layer(2));
    EXPECT_EQ(sprite->retainCount(), 3u);
    object->Destroy();
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->retainCount(), 1u);
    sprite->release();
}

TEST_F(RenderStaticEffect, BatchedImageWithALabelAboveIt) {
    Put("ArtRes/map/sign.png", res_test::SolidPng(100, 60, res_test::RGBA{0, 0, 200, 255}));
    CRFObj_Static* object = New<CRFObj_Static>(tEntityNode::ETYPE_STATIC);
    object->StaObj_Defined("ArtRes/map/sign.png", 2, 1.0f, "Inn", 0x00FF00, 12, true, -1);
    CCSprite* sprite = object->GetSprite();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->getBatchNode()->getParent(), Layer(1));
    CCLabelTTFStrokeEx* label = object->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor().g, 255);
    EXPECT_EQ(label->getColor().r, 0);
    ASSERT_NE(label->getBatchNode(), nullptr);
    EXPECT_EQ(label->getBatchNode()->getParent(), Layer(3));

    object->SetPosition(fVector3(200, 300, 0));
    const float lw = label->getContentSize().width;
    EXPECT_FLOAT_EQ(label->getPosition().x, 200 + (100 - lw) * 0.5f);
    EXPECT_FLOAT_EQ(label->getPosition().y, 345);

    // An empty text leaves the label; hiding the object leaves the label; the name switch
    // hides the label only.
    object->StaObj_Defined("ArtRes/map/sign.png", 2, 1.0f, "", 0, 12, true, -1);
    EXPECT_EQ(object->GetLabel(), label);
    // The batched sprite was made anew.
    sprite = object->GetSprite();
    ASSERT_NE(sprite, nullptr);
    object->SetVisible(false);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(label->isVisible());
    object->SetVisible(true);
    object->SetNameVisible(false);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(label->isVisible());
    const char a = (char)100;
    object->SetAlpha(a);
    EXPECT_EQ(sprite->getOpacity(), 100);
    EXPECT_EQ(label->getOpacity(), 100);

    label->retain();
    step(1, 0);
    object->Destroy();
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->retainCount(), 1u);
    label->release();
}

TEST_F(RenderStaticEffect, SheetFrameObject) {
    CRFObj_Static* object = New<CRFObj_Static>(tEntityNode::ETYPE_STATIC);
    object->StaObj_DefinedBachNode("ArtRes/effect/bolt", "bolt_1.png", 0, 0.5f, nullptr, 0, 12, true, -1);
    ASSERT_NE(object->GetSprite(), nullptr);
    EXPECT_TRUE(Shows(object->GetSprite(), "bolt_1.png"));
    EXPECT_FLOAT_EQ(object->GetSprite()->getScale(), 0.5f);
    EXPECT_EQ(object->GetLabel(), nullptr);
    object->Destroy();
}
