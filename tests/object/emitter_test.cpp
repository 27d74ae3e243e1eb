// Moving scene nodes on chosen frame times: floating numbers on their curve, lines, flights to map
// objects, waits, particle emitters, and the queue that removes a node when its steps run out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCLabelAtlas.h"
#include "CCParticleSystemQuad.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "engine/engine_fixture.h"
#include "object/Object_Athletic.h"
#include "object_fixture.h"

namespace {

std::vector<std::string>& Logged() {
    static std::vector<std::string> lines;
    return lines;
}
void KeepLine(const char* line) { Logged().push_back(line ? line : ""); }

bool LoggedSomething(const std::string& part) {
    for (const std::string& line : Logged())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string EngineFixtureDir() {
    std::string file = __FILE__;
    return file.substr(0, file.rfind('/')) + "/../engine/fixtures/";
}

class Flights : public object_test::ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        Logged().clear();
        cocos2d::CCSetLogSink(&KeepLine);
        cocos2d::CCDirector::resetSharedDirector();
        cocos2d::CCEGLView* view = engine_test::startHeadlessView(800, 600);
        ASSERT_TRUE(view->isOpenGLReady());
        director = cocos2d::CCDirector::sharedDirector();
        director->setOpenGLView(view);
        scene = cocos2d::CCScene::create();
        director->runWithScene(scene);
        director->drawSceneWithDelta(0);
        files = cocos2d::CCFileUtils::sharedFileUtils();
        savedPaths = files->getSearchPaths();
        std::vector<std::string> paths = savedPaths;
        paths.push_back(std::string(RPG_RES_DIR) + "/");
        files->setSearchPaths(paths);
    }
    void TearDown() override {
        for (cocos2d::CCNode* node : held) node->release();
        held.clear();
        files->setSearchPaths(savedPaths);
        cocos2d::CCDirector::resetSharedDirector();
        cocos2d::CCSetLogSink(nullptr);
        ObjectFixture::TearDown();
    }
    // One engine frame of dt seconds (the scheduler runs every node's update).
    void Frame(float dt) { director->drawSceneWithDelta(dt); }
    // Puts the node on the scene at (x, y) and keeps a reference so it can be looked at after it
    // has left the scene.
    template <class Node>
    Node* Place(Node* node, float x, float y) {
        node->retain();
        held.push_back(node);
        scene->addChild(node);
        node->setPosition(cocos2d::CCPoint(x, y));
        return node;
    }
    static bool OnScene(cocos2d::CCNode* node) { return node->getParent() != nullptr; }

    cocos2d::CCDirector* director = nullptr;
    cocos2d::CCScene* scene = nullptr;
    cocos2d::CCFileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::vector<cocos2d::CCNode*> held;
};

