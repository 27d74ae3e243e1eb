// A nine-slice sprite: the picture cut by its cap insets into corners that keep their size, edges
// that stretch along one axis and a centre that stretches both ways, drawn as nine quads in one
// call. A zero rectangle means the whole picture; zero cap insets mean the centre third.
#pragma once

#include "CCNode.h"
#include "ExtensionMacros.h"

NS_CC_BEGIN
class CCSpriteFrame;
class CCTexture2D;
NS_CC_END

NS_CC_EXT_BEGIN

class CCScale9Sprite : public CCNodeRGBA {
public:
    CCScale9Sprite();
    ~CCScale9Sprite() override;

    // An empty nine-slice sprite: it has a size but draws nothing until it gets a picture.
    static CCScale9Sprite* create();
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(const char* file, CCRect rect);
    static CCScale9Sprite* create(CCRect capInsets, const char* file);
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);

    bool init() override;
    virtual bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect);
    virtual bool initWithFile(CCRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    // The picture: a texture, the rectangle of it (pixels, zero = all), rotated as atlases store it.
    virtual bool initWithTexture(CCTexture2D* texture, CCRect rect, bool rotated, CCRect capInsets);

    // Replaces the picture, keeping the size.
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

    void setContentSize(const CCSize& size) override;
    void setPreferredSize(CCSize size) { setContentSize(size); }
    CCSize getPreferredSize() const { return getContentSize(); }
    // The size of the picture's rectangle.
    const CCSize& getOriginalSize() const { return m_originalSize; }
    CCRect getCapInsets() const { return m_capInsets; }
    void setCapInsets(CCRect capInsets);
    float getInsetLeft() const { return m_insetLeft; }
    float getInsetTop() const { return m_insetTop; }
    float getInsetRight() const { return m_insetRight; }
    float getInsetBottom() const { return m_insetBottom; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    CCTexture2D* getTexture() const { return m_pTexture; }
    void setBlendFunc(ccBlendFunc blendFunc) { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() const { return m_blendFunc; }

    void draw() override;

protected:
    void updateQuads();
    // Texture coordinates of a point of the upright picture (pixels from its top-left corner).
    ccTex2F texCoordAt(float px, float py) const;

    CCTexture2D* m_pTexture = nullptr;  // retained
    CCRect m_rect;                      // in the texture, pixels; the upright size when rotated
    bool m_bRotated = false;
    CCSize m_originalSize;
    CCRect m_capInsets;          // as given
    CCRect m_capInsetsInternal;  // with zero replaced by the centre third
    float m_insetLeft = 0, m_insetTop = 0, m_insetRight = 0, m_insetBottom = 0;
    ccBlendFunc m_blendFunc = kCCBlendFuncNormal;
    ccV3F_C4B_T2F_Quad m_quads[9];
    int m_quadCount = 0;
};

NS_CC_EXT_END
