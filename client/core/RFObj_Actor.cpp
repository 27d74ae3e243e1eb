#include "RFObj_Actor.h"

#include <cstdio>
#include <cstring>

#include "CCAction.h"
#include "CCArray.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "Common.h"
#include "GameProcedure.h"
#include "RenderSystem.h"
#include "RenderUtil.h"
#include "TimeSystem.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "res/SpriteBatchProcess.h"

using namespace cocos2d;
using render_util::Format;

FUNC_ONANIMATIONEVENT CRFObj_Actor::m_fnHit = nullptr;

namespace {

// Removes a sprite from wherever it is and drops the reference the actor held.
void DropSprite(CCSprite*& sprite) {
    if (!sprite) return;
    CCSprite* s = sprite;
    sprite = nullptr;
    s->removeFromParentAndCleanup(true);
    s->release();
}

}  // namespace

CRFObj_Actor::CRFObj_Actor() : CWXObj_Object("LogicModel") {}

CRFObj_Actor::~CRFObj_Actor() {
    // Destroy normally took everything away; this covers an actor freed another way.
    DropSprite(m_pSprite);
    DropSprite(m_pPrevSprite);
    DropSprite(m_pSelectSprite);
    if (m_pCurAction) m_pCurAction->release();
}

unsigned int CRFObj_Actor::FrameCount() {
    return CGameProcedure::s_pTimeSystem ? CGameProcedure::s_pTimeSystem->GetTickCount() : 0;
}

void CRFObj_Actor::Destroy() {
    m_fnHit = nullptr;
    DropSprite(m_pSprite);
    DropSprite(m_pPrevSprite);
    DropSprite(m_pSelectSprite);
    if (m_pCurAction) {
        m_pCurAction->release();
        m_pCurAction = nullptr;
    }
    CWXObj_Object::Destroy();
}

bool CRFObj_Actor::StoreNames(const char* file, const char* action) {
    bool changed = false;
    if (strncmp(file, m_szFileName, sizeof(m_szFileName)) != 0) {
        snprintf(m_szFileName, sizeof(m_szFileName), "%s", file);
        changed = true;
    }
    if (strncmp(action, m_szActionName, sizeof(m_szActionName)) != 0) {
        snprintf(m_szActionName, sizeof(m_szActionName), "%s", action);
        changed = true;
    }
    return changed;
}

void CRFObj_Actor::DropBodySprite() {
    if (m_pSprite && m_pCurAction) {
        m_pCurAction->release();
        m_pCurAction = nullptr;
    }
    DropSprite(m_pSprite);
}

void CRFObj_Actor::BuildBodyAnimation(const char* path, const char* action, int frameCount, const char* file,
                                      bool flipX, int repeat, int delayMs, bool appendFirst,
                                      cocos2d::SEL_CallFuncND done, void* data, SENCELAYER layer, float scale,
                                      float anchorX, float anchorY, bool stopOldAlways) {
    if (!m_pSprite) return;
    CCArray* frames = render_util::LoadFrames(Format("%s/%s.plist", path, file), Format("%s_%s", file, action),
                                              frameCount, appendFirst);
    CCAction* next = render_util::FrameAction(frames, delayMs, repeat, m_pSprite, done, data);
    CCAction* old = m_pCurAction;
    m_pCurAction = next;
    if (next) next->retain();

    m_pSprite->setScale(scale);
    m_pSprite->setAnchorPoint(CCPoint(anchorX, anchorY));
    m_pSprite->setFlipX(flipX);
    m_nLayer = layer;

    const bool stopOld = stopOldAlways || !m_bChangeSprite;
    if (stopOld && old && old != next && old->getTarget() == m_pSprite) m_pSprite->stopAction(old);
    if (next) m_pSprite->runAction(next);
    if (m_bColor) m_pSprite->setColor(m_Color);
    if (m_bTranslucent || m_bCloak) m_pSprite->setOpacity(127);
    if (old) old->release();
}

