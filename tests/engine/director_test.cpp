// Director scene stack, the application run loop (frame limit, screenshot, quit) and SDL events
// turned into keys, life-cycle calls and text input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCIMEDispatcher.h"
#include "CCKeypadDispatcher.h"
#include "CCLayer.h"
#include "CCScheduler.h"
#include "CCTouch.h"
#include "engine_fixture.h"

USING_NS_CC;

namespace {

class TickingScene : public CCScene {
public:
    static TickingScene* create() {
        TickingScene* s = new TickingScene();
        s->init();
        s->autorelease();
        return s;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

class DirectorTest : public engine_test::EngineFixture {};

}  // namespace

TEST_F(DirectorTest, PushedSceneCoversThePreviousOneWhichResumesWhenPopped) {
    TickingScene* first = TickingScene::create();
    director->replaceScene(first);
    step();
    first->schedule(schedule_selector(TickingScene::tick));
    step(2);
    EXPECT_EQ(first->ticks, 2);

    TickingScene* second = TickingScene::create();
    second->retain();
    director->pushScene(second);
    second->schedule(schedule_selector(TickingScene::tick));
    // The switch happens after the first frame's tick; from then on first is off the stage, not
    // cleaned up, and its timer waits.
    step(3);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->ticks, 3);
    EXPECT_EQ(second->ticks, 2);  // scheduled before it entered: it ran from the second frame on

    director->popScene();
    step(2);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(first->ticks, 4);  // back on the stage after the first of the two frames
    // The popped scene was cleaned up: its timer is gone even if it comes back.
    EXPECT_FALSE(second->isScheduled(schedule_selector(TickingScene::tick)));
    second->release();
}

TEST_F(DirectorTest, PopToRootSceneKeepsOnlyTheFirst) {
    CCScene* root = director->getRunningScene();
    director->pushScene(CCScene::create());
    step();
    director->pushScene(CCScene::create());
    step();
    director->popToRootScene();
    step();
    EXPECT_EQ(director->getRunningScene(), root);
    EXPECT_TRUE(root->isRunning());
}

TEST_F(DirectorTest, KeysWindowEventsAndTextInputReachTheirHandlers) {
    struct Keys : public CCObject, public CCKeypadDelegate {
        void keyBackClicked() override { ++back; }
        void keyMenuClicked() override { ++menu; }
        int back = 0, menu = 0;
    };
    struct App : public CCApplication {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { ++background; }
        void applicationWillEnterForeground() override { ++foreground; }
        int background = 0, foreground = 0;
    } app;
    Keys* keys = new Keys();
    director->getKeypadDispatcher()->addDelegate(keys);
    std::vector<Uint32> textEvents;
    // Opening the keyboard goes through the IME dispatcher, which hooks the view when it is made:
    // make it first so the handler under test is the one that stays.
    CCIMEDispatcher::sharedDispatcher();
    view->setTextInputHandler([&](const SDL_Event& e) { textEvents.push_back(e.type); });

    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    auto key = [&](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
    };
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(view->getSDLWindow());
        push(e);
    };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    key(SDLK_F1);
    key(SDLK_BACKSPACE);  // text input is off: not for the handler
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);  // once in the background is enough
    window(SDL_WINDOWEVENT_RESTORED);
    view->pollEvents();
    EXPECT_EQ(keys->back, 2);
    EXPECT_EQ(keys->menu, 1);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    EXPECT_TRUE(textEvents.empty());

    view->setIMEKeyboardState(true);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ab");
    push(text);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);  // still the back key
    view->pollEvents();
    view->setIMEKeyboardState(false);
    view->setTextInputHandler(nullptr);
    EXPECT_EQ(textEvents, (std::vector<Uint32>{SDL_TEXTINPUT, SDL_KEYDOWN, SDL_KEYDOWN}));
    EXPECT_EQ(keys->back, 3);

    director->getKeypadDispatcher()->removeDelegate(keys);
    keys->release();
}

namespace {

// Runs a small scene for a few frames and stops, as `client --frames N --screenshot F` does.
class FrameLimitedApp : public CCApplication {
public:
    bool applicationDidFinishLaunching() override {
        CCEGLView* view = engine_test::startHeadlessView(64, 48);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 240);
        CCScene* scene = CCScene::create();
        scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), 32, 48));
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST(ApplicationRun, StopsAfterTheFrameLimitAndSavesTheLastFrame) {
    CCDirector::resetSharedDirector();
    char path[] = "/tmp/app_shotXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::remove(path);
    std::string png = std::string(path) + ".png";
    {
        FrameLimitedApp app;
        app.setFrameLimit(4);
        app.setScreenshotPath(png);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.getFramesRun(), 4u);
        EXPECT_EQ(CCApplication::sharedApplication(), &app);
    }
    EXPECT_EQ(CCApplication::sharedApplication(), nullptr);
    // The run ended the director and closed the view.
    EXPECT_EQ(CCEGLView::existingOpenGLView(), nullptr);
    FILE* f = std::fopen(png.c_str(), "rb");
    ASSERT_NE(f, nullptr) << "no screenshot at " << png;
    unsigned char sig[8] = {0};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    std::remove(png.c_str());
}

TEST(ApplicationRun, QuitEventEndsTheLoop) {
    CCDirector::resetSharedDirector();
    struct QuitApp : public FrameLimitedApp {
        bool applicationDidFinishLaunching() override {
            FrameLimitedApp::applicationDidFinishLaunching();
            CCDirector::sharedDirector()->getScheduler()->schedule(
                [](float) {
                    SDL_Event e{};
                    e.type = SDL_QUIT;
                    SDL_PushEvent(&e);
                },
                this, "quit", 0, false);
            return true;
        }
    } app;
    app.setFrameLimit(1000);  // a safety net: the quit must come first
    EXPECT_EQ(app.run(), 0);
    EXPECT_LT(app.getFramesRun(), 10u);
    EXPECT_EQ(CCEGLView::existingOpenGLView(), nullptr);
}

namespace {

class PointerLayer : public CCLayer {
public:
    static PointerLayer* create() {
        PointerLayer* l = new PointerLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool ccTouchBegan(CCTouch* t, CCEvent*) override {
        log.push_back("began " + describe(t));
        return true;
    }
    void ccTouchMoved(CCTouch* t, CCEvent*) override { log.push_back("moved " + describe(t)); }
    void ccTouchEnded(CCTouch* t, CCEvent*) override { log.push_back("ended " + describe(t)); }
    static std::string describe(CCTouch* t) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), "%d %.0f,%.0f", t->getID(), t->getLocation().x, t->getLocation().y);
        return buf;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DirectorTest, MouseAndFingerEventsBecomeTouches) {
    PointerLayer* layer = PointerLayer::create();
    layer->setTouchEnabled(true);
    layer->setTouchMode(kCCTouchesOneByOne);
    scene()->addChild(layer);
    Uint32 windowId = SDL_GetWindowID(view->getSDLWindow());
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    auto button = [&](Uint32 type, int x, int y, Uint32 which) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        push(e);
    };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The window is the 160 x 120 design area at scale 1; y is flipped.
    button(SDL_MOUSEBUTTONDOWN, 10, 100, 0);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.x = 30, motion.motion.y = 90;
    push(motion);
    button(SDL_MOUSEBUTTONUP, 30, 90, 0);
    // SDL's mouse copy of a finger is not a second touch.
    button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f, finger.tfinger.y = 0.25f;  // fractions of the window
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    view->pollEvents();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"began 0 10,20", "moved 0 30,30", "ended 0 30,30",
                                                    "began 1 80,90", "ended 1 80,90"}));
}