// A damage number rises 160 pixels at 60 to the right, is back at its start height at 120 and then
// ends; a gain number does the same to the left.
TEST_F(Flights, FloatingNumbersFollowTheirCurveAndLeave) {
    struct Case {
        bool gain;
        float sign;
    } cases[] = {{false, 1.0f}, {true, -1.0f}};
    for (const Case& c : cases) {
        CBloodNumberEx* number = c.gain ? static_cast<CBloodNumberEx*>(CGainBloodNumber::create())
                                        : static_cast<CBloodNumberEx*>(CDropBloodNumber::create());
        ASSERT_NE(number->GetLabel(), nullptr) << "atlas of " << (c.gain ? "gains" : "losses");
        EXPECT_EQ(number->getString(), "*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        number->setString(c.gain ? "+35" : "-35");
        EXPECT_EQ(number->getString(), c.gain ? "+35" : "-35");
        Place(number, 100, 200);
        CParaCurvePath* curve = new CParaCurvePath(number);
        curve->setParam(60, 160, 100, c.gain ? -1 : 1);
        curve->setSpeed(0.15f);
        number->pushPath(curve);
        number->PlayEffect();
        // Summed frame times: 0.1 s, 0.4 s, 0.8 s.
        struct Point {
            float dt, x, y;
        } points[] = {{0.1f, 100 + 15 * c.sign, 270}, {0.3f, 100 + 60 * c.sign, 360}, {0.4f, 100 + 120 * c.sign, 200}};
        for (const Point& p : points) {
            Frame(p.dt);
            EXPECT_FLOAT_EQ(number->getPositionX(), p.x) << p.dt;
            EXPECT_FLOAT_EQ(number->getPositionY(), p.y) << p.dt;
        }
        EXPECT_TRUE(curve->IsEnd());
        Frame(0.1f);  // the ended step goes
        EXPECT_EQ(number->PathCount(), 0u);
        EXPECT_TRUE(OnScene(number));
        Frame(0.1f);  // and with the queue empty the node leaves
        EXPECT_FALSE(OnScene(number));
        Frame(0.1f);
        EXPECT_FALSE(OnScene(number));
    }
}

TEST_F(Flights, SettingTheShownTextLeavesTheLabelAlone) {
    CDropBloodNumber* number = CDropBloodNumber::create();
    ASSERT_NE(number->GetLabel(), nullptr);
    number->setString("-7");
    const cocos2d::CCSize before = number->GetLabel()->getContentSize();
    number->setString("-7");
    EXPECT_EQ(number->getString(), "-7");
    EXPECT_EQ(number->GetLabel()->getContentSize().width, before.width);
    number->setString("-7000");
    EXPECT_GT(number->GetLabel()->getContentSize().width, before.width);
}

TEST_F(Flights, WithoutAtlasTheNumberStillFlies) {
    files->setSearchPaths(savedPaths);
    CGainBloodNumber* number = CGainBloodNumber::create();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetLabel(), nullptr);
    number->setString("+5");
    EXPECT_EQ(number->getString(), "");
    Place(number, 0, 0);
    CParaCurvePath* curve = new CParaCurvePath(number);
    curve->setParam(60, 160, 100, -1);
    number->pushPath(curve);
    number->PlayEffect();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(number->getPositionX(), -50);
    for (int i = 0; i < 5; ++i) Frame(0.5f);
    EXPECT_FALSE(OnScene(number));
}

// The curve's parameters as callers and bad data give them.
TEST_F(Flights, CurveParameters) {
    struct Case {
        long long h, v, range, dir;
        float dt, x, y;
        bool ended;
    } cases[] = {
        {0, 10, 100, 1, 0.02f, 2, 0, false},          // h = 0 is h = 1: a = -10, b = 20; X = 2
        {60, 160, -100, 1, 0.5f, 50, 155, false},     // a negative range counts as its size
        {60, 160, -100, 1, 0.7f, 70, 155, false},     // 0.7 s in a float is still 700 ms
        {60, 160, -100, 5, 1.0f, 100, 88, false},     // exactly 100 away: not yet
        {60, 160, -100, 5, 1.01f, 101, 85, true},     // more than 100 away: ends
        {60, 160, 100, -7, 1.01f, -101, 85, true},    // any negative direction is to the left
        {120, 200, 270, -1, 2.71f, -271, -116, true}, // the new-item curve, below its start by then
    };
    for (const Case& c : cases) {
        CObject_Athletic* node = Place(CObject_Athletic::create(), 0, 0);
        CParaCurvePath* curve = new CParaCurvePath(node);
        curve->setParam(c.h, c.v, c.range, c.dir);
        node->pushPath(curve);
        node->PlayEffect();
        Frame(c.dt);
        const std::string what = std::to_string(c.h) + "," + std::to_string(c.range) + " after " + std::to_string(c.dt);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.x) << what;
        EXPECT_FLOAT_EQ(node->getPositionY(), c.y) << what;
        EXPECT_EQ(curve->IsEnd(), c.ended) << what;
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(Flights, LineMovesAFixedStepPerFrameAlongItsSlope) {
    CObject_Athletic* node = Place(CObject_Athletic::create(), 0, 0);
    CLinePath* line = new CLinePath(node);
    line->setParam(400, 240, 30, 203);  // slope 37 / 370 = 0.1
    EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(400, 240)) << "placed at the from point at once";
    line->setSpeed(10);
    node->pushPath(line);
    CTargetPointPath* wait = new CTargetPointPath(node);
    wait->setParam(30, 203, 0, 0);
    wait->SetLiveTime(1.0f);
    node->pushPath(wait);
    node->PlayEffect();
    // However long the frame, the line moves 10 pixels.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 390);
    EXPECT_FLOAT_EQ(node->getPositionY(), 239);
    Frame(0.01f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 380);
    EXPECT_FLOAT_EQ(node->getPositionY(), 238);
    int frames = 2;
    while (!line->IsEnd() && frames < 100) {
        Frame(0.016f);
        ++frames;
    }
    // Ends once within one step of the end: x = 40.
    EXPECT_EQ(frames, 36);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40);
    EXPECT_NEAR(node->getPositionY(), 204, 1e-3);
    Frame(0.016f);  // the wait starts and jumps to its point
    EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(30, 203));
    Frame(0.5f);
    Frame(0.49f);
    EXPECT_TRUE(OnScene(node));
    Frame(0.01f);  // 1 s reached
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_FALSE(OnScene(node));
}

