// Frame-animation effects cut from sprite sheets and drawn in shared batch nodes, the effect
// player that runs one on one sprite, and the effect holder render object.
#pragma once

#include "WXObject.h"

namespace cocos2d {
class CCSprite;
class CCSpriteBatchNode;
}

class CEffect : public cocos2d::CCObject {
public:
    void SetLayerType(SENCELAYER layer) { m_nLayerType = layer; }
    SENCELAYER GetLayerType() const { return m_nLayerType; }

    // The frame-name part of a facing: 8 directions for kind 4, 16 for kind 3, none otherwise.
    static const char* GetEffectFaceActorName(int kind, int direction);
    // The left-hand facings are drawn mirrored.
    static bool GetEffectActorFlipX(int direction, int kind);

protected:
    SENCELAYER m_nLayerType = SENCELAYER_MAP;
};

class CEffectFrame : public CEffect {
public:
    CEffectFrame();
    ~CEffectFrame() override;

    virtual void PlayEffect(int, ...) {}
    virtual void StopEffect();
    virtual void setBlendAdditive(bool) {}
    virtual void SetPosition(const fVector3& pos);
    virtual void SetAlpha(char& alpha);
    // The frame form: frames "<effect>_<direction><index>.png" of the sheet next to framesPath.
    virtual void PlayEffect(const char* unused, const char* directionName, const char* framesPath,
                            const char* effectName, int kind, int direction, bool flipX, int frameCount, int delayMs,
                            int repeat, cocos2d::SEL_CallFuncND done, void* data, float anchorXPercent,
                            float anchorYPercent, float, float, float, float, float scale, int batchTag, int loadArg);
    // The tousle form: frames "<name>_<index>.png" of "<folder>/<name>.plist".
    virtual void PlayTousleEffect(const char* folder, const char* unused, const char* name, int kind, int direction,
                                  bool flipX, int frameCount, int delayMs, int repeat, cocos2d::SEL_CallFuncND done,
                                  void* data, float anchorXPercent, float anchorYPercent, float, float, float, float,
                                  float scale, int batchTag);
    virtual void EffectToMove(cocos2d::CCPoint target, float duration, cocos2d::SEL_CallFuncND done, void* data);

    cocos2d::CCSprite* GetSprite() const { return m_pSprite; }
    const char* GetPath() const { return m_szPath; }

protected:
    // The common part of both forms once the batch node is placed.
    void StartSprite(cocos2d::CCSpriteBatchNode* batch, const std::string& plist, const std::string& prefix, int kind,
                     int direction, bool flipX, int frameCount, int delayMs, int repeat, cocos2d::SEL_CallFuncND done,
                     void* data, float anchorXPercent, float anchorYPercent, float scale);

    cocos2d::CCSprite* m_pSprite = nullptr;  // retained while it plays
    char m_szPath[512] = {};
};

// A render object with no picture of its own, carrying one effect player.
class CRFObj_Dummy : public CWXObject {
public:
    CRFObj_Dummy();
    ~CRFObj_Dummy() override;

    EntityType GetType() override { return ETYPE_DUMMY; }
    void SetPosition(const fVector3& pos) override;
    void SetOrientation(const fVector3&) override {}
    void SetVisible(bool) override {}
    void SetAlpha(const char&) override {}
    void SetHighLight(bool) override {}
    void SetNameVisible(bool) override {}
    void Attach_Effect(EffectType, const char*) override {}
    void Attach_Object(tEntityNode*) override {}
    void Detach_Object() override {}

    void Attach_Effect_New(int direction, SENCELAYER layer, int effectId, int repeat, cocos2d::SEL_CallFuncND done,
                           void* data, float scale, int loadArg) override;
    void Attach_SpecialEffect(int direction, SENCELAYER layer, int specialId, int repeat,
                              cocos2d::SEL_CallFuncND done, void* data, bool halfAlpha, float scale) override;
    void Attach_Effect_Tousle(const char* folder, const char* unused1, const char* name, const char* unused2, int kind,
                              int direction, SENCELAYER layer, bool flipX, int frameCount, int delayMs, int repeat,
                              cocos2d::SEL_CallFuncND done, void* data, float scale, int batchTag,
                              float anchorXPercent, float anchorYPercent) override;
    void Detach_Effect() override;
    void EffectToMove(cocos2d::CCPoint target, float duration, cocos2d::SEL_CallFuncND done, void* data) override;

    CEffectFrame* GetEffect() const { return m_pEffect; }

    static const int kEffectTable = 5033;
    static const int kSpecialEffectTable = 5039;

protected:
    CEffectFrame* NewEffect(SENCELAYER layer);

    CEffectFrame* m_pEffect = nullptr;
};

// Starts a tousle effect on a new player in place of the old one (shared by the holders).
CEffectFrame* PlayTousleOn(CEffectFrame*& slot, const char* folder, const char* name, int kind, int direction,
                           SENCELAYER layer, bool flipX, int frameCount, int delayMs, int repeat,
                           cocos2d::SEL_CallFuncND done, void* data, float scale, int batchTag, float anchorXPercent,
                           float anchorYPercent);
// Stops and frees the player in the slot.
void EndEffect(CEffectFrame*& slot);
