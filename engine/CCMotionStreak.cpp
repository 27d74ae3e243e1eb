#include "CCMotionStreak.h"

#include <cmath>

#include "CCCreate.h"
#include "CCRenderer.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

NS_CC_BEGIN

CCMotionStreak::CCMotionStreak() {}

CCMotionStreak::~CCMotionStreak() {
    CC_SAFE_RELEASE(m_pTexture);
}

CCMotionStreak* CCMotionStreak::create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                       const char* path) {
    CCMotionStreak* s = new CCMotionStreak();
    return ccAutoreleased(s, s->initWithFade(fade, minSeg, stroke, color, path));
}

CCMotionStreak* CCMotionStreak::create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                       CCTexture2D* texture) {
    CCMotionStreak* s = new CCMotionStreak();
    return ccAutoreleased(s, s->initWithFade(fade, minSeg, stroke, color, texture));
}

bool CCMotionStreak::initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  const char* path) {
    // A missing texture leaves a plain coloured strip.
    CCTexture2D* texture = path && *path ? CCTextureCache::sharedTextureCache()->addImage(path) : nullptr;
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool CCMotionStreak::initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  CCTexture2D* texture) {
    if (!CCNodeRGBA::init()) return false;
    CCNode::setPosition(CCPointZero);
    setAnchorPoint(CCPointZero);
    ignoreAnchorPointForPosition(true);
    m_bStartingPositionInitialized = false;
    m_tPositionR = CCPointZero;
    m_bFastMode = true;
    m_fMinSeg = (minSeg == -1.0f) ? stroke / 5.0f : minSeg;
    m_fMinSeg *= m_fMinSeg;
    m_fStroke = stroke;
    m_fFadeDelta = fade > 0 ? 1.0f / fade : 1e9f;
    m_uMaxPoints = (unsigned int)(fade * 60.0f) + 2;
    m_uNuPoints = m_uPreviousNuPoints = 0;
    m_pointState.assign(m_uMaxPoints, 0);
    m_pointVertexes.assign(m_uMaxPoints, CCPointZero);
    m_vertices.assign(m_uMaxPoints * 2, ccV2F_C4B_T2F{});
    m_tBlendFunc = kCCBlendFuncNormal;
    setTexture(texture);
    setColor(color);
    scheduleUpdate();
    return true;
}

void CCMotionStreak::setPosition(const CCPoint& position) {
    m_bStartingPositionInitialized = true;
    m_tPositionR = position;
}