TEST_F(Flights, LineWithEqualEndsStaysLevel) {
    CObject_Athletic* node = Place(CObject_Athletic::create(), 0, 0);
    CLinePath* line = new CLinePath(node);
    line->setParam(100, 50, 100, 400);
    line->setSpeed(-4);  // to the right
    node->pushPath(line);
    node->PlayEffect();
    Frame(0.016f);
    EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(104, 50));
    EXPECT_TRUE(line->IsEnd());
    // It ended by arriving, not as a step that could never finish.
    EXPECT_FALSE(LoggedSomething("emitter path:"));
}

// Values no step can finish with: a log line, the step ends, the node leaves, nothing divides by 0.
TEST_F(Flights, StepsThatCouldNeverFinishEnd) {
    struct Case {
        const char* name;
        std::function<CEmitterPath*(CObject_Athletic*)> make;
        const char* logged;
    } cases[] = {
        {"curve at speed 0",
         [](CObject_Athletic* n) {
             CParaCurvePath* p = new CParaCurvePath(n);
             p->setParam(0, 0, 0, 0);
             p->setSpeed(0);
             return p;
         },
         "without speed"},
        {"curve at NaN speed",
         [](CObject_Athletic* n) {
             CParaCurvePath* p = new CParaCurvePath(n);
             p->setParam(60, 160, 100, 1);
             p->setSpeed(std::numeric_limits<float>::quiet_NaN());
             return p;
         },
         "without speed"},
        {"line at speed 0",
         [](CObject_Athletic* n) {
             CLinePath* p = new CLinePath(n);
             p->setParam(400, 240, 30, 230);
             p->setSpeed(0);
             return p;
         },
         "without speed"},
        {"line going the wrong way",
         [](CObject_Athletic* n) {
             CLinePath* p = new CLinePath(n);
             p->setParam(30, 240, 400, 230);
             p->setSpeed(10);
             return p;
         },
         "away from its end"},
    };
    for (const auto& c : cases) {
        Logged().clear();
        CObject_Athletic* node = Place(CObject_Athletic::create(), 0, 0);
        CEmitterPath* path = c.make(node);
        node->pushPath(path);
        node->PlayEffect();
        Frame(0.1f);
        EXPECT_TRUE(path->IsEnd()) << c.name;
        EXPECT_TRUE(LoggedSomething(c.logged)) << c.name;
        Frame(0.1f);
        Frame(0.1f);
        EXPECT_FALSE(OnScene(node)) << c.name;
    }
}

TEST_F(Flights, WaitsEndWhenTheirTimeIsReached) {
    struct Case {
        float life;
        float dt;
        int framesToEnd;  // the update on which the step ends
    } cases[] = {
        {0, 0.016f, 1},
        {-3, 0.016f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0.016f, 1},
        {0.5f, 0.125f, 4},
        {1.0f, 0.25f, 4},
        {1.0f, std::numeric_limits<float>::quiet_NaN(), -1},  // bad frame times add nothing
    };
    for (const Case& c : cases) {
        CObject_Athletic* node = CObject_Athletic::create();
        CTargetPointPath* wait = new CTargetPointPath(node);
        wait->setParam((1LL << 32) + 120, 0xFFFFFFFFLL, 0, 0);  // low 32 bits: (120, -1)
        wait->SetLiveTime(c.life);
        wait->Start();
        EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(120, -1));
        int ended = -1;
        for (int frame = 1; frame <= 20 && ended < 0; ++frame) {
            wait->update(c.dt);
            if (wait->IsEnd()) ended = frame;
        }
        EXPECT_EQ(ended, c.framesToEnd) << c.life << " s at " << c.dt;
        delete wait;
    }
}

