// A horizontal slider made of three sprites: the background, the progress (cut to the value) and
// the thumb. Its value stays within [minimum, maximum]; values picked by touch also within the
// allowed range. Every value set, by touch or by code, sends the value-changed event.
#pragma once

#include "CCControl.h"

NS_CC_BEGIN
class CCSprite;
NS_CC_END

NS_CC_EXT_BEGIN

class CCControlSlider : public CCControl {
public:
    CCControlSlider();
    ~CCControlSlider() override;
    static CCControlSlider* create(const char* bgFile, const char* progressFile, const char* thumbFile);
    static CCControlSlider* create(CCSprite* backgroundSprite, CCSprite* progressSprite,
                                   CCSprite* thumbSprite);
    virtual bool initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite, CCSprite* thumbSprite);

    float getValue() const { return m_value; }
    virtual void setValue(float value);
    float getMinimumValue() const { return m_minimumValue; }
    virtual void setMinimumValue(float minimumValue);
    float getMaximumValue() const { return m_maximumValue; }
    virtual void setMaximumValue(float maximumValue);
    float getMinimumAllowedValue() const { return m_minimumAllowedValue; }
    void setMinimumAllowedValue(float v) { m_minimumAllowedValue = v; }
    float getMaximumAllowedValue() const { return m_maximumAllowedValue; }
    void setMaximumAllowedValue(float v) { m_maximumAllowedValue = v; }

    CCSprite* getThumbSprite() const { return m_thumbSprite; }
    CCSprite* getProgressSprite() const { return m_progressSprite; }
    CCSprite* getBackgroundSprite() const { return m_backgroundSprite; }

    void setEnabled(bool enabled) override;
    // The background's box widened by half a thumb on each side.
    bool isTouchInside(CCTouch* touch) override;
    // The touch in the slider's space, x kept on the background.
    CCPoint locationFromTouch(CCTouch* touch);
    void needsLayout() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

protected:
    void sliderBegan(CCPoint location);
    void sliderMoved(CCPoint location);
    void sliderEnded(CCPoint location);
    float valueForLocation(CCPoint location);

    float m_value = 0;
    float m_minimumValue = 0, m_maximumValue = 1;
    float m_minimumAllowedValue = 0, m_maximumAllowedValue = 1;
    CCSprite* m_thumbSprite = nullptr;       // retained
    CCSprite* m_progressSprite = nullptr;    // retained
    CCSprite* m_backgroundSprite = nullptr;  // retained
};

NS_CC_EXT_END
