// Scene nodes that move by themselves along a queue of path steps and leave the scene when the
// queue runs out: floating numbers, particle emitters, new-item icons. Driven by the engine's
// per-node update with the frame time in seconds; positions are scene positions (y up).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "CCNode.h"

class CEmitterPath;

namespace cocos2d {
class CCLabelAtlas;
class CCParticleSystemQuad;
}  // namespace cocos2d

class CObject_Athletic : public cocos2d::CCNode {
public:
    CObject_Athletic() {}
    ~CObject_Athletic() override;

    // An empty node; or one showing the picture `file` when it can be made (the node runs its
    // steps either way).
    static CObject_Athletic* create();
    static CObject_Athletic* create(const char* file);

    // Appends a step; the node owns it from here on.
    void pushPath(CEmitterPath* path);
    // Schedules the per-frame update and starts the first step.
    virtual void PlayEffect();
    // One step of the queue per frame; with the queue empty the node leaves its parent.
    void update(float dt) override;

    size_t PathCount() const { return m_listPath.size(); }
    CEmitterPath* CurrentPath() const { return m_listPath.empty() ? nullptr : m_listPath.front(); }

protected:
    std::deque<CEmitterPath*> m_listPath;  // owned
};

class CEmitterPath {
public:
    explicit CEmitterPath(CObject_Athletic* node) : m_pNode(node) {}
    virtual ~CEmitterPath() {}
    CEmitterPath(const CEmitterPath&) = delete;
    CEmitterPath& operator=(const CEmitterPath&) = delete;

    // The unit depends on the kind of step.
    virtual void setSpeed(float speed) { m_fSpeed = speed; }
    virtual void setParam(long long, long long, long long, long long) {}
    virtual void Start() { m_bEnd = false; }
    virtual void update(float) {}
    virtual void End() { m_bEnd = true; }

    bool IsEnd() const { return m_bEnd; }
    float GetSpeed() const { return m_fSpeed; }

protected:
    // A step that could never finish (no speed, time that does not add up) ends with a log line
    // instead of keeping its node in the scene forever.
    void Stuck(const char* why);

    CObject_Athletic* m_pNode;
    bool m_bEnd = false;
    float m_fSpeed = 0.1f;
};

// A parabola from where the node stands: X = speed (pixels per ms) x elapsed ms sideways, rising
// a X^2 + b X, so v pixels high at X = h and back at the start height at X = 2h. Ends once the
// node is more than `range` pixels sideways from its start.
class CParaCurvePath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long h, long long v, long long range, long long direction) override;
    void Start() override;
    void update(float dt) override;

protected:
    float m_fStartX = 0, m_fStartY = 0;
    double m_dElapsed = 0;
    double m_fA = 0, m_fB = 0;
    long long m_nRange = 0;
    float m_fDirection = 1.0f;
    long long m_nHalfWidth = 1, m_nHeight = 0;  // kept to compute the rise in whole numbers
};

// A straight line at a fixed number of pixels per frame (to the left for a positive speed).
class CLinePath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    // Places the node at the from point at once.
    void setParam(long long fromX, long long fromY, long long toX, long long toY) override;
    void Start() override;
    void update(float dt) override;

protected:
    long long m_nFromX = 0, m_nFromY = 0, m_nToX = 0, m_nToY = 0;
    long long m_nOrgX = 0, m_nOrgY = 0;
    double m_dElapsed = 0;
};

// Flies to a map object at 350 pixels per second; ends within 31 pixels on each axis, or at once
// when the object is gone.
class CFollowTargetPath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long serverId, long long, long long, long long) override;
    void update(float dt) override;

protected:
    long long m_nTargetId = 0;
};

// Sticks to a map object for its life time; ends at once when the object is gone.
class CPointPath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long serverId, long long, long long, long long) override;
    void Start() override;
    void update(float dt) override;

    double m_dElapsed = 0;
    float m_fLiveTime = 0;  // seconds, set by the caller
    long long m_nTargetId = 0;
};

// Jumps to (x, y) on start and waits there for its life time.
class CTargetPointPath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long x, long long y, long long, long long) override;
    void Start() override;
    void update(float dt) override;
    virtual void SetLiveTime(float seconds) { m_fLiveTime = seconds; }

protected:
    double m_dElapsed = 0;
    float m_fLiveTime = 0;
    int m_nX = 0, m_nY = 0;
};

// Only waits: a scene effect lasts its life time (p1, seconds).
class CPlaySceneEffectPath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long seconds, long long, long long, long long) override;
    void Start() override;
    void update(float dt) override;

protected:
    double m_dElapsed = 0;
    float m_fLiveTime = 0;
};

// A new item's icon that grows, shrinks and fades by itself.
class CObject_NewItemEffect {
public:
    // `sheet` is the base name of "<sheet>.plist", `frame` the frame shown; null when either is null.
    static CObject_Athletic* createNewItemEffect(const char* sheet, const char* frame);
};

// A floating number drawn with an atlas font of the characters "*" to "Z".
class CBloodNumberEx : public CObject_Athletic {
public:
    void setString(std::string text);
    std::string getString() const;
    cocos2d::CCLabelAtlas* GetLabel() const { return m_pLabel; }

protected:
    void initWithAtlas(const char* plist);
    cocos2d::CCLabelAtlas* m_pLabel = nullptr;  // a child
};

class CGainBloodNumber : public CBloodNumberEx {
public:
    static CGainBloodNumber* create();
};

class CDropBloodNumber : public CBloodNumberEx {
public:
    static CDropBloodNumber* create();
};

// A particle effect from table 1 that runs its steps like any other moving node.
class CObject_Emitter : public CObject_Athletic {
public:
    // A node with the particles of that row; without them when the row or its file is missing.
    static CObject_Emitter* create(int id);
    void update(float dt) override;
    cocos2d::CCParticleSystemQuad* GetParticle() const { return m_pParticle; }

protected:
    cocos2d::CCParticleSystemQuad* m_pParticle = nullptr;  // a child
};