void CRFObj_Actor::Actor_SetFile(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                                 int repeat, int delayMs, bool appendFirst, cocos2d::SEL_CallFuncND done, void* data,
                                 SENCELAYER layer, float scale, bool) {
    if (!action || !file) return;
    bool changed = StoreNames(file, action);
    // A body that lives in a batch node cannot take frames of another sheet: it is replaced.
    if (m_pSprite && m_pSprite->getBatchNode()) {
        DropBodySprite();
        changed = true;
    }
    if (!m_pSprite) {
        m_pSprite = CCSprite::create();
        if (!m_pSprite) return;
        m_pSprite->retain();
        CRenderSystem::AddSenceChild(layer, m_pSprite);
    }
    if (!changed) return;
    BuildBodyAnimation(path ? path : "", action, frameCount, file, flipX, repeat, delayMs, appendFirst, done, data,
                       layer, scale, 0.5f, 0.5f, true);
}

void CRFObj_Actor::Actor_SetFileWithBatchNode(const char* path, const char* action, int frameCount, const char* file,
                                              bool flipX, int repeat, int delayMs, bool appendFirst,
                                              cocos2d::SEL_CallFuncND done, void* data, SENCELAYER layer, float scale,
                                              bool force, int zOrder, float anchorX, float anchorY, int batchTag,
                                              cocos2d::SEL_CallFuncNLL load, long long loadArg1,
                                              long long loadArg2) {
    if (!action || !file) return;
    if (!path) path = "";
    m_bFileChanged = StoreNames(file, action) || force;

    CCSpriteBatchNode* batch = SpriteBatchProcess()->GetBatchNodeWithFileDirEx(
        Format("%s/%s.png", path, file), m_nDir, batchTag, load, loadArg1, loadArg2, 0);
    if (!batch) {
        if (m_pSprite && m_pSprite->getBatchNode()) DropBodySprite();
        return;
    }

    if (m_bFileChanged || !m_pSprite) {
        m_nLayer = layer;
        batch->removeFromParentAndCleanup(false);
        CRenderSystem::AddSenceChild(layer, batch, zOrder);

        if (CCSprite* old = m_pSprite) {
            m_pSprite = nullptr;
            const unsigned int now = FrameCount();
            if (!old->getBatchNode() || m_nSwapFrame == now) {
                // Not a batch sprite (an own-sprite body), or the second change in this frame.
                old->removeFromParentAndCleanup(true);
            } else {
                // The old picture stays for exactly one more frame beside the new one.
                DropSprite(m_pPrevSprite);
                m_pPrevSprite = old;
                old->retain();
                m_nSwapFrame = now;
            }
            old->release();
        }

        m_pSprite = CCSprite::create();
        if (!m_pSprite) return;
        m_pSprite->retain();
        batch->addChild(m_pSprite);
    }

    BuildBodyAnimation(path, action, frameCount, file, flipX, repeat, delayMs, appendFirst, done, data, layer, scale,
                       anchorX, anchorY, false);
    m_bChangeSprite = false;
}

tEntityNode* CRFObj_Actor::PartActor(tEntityNode* slot, void (tEntityNode::*attach)(tEntityNode*)) {
    if (slot) return slot;
    if (!CGameProcedure::s_pGfxSystem) return nullptr;
    tEntityNode* child = CGameProcedure::s_pGfxSystem->New_EntityObject(ETYPE_ACTOR);
    if (!child) return nullptr;
    (this->*attach)(child);
    return child;
}

void CRFObj_Actor::SetPart(tEntityNode* slot, void (tEntityNode::*attach)(tEntityNode*), const char* path,
                           const char* action, int frameCount, const char* file, bool flipX, int repeat, int delayMs,
                           bool appendFirst, float scale, bool useBatch, SENCELAYER batchLayer, int zOrder,
                           int batchTag, cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2,
                           bool force, SENCELAYER ownLayer) {
    tEntityNode* child = PartActor(slot, attach);
    if (!child) return;
    if (useBatch)
        child->Actor_SetFileWithBatchNode(path, action, frameCount, file, flipX, repeat, delayMs, appendFirst, nullptr,
                                          nullptr, batchLayer, scale, force, zOrder, 0.5f, 0.5f, batchTag, load,
                                          loadArg1, loadArg2);
    else
        child->Actor_SetFile(path, action, frameCount, file, flipX, repeat, delayMs, appendFirst, nullptr, nullptr,
                             ownLayer, scale, false);
}

void CRFObj_Actor::Actor_SetWeapon(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                                   int repeat, int delayMs, bool appendFirst, float scale, bool useBatch, int batchTag,
                                   bool force, cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2,
                                   SENCELAYER layer) {
    SetPart(m_pObject, &tEntityNode::Attach_Object, path, action, frameCount, file, flipX, repeat, delayMs,
            appendFirst, scale, useBatch, layer, 0, batchTag, load, loadArg1, loadArg2, force, m_nLayer);
}

