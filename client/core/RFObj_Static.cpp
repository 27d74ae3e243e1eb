#include "RFObj_Static.h"

#include "CCCommon.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "Common.h"
#include "RenderSystem.h"
#include "RenderUtil.h"
#include "object/Object.h"
#include "res/SpriteBatchProcess.h"
#include "ui/CCLabelTTFStroke.h"

using namespace cocos2d;

FUNC_LOADREPORT CRFObj_Static::m_pFunc = nullptr;
CWorldInterface CRFObj_Static::InterFace;

CRFObj_Static::CRFObj_Static() : CWXObj_Object("StaticEntity") {}

CRFObj_Static::~CRFObj_Static() {
    // Destroy normally took everything away; this covers an object freed another way.
    EndEffect(m_pEffect);
    if (m_pLabel) {
        m_pLabel->removeFromParentAndCleanup(true);
        m_pLabel->release();
    }
    if (m_pSprite) {
        m_pSprite->removeFromParentAndCleanup(true);
        m_pSprite->release();
    }
}

void CRFObj_Static::TakeSprite(CCSprite* sprite) {
    if (sprite == m_pSprite) return;
    if (sprite) sprite->retain();
    if (m_pSprite) m_pSprite->release();
    m_pSprite = sprite;
}

void CRFObj_Static::loadingCallBack(CCObject* object) {
    CRFObj_Static* self = dynamic_cast<CRFObj_Static*>(object);
    if (!m_pFunc || !self) return;
    (InterFace.*m_pFunc)(self->m_nLoadA, self->m_nLoadB);
}

void CRFObj_Static::StaObj_SetMeshFileAnSync(const char* file, FUNC_LOADREPORT fn, short a, short b,
                                             cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2) {
    if (!fn) return;
    m_nLoadA = a;
    m_nLoadB = b;
    RegisterLoadCallBack(fn);
    if (file) CCTextureCache::sharedTextureCache()->addImage(file, load, loadArg1, loadArg2);
    loadingCallBack(this);
}

bool CRFObj_Static::IsCacheLoad(const char* file) {
    return file && CCTextureCache::sharedTextureCache()->addImage(file, nullptr, 0, 0) != nullptr;
}

void CRFObj_Static::StaObj_SetMeshFile(const char* file, float z) {
    if (!file || m_pSprite) return;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file, nullptr, 0, 0);
    if (!texture) return;
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    if (!sprite) {
        CCLog("%s failed", file);
        return;
    }
    TakeSprite(sprite);
    sprite->setAnchorPoint(CCPoint(0, 1));
    CRenderSystem::AddSenceChild(m_nLayer, sprite, (int)z);
}

void CRFObj_Static::StaObj_UserDefined(CCSprite* sprite, float z) {
    if (!sprite) {
        CCLog("Invalid parameters!!");
        return;
    }
    // Held with a reference of our own: Destroy takes it out of the layer.
    TakeSprite(sprite);
    sprite->setAnchorPoint(CCPoint(0, 0));
    CRenderSystem::AddSenceChild(m_nLayer, sprite, (int)z);
}

void CRFObj_Static::DropBatchedSprite() {
    if (!m_pSprite || !m_pSprite->getBatchNode()) return;
    m_pSprite->removeFromParentAndCleanup(true);
    TakeSprite(nullptr);
}

void CRFObj_Static::StaObj_Defined(const char* file, float z, float scale, const char* label, int labelColour,
                                   int fontSize, bool labelVisible, int batchTag) {
    if (!file) return;
    DropBatchedSprite();
    CCSpriteBatchNode* batch = SpriteBatchProcess()->GetBatchNodeWithFile(file, batchTag, nullptr, 0);
    if (!batch) return;
    if (!m_pSprite) {
        if (batch->getParent()) CRenderSystem::RemoveSenceLayer(m_nLayer, batch, false);
        CRenderSystem::AddSenceChild(m_nLayer, batch, (int)z);
        CCSprite* sprite = CCSprite::createWithTexture(batch->getTexture());
        if (!sprite) return;
        TakeSprite(sprite);
        batch->addChild(sprite);
    }
    FinishDefined(scale, label, labelColour, fontSize, labelVisible);
}