void CCMotionStreak::setTexture(CCTexture2D* texture) {
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

void CCMotionStreak::tintWithColor(const ccColor3B& colors) {
    setColor(colors);
    for (unsigned int i = 0; i < m_uNuPoints * 2; ++i) {
        m_vertices[i].colors.r = colors.r;
        m_vertices[i].colors.g = colors.g;
        m_vertices[i].colors.b = colors.b;
    }
}

void CCMotionStreak::reset() {
    m_uNuPoints = 0;
}

void CCMotionStreak::update(float dt) {
    if (!m_bStartingPositionInitialized) return;
    float fade = dt * m_fFadeDelta;
    // Age every point; faded ones drop out and the rest move down.
    unsigned int moved = 0;
    for (unsigned int i = 0; i < m_uNuPoints; ++i) {
        m_pointState[i] -= fade;
        if (m_pointState[i] <= 0) {
            ++moved;
            continue;
        }
        unsigned int to = i - moved;
        if (moved > 0) {
            m_pointState[to] = m_pointState[i];
            m_pointVertexes[to] = m_pointVertexes[i];
            m_vertices[to * 2] = m_vertices[i * 2];
            m_vertices[to * 2 + 1] = m_vertices[i * 2 + 1];
        }
        GLubyte alpha = (GLubyte)(m_pointState[to] * 255.0f);
        m_vertices[to * 2].colors.a = m_vertices[to * 2 + 1].colors.a = alpha;
    }
    m_uNuPoints -= moved;

    // A new point at the head, unless it is too close to the last ones or the trail is full.
    bool append = m_uNuPoints < m_uMaxPoints;
    if (append && m_uNuPoints > 0) {
        bool nearLast = ccpDistanceSQ(m_pointVertexes[m_uNuPoints - 1], m_tPositionR) < m_fMinSeg;
        bool nearBefore =
            m_uNuPoints > 1 && ccpDistanceSQ(m_pointVertexes[m_uNuPoints - 2], m_tPositionR) < m_fMinSeg * 2;
        if (nearLast || nearBefore) append = false;
    }
    if (append) {
        m_pointVertexes[m_uNuPoints] = m_tPositionR;
        m_pointState[m_uNuPoints] = 1.0f;
        ccColor4B c = {_displayedColor.r, _displayedColor.g, _displayedColor.b, 255};
        m_vertices[m_uNuPoints * 2].colors = m_vertices[m_uNuPoints * 2 + 1].colors = c;
        ++m_uNuPoints;
    }
    buildStrip();
}

// Two vertices per point, half the stroke to each side, mitred at the joints.
void CCMotionStreak::buildStrip() {
    unsigned int n = m_uNuPoints;
    if (n < 2) return;
    float half = m_fStroke / 2;
    for (unsigned int i = 0; i < n; ++i) {
        const CCPoint& p = m_pointVertexes[i];
        CCPoint perp;
        if (i == 0) {
            perp = ccpPerp(ccpNormalize(p - m_pointVertexes[1]));
        } else if (i == n - 1) {
            perp = ccpPerp(ccpNormalize(m_pointVertexes[i - 1] - p));
        } else {
            CCPoint next = ccpNormalize(m_pointVertexes[i + 1] - p);
            CCPoint prev = ccpNormalize(m_pointVertexes[i - 1] - p);
            float angle = std::acos(std::max(-1.0f, std::min(1.0f, ccpDot(next, prev))));
            if (angle < CC_DEGREES_TO_RADIANS(70))
                perp = ccpPerp(ccpNormalize(ccpMidpoint(next, prev)));
            else if (angle < CC_DEGREES_TO_RADIANS(170))
                perp = ccpNormalize(ccpMidpoint(next, prev));
            else
                perp = ccpPerp(ccpNormalize(m_pointVertexes[i + 1] - m_pointVertexes[i - 1]));
        }
        perp = perp * half;
        m_vertices[i * 2].vertices = ccVertex2F{p.x + perp.x, p.y + perp.y};
        m_vertices[i * 2 + 1].vertices = ccVertex2F{p.x - perp.x, p.y - perp.y};
    }
    if (n != m_uPreviousNuPoints) {
        float step = 1.0f / n;
        for (unsigned int i = 0; i < n; ++i) {
            m_vertices[i * 2].texCoords = ccTex2F{0, step * i};
            m_vertices[i * 2 + 1].texCoords = ccTex2F{1, step * i};
        }
        m_uPreviousNuPoints = n;
    }
}

void CCMotionStreak::draw() {
    if (m_uNuPoints < 2) return;
    SDL_Texture* t = nullptr;
    if (m_pTexture) {
        t = m_pTexture->getSDLTexture();
        if (!t) return;
    }
    std::vector<int> indices;
    indices.reserve((m_uNuPoints - 1) * 6);
    for (unsigned int i = 0; i + 1 < m_uNuPoints; ++i) {
        int a = (int)i * 2;
        int strip[] = {a, a + 1, a + 2, a + 2, a + 1, a + 3};
        indices.insert(indices.end(), strip, strip + 6);
    }
    CCRenderer::sharedRenderer()->drawTriangles(t, m_vertices.data(), (int)m_uNuPoints * 2, indices.data(),
                                                (int)indices.size(), m_tBlendFunc);
}

NS_CC_END
