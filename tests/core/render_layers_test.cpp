// The render system: the sixteen scene layers, the camera that scrolls the world layers, the
// shakes on the game clock, the once-a-frame depth sort of the entity layers, and the factory.
#include <gtest/gtest.h>

#include <memory>

#include "core/Common.h"
#include "core/Effect.h"
#include "core/RFObj_Actor.h"
#include "core/RFObj_Static.h"
#include "render_fixture.h"

using namespace render_test;
using cocos2d::CCNode;

namespace {

class RenderLayers : public RenderFixture {
protected:
    CRFObj_Actor* NewActor() { return static_cast<CRFObj_Actor*>(gfx->New_EntityObject(tEntityNode::ETYPE_ACTOR)); }
    static cocos2d::CCPoint Pos(int layer) { return Layer(layer)->getPosition(); }
};

const char* const kShakes =
    "INT\tINT\tINT\tFLOAT\tFLOAT\tFLOAT\n"
    "id\tsilent\taxis\tfrequency\tamplitude\tduration\n"
    "1\t0\t1\t1\t10\t1\n"
    "2\t0\t0\t1\t10\t1\n"
    "3\t1\t1\t1\t10\t1\n"
    "4\t0\t7\t1\t10\t1\n"
    "5\t0\t1\t1\t9.9\t1\n";

}  // namespace

TEST_F(RenderLayers, SixteenLayersInTheSceneByNumber) {
    for (int i = 0; i < SENCELAYER_NUM; ++i) {
        cocos2d::CCLayer* layer = Layer(i);
        ASSERT_NE(layer, nullptr) << i;
        EXPECT_EQ(layer->getParent(), scene()) << i;
        EXPECT_EQ(layer->getZOrder(), i) << i;
        EXPECT_EQ(layer->isVisible(), i != 12) << i;
    }
    EXPECT_EQ(Layer(16), nullptr);
    EXPECT_EQ(Layer(-1), nullptr);
    // Drawn by number: the scene's children sort into layer order.
    step();
    int last = -1;
    for (CCNode* child : scene()->getChildren()) {
        EXPECT_GT(child->getZOrder(), last);
        last = child->getZOrder();
    }
}

TEST_F(RenderLayers, NodesGoIntoLayersByTheRules) {
    res_test::LogCapture log;
    CCNode* a = CCNode::create();
    CRenderSystem::AddSenceChild(SENCELAYER_ENTITY1, a);
    EXPECT_EQ(a->getParent(), Layer(4));
    // The two-argument form leaves a node with a parent where it is.
    CRenderSystem::AddSenceChild(SENCELAYER_BEYOND, a);
    EXPECT_EQ(a->getParent(), Layer(4));
    // A bad layer: silent for the two-argument form, one log line for the others.
    CCNode* b = CCNode::create();
    CRenderSystem::AddSenceChild((SENCELAYER)16, b);
    EXPECT_EQ(log.Count({"CRenderSystem::AddSenceChild"}), 0u);
    CRenderSystem::AddSenceChild((SENCELAYER)16, b, 3);
    CRenderSystem::RemoveSenceLayer((SENCELAYER)20, a, true);
    CRenderSystem::RemoveSenceLayerAllChild((SENCELAYER)16, true);
    EXPECT_EQ(log.Count({"CRenderSystem::AddSenceChild"}), 3u);
    EXPECT_EQ(b->getParent(), nullptr);
    CRenderSystem::AddSenceChild(SENCELAYER_AIR, b, 7);
    EXPECT_EQ(b->getParent(), Layer(8));
    EXPECT_EQ(b->getZOrder(), 7);
    // Removing from a layer the node is not in leaves it.
    CRenderSystem::RemoveSenceLayer(SENCELAYER_MAP, a, true);
    EXPECT_EQ(a->getParent(), Layer(4));
    CRenderSystem::RemoveSenceLayer(SENCELAYER_ENTITY1, a, true);
    EXPECT_EQ(a->getParent(), nullptr);
    CRenderSystem::AddSenceChild(SENCELAYER_ENTITY1, nullptr);
    CRenderSystem::AddSenceChild(SENCELAYER_ENTITY1, nullptr, 1);
}

TEST_F(RenderLayers, CameraMovesOnlyTheTenWorldLayers) {
    CWorldManager::m_nViewLeftX = 100;
    CWorldManager::m_nCurMapHeightPix = 1000;
    CWorldManager::m_nViewRightY = 600;
    Advance(16);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 14}) {
        EXPECT_EQ(Pos(i).x, -100) << i;
        EXPECT_EQ(Pos(i).y, -400) << i;
    }
    for (int i : {9, 10, 11, 12, 13, 15}) {
        EXPECT_EQ(Pos(i).x, 0) << i;
        EXPECT_EQ(Pos(i).y, 0) << i;
    }
}

