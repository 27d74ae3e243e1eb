// Head displays of a character drawn in the world scene: the HP bar with its label, and the
// floating glyphs that rise off a character on a parabola. The owner creates, places, ticks and
// deletes them every frame; main thread only.
#pragma once

#include <cstdint>
#include <list>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CObject;

// One floating glyph: a sprite moving right along a parabola from its start point.
class CBloodNumber {
public:
    CBloodNumber() {}
    ~CBloodNumber();
    CBloodNumber(const CBloodNumber&) = delete;
    CBloodNumber& operator=(const CBloodNumber&) = delete;

    // 0 when file is null; otherwise makes the glyph (on parent, else on the file's shared
    // batch node in the entity layer) and returns 1.
    int Init(float x, float y, const char* file, int value, cocos2d::CCSprite* parent);
    void Living(float);
    // 1 when there is no glyph or it has gone more than 60 pixels to either side of its start.
    int IsLifeEnd();

    float m_fStartX = 0;
    float m_fStartY = 0;
    cocos2d::CCSprite* m_pSprite = nullptr;
    std::int64_t m_nStartTime = 0;
    int m_nValue = 0;
};

class CBloodProcess {
public:
    CBloodProcess();
    ~CBloodProcess();
    CBloodProcess(const CBloodProcess&) = delete;
    CBloodProcess& operator=(const CBloodProcess&) = delete;

    void InitProcess(float x, float y);
    // Bar and label over a character standing at (x, y), scene coordinates with y upward.
    void SetPosition(float x, float y);
    // "hp/max" below full health, empty at full health.
    void SetHpNumber(float hp, float maxHp);
    // The fill's share of the background; a maximum of 0 or less shows an empty bar.
    void UpdateProcess(float hp, float maxHp);
    void SetVisible(bool visible);
    void DeleteProcess();
    // Moves the glyphs and drops the finished ones.
    void Tick();

    // Floating numbers and pictures off the owner, each on its own parabola; none without an owner.
    void EXPChanged(int n);
    void BloodAddExp(int n);
    // Nothing while the close-red-numbers option is on.
    void BloodChanged(int value, bool dodged, bool critical);
    void BloodCrit(bool show);
    void BloodDodge(bool show);

    std::list<CBloodNumber*> m_listNumber;
    CObject* m_pOwner = nullptr;
    cocos2d::CCLabelTTF* m_pHpLabel = nullptr;
    cocos2d::CCSprite* m_pBarBack = nullptr;
    cocos2d::CCSprite* m_pBarFill = nullptr;
};
