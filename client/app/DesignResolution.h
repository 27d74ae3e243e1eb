// The design resolution for a window: 800 points wide while the window is at most 5/3 as wide
// as it is high, else 480 points high.
#pragma once

#include "CCGeometry.h"

cocos2d::CCSize DesignResolutionFor(const cocos2d::CCSize& frame);
