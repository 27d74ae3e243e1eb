#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCActionCamera.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionManager.h"
#include "CCAnimation.h"
#include "CCArray.h"
#include "CCAutoreleasePool.h"
#include "CCNode.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

// What an action can change on a node.
struct NodeState {
    float x, y, scaleX, scaleY, rotation;
    int opacity;
    bool visible;
};

NodeState stateOf(CCNode* n) {
    return {n->getPositionX(), n->getPositionY(),    n->getScaleX(), n->getScaleY(),
            n->getRotation(),  (int)n->getOpacity(), n->isVisible()};
}

void expectState(const NodeState& got, const NodeState& want, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.scaleX, want.scaleX, 1e-4);
    EXPECT_NEAR(got.scaleY, want.scaleY, 1e-4);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3);
    EXPECT_NEAR(got.opacity, want.opacity, 1);
    EXPECT_EQ(got.visible, want.visible);
}

struct ActionCase {
    const char* name;
    std::function<CCFiniteTimeAction*()> make;
    std::function<void(CCNode*)> setup;  // before the start
    NodeState atStart, atMiddle, atEnd;
};

// Default node: at (0, 0), scale 1, rotation 0, opacity 255, visible.
const NodeState kRest = {0, 0, 1, 1, 0, 255, true};

NodeState with(NodeState s, std::function<void(NodeState&)> f) {
    f(s);
    return s;
}

class ActionTableTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear(); }
};

TEST_F(ActionTableTest, StatesAtStartMiddleAndEnd) {
    auto none = [](CCNode*) {};
    std::vector<ActionCase> cases = {
        {"move to", [] { return CCMoveTo::create(1, ccp(100, 50)); }, none, kRest,
         with(kRest, [](NodeState& s) { s.x = 50, s.y = 25; }),
         with(kRest, [](NodeState& s) { s.x = 100, s.y = 50; })},
        {"move by", [] { return CCMoveBy::create(2, ccp(-40, 10)); },
         [](CCNode* n) { n->setPosition(10, 10); }, with(kRest, [](NodeState& s) { s.x = 10, s.y = 10; }),
         with(kRest, [](NodeState& s) { s.x = -10, s.y = 15; }),
         with(kRest, [](NodeState& s) { s.x = -30, s.y = 20; })},
        {"scale to", [] { return CCScaleTo::create(1, 2, 3); }, none, kRest,
         with(kRest, [](NodeState& s) { s.scaleX = 1.5f, s.scaleY = 2; }),
         with(kRest, [](NodeState& s) { s.scaleX = 2, s.scaleY = 3; })},
        {"scale to from a scaled node", [] { return CCScaleTo::create(1, 1); },
         [](CCNode* n) { n->setScale(0.5f); }, with(kRest, [](NodeState& s) { s.scaleX = s.scaleY = 0.5f; }),
         with(kRest, [](NodeState& s) { s.scaleX = s.scaleY = 0.75f; }), kRest},
        {"fade in", [] { return CCFadeIn::create(1); }, none,
         with(kRest, [](NodeState& s) { s.opacity = 0; }), with(kRest, [](NodeState& s) { s.opacity = 127; }),
         kRest},
        {"fade out", [] { return CCFadeOut::create(0.5f); }, none, kRest,
         with(kRest, [](NodeState& s) { s.opacity = 127; }),
         with(kRest, [](NodeState& s) { s.opacity = 0; })},
        {"rotate by", [] { return CCRotateBy::create(1, 90); }, [](CCNode* n) { n->setRotation(10); },
         with(kRest, [](NodeState& s) { s.rotation = 10; }),
         with(kRest, [](NodeState& s) { s.rotation = 55; }),
         with(kRest, [](NodeState& s) { s.rotation = 100; })},
        {"sequence of two moves",
         [] {
             return CCSequence::create(CCMoveBy::create(1, ccp(100, 0)), CCMoveBy::create(1, ccp(0, 100)),
                                       NULL);
         },
         none, kRest, with(kRest, [](NodeState& s) { s.x = 100; }),
         with(kRest, [](NodeState& s) { s.x = 100, s.y = 100; })},
        {"sequence hide, wait, show",
         [] { return CCSequence::create(CCHide::create(), CCDelayTime::create(1), CCShow::create(), NULL); },
         none, with(kRest, [](NodeState& s) { s.visible = false; }),
         with(kRest, [](NodeState& s) { s.visible = false; }), kRest},
        {"spawn of a long move and a short scale",
         [] { return CCSpawn::create(CCMoveBy::create(2, ccp(100, 0)), CCScaleTo::create(1, 2), NULL); },
         none, kRest, with(kRest, [](NodeState& s) { s.x = 50, s.scaleX = s.scaleY = 2; }),
         with(kRest, [](NodeState& s) { s.x = 100, s.scaleX = s.scaleY = 2; })},
        {"repeat a move three times", [] { return CCRepeat::create(CCMoveBy::create(1, ccp(10, 0)), 3); },
         none, kRest, with(kRest, [](NodeState& s) { s.x = 15; }),
         with(kRest, [](NodeState& s) { s.x = 30; })},
        {"repeat a sequence twice",
         [] {
             return CCRepeat::create(
                 CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), CCFadeOut::create(0.5f), NULL), 2);
         },
         none, kRest, with(kRest, [](NodeState& s) { s.x = 10, s.opacity = 0; }),
         with(kRest, [](NodeState& s) { s.x = 20, s.opacity = 0; })},
    };
    for (ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCNodeRGBA* node = CCNodeRGBA::create();
        c.setup(node);
        CCFiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr);
        float d = action->getDuration();
        action->startWithTarget(node);
        action->step(0.016f);  // the first step shows time 0 whatever its dt
        expectState(stateOf(node), c.atStart, "start");
        EXPECT_FALSE(action->isDone());
        action->step(d / 2);
        expectState(stateOf(node), c.atMiddle, "middle");
        EXPECT_FALSE(action->isDone());
        action->step(d / 2);
        expectState(stateOf(node), c.atEnd, "end");
        EXPECT_TRUE(action->isDone());
        action->stop();
    }
}