void CRFObj_Static::StaObj_DefinedBachNode(const char* base, const char* frameName, float z, float scale,
                                           const char* label, int labelColour, int fontSize, bool labelVisible,
                                           int batchTag) {
    if (!base || !frameName) return;
    DropBatchedSprite();
    CCSpriteBatchNode* batch =
        SpriteBatchProcess()->GetBatchNodeWithFile(render_util::Format("%s.png", base), batchTag, nullptr, 0);
    if (!batch) return;
    if (!m_pSprite) {
        if (batch->getParent()) CRenderSystem::RemoveSenceLayer(m_nLayer, batch, false);
        CRenderSystem::AddSenceChild(m_nLayer, batch, (int)z);
        CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile(render_util::Format("%s.plist", base).c_str());
        CCSprite* sprite = CCSprite::create();
        if (!sprite) return;
        TakeSprite(sprite);
        batch->addChild(sprite);
        if (CCSpriteFrame* frame = frames->spriteFrameByName(frameName)) sprite->setDisplayFrame(frame);
    }
    FinishDefined(scale, label, labelColour, fontSize, labelVisible);
}

void CRFObj_Static::FinishDefined(float scale, const char* label, int labelColour, int fontSize, bool labelVisible) {
    m_pSprite->setScale(scale);
    m_pSprite->setAnchorPoint(CCPoint(0, 0));
    if (!label || !*label) return;
    Detach_Lable();
    CCLabelTTFStrokeEx* made =
        CCLabelTTFStrokeEx::createWithBatchNode(label, "Helvetica-Bold", (float)fontSize, ccc3(255, 255, 255),
                                                CCSize(0, 0), 1.0f, ccc3(0, 0, 0), kCCTextAlignmentCenter,
                                                kCCVerticalTextAlignmentCenter);
    if (!made) return;
    m_pLabel = made;
    m_pLabel->retain();
    m_pLabel->setColor(colorToccc3(labelColour));
    m_pLabel->setAnchorPoint(CCPoint(0, 0));
    m_pLabel->setVisible(labelVisible);
    if (CCSpriteBatchNode* node = m_pLabel->getBatchNode()) CRenderSystem::AddSenceChild(SENCELAYER_ENTITY, node);
}

void CRFObj_Static::Detach_Lable() {
    if (!m_pLabel) return;
    if (m_pLabel->getBatchNode())
        m_pLabel->removeFromParentAndCleanup(true);
    else
        CRenderSystem::RemoveSenceLayer(SENCELAYER_ENTITY, m_pLabel, true);
    m_pLabel->release();
    m_pLabel = nullptr;
}

void CRFObj_Static::SetPosition(const fVector3& pos) {
    if (m_pSprite) m_pSprite->setPosition(CCPoint(pos.x, pos.y));
    if (m_pEffect) m_pEffect->SetPosition(pos);
    if (m_pLabel && m_pSprite) {
        const CCSize size = m_pSprite->getContentSize();
        const float width = m_pLabel->getContentSize().width;
        m_pLabel->setPosition(CCPoint(pos.x + (size.width - width) * 0.5f, pos.y + size.height * 0.75f));
    }
}

void CRFObj_Static::SetVisible(bool visible) {
    if (m_pSprite) m_pSprite->setVisible(visible);
}

void CRFObj_Static::SetNameVisible(bool visible) {
    if (m_pLabel) m_pLabel->setVisible(visible);
}

void CRFObj_Static::SetAlpha(const char& alpha) {
    if (m_pSprite) m_pSprite->setOpacity((GLubyte)alpha);
    if (m_pLabel) m_pLabel->setOpacity((GLubyte)alpha);
}

void CRFObj_Static::SetOrientation(const fVector3& orientation) {
    if (m_pSprite) m_pSprite->setRotation(orientation.x);
}

void CRFObj_Static::Attach_Effect_Tousle(const char* folder, const char*, const char* name, const char*, int kind,
                                         int direction, SENCELAYER layer, bool flipX, int frameCount, int delayMs,
                                         int repeat, cocos2d::SEL_CallFuncND done, void* data, float scale,
                                         int batchTag, float anchorXPercent, float anchorYPercent) {
    Detach_Effect();
    PlayTousleOn(m_pEffect, folder, name, kind, direction, layer, flipX, frameCount, delayMs, repeat, done, data,
                 scale, batchTag, anchorXPercent, anchorYPercent);
}

void CRFObj_Static::Detach_Effect() { EndEffect(m_pEffect); }

void CRFObj_Static::Destroy() {
    if (m_pSprite) {
        if (m_pSprite->getBatchNode()) {
            m_pSprite->removeFromParentAndCleanup(true);
        } else {
            // A sprite of its own takes its image with it.
            CCTexture2D* texture = m_pSprite->getTexture();
            if (texture) texture->retain();
            CRenderSystem::RemoveSenceLayer(m_nLayer, m_pSprite, true);
            m_pSprite->removeFromParentAndCleanup(true);
            if (texture) {
                CCTextureCache::sharedTextureCache()->removeTexture(texture);
                texture->release();
            }
        }
        TakeSprite(nullptr);
    }
    Detach_Effect();
    Detach_Lable();
    CWXObj_Object::Destroy();
}
