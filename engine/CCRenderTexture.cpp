#include "CCRenderTexture.h"

#include <SDL.h>

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCRenderer.h"
#include "CCSprite.h"

NS_CC_BEGIN

// --- the target texture ---

CCRenderTargetTexture::~CCRenderTargetTexture() {
    // A target of an earlier renderer went with that renderer.
    if (m_pTarget && m_uGeneration == CCRenderer::sharedRenderer()->getGeneration() &&
        CCRenderer::sharedRenderer()->getSDLRenderer())
        SDL_DestroyTexture(m_pTarget);
}

bool CCRenderTargetTexture::initWithTargetSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    return initWithSize((unsigned int)width, (unsigned int)height);
}

SDL_Texture* CCRenderTargetTexture::getSDLTexture() {
    CCRenderer* r = CCRenderer::sharedRenderer();
    SDL_Renderer* sdl = r->getSDLRenderer();
    if (!sdl) return nullptr;
    if (m_pTarget && m_uGeneration == r->getGeneration()) return m_pTarget;
    Uint32 format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGBA8888;
    m_pTarget =
        SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, (int)getPixelsWide(), (int)getPixelsHigh());
    m_uGeneration = r->getGeneration();
    if (!m_pTarget) {
        CCLog("CCRenderTexture: cannot make a %ux%u target: %s", getPixelsWide(), getPixelsHigh(),
              SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(m_pTarget, SDL_BLENDMODE_BLEND);
    // A new target starts transparent.
    r->pushRenderTarget(m_pTarget);
    r->clear(ccc4(0, 0, 0, 0));
    r->popRenderTarget();
    return m_pTarget;
}

// --- render texture ---

CCRenderTexture::CCRenderTexture() {}

CCRenderTexture::~CCRenderTexture() {
    if (m_bDrawing) end();
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pTexture);
}

CCRenderTexture* CCRenderTexture::create(int width, int height) {
    return create(width, height, kCCTexture2DPixelFormat_RGBA8888);
}

CCRenderTexture* CCRenderTexture::create(int width, int height, CCTexture2DPixelFormat format) {
    CCRenderTexture* rt = new CCRenderTexture();
    return ccAutoreleased(rt, rt->initWithWidthAndHeight(width, height, format));
}

bool CCRenderTexture::initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat) {
    if (!CCNode::init()) return false;
    m_pTexture = new CCRenderTargetTexture();
    if (!m_pTexture->initWithTargetSize(width, height)) {
        CCLog("CCRenderTexture: bad size %dx%d", width, height);
        return false;
    }
    CCSprite* sprite = CCSprite::createWithTexture(m_pTexture);
    if (!sprite) return false;
    setSprite(sprite);
    return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite) {
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
}

void CCRenderTexture::begin() {
    CCRenderer* r = CCRenderer::sharedRenderer();
    SDL_Texture* target = m_pTexture ? m_pTexture->getSDLTexture() : nullptr;
    if (!target) {
        CCLog("CCRenderTexture::begin: no render target; drawing goes to the screen");
        return;
    }
    if (m_bDrawing) {
        CCLog("CCRenderTexture::begin: already drawing into this texture");
        return;
    }
    r->pushRenderTarget(target);
    r->setViewMapping(1, 1, 0, 0, (int)m_pTexture->getPixelsWide(), (int)m_pTexture->getPixelsHigh());
    r->pushMatrix();
    m_bDrawing = true;
}

void CCRenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    begin();
    if (!m_bDrawing) return;
    auto byte = [](float v) { return (GLubyte)(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    CCRenderer::sharedRenderer()->clear(ccc4(byte(red), byte(green), byte(blue), byte(alpha)));
}

void CCRenderTexture::end() {
    if (!m_bDrawing) {
        CCLog("CCRenderTexture::end without begin");
        return;
    }
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->popMatrix();
    r->popRenderTarget();
    m_bDrawing = false;
}

void CCRenderTexture::clear(float red, float green, float blue, float alpha) {
    beginWithClear(red, green, blue, alpha);
    if (m_bDrawing) end();
}

bool CCRenderTexture::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    width = height = 0;
    bool wasDrawing = m_bDrawing;
    if (!wasDrawing) begin();
    if (!m_bDrawing) return false;
    bool ok = CCRenderer::sharedRenderer()->readPixels(rgba, width, height);
    if (!wasDrawing) end();
    return ok;
}

void CCRenderTexture::visit() {
    if (!m_bVisible || !m_pSprite) return;
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->pushMatrix();
    transform();
    m_pSprite->visit();
    draw();
    r->popMatrix();
}

NS_CC_END