TEST_F(ActionTableTest, TwoMovesOnOneNodeAddUp) {
    CCNode* node = CCNode::create();
    CCMoveBy* right = CCMoveBy::create(1, ccp(100, 0));
    CCMoveTo* up = CCMoveTo::create(1, ccp(0, 60));
    right->startWithTarget(node);
    up->startWithTarget(node);
    right->step(0), up->step(0);
    right->step(0.5f), up->step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    right->step(0.5f), up->step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
}

TEST_F(ActionTableTest, RepeatForeverCarriesTimeIntoTheNextRun) {
    CCNode* node = CCNode::create();
    CCRepeatForever* spin = CCRepeatForever::create(CCRotateBy::create(1, 360));
    spin->startWithTarget(node);
    spin->step(0);
    spin->step(0.75f);
    spin->step(0.5f);  // 0.25 s into the second turn
    EXPECT_NEAR(node->getRotation(), 450, 1e-2);
    spin->step(1.0f);
    EXPECT_NEAR(node->getRotation(), 810, 1e-2);
    EXPECT_FALSE(spin->isDone());
}

// --- call-function actions ---

std::vector<std::string> g_calls;

class Caller : public CCObject {
public:
    static int alive;
    Caller() { ++alive; }
    ~Caller() override { --alive; }
    void plain() { g_calls.push_back("plain"); }
    void withNode(CCNode* n) { g_calls.push_back(n == expectedNode ? "node" : "wrong node"); }
    void withData(CCNode* n, void* data) {
        g_calls.push_back(std::string(n == expectedNode ? "" : "wrong node ") +
                          static_cast<const char*>(data));
    }
    void removeNode(CCNode* n) {
        g_calls.push_back("remove");
        n->removeFromParentAndCleanup(true);
    }
    // Ends every action of the node from inside a call, as a screen that closes does.
    void stopAll(CCNode* n) {
        g_calls.push_back("stopAll");
        n->getActionManager()->removeAllActionsFromTarget(n);
    }
    CCNode* expectedNode = nullptr;
};
int Caller::alive = 0;

