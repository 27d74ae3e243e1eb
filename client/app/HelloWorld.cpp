#include "HelloWorld.h"

#include "CCScene.h"
#include "core/GameProcedure.h"
#include "core/RenderSystem.h"

USING_NS_CC;

CCScene* HelloWorld::scene() {
    CCScene* scene = CCScene::create();
    if (!scene) return nullptr;
    if (HelloWorld* layer = HelloWorld::create()) scene->addChild(layer);
    if (CGameProcedure::s_pGfxSystem) CGameProcedure::s_pGfxSystem->InitSenceLayer(scene);
    return scene;
}

HelloWorld* HelloWorld::create() {
    HelloWorld* layer = new HelloWorld();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HelloWorld::init() {
    // Every system and procedure exists before the scene asks for its layers.
    CGameProcedure::InitStaticMemeber();
    if (!CCLayer::init()) return false;
    scheduleUpdate();
    return true;
}

// The time system measures its own frame length.
void HelloWorld::update(float) { CGameProcedure::MainLoop(); }

void HelloWorld::onEnter() { CCLayer::onEnter(); }

void HelloWorld::onExit() {
    CCLayer::onExit();
    CGameProcedure::ReleaseStaticMember();
}
