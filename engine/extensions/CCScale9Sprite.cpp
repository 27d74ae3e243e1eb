#include "CCScale9Sprite.h"

#include <algorithm>

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCRenderer.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

NS_CC_EXT_BEGIN

CCScale9Sprite::CCScale9Sprite() {}

CCScale9Sprite::~CCScale9Sprite() {
    CC_SAFE_RELEASE(m_pTexture);
}

template <class F>
static CCScale9Sprite* make(F init) {
    CCScale9Sprite* s = new CCScale9Sprite();
    return ccAutoreleased(s, init(s));
}

CCScale9Sprite* CCScale9Sprite::create() {
    return make([](CCScale9Sprite* s) { return s->init(); });
}
CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets) {
    return make([&](CCScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}
CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect) {
    return make([&](CCScale9Sprite* s) { return s->initWithFile(file, rect); });
}
CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file) {
    return make([&](CCScale9Sprite* s) { return s->initWithFile(capInsets, file); });
}
CCScale9Sprite* CCScale9Sprite::create(const char* file) {
    return make([&](CCScale9Sprite* s) { return s->initWithFile(file); });
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets) {
    return make([&](CCScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    return make([&](CCScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* name, CCRect capInsets) {
    return make([&](CCScale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* name) {
    return make([&](CCScale9Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool CCScale9Sprite::init() {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(ccp(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets) {
    CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    if (!texture) {
        CCLog("CCScale9Sprite: cannot load %s", file ? file : "(null)");
        return false;
    }
    return initWithTexture(texture, rect, false, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect) {
    return initWithFile(file, rect, CCRectZero);
}

bool CCScale9Sprite::initWithFile(CCRect capInsets, const char* file) {
    return initWithFile(file, CCRectZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file) {
    return initWithFile(file, CCRectZero, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets) {
    if (!spriteFrame || !spriteFrame->getTexture()) {
        CCLog("CCScale9Sprite: no sprite frame");
        return false;
    }
    return initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect(), spriteFrame->isRotated(),
                           capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    return initWithSpriteFrame(spriteFrame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name, CCRect capInsets) {
    CCSpriteFrame* frame =
        name ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) : nullptr;
    if (!frame) {
        CCLog("CCScale9Sprite: no sprite frame named %s", name ? name : "(null)");
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name) {
    return initWithSpriteFrameName(name, CCRectZero);
}

bool CCScale9Sprite::initWithTexture(CCTexture2D* texture, CCRect rect, bool rotated, CCRect capInsets) {
    if (!texture) return false;
    if (!init()) return false;
    texture->retain();
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    if (rect.equals(CCRectZero))
        rect = CCRect(0, 0, (float)texture->getPixelsWide(), (float)texture->getPixelsHigh());
    m_rect = rect;
    m_bRotated = rotated;
    m_originalSize = rect.size;
    setCapInsets(capInsets);
    setContentSize(m_originalSize);
    return true;
}

void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame) {
    if (!spriteFrame || !spriteFrame->getTexture()) return;
    CCSize size = getContentSize();
    CCTexture2D* texture = spriteFrame->getTexture();
    texture->retain();
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    m_rect = spriteFrame->getRect();
    m_bRotated = spriteFrame->isRotated();
    m_originalSize = m_rect.size;
    setCapInsets(m_capInsets);
    setContentSize(size);
}

void CCScale9Sprite::setCapInsets(CCRect capInsets) {
    m_capInsets = capInsets;
    float w = m_originalSize.width, h = m_originalSize.height;
    CCRect c = capInsets.equals(CCRectZero) ? CCRect(w / 3, h / 3, w / 3, h / 3) : capInsets;
    // Keep the centre inside the picture.
    c.origin.x = std::max(0.0f, std::min(w, c.origin.x));
    c.origin.y = std::max(0.0f, std::min(h, c.origin.y));
    c.size.width = std::max(0.0f, std::min(w - c.origin.x, c.size.width));
    c.size.height = std::max(0.0f, std::min(h - c.origin.y, c.size.height));
    m_capInsetsInternal = c;
    m_insetLeft = c.origin.x;
    m_insetTop = c.origin.y;
    m_insetRight = w - c.getMaxX();
    m_insetBottom = h - c.getMaxY();
    updateQuads();
}

void CCScale9Sprite::setInsetLeft(float v) {
    setCapInsets(
        CCRect(v, m_insetTop, m_originalSize.width - v - m_insetRight, m_capInsetsInternal.size.height));
}
void CCScale9Sprite::setInsetTop(float v) {
    setCapInsets(
        CCRect(m_insetLeft, v, m_capInsetsInternal.size.width, m_originalSize.height - v - m_insetBottom));
}
void CCScale9Sprite::setInsetRight(float v) {
    setCapInsets(CCRect(m_insetLeft, m_insetTop, m_originalSize.width - m_insetLeft - v,
                        m_capInsetsInternal.size.height));
}
void CCScale9Sprite::setInsetBottom(float v) {
    setCapInsets(CCRect(m_insetLeft, m_insetTop, m_capInsetsInternal.size.width,
                        m_originalSize.height - m_insetTop - v));
}

void CCScale9Sprite::setContentSize(const CCSize& size) {
    CCNodeRGBA::setContentSize(size);
    updateQuads();
}

ccTex2F CCScale9Sprite::texCoordAt(float px, float py) const {
    float tw = (float)m_pTexture->getPixelsWide(), th = (float)m_pTexture->getPixelsHigh();
    if (m_bRotated) {
        // Stored turned a quarter clockwise: the picture's top runs down the region's right side.
        return ccTex2F{(m_rect.origin.x + (m_rect.size.height - py)) / tw, (m_rect.origin.y + px) / th};
    }
    return ccTex2F{(m_rect.origin.x + px) / tw, (m_rect.origin.y + py) / th};
}

void CCScale9Sprite::updateQuads() {
    m_quadCount = 0;
    if (!m_pTexture || m_pTexture->getPixelsWide() == 0 || m_pTexture->getPixelsHigh() == 0) return;
    float w = m_originalSize.width, h = m_originalSize.height;
    const CCRect& c = m_capInsetsInternal;
    float left = m_insetLeft, right = m_insetRight, top = m_insetTop, bottom = m_insetBottom;
    float W = getContentSize().width, H = getContentSize().height;
    // Corners keep their size unless the whole is smaller than the two of them.
    float dl = left, dr = right, db = bottom, dt = top;
    if (W < left + right) {
        float k = left + right > 0 ? W / (left + right) : 0;
        dl = left * k, dr = right * k;
    }
    if (H < top + bottom) {
        float k = top + bottom > 0 ? H / (top + bottom) : 0;
        db = bottom * k, dt = top * k;
    }
    float xs[4] = {0, dl, W - dr, W};
    float sxs[4] = {0, left, c.getMaxX(), w};
    float ys[4] = {0, db, H - dt, H};        // node space, up
    float sys[4] = {h, h - bottom, top, 0};  // picture, from its top
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
            if (sxs[col + 1] - sxs[col] <= 0 || sys[row] - sys[row + 1] <= 0) continue;
            ccV3F_C4B_T2F_Quad& q = m_quads[m_quadCount++];
            ccColor4B white = {255, 255, 255, 255};
            q.bl = {{x0, y0, 0}, white, texCoordAt(sxs[col], sys[row])};
            q.br = {{x1, y0, 0}, white, texCoordAt(sxs[col + 1], sys[row])};
            q.tl = {{x0, y1, 0}, white, texCoordAt(sxs[col], sys[row + 1])};
            q.tr = {{x1, y1, 0}, white, texCoordAt(sxs[col + 1], sys[row + 1])};
        }
    }
}

void CCScale9Sprite::draw() {
    if (m_quadCount == 0 || !m_pTexture || _displayedOpacity == 0) return;
    SDL_Texture* t = m_pTexture->getSDLTexture();
    if (!t) return;
    ccColor4B c = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    for (int i = 0; i < m_quadCount; ++i)
        m_quads[i].tl.colors = m_quads[i].bl.colors = m_quads[i].tr.colors = m_quads[i].br.colors = c;
    CCRenderer::sharedRenderer()->drawQuads(t, m_quads, m_quadCount, m_blendFunc);
}

NS_CC_EXT_END