TEST_F(ActionTableTest, SequenceWithCallsRunsThemInOrderAtTheirTimes) {
    g_calls.clear();
    CCNode* node = CCNode::create();
    Caller* c = new Caller();
    c->expectedNode = node;
    static char first[] = "first", second[] = "second";
    CCSequence* seq = CCSequence::create(
        CCCallFuncND::create(c, callfuncND_selector(Caller::withData), first),
        CCMoveBy::create(1, ccp(10, 0)), CCCallFuncN::create(c, callfuncN_selector(Caller::withNode)),
        CCCallFuncND::create(c, callfuncND_selector(Caller::withData), second), CCDelayTime::create(0.5f),
        CCCallFunc::create(c, callfunc_selector(Caller::plain)), NULL);
    c->release();  // the actions keep it
    EXPECT_FLOAT_EQ(seq->getDuration(), 1.5f);
    seq->startWithTarget(node);
    seq->step(0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"first"});
    seq->step(0.5f);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    seq->step(0.5f);  // the move ends: both calls at its end run, in order
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "node", "second"}));
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    seq->step(0.25f);
    EXPECT_EQ(g_calls.size(), 3u);
    seq->step(0.25f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "node", "second", "plain"}));
    EXPECT_TRUE(seq->isDone());
    seq->stop();
    EXPECT_EQ(Caller::alive, 1);
    CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    EXPECT_EQ(Caller::alive, 0);
}

TEST_F(ActionTableTest, RepeatOnceThenCallAsTheEntranceAnimationIsBuilt) {
    g_calls.clear();
    CCNode* node = CCNode::create();
    Caller* c = new Caller();
    c->expectedNode = node;
    static char done[] = "done";
    CCSequence* seq =
        CCSequence::create(CCRepeat::create(CCMoveBy::create(0.3f, ccp(1, 0)), 1),
                           CCCallFuncND::create(c, callfuncND_selector(Caller::withData), done), NULL);
    c->release();
    seq->startWithTarget(node);
    seq->step(0);
    seq->step(0.2f);
    EXPECT_TRUE(g_calls.empty());
    seq->step(0.2f);
    EXPECT_EQ(g_calls, std::vector<std::string>{"done"});
}

