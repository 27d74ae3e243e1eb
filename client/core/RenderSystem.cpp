#include "RenderSystem.h"

#include <cmath>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCLayer.h"
#include "CCRenderTexture.h"
#include "CCScene.h"
#include "Common.h"
#include "Effect.h"
#include "EventSystem.h"
#include "GameProcedure.h"
#include "RFObj_Actor.h"
#include "RFObj_Static.h"
#include "RenderUtil.h"
#include "TimeSystem.h"
#include "world/WorldManager.h"

KL_IMPLEMENT_DYNAMIC(CRenderSystem, &tNode::m_classtNode)

using namespace cocos2d;

CCLayer* CRenderSystem::m_pMapClayer = nullptr;
CCLayer* CRenderSystem::m_pSurfaceClayer = nullptr;
CCLayer* CRenderSystem::m_pShadowClayer = nullptr;
CCLayer* CRenderSystem::m_pEntiyClayer = nullptr;
CCLayer* CRenderSystem::m_pEntiyClayer1 = nullptr;
CCLayer* CRenderSystem::m_pEntiyClayer2 = nullptr;
CCLayer* CRenderSystem::m_pEntiyClayer3 = nullptr;
CCLayer* CRenderSystem::m_pBeyondClayer = nullptr;
CCLayer* CRenderSystem::m_pAirClayer = nullptr;
CCLayer* CRenderSystem::m_pTargetlayer = nullptr;
CCLayer* CRenderSystem::m_pTargetlayer1 = nullptr;
CCLayer* CRenderSystem::m_pTargetlayer2 = nullptr;
CCLayer* CRenderSystem::m_pTargetlayer3 = nullptr;
CCLayer* CRenderSystem::m_pUIClayer = nullptr;
CCLayer* CRenderSystem::m_pGlobalEffectClayer = nullptr;
CCLayer* CRenderSystem::m_pCusorClayer = nullptr;
CCRenderTexture* CRenderSystem::m_pTarget = nullptr;
CCRenderTexture* CRenderSystem::m_pTarget1 = nullptr;
CCRenderTexture* CRenderSystem::m_pTarget3 = nullptr;
int CRenderSystem::m_nViewOffectX = 0;
int CRenderSystem::m_nViewOffectY = 0;
CRenderSystem* CRenderSystem::s_pMe = nullptr;

namespace {

CCLayer** Holder(int layer) {
    static CCLayer** const holders[SENCELAYER_NUM] = {
        &CRenderSystem::m_pMapClayer,     &CRenderSystem::m_pSurfaceClayer,      &CRenderSystem::m_pShadowClayer,
        &CRenderSystem::m_pEntiyClayer,   &CRenderSystem::m_pEntiyClayer1,       &CRenderSystem::m_pEntiyClayer2,
        &CRenderSystem::m_pEntiyClayer3,  &CRenderSystem::m_pBeyondClayer,       &CRenderSystem::m_pAirClayer,
        &CRenderSystem::m_pTargetlayer,   &CRenderSystem::m_pTargetlayer1,       &CRenderSystem::m_pTargetlayer2,
        &CRenderSystem::m_pTargetlayer3,  &CRenderSystem::m_pUIClayer,           &CRenderSystem::m_pGlobalEffectClayer,
        &CRenderSystem::m_pCusorClayer};
    return layer >= 0 && layer < SENCELAYER_NUM ? holders[layer] : nullptr;
}

// The world layers the camera scrolls, in the order they are placed.
const int kMovedLayers[] = {0, 1, 2, 3, 4, 5, 6, 8, 7, 14};
// The entity layers whose children are sorted by depth once a frame.
const int kEntityLayers[] = {3, 4, 5, 6};

}  // namespace

CRenderSystem::CRenderSystem() { s_pMe = this; }

CCLayer* CRenderSystem::GetSenceLayer(int layer) {
    CCLayer** holder = Holder(layer);
    return holder ? *holder : nullptr;
}

void CRenderSystem::InitSenceLayer(CCScene* scene) {
    if (!scene) return;
    // A new scene gets new layers; the previous ones go with their old scene.
    for (int i = 0; i < SENCELAYER_NUM; ++i) {
        CCLayer*& layer = *Holder(i);
        if (!layer) continue;
        layer->release();
        layer = nullptr;
    }
    for (int i = 0; i < SENCELAYER_NUM; ++i) {
        CCLayer* layer = CCLayer::create();
        if (!layer) {
            CCLog("CRenderSystem::InitSenceLayer: layer %d not made", i);
            continue;
        }
        layer->retain();
        *Holder(i) = layer;
    }
    static const int kAddOrder[] = {15, 14, 13, 9, 10, 11, 12, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int i : kAddOrder)
        if (CCLayer* layer = GetSenceLayer(i)) scene->addChild(layer, i);
    if (m_pTargetlayer3) m_pTargetlayer3->setVisible(false);
    if (m_pSurfaceClayer) m_pSurfaceClayer->setTouchEnabled(true);
    CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
    m_nViewOffectX = 0;
    m_nViewOffectY = 0;
}

