#include "CCActionCamera.h"

#include <cmath>

#include "CCNode.h"

NS_CC_BEGIN

CCOrbitCamera* CCOrbitCamera::create(float t, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    CCOrbitCamera* a = new CCOrbitCamera();
    a->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    a->autorelease();
    return a;
}

bool CCOrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    m_fRadius = radius, m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ, m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX, m_fDeltaAngleX = deltaAngleX;
    return CCActionInterval::initWithDuration(t);
}

CCAction* CCOrbitCamera::copy() {
    CCOrbitCamera* a = new CCOrbitCamera();
    a->initWithDuration(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ, m_fAngleX,
                        m_fDeltaAngleX);
    return a;
}

void CCOrbitCamera::update(float t) {
    if (!m_pTarget) return;
    float turn = CC_DEGREES_TO_RADIANS(m_fAngleZ + m_fDeltaAngleZ * t);
    float axis = CC_DEGREES_TO_RADIANS(m_fAngleX + m_fDeltaAngleX * t);
    float c = std::cos(turn);
    if (std::fabs(c) < 1e-6f) c = 0;  // edge-on
    // Shrink by c along u = (cos axis, sin axis): S = I + (c - 1) u u^T, about the anchor point.
    float ux = std::cos(axis), uy = std::sin(axis), k = c - 1;
    CCAffineTransform s = {1 + k * ux * ux, k * ux * uy, k * ux * uy, 1 + k * uy * uy, 0, 0};
    const CCPoint& ap = m_pTarget->getAnchorPointInPoints();
    s.tx = ap.x - (s.a * ap.x + s.c * ap.y);
    s.ty = ap.y - (s.b * ap.x + s.d * ap.y);
    // The node applies its additional transform in its parent's space: conjugate by its own.
    m_pTarget->setAdditionalTransform(CCAffineTransformIdentity);
    CCAffineTransform node = m_pTarget->nodeToParentTransform();
    float det = node.a * node.d - node.b * node.c;
    if (std::fabs(det) < 1e-12f) return;
    CCAffineTransform inv = CCAffineTransformInvert(node);
    m_pTarget->setAdditionalTransform(CCAffineTransformConcat(CCAffineTransformConcat(inv, s), node));
}

NS_CC_END