void CRFObj_Actor::Actor_SetRideModle(const char* path, const char* action, int frameCount, const char* file,
                                      bool flipX, int repeat, int delayMs, bool appendFirst, float scale, bool useBatch,
                                      int batchTag, bool force, cocos2d::SEL_CallFuncNLL load, long long loadArg1,
                                      long long loadArg2, SENCELAYER layer) {
    SetPart(m_pRide, &tEntityNode::Attach_RideObject, path, action, frameCount, file, flipX, repeat, delayMs,
            appendFirst, scale, useBatch, layer, 0, batchTag, load, loadArg1, loadArg2, force, m_nLayer);
}

void CRFObj_Actor::Actor_SetSwingModle(const char* path, const char* action, int frameCount, const char* file,
                                       bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                       bool useBatch, int batchTag, bool force, cocos2d::SEL_CallFuncNLL load,
                                       long long loadArg1, long long loadArg2, SENCELAYER layer) {
    SetPart(m_pSwing, &tEntityNode::Attach_SwingObject, path, action, frameCount, file, flipX, repeat, delayMs,
            appendFirst, scale, useBatch, layer, 0, batchTag, load, loadArg1, loadArg2, force, m_nLayer);
}

void CRFObj_Actor::Actor_SetHeadModle(const char* path, const char* action, int frameCount, const char* file,
                                      bool flipX, int repeat, int delayMs, bool appendFirst, float scale, bool useBatch,
                                      int batchTag, bool force, SENCELAYER layer) {
    SetPart(m_pHead, &tEntityNode::Attach_HeadObject, path, action, frameCount, file, flipX, repeat, delayMs,
            appendFirst, scale, useBatch, layer, 0, batchTag, nullptr, 0, 0, force, layer);
}

void CRFObj_Actor::Actor_SetCloudModle(const char* path, const char* action, int frameCount, const char* file,
                                       bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                       bool useBatch, bool force, SENCELAYER layer) {
    SetPart(m_pCloud, &tEntityNode::Attach_CloudObject, path, action, frameCount, file, flipX, repeat, delayMs,
            appendFirst, scale, useBatch, layer, 0, -1, nullptr, 0, 0, force, layer);
}

void CRFObj_Actor::Actor_SetBodyEffectModle(const char* path, const char* action, int frameCount, const char* file,
                                            bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                            bool force, bool useBatch, int batchTag) {
    SetPart(m_pBodyEffect, &tEntityNode::Attach_BodyObject, path, action, frameCount, file, flipX, repeat, delayMs,
            appendFirst, scale, useBatch, SENCELAYER_ENTITY3, 20, batchTag, nullptr, 0, 0, force, m_nLayer);
}

void CRFObj_Actor::Actor_SetMagicWeaponModle(const char* path, const char* action, int frameCount, const char* file,
                                             bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                             bool force, bool useBatch, int batchTag) {
    SetPart(m_pMagicWeapon, &tEntityNode::Attach_MagicWeaponObject, path, action, frameCount, file, flipX, repeat,
            delayMs, appendFirst, scale, useBatch, SENCELAYER_ENTITY3, 20, batchTag, nullptr, 0, 0, force, m_nLayer);
}

void CRFObj_Actor::Actor_SetWeaponEffectModle(const char* path, const char* action, int frameCount, const char* file,
                                              bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                              bool force, bool useBatch, int batchTag) {
    SetPart(m_pWeaponEffect, &tEntityNode::Attach_WeaponEffectObject, path, action, frameCount, file, flipX, repeat,
            delayMs, appendFirst, scale, useBatch, SENCELAYER_ENTITY3, 20, batchTag, nullptr, 0, 0, force, m_nLayer);
}