class FlightsToObjects : public Flights {
protected:
    // A monster at map (1000, 1800): scene (1000, 2400 - 1800).
    void SetUp() override {
        Flights::SetUp();
        monster = Npc(77, 1, 1000, 1800);
    }
    CObject_PlayerNPC* monster = nullptr;
    const cocos2d::CCPoint at{1000, 600};
};

TEST_F(FlightsToObjects, FollowFliesToTheObject) {
    struct Case {
        float startX, startY;
        float dt;
        int updatesToEnd;
        float afterFirstX, afterFirstY;
    } cases[] = {
        {1000 - 20, 600 + 31, 0.016f, 1, 1000 - 20 + 0.0f, 0},   // already within 31: one update
        {1000 - 350, 600, 0.5f, 2, 1000 - 175, 600},            // 350 px/s
        {1000, 600 - 700, 0.5f, 4, 1000, 600 - 525},
        {1000 - 30, 600, 2.0f, 1, 1000, 600},                   // a long frame stops on the object
    };
    for (const Case& c : cases) {
        CObject_Athletic* node = CObject_Athletic::create();
        node->setPosition(cocos2d::CCPoint(c.startX, c.startY));
        CFollowTargetPath follow(node);
        follow.setParam(77, 0, 0, 0);
        follow.Start();
        int ended = -1;
        for (int update = 1; update <= 10 && ended < 0; ++update) {
            follow.update(c.dt);
            if (update == 1 && c.afterFirstY != 0) {
                EXPECT_NEAR(node->getPositionX(), c.afterFirstX, 1e-3) << c.startX << "," << c.startY;
                EXPECT_NEAR(node->getPositionY(), c.afterFirstY, 1e-3) << c.startX << "," << c.startY;
            }
            if (follow.IsEnd()) ended = update;
        }
        EXPECT_EQ(ended, c.updatesToEnd) << c.startX << "," << c.startY;
    }
}

TEST_F(FlightsToObjects, TargetGoneEndsFollowAndPointAtOnce) {
    CObject_Athletic* node = CObject_Athletic::create();
    node->setPosition(cocos2d::CCPoint(0, 0));
    CFollowTargetPath follow(node);
    follow.setParam(77, 0, 0, 0);
    follow.Start();
    follow.update(0.1f);
    EXPECT_FALSE(follow.IsEnd());
    CPointPath point(node);
    point.setParam(77, 0, 0, 0);
    point.m_fLiveTime = 5;
    point.Start();
    point.update(0.1f);
    EXPECT_EQ(node->getPosition(), at) << "stuck on the object";
    EXPECT_FALSE(point.IsEnd());
    objects->DestroyObject(monster);
    objects->Tick();
    follow.update(0.1f);
    point.update(0.1f);
    EXPECT_TRUE(follow.IsEnd());
    EXPECT_TRUE(point.IsEnd());
    CFollowTargetPath never(node);
    never.setParam(123456789, 0, 0, 0);
    never.Start();
    never.update(0.1f);
    EXPECT_TRUE(never.IsEnd());
}

TEST_F(FlightsToObjects, PointFollowsTheMovingObjectForItsLifeTime) {
    CObject_Athletic* node = CObject_Athletic::create();
    CPointPath point(node);
    point.setParam(77, 0, 0, 0);
    point.m_fLiveTime = 0.1f;
    point.Start();
    point.update(0.05f);
    EXPECT_EQ(node->getPosition(), at);
    monster->SetPosition(fVector3(1200, 1700, 0));
    point.update(0.04f);
    EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(1200, 700));
    EXPECT_FALSE(point.IsEnd());
    point.update(0.02f);
    EXPECT_TRUE(point.IsEnd());
}

