// Scene graph: child order, transforms and coordinate conversion, life cycle and safe removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

std::vector<std::string>* g_log = nullptr;

// A node that writes its name to the log when drawn and when entering or leaving the stage.
class NamedNode : public CCNode {
public:
    static NamedNode* create(const std::string& name) {
        NamedNode* n = new NamedNode();
        n->name = name;
        n->autorelease();
        return n;
    }
    void draw() override {
        if (g_log) g_log->push_back(name);
    }
    void onEnter() override {
        CCNode::onEnter();
        ++enters;
    }
    void onExit() override {
        CCNode::onExit();
        ++exits;
        if (removeOnExit) {
            CCNode* victim = removeOnExit;
            removeOnExit = nullptr;
            victim->removeFromParentAndCleanup(true);
        }
    }
    std::string name;
    int enters = 0, exits = 0;
    CCNode* removeOnExit = nullptr;
};

std::vector<std::string> childNames(CCNode* parent) {
    std::vector<std::string> names;
    for (CCNode* c : parent->getChildren()) names.push_back(static_cast<NamedNode*>(c)->name);
    return names;
}

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->finalize(); }
};

}  // namespace

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    struct Case {
        std::vector<int> zs;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{3, -1, 3, 0, -1}, {"1", "4", "3", "0", "2"}},
        {{0, 0, 0}, {"0", "1", "2"}},
        {{5, 4, 3, 2, 1}, {"4", "3", "2", "1", "0"}},
        {{-2, 7, -2, 7}, {"0", "2", "1", "3"}},
    };
    for (const Case& c : cases) {
        CCNode* parent = CCNode::create();
        for (size_t i = 0; i < c.zs.size(); ++i)
            parent->addChild(NamedNode::create(std::to_string(i)), c.zs[i]);
        EXPECT_TRUE(parent->isReorderChildDirty());
        parent->sortAllChildren();
        EXPECT_FALSE(parent->isReorderChildDirty());
        EXPECT_EQ(childNames(parent), c.order);
    }
}

TEST_F(NodeTest, StoredZIsNotSortedUntilReorderChildMarksTheParent) {
    CCNode* layer = CCNode::create();
    NamedNode* a = NamedNode::create("a");
    NamedNode* b = NamedNode::create("b");
    NamedNode* c = NamedNode::create("c");
    layer->addChild(a, -10);
    layer->addChild(b, -20);
    layer->addChild(c, -30);
    layer->sortAllChildren();
    ASSERT_EQ(childNames(layer), (std::vector<std::string>{"c", "b", "a"}));

    // As the render system does every frame: z = -y stored on each actor, no re-sort yet.
    a->_setZOrder(-300);
    c->_setZOrder(-100);
    layer->sortAllChildren();
    EXPECT_EQ(childNames(layer), (std::vector<std::string>{"c", "b", "a"}));

    // One reorderChild of the layer with itself marks it; the next sort applies the stored z.
    layer->reorderChild(layer, 0);
    EXPECT_TRUE(layer->isReorderChildDirty());
    EXPECT_EQ(layer->getZOrder(), 0);
    layer->sortAllChildren();
    EXPECT_EQ(childNames(layer), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(NodeTest, EqualZKeepsArrivalOrderAndReorderMovesToTheEnd) {
    CCNode* parent = CCNode::create();
    for (const char* n : {"a", "b", "c"}) parent->addChild(NamedNode::create(n), 1);
    parent->sortAllChildren();
    // Reordering to the same z gives a new arrival: the child goes after its equals.
    parent->reorderChild(parent->getChildren()[0], 1);
    parent->sortAllChildren();
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(NodeTest, VisitDrawsNegativeZBeforeTheNodeAndSkipsInvisible) {
    std::vector<std::string> log;
    g_log = &log;
    NamedNode* root = NamedNode::create("root");
    root->addChild(NamedNode::create("p1"), 1);
    root->addChild(NamedNode::create("m1"), -1);
    root->addChild(NamedNode::create("z0"), 0);
    NamedNode* m2 = NamedNode::create("m2");
    root->addChild(m2, -2);
    m2->addChild(NamedNode::create("m2child"), 5);
    NamedNode* hidden = NamedNode::create("hidden");
    hidden->setVisible(false);
    hidden->addChild(NamedNode::create("hiddenchild"));
    root->addChild(hidden, 2);
    root->visit();
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"m2", "m2child", "m1", "root", "z0", "p1"}));
}

TEST_F(NodeTest, AddAndRemoveHoldAndDropOneReference) {
    CCNode* parent = CCNode::create();
    CCNode* child = new CCNode();
    parent->addChild(child, 0, 7);
    EXPECT_EQ(child->retainCount(), 2u);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(7), child);
    parent->addChild(child);  // already has a parent: ignored
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByTag(7, true);
    EXPECT_EQ(child->retainCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    child->release();
}

namespace {
struct TransformCase {
    const char* what;
    CCPoint position;
    CCPoint anchor;
    CCSize size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    CCPoint local;
    CCPoint world;  // worked out by hand; the parent sits at (100, 50)
};
}  // namespace

