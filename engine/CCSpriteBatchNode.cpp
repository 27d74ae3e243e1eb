#include "CCSpriteBatchNode.h"

#include <ctime>

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCRenderer.h"
#include "CCSprite.h"
#include "CCTexture2D.h"

NS_CC_BEGIN

CCSpriteBatchNode::CCSpriteBatchNode() {}

CCSpriteBatchNode::~CCSpriteBatchNode() {
    CC_SAFE_RELEASE(m_pobTexture);
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
    return create(fileImage, capacity, nullptr, 0, 0);
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity,
                                             SEL_CallFuncNLL callback, long long key, long long value) {
    CCSpriteBatchNode* b = new CCSpriteBatchNode();
    return ccAutoreleased(b, b->initWithFile(fileImage, capacity, std::move(callback), key, value));
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity) {
    CCSpriteBatchNode* b = new CCSpriteBatchNode();
    return ccAutoreleased(b, b->initWithTexture(tex, capacity));
}

bool CCSpriteBatchNode::init() {
    return initWithTexture(nullptr, kDefaultSpriteBatchCapacity);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity) {
    if (!CCNode::init()) return false;
    m_blendFunc = kCCBlendFuncNormal;
    m_uCapacity = capacity ? capacity : kDefaultSpriteBatchCapacity;
    m_quads.reserve(m_uCapacity);
    setTexture(tex);
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    return initWithFile(fileImage, capacity, nullptr, 0, 0);
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity, SEL_CallFuncNLL callback,
                                     long long key, long long value) {
    if (!fileImage || !*fileImage) {
        CCLog("CCSpriteBatchNode: no image file");
        return false;
    }
    m_loadCallback = callback;
    m_lLoadKey = key;
    m_lLoadValue = value;
    CCTexture2D* tex =
        CCTextureCache::sharedTextureCache()->addImage(fileImage, std::move(callback), key, value);
    if (!tex) {
        CCLog("CCSpriteBatchNode: no texture for '%s'", fileImage);
        return false;
    }
    return initWithTexture(tex, capacity);
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    if (texture == m_pobTexture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
    if (m_pobTexture && m_pobTexture->hasPremultipliedAlpha())
        m_blendFunc = ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    else
        m_blendFunc = kCCBlendFuncNormal;
}

void CCSpriteBatchNode::addChild(CCNode* child) {
    addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : -1);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : -1);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) return;
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
        CCLog("CCSpriteBatchNode: only sprites can be added");
        return;
    }
    // A sprite made empty (its frame comes later, from an animation) takes the batch's texture.
    if (!sprite->getTexture()) sprite->setTexture(m_pobTexture);
    if (sprite->getTexture() != m_pobTexture) {
        CCLog("CCSpriteBatchNode: a sprite of another texture cannot join the batch");
        return;
    }
    CCNode::addChild(child, zOrder, tag);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    CCNode::removeChild(child, cleanup);
    if (m_children.empty()) m_lLastRemoveTime = (long long)time(nullptr);
}

void CCSpriteBatchNode::visit() {
    if (!m_bVisible) return;
    CCRenderer* renderer = CCRenderer::sharedRenderer();
    renderer->pushMatrix();
    transform();
    draw();
    renderer->popMatrix();
}

static inline ccVertex3F apply(const ccVertex3F& v, const CCAffineTransform& t) {
    return ccVertex3F{t.a * v.x + t.c * v.y + t.tx, t.b * v.x + t.d * v.y + t.ty, v.z};
}

void CCSpriteBatchNode::appendSprite(CCSprite* sprite, const CCAffineTransform& parentToBatch) {
    if (!sprite->isVisible()) return;
    CCAffineTransform m = CCAffineTransformConcat(sprite->nodeToParentTransform(), parentToBatch);
    sprite->sortAllChildren();
    const std::vector<CCNode*>& children = sprite->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        CCSprite* s = dynamic_cast<CCSprite*>(children[i]);
        if (s) appendSprite(s, m);
    }
    const CCRect& r = sprite->getTextureRect();
    if (r.size.width > 0 && r.size.height > 0 && sprite->getDisplayedOpacity() > 0) {
        ccV3F_C4B_T2F_Quad q = sprite->getQuad();
        q.bl.vertices = apply(q.bl.vertices, m);
        q.br.vertices = apply(q.br.vertices, m);
        q.tl.vertices = apply(q.tl.vertices, m);
        q.tr.vertices = apply(q.tr.vertices, m);
        m_quads.push_back(q);
    }
    for (; i < children.size(); ++i) {
        CCSprite* s = dynamic_cast<CCSprite*>(children[i]);
        if (s) appendSprite(s, m);
    }
}

void CCSpriteBatchNode::draw() {
    m_quads.clear();
    sortAllChildren();
    // addChild lets only sprites in.
    for (CCNode* child : m_children) appendSprite(static_cast<CCSprite*>(child), CCAffineTransformIdentity);
    m_uLastQuadCount = (unsigned int)m_quads.size();
    if (m_quads.empty()) return;
    SDL_Texture* t = nullptr;
    if (m_pobTexture) {
        t = m_pobTexture->getSDLTexture();
        if (!t) return;  // pixels not there yet
    }
    CCRenderer::sharedRenderer()->drawQuads(t, m_quads.data(), (int)m_quads.size(), m_blendFunc);
}

NS_CC_END
