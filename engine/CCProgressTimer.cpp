#include "CCProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "CCCreate.h"
#include "CCRenderer.h"
#include "CCSprite.h"
#include "CCTexture2D.h"

NS_CC_BEGIN

CCProgressTimer::CCProgressTimer() {}

CCProgressTimer::~CCProgressTimer() {
    CC_SAFE_RELEASE(m_pSprite);
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
    CCProgressTimer* t = new CCProgressTimer();
    return ccAutoreleased(t, t->initWithSprite(sprite));
}

bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
    if (!CCNodeRGBA::init()) return false;
    setPercentage(0);
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    m_tMidpoint = ccp(0.5f, 0.5f);
    m_tBarChangeRate = ccp(1, 1);
    setSprite(sprite);
    return true;
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
    if (sprite == m_pSprite) return;
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : CCSizeZero);
}

void CCProgressTimer::setType(CCProgressTimerType type) {
    m_eType = type;
}

void CCProgressTimer::setPercentage(float percentage) {
    m_fPercentage = std::max(0.0f, std::min(100.0f, percentage));
}

void CCProgressTimer::setReverseDirection(bool reverse) {
    m_bReverseDirection = reverse;
}

void CCProgressTimer::setMidpoint(const CCPoint& midpoint) {
    m_tMidpoint = ccp(std::max(0.0f, std::min(1.0f, midpoint.x)), std::max(0.0f, std::min(1.0f, midpoint.y)));
}

void CCProgressTimer::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    if (m_pSprite) m_pSprite->setColor(color);
}

const ccColor3B& CCProgressTimer::getColor() {
    return m_pSprite ? m_pSprite->getColor() : CCNodeRGBA::getColor();
}

void CCProgressTimer::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    if (m_pSprite) m_pSprite->setOpacity(opacity);
}

GLubyte CCProgressTimer::getOpacity() {
    return m_pSprite ? m_pSprite->getOpacity() : CCNodeRGBA::getOpacity();
}

ccV2F_C4B_T2F CCProgressTimer::vertexAt(const CCPoint& alpha) const {
    // Bilinear over the quad's corners: handles trimmed and rotated frames alike.
    const ccV3F_C4B_T2F_Quad& q = m_pSprite->getQuad();
    auto lerp2 = [&](float bl, float br, float tl, float tr) {
        float bottom = bl + (br - bl) * alpha.x, top = tl + (tr - tl) * alpha.x;
        return bottom + (top - bottom) * alpha.y;
    };
    ccV2F_C4B_T2F v;
    v.vertices.x =
        lerp2(q.bl.vertices.x, q.br.vertices.x, q.tl.vertices.x, q.tr.vertices.x) * m_pSprite->getScaleX();
    v.vertices.y =
        lerp2(q.bl.vertices.y, q.br.vertices.y, q.tl.vertices.y, q.tr.vertices.y) * m_pSprite->getScaleY();
    v.texCoords.u = lerp2(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u);
    v.texCoords.v = lerp2(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v);
    v.colors = q.bl.colors;
    return v;
}

// Adds the rectangle [a, b] of the unit square as two triangles.
static void addRect(std::vector<ccV2F_C4B_T2F>& verts, std::vector<int>& indices, const ccV2F_C4B_T2F& bl,
                    const ccV2F_C4B_T2F& br, const ccV2F_C4B_T2F& tl, const ccV2F_C4B_T2F& tr) {
    int base = (int)verts.size();
    verts.push_back(bl), verts.push_back(br), verts.push_back(tl), verts.push_back(tr);
    int idx[] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    indices.insert(indices.end(), idx, idx + 6);
}

