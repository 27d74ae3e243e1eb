// The application delegate: configures the display and runs the one scene.
#pragma once

#include "CCApplication.h"
#include "CCGeometry.h"

class AppDelegate : public cocos2d::CCApplication {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
