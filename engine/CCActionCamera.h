// The orbit camera: the node seen from a camera that circles it, as for a card turning over.
// Drawn in 2D, the turn is the node's projection: it shrinks along one axis by the cosine of the
// angle (mirrored past 90 degrees), about its anchor point. The turn is kept in the node's
// additional transform, so it stays after the action ends, as a camera would.
#pragma once

#include "CCActionInterval.h"

NS_CC_BEGIN

class CCOrbitCamera : public CCActionInterval {
public:
    // Angles in degrees: angleZ is the turn (about the node's y axis when angleX is 0), angleX the
    // direction of the turn's axis within the node's plane. The radius does not change a 2D picture.
    static CCOrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX);
    bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);
    CCAction* copy() override;
    void update(float t) override;

protected:
    float m_fRadius = 0, m_fDeltaRadius = 0;
    float m_fAngleZ = 0, m_fDeltaAngleZ = 0;
    float m_fAngleX = 0, m_fDeltaAngleX = 0;
};

NS_CC_END
