#include "DesignResolution.h"

cocos2d::CCSize DesignResolutionFor(const cocos2d::CCSize& frame) {
    const float w = frame.width, h = frame.height;
    if (w <= 0 || h <= 0) return cocos2d::CCSize(800, 480);
    const float designHeight = h * 800 / w;
    if (designHeight >= 480) return cocos2d::CCSize(800, designHeight);
    return cocos2d::CCSize(w * 480 / h, 480);
}
