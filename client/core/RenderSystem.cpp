#include "RenderSystem.h"

#include "CCCommon.h"
#include "CCLayer.h"
#include "CCScene.h"

KL_IMPLEMENT_DYNAMIC(CRenderSystem, &tNode::m_classtNode)

void CRenderSystem::InitSenceLayer(cocos2d::CCScene* scene) {
    if (!scene) return;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (m_pLayers[i]) continue;
        cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
        if (!layer) continue;
        layer->retain();
        m_pLayers[i] = layer;
        scene->addChild(layer, i);
    }
}

void CRenderSystem::AddSenceChild(SENCELAYER layer, cocos2d::CCNode* node) {
    if (layer < 0 || layer >= LAYER_COUNT || !node || node->getParent() || !m_pLayers[layer]) return;
    m_pLayers[layer]->addChild(node);
}

void CRenderSystem::RemoveSenceLayer(SENCELAYER layer, cocos2d::CCNode* node, bool cleanup) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        cocos2d::CCLog("no scene layer %d", layer);
        return;
    }
    if (m_pLayers[layer] && node) m_pLayers[layer]->removeChild(node, cleanup);
}

cocos2d::CCLayer* CRenderSystem::GetSenceLayer(SENCELAYER layer) {
    return layer >= 0 && layer < LAYER_COUNT ? m_pLayers[layer] : nullptr;
}

void CRenderSystem::Release() {
    for (auto& layer : m_pLayers) {
        if (!layer) continue;
        // The scene keeps its layers; shut-down runs while the scene leaves the stage.
        layer->release();
        layer = nullptr;
    }
    tNode::Release();
}
