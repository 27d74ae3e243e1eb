// Layers: full-screen nodes that can take touches and the back/menu keys, and a solid-colour layer.
#pragma once

#include "CCKeypadDispatcher.h"
#include "CCNode.h"
#include "CCTouchDispatcher.h"

NS_CC_BEGIN

enum {
    kCCTouchesAllAtOnce = 0,
    kCCTouchesOneByOne = 1,
};
typedef int ccTouchesMode;

class CCLayer : public CCNode, public CCTouchDelegate, public CCKeypadDelegate {
public:
    CCLayer();
    ~CCLayer();
    bool init() override;
    static CCLayer* create();

    void onEnter() override;
    void onExit() override;

    // Registers with the director's touch dispatcher while the layer is on the stage: a standard
    // delegate in all-at-once mode, a swallowing targeted one in one-by-one mode. Override to
    // register differently.
    virtual void registerWithTouchDispatcher();
    virtual bool isTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode() const { return m_eTouchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_nTouchPriority; }

    virtual bool isKeypadEnabled() const { return m_bKeypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);

    // Targeted callbacks: began claims every touch unless overridden.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
    void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
    void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
    void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;

    void keyBackClicked() override {}
    void keyMenuClicked() override {}

protected:
    bool m_bTouchEnabled = false;
    bool m_bKeypadEnabled = false;
    ccTouchesMode m_eTouchMode = kCCTouchesAllAtOnce;
    int m_nTouchPriority = 0;
};

// A rectangle of one colour over the layer's content size.
class CCLayerColor : public CCLayer, public CCRGBAProtocol, public CCBlendProtocol {
public:
    CCLayerColor();
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);
    bool init() override;
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);

    void draw() override;

    void changeWidth(GLfloat w);
    void changeHeight(GLfloat h);
    void changeWidthAndHeight(GLfloat w, GLfloat h);

    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override { return m_realColor; }
    const ccColor3B& getDisplayedColor() override { return m_displayedColor; }
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override { return m_realOpacity; }
    GLubyte getDisplayedOpacity() override { return m_displayedOpacity; }
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }

protected:
    ccColor3B m_realColor = {0, 0, 0}, m_displayedColor = {0, 0, 0};
    GLubyte m_realOpacity = 0, m_displayedOpacity = 0;
    ccBlendFunc m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
};

NS_CC_END
