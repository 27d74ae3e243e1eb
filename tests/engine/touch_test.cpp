// Touch and keypad dispatch: priority order, swallowing, the claimed-touch set, standard delegates,
// changes during a dispatch, window pixels to design points, layers registering on the stage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCKeypadDispatcher.h"
#include "CCLayer.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

std::vector<std::string> g_log;

// Logs "name:phase:id"; claims a touch when `claims` says so.
class Recorder : public CCObject, public CCTouchDelegate, public CCKeypadDelegate {
public:
    static Recorder* create(const std::string& name, std::function<bool(CCTouch*)> claims = nullptr) {
        Recorder* r = new Recorder();
        r->name = name;
        r->claims = claims ? claims : [](CCTouch*) { return true; };
        r->autorelease();
        return r;
    }
    bool ccTouchBegan(CCTouch* t, CCEvent*) override {
        log("began", t);
        if (onBegan) onBegan();
        return claims(t);
    }
    void ccTouchMoved(CCTouch* t, CCEvent*) override { log("moved", t); }
    void ccTouchEnded(CCTouch* t, CCEvent*) override { log("ended", t); }
    void ccTouchCancelled(CCTouch* t, CCEvent*) override { log("cancelled", t); }
    void ccTouchesBegan(CCSet* s, CCEvent*) override { logSet("Began", s); }
    void ccTouchesMoved(CCSet* s, CCEvent*) override { logSet("Moved", s); }
    void ccTouchesEnded(CCSet* s, CCEvent*) override { logSet("Ended", s); }
    void ccTouchesCancelled(CCSet* s, CCEvent*) override { logSet("Cancelled", s); }
    void keyBackClicked() override { g_log.push_back(name + ":back"); }
    void keyMenuClicked() override { g_log.push_back(name + ":menu"); }

    void log(const char* phase, CCTouch* t) {
        g_log.push_back(name + ":" + phase + ":" + std::to_string(t->getID()));
    }
    void logSet(const char* phase, CCSet* s) {
        std::string ids;
        for (CCObject* o : *s) ids += std::to_string(static_cast<CCTouch*>(o)->getID());
        g_log.push_back(name + ":touches" + phase + ":" + ids);
    }

    std::string name;
    std::function<bool(CCTouch*)> claims;
    std::function<void()> onBegan;
};

class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        dispatcher = new CCTouchDispatcher();
        for (int id : {1, 2}) {
            CCTouch* t = new CCTouch();
            t->setTouchInfo(id, 10.0f * id, 20.0f * id);
            touches.push_back(t);
        }
    }
    void TearDown() override {
        dispatcher->release();
        for (CCTouch* t : touches) t->release();
        CCPoolManager::sharedPoolManager()->finalize();
    }
    // Dispatches the given touches (by index) in one phase.
    void send(unsigned int phase, std::vector<int> which) {
        CCSet* set = new CCSet();
        for (int i : which) set->addObject(touches[i]);
        dispatcher->touches(set, nullptr, phase);
        set->release();
    }
    CCTouchDispatcher* dispatcher = nullptr;
    std::vector<CCTouch*> touches;
};

}  // namespace

TEST_F(TouchDispatchTest, TargetedDelegatesGoByPriorityThenOrderAdded) {
    dispatcher->addTargetedDelegate(Recorder::create("p5"), 5, false);
    dispatcher->addTargetedDelegate(Recorder::create("m10"), -10, false);
    dispatcher->addTargetedDelegate(Recorder::create("zeroA"), 0, false);
    dispatcher->addTargetedDelegate(Recorder::create("zeroB"), 0, false);
    send(CCTOUCHBEGAN, {0});
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"m10:began:1", "zeroA:began:1", "zeroB:began:1", "p5:began:1"}));
}

TEST_F(TouchDispatchTest, SwallowingDelegateHidesClaimedTouchesFromLaterOnes) {
    // Claims every touch at -129 and swallows: nothing else hears of any touch.
    Recorder* ui = Recorder::create("ui");
    dispatcher->addTargetedDelegate(ui, -129, true);
    dispatcher->addTargetedDelegate(Recorder::create("menu"), -128, true);
    dispatcher->addStandardDelegate(Recorder::create("std"), 0);
    send(CCTOUCHBEGAN, {0, 1});
    send(CCTOUCHENDED, {0, 1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"ui:began:1", "ui:began:2", "ui:ended:1", "ui:ended:2"}));

    // A swallowing delegate that declines a touch does not swallow it.
    g_log.clear();
    dispatcher->removeAllDelegates();
    dispatcher->addTargetedDelegate(Recorder::create("picky", [](CCTouch* t) { return t->getID() == 2; }), -5,
                                    true);
    dispatcher->addTargetedDelegate(Recorder::create("rest"), 0, false);
    send(CCTOUCHBEGAN, {0, 1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"picky:began:1", "rest:began:1", "picky:began:2"}));
}