void CRenderSystem::SetSenceLayerPos(int x, int y) {
    const CCPoint at((float)(m_nViewOffectX - x), (float)(m_nViewOffectY - y));
    for (int i : kMovedLayers)
        if (CCLayer* layer = GetSenceLayer(i)) layer->setPosition(at);
}

void CRenderSystem::AddSenceChild(SENCELAYER layer, CCNode* node) {
    CCLayer* target = GetSenceLayer(layer);
    if (!target || !node || node->getParent()) return;
    target->addChild(node, node->getZOrder());
}

void CRenderSystem::AddSenceChild(SENCELAYER layer, CCNode* node, int z) {
    if ((int)layer < 0 || layer >= SENCELAYER_NUM) {
        CCLog("CRenderSystem::AddSenceChild");
        return;
    }
    CCLayer* target = GetSenceLayer(layer);
    if (!target || !node) return;
    if (node->getParent()) {
        CCLog("CRenderSystem::AddSenceChild: node already has a parent, left where it is");
        return;
    }
    target->addChild(node, z);
}

void CRenderSystem::RemoveSenceLayer(SENCELAYER layer, CCNode* node, bool cleanup) {
    if ((int)layer < 0 || layer >= SENCELAYER_NUM) {
        CCLog("CRenderSystem::AddSenceChild");
        return;
    }
    CCLayer* target = GetSenceLayer(layer);
    if (!target || !node || node->getParent() != target) return;
    target->removeChild(node, cleanup);
}

void CRenderSystem::RemoveSenceLayerAllChild(SENCELAYER layer, bool cleanup) {
    if ((int)layer < 0 || layer >= SENCELAYER_NUM) {
        CCLog("CRenderSystem::AddSenceChild");
        return;
    }
    if (CCLayer* target = GetSenceLayer(layer)) target->removeAllChildrenWithCleanup(cleanup);
}

// ---------------------------------------------------------------- the instance

void CRenderSystem::Initial(void*) {
    if (tNode* time = theKernel()->GetNode("bin\\time")) CGameProcedure::s_pTimeSystem = static_cast<tTimeSystem*>(time);
    if (CGameProcedure::s_pEventSystem)
        CGameProcedure::s_pEventSystem->RegisterEventHandle("VARIABLE_CHANGED", &_OnVariableChangedEvent, 0);
}

unsigned int CRenderSystem::NowMs() {
    return CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetTimeNow() : 0;
}

void CRenderSystem::Tick() {
    for (int i : kEntityLayers) {
        // Marks the layer for a sort of its children before the next draw. The layer keeps its
        // own number as z-order, so a later sort of the scene leaves the layers in place.
        if (CCLayer* layer = GetSenceLayer(i)) layer->reorderChild(layer, i);
    }
    RunCamShakes();
}

void CRenderSystem::RenderFrame() { m_nLastFrameTime = NowMs(); }

int CRenderSystem::GetWindow() { return hMainWnd(); }

void CRenderSystem::AddCamShake(int id, fVector3&) {
    const DBC::FIELD* row = render_util::TableRow(kShakeTable, id, 6);
    if (!row) return;
    CamShake shake;
    shake.nSilent = row[1].iValue;
    shake.nAxis = row[2].iValue;
    shake.fFrequency = row[3].fValue;
    shake.fAmplitude = row[4].fValue;
    shake.fDuration = row[5].fValue;
    shake.fOffset = 0;
    shake.nStartTime = NowMs();
    m_listShake.push_back(shake);
}

void CRenderSystem::RunCamShakes() {
    float x = 0, y = 0;
    const unsigned int now = NowMs();
    const float kPi = 3.1415926535f;
    for (auto it = m_listShake.begin(); it != m_listShake.end();) {
        const float t = (float)((double)(unsigned int)(now - it->nStartTime) * 0.001 + it->fOffset);
        if (t > it->fDuration) {
            it = m_listShake.erase(it);
            continue;
        }
        if (it->nSilent == 0) {
            const float v = it->fAmplitude * sinf(2 * kPi * it->fFrequency * t);
            if (it->nAxis == 1) x += v;
            else if (it->nAxis == 0) y += v;
        }
        ++it;
    }
    m_nViewOffectX = (int)x;
    m_nViewOffectY = (int)y;
    SetSenceLayerPos(CWorldManager::m_nViewLeftX, CWorldManager::m_nCurMapHeightPix - CWorldManager::m_nViewRightY);
}

tEntityNode* CRenderSystem::New_EntityObject(tEntityNode::EntityType type) {
    switch (type) {
        case tEntityNode::ETYPE_DUMMY: return new CRFObj_Dummy();
        case tEntityNode::ETYPE_STATIC: return new CRFObj_Static();
        case tEntityNode::ETYPE_MODEL: return new CRFObj_Model();
        case tEntityNode::ETYPE_ACTOR: return new CRFObj_Actor();
        default: return nullptr;
    }
}
