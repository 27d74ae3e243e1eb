// Shows part of a sprite by a percentage: a bar that grows from its midpoint along the bar
// change rate, or a radial wipe clockwise from twelve o'clock (anticlockwise when reversed).
// The sprite is drawn by the timer (not as a child), with its colour, opacity and scale.
#pragma once

#include <vector>

#include "CCNode.h"

NS_CC_BEGIN

class CCSprite;

typedef enum {
    kCCProgressTimerTypeRadial,
    kCCProgressTimerTypeBar,
} CCProgressTimerType;

class CCProgressTimer : public CCNodeRGBA {
public:
    CCProgressTimer();
    ~CCProgressTimer() override;
    static CCProgressTimer* create(CCSprite* sprite);
    bool initWithSprite(CCSprite* sprite);

    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type);
    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    bool isReverseDirection() const { return m_bReverseDirection; }
    void setReverseDirection(bool reverse);
    void setReverseProgress(bool reverse) { setReverseDirection(reverse); }
    // The point the bar grows from, or the centre of the radial wipe (0..1 of the sprite).
    const CCPoint& getMidpoint() const { return m_tMidpoint; }
    void setMidpoint(const CCPoint& midpoint);
    // For bars: (1, 0) grows along x only, (0, 1) along y only.
    const CCPoint& getBarChangeRate() const { return m_tBarChangeRate; }
    void setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }

    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override;
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override;

    void draw() override;

protected:
    // A point of the sprite's unit square (0..1, y up) as a vertex of the sprite's quad.
    ccV2F_C4B_T2F vertexAt(const CCPoint& alpha) const;
    void buildBar(std::vector<ccV2F_C4B_T2F>& verts, std::vector<int>& indices) const;
    void buildRadial(std::vector<ccV2F_C4B_T2F>& verts, std::vector<int>& indices) const;

    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0;
    CCSprite* m_pSprite = nullptr;  // retained
    CCPoint m_tMidpoint;
    CCPoint m_tBarChangeRate;
    bool m_bReverseDirection = false;
};

NS_CC_END
