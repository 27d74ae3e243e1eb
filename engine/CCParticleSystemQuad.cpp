#include "CCParticleSystemQuad.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "CCCommon.h"
#include "CCCreate.h"
#include "CCDictionary.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCRenderer.h"
#include "CCString.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

NS_CC_BEGIN

namespace {

bool base64Decode(const std::string& in, std::vector<unsigned char>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    unsigned int bits = 0;
    int count = 0;
    for (char c : in) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int v = value(c);
        if (v < 0) return false;
        bits = (bits << 6) | (unsigned int)v;
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back((unsigned char)((bits >> count) & 0xFF));
        }
    }
    return !out.empty();
}

// gzip or zlib data, as the designer embeds it.
bool inflateData(const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
    z_stream s = {};
    if (inflateInit2(&s, 15 + 32) != Z_OK) return false;
    s.next_in = const_cast<unsigned char*>(in.data());
    s.avail_in = (uInt)in.size();
    unsigned char buf[16384];
    int ret = Z_OK;
    while (ret == Z_OK) {
        s.next_out = buf;
        s.avail_out = sizeof(buf);
        ret = inflate(&s, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) break;
        out.insert(out.end(), buf, buf + (sizeof(buf) - s.avail_out));
        if (out.size() > (64u << 20)) break;  // no real particle picture is this large
    }
    inflateEnd(&s);
    return ret == Z_STREAM_END && !out.empty();
}

// NaN (a colour the file wrote as "nan") comes out as 0, so no byte is made from it.
float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

std::atomic<unsigned int> s_seed{1};
std::atomic<unsigned int> s_maxParticles{CCParticleSystem::kDefaultMaxParticlesLimit};

}  // namespace

// --- CCParticleSystem ---

CCParticleSystem::CCParticleSystem() : m_rng(s_seed++) {}

CCParticleSystem::~CCParticleSystem() {
    CC_SAFE_RELEASE(m_pTexture);
}

CCParticleSystem* CCParticleSystem::create(const char* plistFile) {
    CCParticleSystem* p = new CCParticleSystem();
    return ccAutoreleased(p, p->initWithFile(plistFile));
}

unsigned int CCParticleSystem::getMaxParticlesLimit() {
    return s_maxParticles.load();
}

void CCParticleSystem::setMaxParticlesLimit(unsigned int limit) {
    s_maxParticles.store(limit);
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
    if (numberOfParticles > getMaxParticlesLimit()) {
        CCLog("CCParticleSystem: %u particles asked for, more than the limit of %u; refused", numberOfParticles,
              getMaxParticlesLimit());
        return false;
    }
    if (!CCNode::init()) return false;
    m_uTotalParticles = numberOfParticles;
    m_particles.assign(numberOfParticles, tCCParticle());
    m_uParticleCount = 0;
    m_bIsActive = true;
    m_tBlendFunc = kCCBlendFuncNormal;
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    m_fElapsed = m_fEmitCounter = 0;
    scheduleUpdateWithPriority(1);
    return true;
}

void CCParticleSystem::setTotalParticles(unsigned int total) {
    if (total > getMaxParticlesLimit()) {
        CCLog("CCParticleSystem: %u particles asked for, more than the limit of %u; %u kept", total,
              getMaxParticlesLimit(), getMaxParticlesLimit());
        total = getMaxParticlesLimit();
    }
    m_uTotalParticles = total;
    m_particles.resize(total);
    m_uParticleCount = std::min(m_uParticleCount, total);
}

