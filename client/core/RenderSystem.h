// The render system (node "gfx"): the sixteen scene layers of the root scene.
// Least version: it builds the layers; the render work completes camera, entities and sorting.
#pragma once

#include "Kernel.h"

namespace cocos2d {
class CCNode;
class CCScene;
class CCLayer;
}

// A scene layer number 0 to 15, also its z-order in the root scene.
typedef int SENCELAYER;

class CRenderSystem : public tNode {
    KL_DECLARE_DYNAMIC(CRenderSystem);

public:
    enum { LAYER_COUNT = 16 };

    void Initial(void*) override {}
    void Tick() override {}
    void Release() override;

    // Adds the sixteen layers to the scene, z-order 0 to 15.
    void InitSenceLayer(cocos2d::CCScene* scene);
    // Adds a node to a layer unless it already has a parent or the layer number is out of range.
    void AddSenceChild(SENCELAYER layer, cocos2d::CCNode* node);
    void RemoveSenceLayer(SENCELAYER layer, cocos2d::CCNode* node, bool cleanup);
    cocos2d::CCLayer* GetSenceLayer(SENCELAYER layer);

protected:
    cocos2d::CCLayer* m_pLayers[LAYER_COUNT] = {};
};