TEST_F(NodeTest, ConvertToNodeAndWorldSpaceMatchHandComputedValues) {
    const TransformCase cases[] = {
        // Anchor (20, 10) sits at (30, 40) in the parent; scale 2 then 90 degrees clockwise.
        {"anchor itself", {30, 40}, {0.5f, 0.5f}, {40, 20}, 2, 2, 90, false, {20, 10}, {130, 90}},
        // (40, 10) is 20 right of the anchor: scaled to 40, turned clockwise to point down.
        {"right of anchor", {30, 40}, {0.5f, 0.5f}, {40, 20}, 2, 2, 90, false, {40, 10}, {130, 50}},
        // (20, 20) is 10 above the anchor: scaled to 20, turned clockwise to point right.
        {"above anchor", {30, 40}, {0.5f, 0.5f}, {40, 20}, 2, 2, 90, false, {20, 20}, {150, 90}},
        // Unequal scale, no rotation, anchor at the origin.
        {"scale only", {5, 5}, {0, 0}, {10, 10}, 2, 3, 0, false, {1, 1}, {107, 58}},
        // 180 degrees around an anchor at the centre: a corner lands on the opposite corner.
        {"half turn", {0, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 180, false, {0, 0}, {105, 55}},
        // Ignoring the anchor for position: the bottom-left corner sits at the position.
        {"ignore anchor", {10, 10}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0, true, {0, 0}, {110, 60}},
        // Anchor (10, 0), scale 1, 90 clockwise: (10, 5) is 5 above the anchor -> 5 right of the position.
        {"quarter turn", {0, 0}, {1, 0}, {10, 10}, 1, 1, 90, false, {10, 5}, {105, 50}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCNode* parent = CCNode::create();
        parent->setPosition(100, 50);
        CCNode* node = CCNode::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        parent->addChild(node);

        CCPoint w = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3);
        EXPECT_NEAR(w.y, c.world.y, 1e-3);
        CCPoint l = node->convertToNodeSpace(c.world);
        EXPECT_NEAR(l.x, c.local.x, 1e-3);
        EXPECT_NEAR(l.y, c.local.y, 1e-3);
        // The AR forms measure from the anchor point.
        CCPoint ar = node->convertToNodeSpaceAR(c.world);
        EXPECT_NEAR(ar.x, c.local.x - node->getAnchorPointInPoints().x, 1e-3);
        EXPECT_NEAR(ar.y, c.local.y - node->getAnchorPointInPoints().y, 1e-3);
        CCPoint back = node->convertToWorldSpaceAR(ar);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
    }
}

TEST_F(NodeTest, TransformCacheFollowsChangesAndBoundingBoxIsInParentSpace) {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(40, 20));
    node->setAnchorPoint(ccp(0.5f, 0.5f));
    node->setPosition(30, 40);
    CCRect box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 10);
    EXPECT_FLOAT_EQ(box.origin.y, 30);
    // Rotated a quarter and scaled: 40 x 80 around the same centre.
    node->setScale(2);
    node->setRotation(90);
    box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, 10, 1e-3);
    EXPECT_NEAR(box.origin.y, 0, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
    // Changing the content size moves the anchor in points and so the box.
    node->setRotation(0);
    node->setScale(1);
    node->setContentSize(CCSize(10, 10));
    box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 25);
    EXPECT_FLOAT_EQ(box.origin.y, 35);
}

TEST_F(NodeTest, SkewShearsAlongTheOtherAxis) {
    CCNode* node = CCNode::create();
    node->setSkewX(45);  // x grows by y
    CCPoint p = CCPointApplyAffineTransform(ccp(0, 10), node->nodeToParentTransform());
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 10, 1e-3);
    node->setSkewX(0);
    node->setSkewY(45);  // y grows by x
    p = CCPointApplyAffineTransform(ccp(10, 0), node->nodeToParentTransform());
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 10, 1e-3);
}

TEST_F(NodeTest, CascadingOpacityAndColourReachChildren) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    child->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // parent does not cascade
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 255);
    child->setOpacity(128);  // its own opacity times the parent's
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor(ccc3(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor().r, 255);
    EXPECT_EQ(child->getDisplayedColor().g, 0);
    EXPECT_EQ(child->getDisplayedColor().b, 128);
}

// --- life cycle on a running scene ---

class NodeStageTest : public engine_test::EngineFixture {};

TEST_F(NodeStageTest, ChildrenEnterAndLeaveWithTheirParent) {
    NamedNode* parent = NamedNode::create("parent");
    NamedNode* child = NamedNode::create("child");
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene()->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    NamedNode* late = NamedNode::create("late");
    parent->addChild(late);  // added to a running parent: enters at once
    EXPECT_EQ(late->enters, 1);
    parent->removeFromParentAndCleanup(true);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->exits, 1);
    EXPECT_EQ(late->exits, 1);
}

TEST_F(NodeStageTest, RemovingSiblingsWhileLeavingTheStageIsSafe) {
    NamedNode* parent = NamedNode::create("parent");
    NamedNode* a = NamedNode::create("a");
    NamedNode* b = NamedNode::create("b");
    NamedNode* c = NamedNode::create("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    scene()->addChild(parent);
    b->retain();
    c->retain();
    // a's exit takes c out (cleanup), which then must not get a second exit from the parent.
    a->removeOnExit = c;
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->exits, 1);
    EXPECT_EQ(c->exits, 1);
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 2u);

    // And the same through removeAllChildren on a running parent.
    scene()->addChild(parent);
    CCNode* d = NamedNode::create("d");
    parent->addChild(d);
    static_cast<NamedNode*>(parent->getChildren()[0])->removeOnExit = d;
    parent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(b->exits, 2);
    b->release();
    c->release();
}

TEST_F(NodeStageTest, ReplacedSceneLeavesTheStageAndIsCleanedUp) {
    NamedNode* old = NamedNode::create("old");
    scene()->addChild(old);
    old->retain();
    CCScene* next = CCScene::create();
    director->replaceScene(next);
    EXPECT_TRUE(old->isRunning());  // the switch happens at the next frame
    step();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->exits, 1);
    old->release();
}