void CCProgressTimer::buildBar(std::vector<ccV2F_C4B_T2F>& verts, std::vector<int>& indices) const {
    float alpha = m_fPercentage / 100.0f;
    // The shown part: alpha of the sprite along the changing axes, centred on the midpoint and
    // pushed back inside the square.
    CCPoint half = ccp((1 - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                       (1 - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y) *
                   0.5f;
    CCPoint lo = m_tMidpoint - half, hi = m_tMidpoint + half;
    if (lo.x < 0) hi.x -= lo.x, lo.x = 0;
    if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
    if (lo.y < 0) hi.y -= lo.y, lo.y = 0;
    if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
    auto rect = [&](float x0, float y0, float x1, float y1) {
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        addRect(verts, indices, vertexAt(ccp(x0, y0)), vertexAt(ccp(x1, y0)), vertexAt(ccp(x0, y1)),
                vertexAt(ccp(x1, y1)));
    };
    if (!m_bReverseDirection) {
        rect(lo.x, lo.y, hi.x, hi.y);
        return;
    }
    // Reversed: everything but that part, along the changing axis.
    if (m_tBarChangeRate.x != 0) {
        rect(0, lo.y, lo.x, hi.y);
        rect(hi.x, lo.y, 1, hi.y);
    } else {
        rect(lo.x, 0, hi.x, lo.y);
        rect(lo.x, hi.y, hi.x, 1);
    }
}

void CCProgressTimer::buildRadial(std::vector<ccV2F_C4B_T2F>& verts, std::vector<int>& indices) const {
    float alpha = m_fPercentage / 100.0f;
    if (alpha <= 0) return;
    const float twoPi = 6.28318530718f;
    const CCPoint& mid = m_tMidpoint;
    // Angles run clockwise from straight up (anticlockwise when reversed); the sweep covers alpha.
    float sign = m_bReverseDirection ? -1.0f : 1.0f;
    auto angleOf = [&](const CCPoint& p) {
        float a = std::atan2(sign * (p.x - mid.x), p.y - mid.y);
        return a < 0 ? a + twoPi : a;
    };
    float sweep = alpha * twoPi;
    // Where a ray from the midpoint at angle a leaves the unit square.
    auto edgePoint = [&](float a) {
        float dx = sign * std::sin(a), dy = std::cos(a);
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - mid.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -mid.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - mid.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -mid.y / dy);
        return ccp(mid.x + dx * t, mid.y + dy * t);
    };
    std::vector<CCPoint> rim;
    rim.push_back(edgePoint(0));
    CCPoint corners[4] = {ccp(1, 1), ccp(1, 0), ccp(0, 0), ccp(0, 1)};
    std::vector<std::pair<float, CCPoint>> passed;
    for (const CCPoint& c : corners) {
        float a = angleOf(c);
        if (a > 0 && a < sweep) passed.push_back({a, c});
    }
    std::sort(passed.begin(), passed.end(),
              [](const std::pair<float, CCPoint>& l, const std::pair<float, CCPoint>& r) {
                  return l.first < r.first;
              });
    for (auto& p : passed) rim.push_back(p.second);
    rim.push_back(alpha >= 1 ? rim.front() : edgePoint(sweep));
    int centre = (int)verts.size();
    verts.push_back(vertexAt(mid));
    for (const CCPoint& p : rim) verts.push_back(vertexAt(p));
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        indices.push_back(centre);
        indices.push_back(centre + 1 + (int)i);
        indices.push_back(centre + 2 + (int)i);
    }
}

void CCProgressTimer::draw() {
    if (!m_pSprite) return;
    if (m_pSprite->getDisplayedOpacity() == 0) return;
    SDL_Texture* t = nullptr;
    if (CCTexture2D* tex = m_pSprite->getTexture()) {
        t = tex->getSDLTexture();
        if (!t) return;
    }
    std::vector<ccV2F_C4B_T2F> verts;
    std::vector<int> indices;
    if (m_eType == kCCProgressTimerTypeBar)
        buildBar(verts, indices);
    else
        buildRadial(verts, indices);
    if (indices.empty()) return;
    CCRenderer::sharedRenderer()->drawTriangles(t, verts.data(), (int)verts.size(), indices.data(),
                                                (int)indices.size(), m_pSprite->getBlendFunc());
}

NS_CC_END