bool CCParticleSystem::initWithFile(const char* plistFile) {
    if (!plistFile || !*plistFile) {
        CCLog("CCParticleSystem: no file");
        return false;
    }
    m_sPlistFile = CCFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(m_sPlistFile.c_str());
    if (!dict) {
        CCLog("CCParticleSystem: cannot read %s", plistFile);
        return false;
    }
    size_t slash = m_sPlistFile.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : m_sPlistFile.substr(0, slash + 1);
    return initWithDictionary(dict, dir.c_str());
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dict, const char* dirname) {
    if (!dict) return false;
    auto f = [&](const char* key) { return dict->valueForKey(key)->floatValue(); };
    auto i = [&](const char* key) { return dict->valueForKey(key)->intValue(); };
    // Read wide, so a count past the int range is seen as large instead of wrapping.
    const char* maxText = dict->valueForKey("maxParticles")->getCString();
    double maxParticles = dict->valueForKey("maxParticles")->doubleValue();
    if (!(maxParticles >= 1)) {
        CCLog("CCParticleSystem: %s has no particles (maxParticles '%s')", m_sPlistFile.c_str(), maxText);
        return false;
    }
    if (maxParticles > getMaxParticlesLimit()) {
        CCLog("CCParticleSystem: %s asks for %s particles, more than the limit of %u; refused",
              m_sPlistFile.c_str(), maxText, getMaxParticlesLimit());
        return false;
    }
    if (!initWithTotalParticles((unsigned int)maxParticles)) return false;
    m_fAngle = f("angle"), m_fAngleVar = f("angleVariance");
    m_fDuration = f("duration");
    if (dict->objectForKey("blendFuncSource")) m_tBlendFunc.src = (GLenum)i("blendFuncSource");
    if (dict->objectForKey("blendFuncDestination")) m_tBlendFunc.dst = (GLenum)i("blendFuncDestination");
    m_tStartColor = {f("startColorRed"), f("startColorGreen"), f("startColorBlue"), f("startColorAlpha")};
    m_tStartColorVar = {f("startColorVarianceRed"), f("startColorVarianceGreen"), f("startColorVarianceBlue"),
                        f("startColorVarianceAlpha")};
    m_tEndColor = {f("finishColorRed"), f("finishColorGreen"), f("finishColorBlue"), f("finishColorAlpha")};
    m_tEndColorVar = {f("finishColorVarianceRed"), f("finishColorVarianceGreen"),
                      f("finishColorVarianceBlue"), f("finishColorVarianceAlpha")};
    m_fStartSize = f("startParticleSize"), m_fStartSizeVar = f("startParticleSizeVariance");
    m_fEndSize = f("finishParticleSize"), m_fEndSizeVar = f("finishParticleSizeVariance");
    // The designer's source position places the emitter node.
    setPosition(ccp(f("sourcePositionx"), f("sourcePositiony")));
    m_tPosVar = ccp(f("sourcePositionVariancex"), f("sourcePositionVariancey"));
    m_fStartSpin = f("rotationStart"), m_fStartSpinVar = f("rotationStartVariance");
    m_fEndSpin = f("rotationEnd"), m_fEndSpinVar = f("rotationEndVariance");
    m_nEmitterMode = i("emitterType");
    if (m_nEmitterMode == kCCParticleModeGravity) {
        modeA.gravity = ccp(f("gravityx"), f("gravityy"));
        modeA.speed = f("speed"), modeA.speedVar = f("speedVariance");
        modeA.radialAccel = f("radialAcceleration"), modeA.radialAccelVar = f("radialAccelVariance");
        modeA.tangentialAccel = f("tangentialAcceleration");
        modeA.tangentialAccelVar = f("tangentialAccelVariance");
        modeA.rotationIsDir = dict->valueForKey("rotationIsDir")->boolValue();
    } else if (m_nEmitterMode == kCCParticleModeRadius) {
        modeB.startRadius = f("maxRadius"), modeB.startRadiusVar = f("maxRadiusVariance");
        modeB.endRadius = f("minRadius"), modeB.endRadiusVar = f("minRadiusVariance");
        modeB.rotatePerSecond = f("rotatePerSecond"), modeB.rotatePerSecondVar = f("rotatePerSecondVariance");
    } else {
        CCLog("CCParticleSystem: %s has emitter type %d; 0 (gravity) or 1 (radius) expected",
              m_sPlistFile.c_str(), m_nEmitterMode);
        return false;
    }
    m_fLife = f("particleLifespan"), m_fLifeVar = f("particleLifespanVariance");
    m_fEmissionRate = m_fLife > 0 ? m_uTotalParticles / m_fLife : 0;

    // The texture: the named file next to the list, else the picture embedded in it.
    std::string name = dict->valueForKey("textureFileName")->getCString();
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    std::string path =
        name.empty() || fu->isAbsolutePath(name) ? name : std::string(dirname ? dirname : "") + name;
    CCTexture2D* texture = nullptr;
    if (!name.empty()) texture = CCTextureCache::sharedTextureCache()->textureForKey(path.c_str());
    if (!texture && !name.empty() && fu->isFileExist(fu->fullPathForFilename(path.c_str())))
        texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    std::string embedded = dict->valueForKey("textureImageData")->getCString();
    if (!texture && !embedded.empty()) {
        std::vector<unsigned char> packed, raw;
        CCImage* image = new CCImage();
        if (!base64Decode(embedded, packed) || !inflateData(packed, raw)) {
            CCLog("CCParticleSystem: %s: the embedded picture is not base64 gzip data", m_sPlistFile.c_str());
        } else if (!image->initWithImageData(raw.data(), (int)raw.size())) {
            CCLog("CCParticleSystem: %s: the embedded picture cannot be decoded", m_sPlistFile.c_str());
        } else {
            texture = CCTextureCache::sharedTextureCache()->addUIImage(image,
                                                                       name.empty() ? nullptr : path.c_str());
        }
        image->release();
    }
    if (!texture) CCLog("CCParticleSystem: %s has no usable texture; nothing is drawn", m_sPlistFile.c_str());
    setTexture(texture);
    return true;
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

bool CCParticleSystem::isBlendAdditive() const {
    return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE;
}

void CCParticleSystem::setBlendAdditive(bool additive) {
    m_tBlendFunc = additive ? kCCBlendFuncAdditive : kCCBlendFuncNormal;
}

void CCParticleSystem::resetSystem() {
    m_bIsActive = true;
    m_fElapsed = 0;
    for (unsigned int k = 0; k < m_uParticleCount; ++k) m_particles[k].timeToLive = 0;
}

void CCParticleSystem::stopSystem() {
    m_bIsActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

bool CCParticleSystem::addParticle() {
    if (isFull()) return false;
    initParticle(m_particles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

void CCParticleSystem::initParticle(tCCParticle& p) {
    p.timeToLive = std::max(0.0f, m_fLife + m_fLifeVar * random11());
    p.pos = m_tSourcePosition + ccp(m_tPosVar.x * random11(), m_tPosVar.y * random11());
    ccColor4F start = {clamp01(m_tStartColor.r + m_tStartColorVar.r * random11()),
                       clamp01(m_tStartColor.g + m_tStartColorVar.g * random11()),
                       clamp01(m_tStartColor.b + m_tStartColorVar.b * random11()),
                       clamp01(m_tStartColor.a + m_tStartColorVar.a * random11())};
    ccColor4F end = {clamp01(m_tEndColor.r + m_tEndColorVar.r * random11()),
                     clamp01(m_tEndColor.g + m_tEndColorVar.g * random11()),
                     clamp01(m_tEndColor.b + m_tEndColorVar.b * random11()),
                     clamp01(m_tEndColor.a + m_tEndColorVar.a * random11())};
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    float startSize = std::max(0.0f, m_fStartSize + m_fStartSizeVar * random11());
    p.size = startSize;
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, m_fEndSize + m_fEndSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }
    float startSpin = m_fStartSpin + m_fStartSpinVar * random11();
    float endSpin = m_fEndSpin + m_fEndSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    if (m_ePositionType == kCCPositionTypeFree)
        p.startPos = convertToWorldSpace(CCPointZero);
    else if (m_ePositionType == kCCPositionTypeRelative)
        p.startPos = m_obPosition;
    float a = CC_DEGREES_TO_RADIANS(m_fAngle + m_fAngleVar * random11());
    if (m_nEmitterMode == kCCParticleModeGravity) {
        float speed = modeA.speed + modeA.speedVar * random11();
        p.dir = ccp(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = modeA.radialAccel + modeA.radialAccelVar * random11();
        p.tangentialAccel = modeA.tangentialAccel + modeA.tangentialAccelVar * random11();
        if (modeA.rotationIsDir) p.rotation = -CC_RADIANS_TO_DEGREES(ccpToAngle(p.dir));
    } else {
        float startRadius = modeB.startRadius + modeB.startRadiusVar * random11();
        float endRadius = modeB.endRadius + modeB.endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius =
            modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) / life;
        p.angle = a;
        p.degreesPerSecond =
            CC_DEGREES_TO_RADIANS(modeB.rotatePerSecond + modeB.rotatePerSecondVar * random11());
    }
}

void CCParticleSystem::update(float dt) {
    if (m_bIsActive && m_fEmissionRate > 0) {
        float rate = 1.0f / m_fEmissionRate;
        if (m_uParticleCount < m_uTotalParticles) m_fEmitCounter += dt;
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed) stopSystem();
    }
    unsigned int k = 0;
    while (k < m_uParticleCount) {
        tCCParticle& p = m_particles[k];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Dead: the last live particle takes its place.
            p = m_particles[m_uParticleCount - 1];
            --m_uParticleCount;
            if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish && !m_bIsActive) {
                unscheduleUpdate();
                if (m_pParent) m_pParent->removeChild(this, true);
                return;
            }
            continue;
        }
        if (m_nEmitterMode == kCCParticleModeGravity) {
            CCPoint radial;
            if (p.pos.x != 0 || p.pos.y != 0) radial = ccpNormalize(p.pos);
            CCPoint tangential = ccp(-radial.y, radial.x) * p.tangentialAccel;
            radial = radial * p.radialAccel;
            p.dir = p.dir + (radial + tangential + modeA.gravity) * dt;
            p.pos = p.pos + p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = ccp(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++k;
    }
}

// --- CCParticleSystemQuad ---

CCParticleSystemQuad* CCParticleSystemQuad::create() {
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    return ccAutoreleased(p, p->initWithTotalParticles(0));
}

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    return ccAutoreleased(p, p->initWithFile(plistFile));
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int numberOfParticles) {
    CCParticleSystemQuad* p = new CCParticleSystemQuad();
    return ccAutoreleased(p, p->initWithTotalParticles(numberOfParticles));
}

void CCParticleSystemQuad::draw() {
    if (m_uParticleCount == 0 || !m_pTexture) return;
    SDL_Texture* t = m_pTexture->getSDLTexture();
    if (!t) return;
    CCPoint current;
    if (m_ePositionType == kCCPositionTypeFree)
        current = convertToWorldSpace(CCPointZero);
    else if (m_ePositionType == kCCPositionTypeRelative)
        current = m_obPosition;
    m_quads.resize(m_uParticleCount);
    auto byte = [](float v) { return (GLubyte)(clamp01(v) * 255.0f); };
    for (unsigned int k = 0; k < m_uParticleCount; ++k) {
        const tCCParticle& p = m_particles[k];
        CCPoint pos = p.pos;
        if (m_ePositionType != kCCPositionTypeGrouped) pos = p.pos - (current - p.startPos);
        float half = p.size / 2;
        ccColor4B c = {byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)};
        ccV3F_C4B_T2F_Quad& q = m_quads[k];
        float r = -CC_DEGREES_TO_RADIANS(p.rotation);
        if (r != 0) {
            float cr = std::cos(r), sr = std::sin(r);
            float x1 = -half, y1 = -half, x2 = half, y2 = half;
            q.bl.vertices = {x1 * cr - y1 * sr + pos.x, x1 * sr + y1 * cr + pos.y, 0};
            q.br.vertices = {x2 * cr - y1 * sr + pos.x, x2 * sr + y1 * cr + pos.y, 0};
            q.tr.vertices = {x2 * cr - y2 * sr + pos.x, x2 * sr + y2 * cr + pos.y, 0};
            q.tl.vertices = {x1 * cr - y2 * sr + pos.x, x1 * sr + y2 * cr + pos.y, 0};
        } else {
            q.bl.vertices = {pos.x - half, pos.y - half, 0};
            q.br.vertices = {pos.x + half, pos.y - half, 0};
            q.tl.vertices = {pos.x - half, pos.y + half, 0};
            q.tr.vertices = {pos.x + half, pos.y + half, 0};
        }
        q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
        q.tl.texCoords = {0, 0}, q.bl.texCoords = {0, 1}, q.tr.texCoords = {1, 0}, q.br.texCoords = {1, 1};
    }
    CCRenderer::sharedRenderer()->drawQuads(t, m_quads.data(), (int)m_quads.size(), m_tBlendFunc);
}

NS_CC_END
