// Particle systems as the particle designer writes them: a property list of emitter settings
// (gravity or radius mode, colours, sizes, spins, lifetimes) with a texture file or embedded
// base64 + gzip image data. Every live particle is one quad, all drawn in one geometry call.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "CCNode.h"

NS_CC_BEGIN

class CCTexture2D;
class CCDictionary;

enum {
    kCCParticleDurationInfinity = -1,
    kCCParticleStartSizeEqualToEndSize = -1,
    kCCParticleStartRadiusEqualToEndRadius = -1,
};

enum {
    kCCParticleModeGravity,
    kCCParticleModeRadius,
};

typedef enum {
    // Particles stay where they were emitted in the world when the emitter moves.
    kCCPositionTypeFree,
    // Particles follow the emitter's parent but not the emitter.
    kCCPositionTypeRelative,
    // Particles move with the emitter.
    kCCPositionTypeGrouped,
} tCCPositionType;

struct tCCParticle {
    CCPoint pos, startPos;
    ccColor4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // gravity mode
    CCPoint dir;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class CCParticleSystem : public CCNode, public CCTextureProtocol {
public:
    CCParticleSystem();
    ~CCParticleSystem() override;
    static CCParticleSystem* create(const char* plistFile);
    // Reads the settings; false, with a log line, when the file is missing or unreadable.
    virtual bool initWithFile(const char* plistFile);
    virtual bool initWithDictionary(CCDictionary* dictionary, const char* dirname = "");
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    // The most particles one system may hold: the particle array is sized from the count, so a
    // file asking for more is refused rather than allowed to take the memory.
    static unsigned int getMaxParticlesLimit();
    static void setMaxParticlesLimit(unsigned int limit);
    static const unsigned int kDefaultMaxParticlesLimit = 5000;

    void resetSystem();
    void stopSystem();
    bool isActive() const { return m_bIsActive; }
    bool isFull() const { return m_uParticleCount == m_uTotalParticles; }
    unsigned int getParticleCount() const { return m_uParticleCount; }
    unsigned int getTotalParticles() const { return m_uTotalParticles; }
    virtual void setTotalParticles(unsigned int total);
    bool isAutoRemoveOnFinish() const { return m_bIsAutoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool v) { m_bIsAutoRemoveOnFinish = v; }
    tCCPositionType getPositionType() const { return m_ePositionType; }
    void setPositionType(tCCPositionType t) { m_ePositionType = t; }
    int getEmitterMode() const { return m_nEmitterMode; }
    float getDuration() const { return m_fDuration; }
    void setDuration(float d) { m_fDuration = d; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setEmissionRate(float r) { m_fEmissionRate = r; }
    float getLife() const { return m_fLife; }
    void setLife(float life) { m_fLife = life; }
    const CCPoint& getSourcePosition() const { return m_tSourcePosition; }
    void setSourcePosition(const CCPoint& p) { m_tSourcePosition = p; }
    const CCPoint& getGravity() const { return modeA.gravity; }
    void setGravity(const CCPoint& g) { modeA.gravity = g; }
    const ccColor4F& getStartColor() const { return m_tStartColor; }
    void setStartColor(const ccColor4F& c) { m_tStartColor = c; }
    const ccColor4F& getEndColor() const { return m_tEndColor; }
    void setEndColor(const ccColor4F& c) { m_tEndColor = c; }
    float getStartSize() const { return m_fStartSize; }
    void setStartSize(float s) { m_fStartSize = s; }
    // Particles of this system, live ones first (tests and tools).
    const std::vector<tCCParticle>& getParticles() const { return m_particles; }

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    bool isBlendAdditive() const;
    void setBlendAdditive(bool additive);

    // Emits and moves the particles by dt seconds (scheduled every frame while on stage).
    void update(float dt) override;

protected:
    bool addParticle();
    void initParticle(tCCParticle& p);
    float random11() { return m_random(m_rng); }

    std::vector<tCCParticle> m_particles;
    unsigned int m_uParticleCount = 0;
    unsigned int m_uTotalParticles = 0;
    float m_fElapsed = 0;
    float m_fEmitCounter = 0;
    bool m_bIsActive = true;
    bool m_bIsAutoRemoveOnFinish = false;
    tCCPositionType m_ePositionType = kCCPositionTypeFree;
    int m_nEmitterMode = kCCParticleModeGravity;

    struct {
        CCPoint gravity;
        float speed = 0, speedVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        bool rotationIsDir = false;
    } modeA;
    struct {
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
    } modeB;

    float m_fDuration = 0;
    CCPoint m_tSourcePosition, m_tPosVar;
    float m_fLife = 0, m_fLifeVar = 0;
    float m_fAngle = 0, m_fAngleVar = 0;
    float m_fStartSize = 0, m_fStartSizeVar = 0, m_fEndSize = 0, m_fEndSizeVar = 0;
    ccColor4F m_tStartColor = {1, 1, 1, 1}, m_tStartColorVar = {0, 0, 0, 0};
    ccColor4F m_tEndColor = {1, 1, 1, 1}, m_tEndColorVar = {0, 0, 0, 0};
    float m_fStartSpin = 0, m_fStartSpinVar = 0, m_fEndSpin = 0, m_fEndSpinVar = 0;
    float m_fEmissionRate = 0;
    CCTexture2D* m_pTexture = nullptr;  // retained
    ccBlendFunc m_tBlendFunc = kCCBlendFuncNormal;
    std::string m_sPlistFile;

    std::minstd_rand m_rng;
    std::uniform_real_distribution<float> m_random{-1.0f, 1.0f};
};

class CCParticleSystemQuad : public CCParticleSystem {
public:
    static CCParticleSystemQuad* create();
    static CCParticleSystemQuad* create(const char* plistFile);
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);
    void draw() override;

protected:
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
};

NS_CC_END