TEST_F(ActionTableTest, CallThatStopsItsOwnActionsLeavesEverythingAlive) {
    g_calls.clear();
    CCActionManager* mgr = new CCActionManager();
    CCNode* node = CCNode::create();
    node->setActionManager(mgr);
    Caller* c = new Caller();
    // The only reference to the caller is the action's, and the call drops the action.
    CCSequence* seq = CCSequence::create(CCMoveBy::create(0.1f, ccp(5, 0)),
                                         CCCallFuncN::create(c, callfuncN_selector(Caller::stopAll)),
                                         CCCallFunc::create(c, callfunc_selector(Caller::plain)), NULL);
    c->release();
    mgr->addAction(seq, node, false);
    mgr->addAction(CCRotateBy::create(5, 90), node, false);
    CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();  // only the manager holds them now
    EXPECT_EQ(Caller::alive, 1);
    mgr->update(0);
    mgr->update(0.2f);
    // The rest of the sequence still runs in this step, as the engine family does.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"stopAll", "plain"}));
    EXPECT_EQ(mgr->numberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(Caller::alive, 0);
    mgr->update(0.1f);
    mgr->release();
}

TEST_F(ActionTableTest, OrbitCameraTurnsTheNodeAboutItsAnchor) {
    CCNode* card = CCNode::create();
    card->setContentSize(CCSize(100, 50));
    card->setAnchorPoint(ccp(0.5f, 0.5f));
    card->setPosition(200, 100);
    struct Turn {
        float from, by, axis;
        float leftAt[3];  // world x of the node's left edge at start, middle, end
        float bottomAt[3];
    } turns[] = {
        {0, 90, 0, {150, 200 - 50 * 0.70710678f, 200}, {75, 75, 75}},      // turning away
        {270, 90, 0, {200, 200 - 50 * 0.70710678f, 150}, {75, 75, 75}},    // turning back in
        {0, 180, 0, {150, 200, 250}, {75, 75, 75}},                        // seen from behind: mirrored
        {0, 60, 90, {150, 150, 150}, {75, 100 - 25 * 0.8660254f, 87.5f}},  // axis turned: the height shrinks
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.from);
        CCOrbitCamera* cam = CCOrbitCamera::create(1, 1, 0, turn.from, turn.by, turn.axis, 0);
        cam->startWithTarget(card);
        float steps[3] = {0, 0.5f, 0.5f};
        for (int i = 0; i < 3; ++i) {
            cam->step(steps[i]);
            CCPoint corner = card->convertToWorldSpace(CCPointZero);
            EXPECT_NEAR(corner.x, turn.leftAt[i], 1e-2) << "step " << i;
            EXPECT_NEAR(corner.y, turn.bottomAt[i], 1e-2) << "step " << i;
        }
        // The node's own scale is untouched; the turn stays after the action.
        EXPECT_FLOAT_EQ(card->getScaleX(), 1);
        cam->stop();
    }
    CCOrbitCamera* back = CCOrbitCamera::create(0.5f, 1, 0, 270, 90, 0, 0);
    back->startWithTarget(card);
    back->step(0);
    back->step(1);
    EXPECT_NEAR(card->convertToWorldSpace(ccp(100, 50)).x, 250, 1e-3);
}

// --- frame animation ---

class AnimateTest : public ActionTableTest {
protected:
    void SetUp() override {
        texture = new CCTexture2D();
        texture->initWithSize(40, 10);
        for (int i = 0; i < 4; ++i) {
            frames[i] = CCSpriteFrame::createWithTexture(texture, CCRectMake(i * 10, 0, 10, 10));
            frames[i]->retain();
        }
        sprite = CCSprite::createWithSpriteFrame(frames[3]);
        sprite->retain();
    }
    void TearDown() override {
        sprite->release();
        for (CCSpriteFrame* f : frames) f->release();
        texture->release();
        ActionTableTest::TearDown();
    }
    int shown() {
        for (int i = 0; i < 4; ++i)
            if (sprite->isFrameDisplayed(frames[i])) return i;
        return -1;
    }
    CCTexture2D* texture = nullptr;
    CCSpriteFrame* frames[4] = {};
    CCSprite* sprite = nullptr;
};

TEST_F(AnimateTest, EntranceRunPlaysOnceWithFrameZeroAgainThenRestoresAndCallsBack) {
    g_calls.clear();
    // As the actor builds it: frames 0..2, frame 0 once more, 0.1 s each, once, then the callback.
    CCArray* list = CCArray::create(frames[0], frames[1], frames[2], frames[0], NULL);
    CCAnimation* anim = CCAnimation::createWithSpriteFrames(list, 0.1f);
    anim->setRestoreOriginalFrame(true);
    Caller* c = new Caller();
    c->expectedNode = sprite;
    static char done[] = "done";
    CCSequence* seq =
        CCSequence::create(CCRepeat::create(CCAnimate::create(anim), 1),
                           CCCallFuncND::create(c, callfuncND_selector(Caller::withData), done), NULL);
    c->release();
    EXPECT_NEAR(seq->getDuration(), 0.4f, 1e-6);
    seq->startWithTarget(sprite);
    const float dts[] = {0, 0.1f, 0.1f, 0.1f};
    const int want[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        seq->step(dts[i]);
        EXPECT_EQ(shown(), want[i]) << "step " << i;
        EXPECT_TRUE(g_calls.empty());
    }
    seq->step(0.1f);
    EXPECT_EQ(shown(), 3);  // the original frame is back
    EXPECT_EQ(g_calls, std::vector<std::string>{"done"});
    EXPECT_TRUE(seq->isDone());
}

