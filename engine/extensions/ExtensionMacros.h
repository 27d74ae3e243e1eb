// The extension classes live in cocos2d::extension.
#pragma once

#include "CCPlatformMacros.h"

#define NS_CC_EXT_BEGIN \
    namespace cocos2d { \
    namespace extension {
#define NS_CC_EXT_END \
    }                 \
    }
#define USING_NS_CC_EXT using namespace cocos2d::extension