void CRFObj_Actor::SetPosition(const fVector3& pos) {
    const float x = pos.x, y = pos.y;
    if (m_pSprite) {
        m_pSprite->setPosition(CCPoint((float)(int)x, (float)(int)y));
        m_pSprite->_setZOrder((int)-y);
    }

    int facing = 4;
    if (m_pObject) {
        m_pObject->SetPosition(pos);
        CObject* owner = CObjectManager::s_pMe ? CObjectManager::s_pMe->FindObject((long long)m_nData) : nullptr;
        if (owner) {
            facing = owner->GetDirINT();
            m_pObject->SetSpriteOrderZ(facing == 0 ? (int)(-2 - y) : (int)(2 - y));
        }
    }
    if (m_pRide) {
        m_pRide->SetPosition(pos);
        m_pRide->SetSpriteOrderZ((int)(-2 - y));
    }
    if (m_pSwing) {
        CObject_PlayerMySelf* hero = GetHero();
        const bool lifted = m_pRide && !(hero && hero->GetTimeRideID() == kWingRideId);
        m_pSwing->SetPosition(fVector3(x, lifted ? y + 15 : y, pos.z));
        const bool down = facing == 3 || facing == 4 || facing == 5;
        m_pSwing->SetSpriteOrderZ(down ? (int)(-2 - y) : (int)(2 - y));
    }
    if (m_pHead) {
        m_pHead->SetPosition(fVector3(x, y + 50, pos.z));
        m_pHead->SetSpriteOrderZ((int)(-10 - y));
    }
    if (m_pSelectSprite) m_pSelectSprite->setPosition(CCPoint(x, y));
    if (m_pCloud) {
        m_pCloud->SetPosition(pos);
        m_pCloud->SetSpriteOrderZ((int)(-2 - y));
    }
    if (m_pMagicWeapon) {
        float s = m_fMagicSwayX;
        if (s <= x - 30) {
            s = x - 30;
            m_bMagicSwayLeft = false;
        }
        if (s >= x + 30) {
            m_bMagicSwayLeft = true;
            s = x + 30 - 1;
        } else {
            s += m_bMagicSwayLeft ? -1.0f : 1.0f;
        }
        m_fMagicSwayX = s;
        float h = 30;
        if (const DBC::FIELD* row = render_util::TableRow(kMagicWeaponShowTable, 101, 6)) {
            const float v = row[5].fValue;
            if (v > 1) h = 32 * v * v;
        }
        m_pMagicWeapon->SetPosition(fVector3(s, y - h, pos.z));
        m_pMagicWeapon->SetSpriteOrderZ((int)(-2 - y));
    }
    if (m_pBodyEffect) {
        m_pBodyEffect->SetPosition(pos);
        m_pBodyEffect->SetSpriteOrderZ((int)(-2 - y));
    }
}

void CRFObj_Actor::SetDir(int facing) {
    m_nDir = facing;
    for (tEntityNode* part : {m_pObject, m_pRide, m_pSwing, m_pHead, m_pCloud, m_pMagicWeapon, m_pBodyEffect})
        if (part) part->SetDir(facing);
}

void CRFObj_Actor::SetOrientation(const fVector3& orientation) {
    if (m_pSprite) m_pSprite->setRotation(orientation.x);
}

void CRFObj_Actor::SetSpriteScaleX(float scale) {
    if (m_pSprite) m_pSprite->setScaleX(scale);
    if (m_pObject) m_pObject->SetSpriteScaleX(scale);
    if (m_pRide) m_pRide->SetSpriteScaleX(scale);
}

void CRFObj_Actor::SetSpriteScaleY(float scale) {
    if (m_pSprite) m_pSprite->setScaleY(scale);
    if (m_pObject) m_pObject->SetSpriteScaleY(scale);
    if (m_pRide) m_pRide->SetSpriteScaleY(scale);
}

void CRFObj_Actor::SetSpriteOrderZ(int z) {
    // Stored only: the render system sorts the entity layers once a frame.
    if (m_pSprite) m_pSprite->_setZOrder(z);
    if (m_pObject) m_pObject->SetSpriteOrderZ(z);
    if (m_pRide) m_pRide->SetSpriteOrderZ(z);
}

int CRFObj_Actor::GetSpriteOrderZ() { return m_pSprite ? m_pSprite->getZOrder() : 0; }

void CRFObj_Actor::SetColor(const cocos2d::ccColor3B& colour) {
    m_Color = colour;
    m_bColor = !(colour.r == 255 && colour.g == 255 && colour.b == 255);
    if (m_pSprite) m_pSprite->setColor(colour);
}

void CRFObj_Actor::SetAlpha(const char& alpha) {
    if (m_pObject) m_pObject->SetAlpha(alpha);
    if (m_pRide) m_pRide->SetAlpha(alpha);
    if (m_pSprite) m_pSprite->setOpacity((GLubyte)alpha);
    for (tEntityNode* part : {m_pSwing, m_pMagicWeapon, m_pBodyEffect})
        if (part) part->SetAlpha(alpha);
}