TEST_F(AnimateTest, DelayUnitsAndLoops) {
    CCArray* list = CCArray::create();
    float units[] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        CCAnimationFrame* f = new CCAnimationFrame();
        f->initWithSpriteFrame(frames[i], units[i], nullptr);
        list->addObject(f);
        f->release();
    }
    CCAnimation* anim = CCAnimation::create(list, 0.1f, 2);
    CCAnimate* animate = CCAnimate::create(anim);
    EXPECT_NEAR(animate->getDuration(), 0.8f, 1e-6);
    animate->startWithTarget(sprite);
    const float dts[] = {0, 0.05f, 0.1f, 0.2f, 0.1f, 0.2f, 0.15f};
    const int want[] = {0, 0, 1, 1, 0, 1, 1};
    for (int i = 0; i < 7; ++i) {
        animate->step(dts[i]);
        EXPECT_EQ(shown(), want[i]) << "step " << i;
    }
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(shown(), 1);  // no restore asked: the last frame stays
}

TEST_F(AnimateTest, RepeatForeverKeepsCycling) {
    CCArray* list = CCArray::create(frames[0], frames[1], NULL);
    CCRepeatForever* loop =
        CCRepeatForever::create(CCAnimate::create(CCAnimation::createWithSpriteFrames(list, 0.1f)));
    loop->startWithTarget(sprite);
    loop->step(0);
    EXPECT_EQ(shown(), 0);
    loop->step(0.1f);
    EXPECT_EQ(shown(), 1);
    loop->step(0.12f);  // past the end: the next run starts 0.02 s in
    EXPECT_EQ(shown(), 0);
    loop->step(0.09f);
    EXPECT_EQ(shown(), 1);
}

// --- through the director: actions pause with their node ---

class ActionStageTest : public engine_test::EngineFixture {};

TEST_F(ActionStageTest, ActionPausesWhileItsNodeIsOffStageAndResumesAfter) {
    CCNode* node = CCNode::create();
    node->retain();
    scene()->addChild(node);
    node->runAction(CCMoveBy::create(1, ccp(120, 0)));
    step(1, 0.25f);  // the first step shows time 0
    step(2, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);

    node->removeFromParentAndCleanup(false);
    step(8, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    scene()->addChild(node);
    step(1, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    step(1, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Leaving with cleanup ends the actions for good.
    node->runAction(CCMoveBy::create(1, ccp(-120, 0)));
    step(2, 0.25f);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    scene()->addChild(node);
    step(4, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    node->release();
}

TEST_F(ActionStageTest, StopAndFindActionsByTag) {
    CCNode* node = CCNode::create();
    scene()->addChild(node);
    CCAction* spin = node->runAction(CCRepeatForever::create(CCRotateBy::create(1, 360)));
    spin->setTag(7);
    CCAction* move = node->runAction(CCMoveBy::create(1, ccp(10, 0)));
    move->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), spin);
    EXPECT_EQ(node->getActionByTag(8), move);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(move);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    step(3, 0.25f);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    node->runAction(CCFadeOut::create(1));
    node->runAction(CCScaleTo::create(1, 2));
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionStageTest, CallbackThatRemovesItsNodeEndsCleanly) {
    g_calls.clear();
    CCNode* node = CCNode::create();
    scene()->addChild(node);  // the scene holds the only reference
    Caller* c = new Caller();
    c->expectedNode = node;
    static char first[] = "first";
    node->runAction(CCSequence::create(CCDelayTime::create(0.1f),
                                       CCCallFuncND::create(c, callfuncND_selector(Caller::withData), first),
                                       CCCallFuncN::create(c, callfuncN_selector(Caller::removeNode)),
                                       CCCallFunc::create(c, callfunc_selector(Caller::plain)), NULL));
    c->release();
    step(3, 0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "remove", "plain"}));
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(Caller::alive, 0);  // node, actions and caller are all gone
}

}  // namespace
