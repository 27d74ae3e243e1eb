// Draws all its sprites (and their sprite children), which share its texture, with one
// CCRenderer::drawQuads call per frame, in z order.
#pragma once

#include <vector>

#include "CCNode.h"
#include "CCTextureCache.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCSprite;
class CCTexture2D;

static const unsigned int kDefaultSpriteBatchCapacity = 29;

class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    CCSpriteBatchNode();
    ~CCSpriteBatchNode() override;

    static CCSpriteBatchNode* create(const char* fileImage,
                                     unsigned int capacity = kDefaultSpriteBatchCapacity);
    // The image comes through the texture cache's addImage with the completion callback, key and
    // value (a client cache may call back when a pending image arrives). Null when the cache
    // gives no texture.
    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity, SEL_CallFuncNLL callback,
                                     long long key, long long value);
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex,
                                                unsigned int capacity = kDefaultSpriteBatchCapacity);

    bool init() override;
    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity, SEL_CallFuncNLL callback, long long key,
                      long long value);

    CCTexture2D* getTexture() override { return m_pobTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_blendFunc; }

    // Only sprites of the batch's texture are taken (a sprite without a texture adopts it); anything
    // else is refused with a log line.
    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    // Removing the last sprite one at a time stamps the time (see getLastRemoveTime).
    void removeChild(CCNode* child, bool cleanup) override;

    void visit() override;
    void draw() override;

    unsigned int getCapacity() const { return m_uCapacity; }
    // Quads sent by the last draw.
    unsigned int getLastQuadCount() const { return m_uLastQuadCount; }

    // Keep time for shared batches: seconds an empty batch may stay; -1 = not released for age.
    void setKeepTime(int seconds) { m_nKeepTime = seconds; }
    int getKeepTime() const { return m_nKeepTime; }
    // Wall-clock seconds when removing one child left the batch without sprites; 0 at creation.
    long long getLastRemoveTime() const { return m_lLastRemoveTime; }
    void setLastRemoveTime(long long seconds) { m_lLastRemoveTime = seconds; }
    // The completion request the batch was created with.
    const SEL_CallFuncNLL& getLoadCallback() const { return m_loadCallback; }
    long long getLoadKey() const { return m_lLoadKey; }
    long long getLoadValue() const { return m_lLoadValue; }

protected:
    void appendSprite(CCSprite* sprite, const CCAffineTransform& toBatch);

    CCTexture2D* m_pobTexture = nullptr;
    ccBlendFunc m_blendFunc = kCCBlendFuncNormal;
    unsigned int m_uCapacity = kDefaultSpriteBatchCapacity;
    unsigned int m_uLastQuadCount = 0;
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;

    int m_nKeepTime = -1;
    long long m_lLastRemoveTime = 0;
    SEL_CallFuncNLL m_loadCallback;
    long long m_lLoadKey = 0;
    long long m_lLoadValue = 0;
};

NS_CC_END