void CRFObj_Actor::SetAlphaFlag(bool on) {
    for (tEntityNode* part : {m_pObject, m_pRide, m_pSwing, m_pMagicWeapon, m_pBodyEffect})
        if (part) part->SetAlphaFlag(on);
    m_bTranslucent = on;
}

void CRFObj_Actor::SetCloakFlag(bool on) {
    for (tEntityNode* part : {m_pObject, m_pRide, m_pSwing, m_pMagicWeapon, m_pBodyEffect})
        if (part) part->SetCloakFlag(on);
    m_bCloak = on;
}

void CRFObj_Actor::SetVisible(bool visible) {
    if (!m_pSprite) return;
    CWXObj_Object::SetVisible(visible);
    if (m_pSelectSprite) m_pSelectSprite->setVisible(visible);
}

void CRFObj_Actor::StopAllAction() {
    if (m_pSprite) m_pSprite->stopAllActions();
    if (m_pCurAction) {
        m_pCurAction->release();
        m_pCurAction = nullptr;
    }
    for (tEntityNode* part : {m_pRide, m_pSwing, m_pObject})
        if (part) part->StopAllAction();
}

void CRFObj_Actor::Logic() {
    if (m_pPrevSprite && FrameCount() > m_nSwapFrame) DropSprite(m_pPrevSprite);
    for (tEntityNode* part : {m_pObject, m_pRide, m_pSwing, m_pHead, m_pCloud, m_pMagicWeapon, m_pBodyEffect})
        if (part) part->Logic();
}

void CRFObj_Actor::SetAnimationHitEvent(FUNC_ONANIMATIONEVENT fn, unsigned long data) {
    m_fnHit = fn;
    m_nHitData = data;
}

void CRFObj_Actor::SetSelect(bool selected) {
    m_bSelect = selected;
    const DBC::FIELD* row = render_util::TableRow(kTousleTable, 3, 6, {2, 3});
    if (!row) return;
    const std::string folder = render_util::CellText(row, 2), name = render_util::CellText(row, 3);
    const int count = row[4].iValue, interval = row[5].iValue;
    CCSpriteBatchNode* batch =
        SpriteBatchProcess()->GetBatchNodeWithFile(Format("%s/%s.png", folder.c_str(), name.c_str()), -1, nullptr, 0);
    if (!batch) return;
    if (m_pSelectSprite) {
        if (!selected) DropSprite(m_pSelectSprite);
        return;
    }
    if (!selected) return;
    m_pSelectSprite = CCSprite::create();
    if (!m_pSelectSprite) return;
    m_pSelectSprite->retain();
    batch->addChild(m_pSelectSprite);
    CRenderSystem::AddSenceChild(SENCELAYER_SHADOW, batch);
    CCArray* frames = render_util::LoadFrames(Format("%s/%s.plist", folder.c_str(), name.c_str()), name + "_", count,
                                              false);
    if (CCAction* ring = render_util::FrameAction(frames, interval, -1, nullptr, nullptr, nullptr))
        m_pSelectSprite->runAction(ring);
    m_pSelectSprite->setScale(0.8f);
}

void CRFObj_Actor::SetBottomTexture(OBJ_BOTTOM_TEXTURE_TYPE type) {
    if (!m_pSelectSprite) return;
    DropSprite(m_pSelectSprite);
    const char* image = nullptr;
    switch (type) {
        case BOTTOM_TEXTURE_PLAYER: image = "ArtRes/special/selectedplayer.png"; break;
        case BOTTOM_TEXTURE_MONSTER: image = "ArtRes/special/selectedmonster.png"; break;
        case BOTTOM_TEXTURE_SHADOW: image = "ArtRes/special/blackshader.png"; break;
        default: return;
    }
    CCSpriteBatchNode* batch = SpriteBatchProcess()->GetBatchNodeWithFile(image, -1, nullptr, 0);
    if (!batch) return;
    m_pSelectSprite = CCSprite::createWithTexture(batch->getTexture());
    if (!m_pSelectSprite) return;
    m_pSelectSprite->retain();
    CRenderSystem::AddSenceChild(m_nLayer, batch);
    batch->addChild(m_pSelectSprite);
}
