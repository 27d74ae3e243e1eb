// One frame with 500 live particles and 200 sprites running actions, headless on the software
// renderer, against the very same frame drawn with the director paused: the same particles and
// sprites in the same places, so the only difference is the stepping of actions and particles.
// Both run in one loop; the ratio is reported as "x_static".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "CCActionInterval.h"
#include "CCActionManager.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLayer.h"
#include "CCParticleSystemQuad.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "CCTexture2D.h"

USING_NS_CC;

namespace {

const int kParticles = 500;
const int kMovers = 200;
const float kFrame = 1.0f / 60;

CCTexture2D* dotTexture() {
    std::vector<unsigned char> px(8 * 8 * 4, 255);
    CCTexture2D* t = new CCTexture2D();
    t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
    t->autorelease();
    return t;
}

CCSprite* spriteAt(CCTexture2D* tex, int i) {
    CCSprite* s = CCSprite::createWithTexture(tex);
    s->setPosition((float)(20 + (i * 37) % 920), (float)(20 + (i * 53) % 600));
    return s;
}

// The dynamic layer: a full particle system and sprites that move and turn for ever.
CCLayer* dynamicLayer(CCTexture2D* tex) {
    CCLayer* layer = CCLayer::create();
    CCParticleSystemQuad* ps = CCParticleSystemQuad::createWithTotalParticles(kParticles);
    ps->setTexture(tex);
    ps->setLife(10);  // full after 5 s, and kept full: dead particles are replaced as they go
    ps->setEmissionRate(kParticles / 5.0f);
    ps->setDuration(kCCParticleDurationInfinity);
    ps->setStartSize(8);
    ps->setStartColor(ccc4f(1, 0.6f, 0.2f, 1));
    ps->setEndColor(ccc4f(1, 0.2f, 0.1f, 0.5f));
    ps->setGravity(ccp(0, -20));
    ps->setPosition(480, 320);
    for (int i = 0; i < 200 && !ps->isFull(); ++i) ps->update(0.05f);  // start full
    layer->addChild(ps);
    for (int i = 0; i < kMovers; ++i) {
        CCSprite* s = spriteAt(tex, i);
        s->runAction(CCRepeatForever::create(
            CCSequence::create(CCMoveBy::create(1, ccp(30, 10)), CCMoveBy::create(1, ccp(-30, -10)), NULL)));
        layer->addChild(s);
    }
    return layer;
}

CCScene* startHeadless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    CCDirector::resetSharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(960, 640);
    view->setDesignResolutionSize(960, 640, kResolutionShowAll);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    CCScene* scene = CCScene::create();
    director->runWithScene(scene);
    director->drawSceneWithDelta(0);
    return scene;
}

void BM_ParticlesAndActionsFrame(benchmark::State& state) {
    CCScene* scene = startHeadless();
    CCTexture2D* tex = dotTexture();
    scene->addChild(dynamicLayer(tex));
    CCDirector* director = CCDirector::sharedDirector();
    director->drawSceneWithDelta(kFrame);
    using clock = std::chrono::steady_clock;
    double dynamicTime = 0, staticTime = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        director->drawSceneWithDelta(kFrame);  // actions and particles step, then the frame draws
        auto t1 = clock::now();
        director->pause();
        director->drawSceneWithDelta(kFrame);  // the same frame again, nothing stepped
        director->resume();
        auto t2 = clock::now();
        dynamicTime += std::chrono::duration<double>(t1 - t0).count();
        staticTime += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = (double)state.iterations();
    state.counters["dynamic_ms"] = dynamicTime / n * 1000;
    state.counters["static_ms"] = staticTime / n * 1000;
    state.counters["x_static"] = staticTime > 0 ? dynamicTime / staticTime : 0;
    CCDirector::resetSharedDirector();
}
BENCHMARK(BM_ParticlesAndActionsFrame)->Unit(benchmark::kMillisecond);

// The action manager alone: 200 sprites' actions stepped once, no drawing.
void BM_ActionStep200(benchmark::State& state) {
    startHeadless();
    CCTexture2D* tex = dotTexture();
    CCLayer* dynamic = dynamicLayer(tex);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    scene->addChild(dynamic);
    CCDirector::sharedDirector()->drawSceneWithDelta(kFrame);
    CCActionManager* mgr = CCDirector::sharedDirector()->getActionManager();
    for (auto _ : state) mgr->update(kFrame);
    CCDirector::resetSharedDirector();
}
BENCHMARK(BM_ActionStep200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
