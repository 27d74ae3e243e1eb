// A textured quad: a rectangle of a texture (or of an atlas frame, trimmed or rotated), tinted by
// its colour and opacity. Inside a CCSpriteBatchNode it is drawn by the batch, not by itself.
#pragma once

#include "CCNode.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;
class CCSpriteFrame;
class CCSpriteBatchNode;

class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCSprite();
    ~CCSprite() override;

    static CCSprite* create();
    static CCSprite* create(const char* fileName);
    static CCSprite* create(const char* fileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
    static CCSprite* createWithSpriteFrameName(const char* frameName);

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* frameName);
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const CCRect& rect);

    // --- frames and rectangles ---
    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame);
    // A new (autoreleased) frame describing what is shown.
    virtual CCSpriteFrame* displayFrame();
    virtual void setTextureRect(const CCRect& rect);
    // rect in texture pixels (the upright size when rotated); untrimmedSize becomes the content size.
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    // Where the drawn part starts inside the content rectangle (trimmed frames).
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }
    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }

    virtual void setFlipX(bool flip);
    virtual void setFlipY(bool flip);
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }

    // --- texture and blending ---
    CCTexture2D* getTexture() override { return m_pobTexture; }
    // Inside a batch node only the batch's texture is accepted.
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }

    // --- colour ---
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    // --- batching ---
    CCSpriteBatchNode* getBatchNode() const { return m_pobBatchNode; }
    bool isBatched() const { return m_pobBatchNode != nullptr; }
    void setParent(CCNode* parent) override;
    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;

    void draw() override;
    void visit() override;

protected:
    void setBatchNode(CCSpriteBatchNode* batch);
    void updateColor();
    void setTextureCoords(const CCRect& rect);
    void setVertexRect(const CCRect& rect) { m_obRect = rect; }
    void updateBlendFunc();

    CCTexture2D* m_pobTexture = nullptr;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;
    ccBlendFunc m_sBlendFunc = kCCBlendFuncNormal;
    CCRect m_obRect;
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad;
    bool m_bOpacityModifyRGB = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

NS_CC_END