// The anger orb's chain: an emitter on a curve, a flight to the hero, a moment on the hero.
TEST_F(Flights, EmitterRunsItsChainAndTakesItsParticlesAlong) {
    ASSERT_TRUE(tables->Put(1, "INT\tSTRING\nid\tfile\n0\t" + EngineFixtureDir() + "special_gravity.plist\n"));
    CObject_Emitter* orb = Place(CObject_Emitter::create(0), 1000, 600);
    cocos2d::CCParticleSystemQuad* particles = orb->GetParticle();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), orb);
    EXPECT_EQ(particles->getPosition(), cocos2d::CCPoint(0, 0));
    hero->SetPosition(fVector3(1200, 2000, 0));  // scene (1200, 400)
    CParaCurvePath* curve = new CParaCurvePath(orb);
    curve->setParam(80, 180, 120, 1);
    orb->pushPath(curve);
    CFollowTargetPath* follow = new CFollowTargetPath(orb);
    follow->setParam(hero->GetServerID(), 0, 0, 0);
    orb->pushPath(follow);
    CPointPath* stay = new CPointPath(orb);
    stay->setParam(hero->GetServerID(), 0, 0, 0);
    stay->m_fLiveTime = 0.1f;
    orb->pushPath(stay);
    orb->PlayEffect();
    Frame(0.8f);  // X = 80: the top of the curve
    EXPECT_EQ(orb->getPosition(), cocos2d::CCPoint(1080, 780));
    EXPECT_GT(particles->getParticleCount(), 0u);
    int frames = 1;
    while (OnScene(orb) && frames < 400) {
        Frame(0.05f);
        ++frames;
    }
    EXPECT_FALSE(OnScene(orb));
    EXPECT_EQ(orb->getPosition(), cocos2d::CCPoint(1200, 400)) << "last seen on the hero";
    EXPECT_LT(frames, 400);
}

TEST_F(Flights, EmitterWithoutParticlesStillRunsItsSteps) {
    ASSERT_TRUE(tables->Put(1, "INT\tSTRING\nid\tfile\n0\tnowhere/missing.plist\n"));
    struct Case {
        int id;
        const char* logged;
    } cases[] = {{5, "no particle row 5"}, {0, "missing.plist"}};
    for (const Case& c : cases) {
        Logged().clear();
        CObject_Emitter* effect = Place(CObject_Emitter::create(c.id), 400, 480);
        EXPECT_EQ(effect->GetParticle(), nullptr);
        EXPECT_TRUE(LoggedSomething(c.logged)) << c.id;
        CPlaySceneEffectPath* wait = new CPlaySceneEffectPath(effect);
        wait->setParam(2, 0, 0, 0);
        effect->pushPath(wait);
        effect->PlayEffect();
        for (int i = 0; i < 4; ++i) Frame(0.5f);
        EXPECT_TRUE(wait->IsEnd());
        EXPECT_TRUE(OnScene(effect));
        Frame(0.5f);
        Frame(0.5f);
        EXPECT_FALSE(OnScene(effect));
    }
}

TEST_F(Flights, QueueHandlesEmptyAndNullSteps) {
    CObject_Athletic* empty = Place(CObject_Athletic::create(), 0, 0);
    empty->PlayEffect();
    Frame(0.016f);
    EXPECT_FALSE(OnScene(empty)) << "an empty queue leaves at the first update";

    CObject_Athletic* node = Place(CObject_Athletic::create(), 0, 0);
    node->pushPath(nullptr);
    CTargetPointPath* jump = new CTargetPointPath(node);
    jump->setParam(50, 60, 0, 0);
    node->pushPath(jump);
    node->PlayEffect();
    Frame(0.016f);
    EXPECT_TRUE(LoggedSomething(" NULL path "));
    EXPECT_EQ(node->PathCount(), 1u);
    EXPECT_EQ(node->getPosition(), cocos2d::CCPoint(50, 60)) << "the step after the gap is started";
    Frame(0.016f);
    EXPECT_TRUE(jump->IsEnd());
    Frame(0.016f);
    Frame(0.016f);
    EXPECT_FALSE(OnScene(node));
}

