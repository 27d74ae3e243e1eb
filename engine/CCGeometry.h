// Points, sizes and rectangles in design points (y up), and the ccp helpers.
#pragma once

#include "CCPlatformMacros.h"

NS_CC_BEGIN

class CCPoint {
public:
    float x = 0, y = 0;
    CCPoint() = default;
    CCPoint(float ax, float ay) : x(ax), y(ay) {}
    void setPoint(float ax, float ay) { x = ax, y = ay; }
    bool equals(const CCPoint& o) const { return x == o.x && y == o.y; }
    bool fuzzyEquals(const CCPoint& o, float variance) const;
    CCPoint operator+(const CCPoint& o) const { return CCPoint(x + o.x, y + o.y); }
    CCPoint operator-(const CCPoint& o) const { return CCPoint(x - o.x, y - o.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    bool operator==(const CCPoint& o) const { return equals(o); }
    bool operator!=(const CCPoint& o) const { return !equals(o); }
    float getLength() const;
    float getDistance(const CCPoint& o) const { return (*this - o).getLength(); }
    float getAngle() const;
    CCPoint normalize() const;
};

class CCSize {
public:
    float width = 0, height = 0;
    CCSize() = default;
    CCSize(float w, float h) : width(w), height(h) {}
    void setSize(float w, float h) { width = w, height = h; }
    bool equals(const CCSize& o) const { return width == o.width && height == o.height; }
    bool operator==(const CCSize& o) const { return equals(o); }
    bool operator!=(const CCSize& o) const { return !equals(o); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
};

class CCRect {
public:
    CCPoint origin;
    CCSize size;
    CCRect() = default;
    CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    void setRect(float x, float y, float w, float h) { origin.setPoint(x, y), size.setSize(w, h); }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& o) const { return origin.equals(o.origin) && size.equals(o.size); }
    bool operator==(const CCRect& o) const { return equals(o); }
    bool containsPoint(const CCPoint& p) const;
    bool intersectsRect(const CCRect& r) const;
    // The overlap of two rectangles; zero size when they do not overlap.
    CCRect intersection(const CCRect& r) const;
    CCRect unionWithRect(const CCRect& r) const;
};

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

#define CCPointMake(x, y) cocos2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(w, h) cocos2d::CCSize((float)(w), (float)(h))
#define CCRectMake(x, y, w, h) cocos2d::CCRect((float)(x), (float)(y), (float)(w), (float)(h))

inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }
inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return a + b; }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return a - b; }
inline CCPoint ccpNeg(const CCPoint& a) { return -a; }
inline CCPoint ccpMult(const CCPoint& a, float s) { return a * s; }
inline CCPoint ccpMidpoint(const CCPoint& a, const CCPoint& b) { return (a + b) * 0.5f; }
inline float ccpDot(const CCPoint& a, const CCPoint& b) { return a.x * b.x + a.y * b.y; }
inline float ccpCross(const CCPoint& a, const CCPoint& b) { return a.x * b.y - a.y * b.x; }
inline CCPoint ccpPerp(const CCPoint& a) { return CCPoint(-a.y, a.x); }
float ccpLength(const CCPoint& a);
float ccpLengthSQ(const CCPoint& a);
float ccpDistance(const CCPoint& a, const CCPoint& b);
float ccpDistanceSQ(const CCPoint& a, const CCPoint& b);
CCPoint ccpNormalize(const CCPoint& a);  // a zero vector stays (1, 0) as the engine does
float ccpToAngle(const CCPoint& a);      // radians, atan2(y, x)
CCPoint ccpForAngle(float a);
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);
CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha);
float ccpAngle(const CCPoint& a, const CCPoint& b);
// Lines A-B and C-D: true when not parallel; S and T are the hit parameters along each line.
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S, float* T);
bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

NS_CC_END
