// The root of what the director draws: a node the size of the design area.
#pragma once

#include "CCNode.h"

NS_CC_BEGIN

class CCScene : public CCNode {
public:
    CCScene();
    bool init() override;
    static CCScene* create();
};

NS_CC_END
