// Scene nodes that fly along a queue of paths (floating numbers, pictures and new-item icons),
// and the paths that move them. Times come from GetMSTime so that motion follows the game clock.
// Least version: what the head displays and the item fly-in use; the object-model work completes
// it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "CCNode.h"

class CEmitterPath;

namespace cocos2d {
class CCLabelAtlas;
}

class CObject_Athletic : public cocos2d::CCNode {
public:
    CObject_Athletic() {}
    ~CObject_Athletic() override;

    // An empty node; or one showing the picture `file` (null when it cannot be made).
    static CObject_Athletic* create();
    static CObject_Athletic* create(const char* file);

    // Appends a path and takes it over.
    void pushPath(CEmitterPath* path);
    // Starts per-frame updates and the first queued path.
    virtual void PlayEffect();
    // Runs the current path; an ended path goes and the next one starts. After the last one the
    // node leaves its parent.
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

    // Pixels per millisecond.
    virtual void setSpeed(float speed) { m_fSpeed = speed; }
    virtual void setParam(long long, long long, long long, long long) {}
    // Records the start time and the node's position.
    virtual void Start();
    virtual void update(float) {}
    virtual void End() { m_bEnd = true; }

    bool IsEnd() const { return m_bEnd; }
    float GetSpeed() const { return m_fSpeed; }

protected:
    // Milliseconds since Start.
    std::int64_t Elapsed() const;

    CObject_Athletic* m_pNode;
    float m_fSpeed = 0.1f;
    bool m_bEnd = false;
    std::int64_t m_nStartTime = 0;
    float m_fStartX = 0, m_fStartY = 0;
};

// A straight flight from (x0, y0) towards (x1, y1); ends on arrival.
class CLinePath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long x0, long long y0, long long x1, long long y1) override;
    void Start() override;
    void update(float) override;

protected:
    long long m_nX0 = 0, m_nY0 = 0, m_nX1 = 0, m_nY1 = 0;
};

// A parabola from the node's start position: sideways by s = speed x t (left when d < 0), rising
// (2b / a) s - (b / a^2) s^2, so b high after a pixels; ends more than c pixels sideways.
class CParaCurvePath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long a, long long b, long long c, long long d) override;
    void update(float) override;

protected:
    long long m_nA = 1, m_nB = 0, m_nC = 0, m_nDir = 1;
};

// Puts the node at (x, y) on start and lasts its live time.
class CTargetPointPath : public CEmitterPath {
public:
    using CEmitterPath::CEmitterPath;
    void setParam(long long x, long long y, long long, long long) override;
    void SetLiveTime(float seconds) { m_fLiveTime = seconds; }
    void Start() override;
    void update(float) override;

protected:
    long long m_nX = 0, m_nY = 0;
    float m_fLiveTime = 0.1f;
};

// A new item's icon that grows, shrinks and fades by itself.
class CObject_NewItemEffect {
public:
    // Null when either name is null or the frame is not in the sheet's ".plist".
    static CObject_Athletic* createNewItemEffect(const char* sheet, const char* frame);
};

// A floating number on an atlas of the characters "*" to "Z".
class CBloodNumberEx : public CObject_Athletic {
public:
    void setString(std::string text);
    std::string getString() const;
    cocos2d::CCLabelAtlas* GetLabel() const { return m_pLabel; }

protected:
    bool initWithAtlas(const char* plist);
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