// The icon grows, then shrinks, then fades: one after the other.
TEST_F(Flights, NewItemIconGrowsShrinksThenFades) {
    EXPECT_EQ(CObject_NewItemEffect::createNewItemEffect(nullptr, "a.png"), nullptr);
    EXPECT_EQ(CObject_NewItemEffect::createNewItemEffect("ArtRes/icon/item", nullptr), nullptr);
    // A frame the game's cache does not know shows its transparent stand-in.
    CObject_Athletic* icon = CObject_NewItemEffect::createNewItemEffect("nowhere/sheet", "no_such_frame_77.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), cocos2d::CCPoint(0, 0));
    ASSERT_EQ(icon->getChildren().size(), 1u);
    cocos2d::CCSprite* sprite = dynamic_cast<cocos2d::CCSprite*>(icon->getChildren()[0]);
    ASSERT_NE(sprite, nullptr);
    Place(icon, 400, 240);
    Frame(0);
    Frame(0.3f);
    EXPECT_NEAR(sprite->getScale(), 1.5f, 1e-3);
    Frame(1.5f);
    EXPECT_NEAR(sprite->getScale(), 0.85f, 1e-2);
    EXPECT_EQ(sprite->getOpacity(), 255) << "no fading while it shrinks";
    Frame(1.5f);
    EXPECT_NEAR(sprite->getScale(), 0.2f, 1e-3);
    Frame(1.0f);
    EXPECT_NEAR(sprite->getOpacity(), 128, 2);
    Frame(1.0f);
    EXPECT_EQ(sprite->getOpacity(), 0);
}

// Scene effects: once per id until the manager's tick trims the played list (one id per 10 s);
// linked ids play too, a row linking to itself plays once.
TEST_F(Flights, SceneEffectsPlayOnceUntilTrimmedAndBringTheirLinks) {
    CObjectManager::s_vecPlayedSceneEffect.clear();
    ASSERT_TRUE(tables->Put(1, "INT\tSTRING\tINT\tINT\tINT\tINT\tINT\n"
                               "id\tfile\ta\tb\tl1\tl2\tl3\n"
                               "3\tnowhere.plist\t0\t0\t4\t3\t0\n"
                               "4\tnowhere.plist\t0\t0\t0\t0\t0\n"));
    const cocos2d::CCSize screen = director->getWinSize();
    CObject_Emitter* effect = PlaySceneEffect(3, 2, 400, 480);
    ASSERT_NE(effect, nullptr);
    effect->retain();
    held.push_back(effect);
    EXPECT_EQ(effect->getPosition(), cocos2d::CCPoint((float)((int)screen.width / 2), screen.height));
    EXPECT_EQ(CObjectManager::s_vecPlayedSceneEffect, (std::vector<int>{3, 4}));
    EXPECT_EQ(PlaySceneEffect(3, 2, 400, 480), nullptr);
    EXPECT_EQ(PlaySceneEffect(4, 2, 400, 480), nullptr);
    CObject_Emitter* loose = PlaySceneEffect(9, 0, 120, 45);  // no row: at the point given
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getPosition(), cocos2d::CCPoint(120, 45));
    ASSERT_EQ(effect->PathCount(), 1u);
    EXPECT_EQ(loose->PathCount(), 1u);
    // The wait lasts the duration: 2 s of frames end it.
    for (int i = 0; i < 4; ++i) effect->update(0.5f);
    EXPECT_TRUE(effect->CurrentPath()->IsEnd());
    // Trims: the first one at once (no trim yet), then one every 10 s.
    Step(10);
    EXPECT_EQ(CObjectManager::s_vecPlayedSceneEffect, (std::vector<int>{4, 9}));
    Step(9980);
    EXPECT_EQ(CObjectManager::s_vecPlayedSceneEffect.size(), 2u);
    Step(20);
    EXPECT_EQ(CObjectManager::s_vecPlayedSceneEffect, (std::vector<int>{9}));
    CObject_Emitter* again = PlaySceneEffect(3, 1, 0, 0);
    EXPECT_NE(again, nullptr);
    CObjectManager::s_vecPlayedSceneEffect.clear();
}

}  // namespace
