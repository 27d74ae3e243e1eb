// The root layer: its init runs start-up, its update the main loop, its exit shut-down.
#pragma once

#include "CCLayer.h"

namespace cocos2d {
class CCScene;
}

class HelloWorld : public cocos2d::CCLayer {
public:
    // The one scene of the application: this layer, then the render system's scene layers.
    static cocos2d::CCScene* scene();
    // An initialised, autoreleased layer; null when init fails.
    static HelloWorld* create();

    void update(float dt) override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
};
