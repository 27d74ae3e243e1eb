#include "CCGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

NS_CC_BEGIN

const CCPoint CCPointZero(0, 0);
const CCSize CCSizeZero(0, 0);
const CCRect CCRectZero(0, 0, 0, 0);

bool CCPoint::fuzzyEquals(const CCPoint& o, float v) const {
    return x - v <= o.x && o.x <= x + v && y - v <= o.y && o.y <= y + v;
}
float CCPoint::getLength() const { return std::sqrt(x * x + y * y); }
float CCPoint::getAngle() const { return std::atan2(y, x); }
CCPoint CCPoint::normalize() const { return ccpNormalize(*this); }

bool CCRect::containsPoint(const CCPoint& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

CCRect CCRect::intersection(const CCRect& r) const {
    float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
    float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
    if (x1 <= x0 || y1 <= y0) return CCRect(x0, y0, 0, 0);
    return CCRect(x0, y0, x1 - x0, y1 - y0);
}

CCRect CCRect::unionWithRect(const CCRect& r) const {
    float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
    return CCRect(x0, y0, x1 - x0, y1 - y0);
}

float ccpLength(const CCPoint& a) { return std::sqrt(ccpLengthSQ(a)); }
float ccpLengthSQ(const CCPoint& a) { return ccpDot(a, a); }
float ccpDistance(const CCPoint& a, const CCPoint& b) { return ccpLength(a - b); }
float ccpDistanceSQ(const CCPoint& a, const CCPoint& b) { return ccpLengthSQ(a - b); }

CCPoint ccpNormalize(const CCPoint& a) {
    float len = ccpLength(a);
    if (len == 0.f) return CCPoint(1.f, 0.f);
    return a / len;
}

float ccpToAngle(const CCPoint& a) { return std::atan2(a.y, a.x); }
CCPoint ccpForAngle(float a) { return CCPoint(std::cos(a), std::sin(a)); }

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    CCPoint r = v - pivot;
    float c = std::cos(angle), s = std::sin(angle);
    return CCPoint(r.x * c - r.y * s, r.x * s + r.y * c) + pivot;
}

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) { return a * (1.f - alpha) + b * alpha; }

float ccpAngle(const CCPoint& a, const CCPoint& b) {
    float angle = std::acos(ccpDot(ccpNormalize(a), ccpNormalize(b)));
    if (std::fabs(angle) < FLT_EPSILON) return 0.f;
    return angle;
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S,
                      float* T) {
    // Parallel or degenerate lines have no single crossing.
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;
    const float BAx = B.x - A.x, BAy = B.y - A.y;
    const float DCx = D.x - C.x, DCy = D.y - C.y;
    const float ACx = A.x - C.x, ACy = A.y - C.y;
    const float denom = DCy * BAx - DCx * BAy;
    if (denom == 0) return false;
    if (S) *S = (DCx * ACy - DCy * ACx) / denom;
    if (T) *T = (BAx * ACy - BAy * ACx) / denom;
    return true;
}

bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float s, t;
    return ccpLineIntersect(A, B, C, D, &s, &t) && s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float s, t;
    if (ccpLineIntersect(A, B, C, D, &s, &t)) return A + (B - A) * s;
    return CCPointZero;
}

NS_CC_END