TEST_F(RenderLayers, ShakesFollowTheGameClock) {
    ASSERT_TRUE(tables->Put(CRenderSystem::kShakeTable, kShakes));
    CWorldManager::m_nViewLeftX = 100;
    CWorldManager::m_nCurMapHeightPix = 1000;
    CWorldManager::m_nViewRightY = 600;
    struct Case {
        int id;
        // offsets at 0, 250, 500, 750 and 1000 ms: x then y
        int x[5], y[5];
    };
    const Case cases[] = {
        {1, {0, 10, 0, -10, 0}, {0, 0, 0, 0, 0}},
        {2, {0, 0, 0, 0, 0}, {0, 10, 0, -10, 0}},
        {3, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // silent
        {4, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  // neither axis
        {5, {0, 9, 0, -9, 0}, {0, 0, 0, 0, 0}},  // truncated toward zero
    };
    fVector3 direction;
    for (const Case& c : cases) {
        gfx->AddCamShake(c.id, direction);
        ASSERT_EQ(gfx->CamShakeCount(), 1u) << c.id;
        for (int i = 0; i < 5; ++i) {
            if (i > 0) Advance(250);
            else gfx->RunCamShakes();
            EXPECT_EQ(CRenderSystem::m_nViewOffectX, c.x[i]) << c.id << " at " << i * 250;
            EXPECT_EQ(CRenderSystem::m_nViewOffectY, c.y[i]) << c.id << " at " << i * 250;
            EXPECT_EQ(Pos(0).x, c.x[i] - 100) << c.id;
            EXPECT_EQ(Pos(0).y, c.y[i] - 400) << c.id;
            EXPECT_EQ(Pos(13).x, 0);
            // A shake whose time equals its duration is still used.
            EXPECT_EQ(gfx->CamShakeCount(), 1u) << c.id << " at " << i * 250;
        }
        Advance(1);
        EXPECT_EQ(gfx->CamShakeCount(), 0u) << c.id;
        EXPECT_EQ(CRenderSystem::m_nViewOffectX, 0);
    }
    // A horizontal and a vertical shake together move the world diagonally.
    gfx->AddCamShake(1, direction);
    gfx->AddCamShake(2, direction);
    Advance(250);
    EXPECT_EQ(CRenderSystem::m_nViewOffectX, 10);
    EXPECT_EQ(CRenderSystem::m_nViewOffectY, 10);
    // An id without a row starts nothing.
    gfx->AddCamShake(99, direction);
    EXPECT_EQ(gfx->CamShakeCount(), 2u);
}

TEST_F(RenderLayers, EntityLayersSortByDepthOnceAFrame) {
    MakeSheet({"ArtRes/role/sort.png", {"sort_a", "sort_b"}, 1, 16, 16});
    std::unique_ptr<CRFObj_Actor, void (*)(CRFObj_Actor*)> back(NewActor(), [](CRFObj_Actor* a) { a->Destroy(); });
    std::unique_ptr<CRFObj_Actor, void (*)(CRFObj_Actor*)> front(NewActor(), [](CRFObj_Actor* a) { a->Destroy(); });
    back->Actor_SetFile("ArtRes/role", "a", 1, "sort", false, -1, 100, false, nullptr, nullptr, SENCELAYER_ENTITY1, 1,
                        false);
    front->Actor_SetFile("ArtRes/role", "b", 1, "sort", false, -1, 100, false, nullptr, nullptr, SENCELAYER_ENTITY1,
                         1, false);
    // Added in the order back, front; placed so that front is nearer (lower y) and overlaps back.
    back->SetPosition(fVector3(100, 100, 0));
    front->SetPosition(fVector3(104, 90.7f, 0));
    EXPECT_EQ(back->GetSpriteOrderZ(), -100);
    EXPECT_EQ(front->GetSpriteOrderZ(), -90);
    Advance(16);
    render();
    // Nearer entities draw later: the overlap shows front's colour (prefix 1).
    EXPECT_NEAR(pixelAt(100, 95).r, FrameColour(1, 0, false).r, 3) << pixelAt(100, 95);

    // Front steps behind. The new z-orders are only stored: a frame without the render
    // system's tick keeps the old order, the next sorted frame shows the new one.
    front->SetPosition(fVector3(104, 110, 0));
    render();
    EXPECT_NEAR(pixelAt(100, 105).r, FrameColour(1, 0, false).r, 3) << pixelAt(100, 105);
    Advance(16);
    render();
    EXPECT_NEAR(pixelAt(100, 105).r, FrameColour(0, 0, false).r, 3) << pixelAt(100, 105);
    ASSERT_EQ(Layer(4)->getChildrenCount(), 2u);
    EXPECT_EQ(Layer(4)->getChildren()[0], front->GetBodySprite());
    // The layers keep their place in the scene.
    EXPECT_EQ(Layer(4)->getZOrder(), 4);
}

TEST_F(RenderLayers, FactoryMakesTheKindAsked) {
    struct Case {
        tEntityNode::EntityType type;
        bool (*is)(tEntityNode*);
    };
    const Case cases[] = {
        {tEntityNode::ETYPE_DUMMY, [](tEntityNode* n) { return dynamic_cast<CRFObj_Dummy*>(n) != nullptr; }},
        {tEntityNode::ETYPE_STATIC, [](tEntityNode* n) { return dynamic_cast<CRFObj_Static*>(n) != nullptr; }},
        {tEntityNode::ETYPE_MODEL, [](tEntityNode* n) { return dynamic_cast<CRFObj_Model*>(n) != nullptr; }},
        {tEntityNode::ETYPE_ACTOR, [](tEntityNode* n) { return dynamic_cast<CRFObj_Actor*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        tEntityNode* node = gfx->New_EntityObject(c.type);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(c.is(node)) << c.type;
        EXPECT_EQ(node->GetType(), c.type);
        EXPECT_EQ(node->retainCount(), 1u);
        // Destroy drops the creator's reference, the model's included.
        node->retain();
        node->Destroy();
        EXPECT_EQ(node->retainCount(), 1u) << c.type;
        node->release();
    }
    EXPECT_EQ(gfx->New_EntityObject((tEntityNode::EntityType)7), nullptr);
    EXPECT_EQ(gfx->Find_HitWXObject(1, 2), nullptr);
}