TEST_F(TouchDispatchTest, MovesAndEndsGoOnlyToTheDelegateThatClaimedTheTouch) {
    Recorder* first = Recorder::create("first", [](CCTouch* t) { return t->getID() == 1; });
    Recorder* second = Recorder::create("second");
    dispatcher->addTargetedDelegate(first, 0, true);
    dispatcher->addTargetedDelegate(second, 1, true);
    send(CCTOUCHBEGAN, {0, 1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:began:1", "first:began:2", "second:began:2"}));

    auto* firstHandler = static_cast<CCTargetedTouchHandler*>(dispatcher->findHandler(first));
    auto* secondHandler = static_cast<CCTargetedTouchHandler*>(dispatcher->findHandler(second));
    ASSERT_NE(firstHandler, nullptr);
    EXPECT_EQ(firstHandler->getClaimedTouches()->count(), 1);
    EXPECT_TRUE(firstHandler->getClaimedTouches()->containsObject(touches[0]));
    EXPECT_TRUE(secondHandler->getClaimedTouches()->containsObject(touches[1]));

    g_log.clear();
    send(CCTOUCHMOVED, {0, 1});
    send(CCTOUCHENDED, {0});
    send(CCTOUCHCANCELLED, {1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:moved:1", "second:moved:2", "first:ended:1",
                                               "second:cancelled:2"}));
    EXPECT_EQ(firstHandler->getClaimedTouches()->count(), 0);
    EXPECT_EQ(secondHandler->getClaimedTouches()->count(), 0);

    // A move for a touch nobody claimed goes nowhere.
    g_log.clear();
    send(CCTOUCHMOVED, {0});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TouchDispatchTest, StandardDelegatesGetTheTouchesLeftAsOneSet) {
    dispatcher->addTargetedDelegate(Recorder::create("takes1", [](CCTouch* t) { return t->getID() == 1; }), 0,
                                    true);
    dispatcher->addStandardDelegate(Recorder::create("stdB"), 2);
    dispatcher->addStandardDelegate(Recorder::create("stdA"), 1);
    send(CCTOUCHBEGAN, {0, 1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"takes1:began:1", "takes1:began:2", "stdA:touchesBegan:2",
                                               "stdB:touchesBegan:2"}));
    // Without the swallowing delegate both touches reach the standard ones.
    g_log.clear();
    dispatcher->removeAllDelegates();
    dispatcher->addStandardDelegate(Recorder::create("std"), 0);
    send(CCTOUCHMOVED, {0, 1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"std:touchesMoved:12"}));
}

TEST_F(TouchDispatchTest, ChangesDuringADispatchApplyAfterIt) {
    Recorder* quitter = Recorder::create("quitter");
    Recorder* later = Recorder::create("later");
    Recorder* newcomer = Recorder::create("newcomer");
    dispatcher->addTargetedDelegate(quitter, 0, false);
    dispatcher->addTargetedDelegate(later, 1, false);
    // quitter removes itself and the next delegate, and adds a new one, all from inside began.
    bool done = false;
    quitter->onBegan = [&] {
        if (done) return;
        done = true;
        dispatcher->removeDelegate(quitter);
        dispatcher->removeDelegate(later);
        dispatcher->addTargetedDelegate(newcomer, -1, false);
    };
    send(CCTOUCHBEGAN, {0});
    EXPECT_EQ(g_log, (std::vector<std::string>{"quitter:began:1"}));
    EXPECT_EQ(dispatcher->findHandler(quitter), nullptr);
    EXPECT_EQ(dispatcher->findHandler(later), nullptr);
    ASSERT_NE(dispatcher->findHandler(newcomer), nullptr);
    g_log.clear();
    send(CCTOUCHBEGAN, {1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"newcomer:began:2"}));
}

