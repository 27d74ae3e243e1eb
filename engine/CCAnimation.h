// Frame animations: a list of sprite frames, each shown for a number of delay units.
#pragma once

#include <map>
#include <string>

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCGeometry.h"
#include "CCObject.h"

NS_CC_BEGIN

class CCSpriteFrame;
class CCTexture2D;

class CCAnimationFrame : public CCObject {
public:
    CCAnimationFrame() = default;
    ~CCAnimationFrame() override;
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);

    CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    void setSpriteFrame(CCSpriteFrame* frame);
    float getDelayUnits() const { return m_fDelayUnits; }
    void setDelayUnits(float units) { m_fDelayUnits = units; }
    // Sent with the frame by the animate action when set.
    CCDictionary* getUserInfo() const { return m_pUserInfo; }
    void setUserInfo(CCDictionary* info);

private:
    CCSpriteFrame* m_pSpriteFrame = nullptr;
    float m_fDelayUnits = 1;
    CCDictionary* m_pUserInfo = nullptr;
};

class CCAnimation : public CCObject {
public:
    CCAnimation() = default;
    ~CCAnimation() override;

    static CCAnimation* create();
    // Sprite frames shown delay seconds each (one delay unit per frame).
    static CCAnimation* createWithSpriteFrames(CCArray* frames, float delay = 0.0f);
    // CCAnimationFrame objects, delayPerUnit seconds per unit, played loops times.
    static CCAnimation* create(CCArray* animationFrames, float delayPerUnit, unsigned int loops = 1);

    bool init();
    bool initWithSpriteFrames(CCArray* frames, float delay = 0.0f);
    bool initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops);

    void addSpriteFrame(CCSpriteFrame* frame);
    void addSpriteFrameWithFileName(const char* fileName);
    void addSpriteFrameWithTexture(CCTexture2D* texture, const CCRect& rect);

    // Seconds of one pass: total delay units x delay per unit.
    float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float d) { m_fDelayPerUnit = d; }
    // The CCAnimationFrame objects.
    CCArray* getFrames() const { return m_pFrames; }
    void setFrames(CCArray* frames);
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }

private:
    float m_fTotalDelayUnits = 0;
    float m_fDelayPerUnit = 0;
    CCArray* m_pFrames = nullptr;
    bool m_bRestoreOriginalFrame = false;
    unsigned int m_uLoops = 1;
};

// Named animations.
class CCAnimationCache : public CCObject {
public:
    ~CCAnimationCache() override;
    static CCAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    // Null when there is no animation of that name.
    CCAnimation* animationByName(const char* name);

private:
    std::map<std::string, CCAnimation*> m_animations;
};

NS_CC_END
