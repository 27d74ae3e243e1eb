// A fading trail behind a moving point: each frame the current position becomes a new point of a
// strip of the stroke's width, and older points fade out over the fade time. The strip is drawn
// in the streak's own space (keep the node itself at the origin of its parent).
#pragma once

#include <vector>

#include "CCNode.h"

NS_CC_BEGIN

class CCTexture2D;

class CCMotionStreak : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCMotionStreak();
    ~CCMotionStreak() override;
    // fade: seconds a point lives; minSeg: least distance between points (-1: a fifth of the stroke).
    static CCMotionStreak* create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  const char* path);
    static CCMotionStreak* create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  CCTexture2D* texture);
    bool initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color, const char* path);
    bool initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color, CCTexture2D* texture);

    // Moves the head of the trail; the node itself does not move.
    void setPosition(const CCPoint& position) override;
    void tintWithColor(const ccColor3B& colors);
    // Drops every point.
    void reset();
    bool isFastMode() const { return m_bFastMode; }
    void setFastMode(bool fastMode) { m_bFastMode = fastMode; }
    bool isStartingPositionInitialized() const { return m_bStartingPositionInitialized; }
    void setStartingPositionInitialized(bool v) { m_bStartingPositionInitialized = v; }
    unsigned int getPointCount() const { return m_uNuPoints; }

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setOpacity(GLubyte) override {}
    GLubyte getOpacity() override { return 0; }

    void update(float dt) override;
    void draw() override;

protected:
    void buildStrip();

    bool m_bFastMode = false;
    bool m_bStartingPositionInitialized = false;
    CCTexture2D* m_pTexture = nullptr;  // retained
    ccBlendFunc m_tBlendFunc = kCCBlendFuncNormal;
    CCPoint m_tPositionR;
    float m_fStroke = 0;
    float m_fFadeDelta = 0;
    float m_fMinSeg = 0;  // squared
    unsigned int m_uMaxPoints = 0;
    unsigned int m_uNuPoints = 0;
    unsigned int m_uPreviousNuPoints = 0;
    std::vector<CCPoint> m_pointVertexes;
    std::vector<float> m_pointState;        // 1 when made, 0 when faded
    std::vector<ccV2F_C4B_T2F> m_vertices;  // two per point
};

NS_CC_END