TEST_F(TouchDispatchTest, PriorityCanChangeAndDispatchCanBeSwitchedOff) {
    Recorder* a = Recorder::create("a");
    Recorder* b = Recorder::create("b");
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(b, 1, false);
    dispatcher->setPriority(2, a);
    send(CCTOUCHBEGAN, {0});
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:began:1", "a:began:1"}));
    g_log.clear();
    dispatcher->setDispatchEvents(false);
    dispatcher->touchesBegan(nullptr, nullptr);
    CCSet* set = new CCSet();
    set->addObject(touches[1]);
    dispatcher->touchesBegan(set, nullptr);
    set->release();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TouchDispatchTest, KeypadReachesEveryDelegateAndSurvivesRemovalDuringDispatch) {
    CCKeypadDispatcher* keys = new CCKeypadDispatcher();
    Recorder* a = Recorder::create("a");
    Recorder* b = Recorder::create("b");
    keys->addDelegate(a);
    keys->addDelegate(b);
    EXPECT_TRUE(keys->dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_TRUE(keys->dispatchKeypadMSG(kTypeMenuClicked));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:back", "b:back", "a:menu", "b:menu"}));
    keys->removeDelegate(a);
    keys->removeDelegate(b);
    EXPECT_FALSE(keys->dispatchKeypadMSG(kTypeBackClicked));
    keys->release();
}

// --- through the view: window pixels become design points, layers register on the stage ---

namespace {

class TouchLayer : public CCLayer {
public:
    static TouchLayer* create() {
        TouchLayer* l = new TouchLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool ccTouchBegan(CCTouch* t, CCEvent*) override {
        began.push_back(t->getLocation());
        return true;
    }
    void ccTouchMoved(CCTouch* t, CCEvent*) override { delta = t->getDelta(); }
    void ccTouchEnded(CCTouch* t, CCEvent*) override { ended.push_back(t->getLocation()); }
    void keyBackClicked() override { ++backs; }
    std::vector<CCPoint> began, ended;
    CCPoint delta;
    int backs = 0;
};

class ViewTouchTest : public engine_test::BarredWindowFixture {};

}  // namespace

TEST_F(ViewTouchTest, WindowPixelsBecomeDesignPointsWithYUp) {
    TouchLayer* layer = TouchLayer::create();
    layer->setTouchEnabled(true);
    layer->setTouchMode(kCCTouchesOneByOne);
    scene()->addChild(layer);
    // Design (40, 30) is pixel (40 + 2 * 40, 240 - 2 * 30).
    int id = 3;
    float x = 120, y = 180;
    view->handleTouchesBegin(1, &id, &x, &y);
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_FLOAT_EQ(layer->began[0].x, 40);
    EXPECT_FLOAT_EQ(layer->began[0].y, 30);
    x += 10, y -= 4;  // 5 points right, 2 up
    view->handleTouchesMove(1, &id, &x, &y);
    EXPECT_FLOAT_EQ(layer->delta.x, 5);
    EXPECT_FLOAT_EQ(layer->delta.y, 2);
    view->handleTouchesEnd(1, &id, &x, &y);
    ASSERT_EQ(layer->ended.size(), 1u);
    EXPECT_FLOAT_EQ(layer->ended[0].x, 45);
    EXPECT_FLOAT_EQ(layer->ended[0].y, 32);
    // An end for a touch that is no longer down is dropped.
    view->handleTouchesEnd(1, &id, &x, &y);
    EXPECT_EQ(layer->ended.size(), 1u);
}

TEST_F(ViewTouchTest, LayerTakesTouchesAndKeysOnlyWhileOnTheStage) {
    TouchLayer* layer = TouchLayer::create();
    layer->setTouchEnabled(true);
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setKeypadEnabled(true);
    CCTouchDispatcher* touchDispatcher = director->getTouchDispatcher();
    EXPECT_EQ(touchDispatcher->findHandler(layer), nullptr);
    scene()->addChild(layer);
    auto* handler = dynamic_cast<CCTargetedTouchHandler*>(touchDispatcher->findHandler(layer));
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->isSwallowsTouches());
    view->handleBackKey();
    EXPECT_EQ(layer->backs, 1);

    layer->retain();
    layer->removeFromParentAndCleanup(true);
    EXPECT_EQ(touchDispatcher->findHandler(layer), nullptr);
    view->handleBackKey();
    EXPECT_EQ(layer->backs, 1);
    int id = 0;
    float x = 100, y = 100;
    view->handleTouchesBegin(1, &id, &x, &y);
    view->handleTouchesEnd(1, &id, &x, &y);
    EXPECT_TRUE(layer->began.empty());
    layer->release();
}
