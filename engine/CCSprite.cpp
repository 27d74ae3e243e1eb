#include "CCSprite.h"

#include <algorithm>
#include <cstring>

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCRenderer.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

NS_CC_BEGIN

CCSprite::CCSprite() {
    memset(&m_sQuad, 0, sizeof(m_sQuad));
}

CCSprite::~CCSprite() {
    CC_SAFE_RELEASE(m_pobTexture);
}

template <typename Init>
static CCSprite* makeSprite(Init init) {
    CCSprite* s = new CCSprite();
    return ccAutoreleased(s, init(s));
}

CCSprite* CCSprite::create() {
    return makeSprite([](CCSprite* s) { return s->init(); });
}

CCSprite* CCSprite::create(const char* fileName) {
    return makeSprite([&](CCSprite* s) { return s->initWithFile(fileName); });
}

CCSprite* CCSprite::create(const char* fileName, const CCRect& rect) {
    return makeSprite([&](CCSprite* s) { return s->initWithFile(fileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
    return makeSprite([&](CCSprite* s) { return s->initWithTexture(texture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return makeSprite([&](CCSprite* s) { return s->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
    return makeSprite([&](CCSprite* s) { return s->initWithSpriteFrame(frame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* frameName) {
    return makeSprite([&](CCSprite* s) { return s->initWithSpriteFrameName(frameName); });
}

bool CCSprite::init() {
    return initWithTexture(nullptr, CCRectZero, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture) {
    if (!texture) {
        CCLog("CCSprite: initWithTexture without a texture");
        return false;
    }
    CCSize s = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, s.width, s.height), false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
    if (!CCNodeRGBA::init()) return false;
    m_pobBatchNode = nullptr;
    m_bOpacityModifyRGB = false;
    m_sBlendFunc = kCCBlendFuncNormal;
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_obUnflippedOffsetPositionFromCenter = CCPointZero;
    memset(&m_sQuad, 0, sizeof(m_sQuad));
    updateColor();
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithFile(const char* fileName) {
    if (!fileName || !*fileName) {
        CCLog("CCSprite: initWithFile without a file name");
        return false;
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    if (!texture) return false;
    CCSize s = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, s.width, s.height), false);
}

bool CCSprite::initWithFile(const char* fileName, const CCRect& rect) {
    if (!fileName || !*fileName) {
        CCLog("CCSprite: initWithFile without a file name");
        return false;
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) {
        CCLog("CCSprite: initWithSpriteFrame without a frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), false)) return false;
    setDisplayFrame(frame);
    return true;
}

bool CCSprite::initWithSpriteFrameName(const char* frameName) {
    if (!frameName) return false;
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    return frame ? initWithSpriteFrame(frame) : false;
}

// ---- frames and rectangles ----

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
    if (!frame) {
        CCLog("CCSprite: setDisplayFrame without a frame");
        return;
    }
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* texture = frame->getTexture();
    if (texture != m_pobTexture) setTexture(texture);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) {
    if (!frame) return false;
    return frame->getRect().equals(m_obRect) && frame->getTexture() == m_pobTexture &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

CCSpriteFrame* CCSprite::displayFrame() {
    return CCSpriteFrame::createWithTexture(m_pobTexture, m_obRect, m_bRectRotated,
                                            m_obUnflippedOffsetPositionFromCenter, m_obContentSize);
}

void CCSprite::setTextureRect(const CCRect& rect) {
    setTextureRect(rect, false, rect.size);
}

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    CCPoint relative = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) relative.x = -relative.x;
    if (m_bFlipY) relative.y = -relative.y;
    m_obOffsetPosition.x = relative.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relative.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    float x1 = m_obOffsetPosition.x, y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width, y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = ccVertex3F{x1, y1, 0};
    m_sQuad.br.vertices = ccVertex3F{x2, y1, 0};
    m_sQuad.tl.vertices = ccVertex3F{x1, y2, 0};
    m_sQuad.tr.vertices = ccVertex3F{x2, y2, 0};
}

void CCSprite::setTextureCoords(const CCRect& rect) {
    CCTexture2D* tex = m_pobTexture;
    if (!tex || tex->getPixelsWide() == 0 || tex->getPixelsHigh() == 0) return;
    float aw = (float)tex->getPixelsWide(), ah = (float)tex->getPixelsHigh();
    // A region stored turned 90 degrees clockwise spans its height across the atlas.
    float spanX = m_bRectRotated ? rect.size.height : rect.size.width;
    float spanY = m_bRectRotated ? rect.size.width : rect.size.height;
    float left = rect.origin.x / aw, right = (rect.origin.x + spanX) / aw;
    float top = rect.origin.y / ah, bottom = (rect.origin.y + spanY) / ah;
    if (m_bRectRotated) {
        // The picture's top is at the region's right.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.texCoords = ccTex2F{left, top};
        m_sQuad.br.texCoords = ccTex2F{left, bottom};
        m_sQuad.tl.texCoords = ccTex2F{right, top};
        m_sQuad.tr.texCoords = ccTex2F{right, bottom};
    } else {
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        m_sQuad.bl.texCoords = ccTex2F{left, bottom};
        m_sQuad.br.texCoords = ccTex2F{right, bottom};
        m_sQuad.tl.texCoords = ccTex2F{left, top};
        m_sQuad.tr.texCoords = ccTex2F{right, top};
    }
}

void CCSprite::setFlipX(bool flip) {
    if (m_bFlipX == flip) return;
    m_bFlipX = flip;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void CCSprite::setFlipY(bool flip) {
    if (m_bFlipY == flip) return;
    m_bFlipY = flip;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// ---- texture, blending, colour ----

void CCSprite::setTexture(CCTexture2D* texture) {
    if (m_pobBatchNode && texture != m_pobBatchNode->getTexture()) {
        CCLog("CCSprite: a sprite in a batch node must use the batch's texture");
        return;
    }
    if (texture == m_pobTexture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
    updateBlendFunc();
}

void CCSprite::updateBlendFunc() {
    if (m_pobTexture && m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(true);
    } else {
        m_sBlendFunc = kCCBlendFuncNormal;
        setOpacityModifyRGB(false);
    }
}

void CCSprite::updateColor() {
    ccColor4B c = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    if (m_bOpacityModifyRGB) {
        c.r = (GLubyte)(c.r * _displayedOpacity / 255);
        c.g = (GLubyte)(c.g * _displayedOpacity / 255);
        c.b = (GLubyte)(c.b * _displayedOpacity / 255);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = c;
}

void CCSprite::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCSprite::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify) {
    if (m_bOpacityModifyRGB == modify) return;
    m_bOpacityModifyRGB = modify;
    updateColor();
}

// ---- batching ----

void CCSprite::setParent(CCNode* parent) {
    CCNodeRGBA::setParent(parent);
    CCSpriteBatchNode* batch = dynamic_cast<CCSpriteBatchNode*>(parent);
    if (!batch) {
        CCSprite* sprite = dynamic_cast<CCSprite*>(parent);
        if (sprite) batch = sprite->getBatchNode();
    }
    setBatchNode(batch);
}

void CCSprite::setBatchNode(CCSpriteBatchNode* batch) {
    m_pobBatchNode = batch;
    for (CCNode* child : m_children) {
        CCSprite* s = dynamic_cast<CCSprite*>(child);
        if (s) s->setBatchNode(batch);
    }
}

void CCSprite::addChild(CCNode* child) {
    addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : -1);
}

void CCSprite::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : -1);
}

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) return;
    if (m_pobBatchNode) {
        CCSprite* s = dynamic_cast<CCSprite*>(child);
        if (s && !s->getTexture()) s->setTexture(m_pobBatchNode->getTexture());
        if (!s || s->getTexture() != m_pobBatchNode->getTexture()) {
            CCLog("CCSprite: children of a batched sprite must be sprites of the batch's texture");
            return;
        }
    }
    CCNodeRGBA::addChild(child, zOrder, tag);
}

// ---- drawing ----

void CCSprite::draw() {
    if (m_pobBatchNode) return;
    if (m_obRect.size.width <= 0 || m_obRect.size.height <= 0 || _displayedOpacity == 0) return;
    SDL_Texture* t = nullptr;
    if (m_pobTexture) {
        // A texture still waiting for its pixels shows nothing.
        t = m_pobTexture->getSDLTexture();
        if (!t) return;
    }
    CCRenderer::sharedRenderer()->drawQuad(t, m_sQuad, m_sBlendFunc);
}

void CCSprite::visit() {
    // The batch node draws its sprites (and their sprite children) itself.
    if (m_pobBatchNode) return;
    CCNodeRGBA::visit();
}

NS_CC_END
