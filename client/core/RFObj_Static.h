// Something that does not animate by itself: a map object drawn from one image, a picture cut from
// a sprite sheet or a sprite handed over by its owner, with an optional outlined label above it and
// one frame effect.
#pragma once

#include "Effect.h"
#include "world/WorldInterface.h"

class CCLabelTTFStrokeEx;

class CRFObj_Static : public CWXObj_Object {
public:
    CRFObj_Static();
    ~CRFObj_Static() override;

    EntityType GetType() override { return ETYPE_STATIC; }
    void Destroy() override;
    void SetPosition(const fVector3& pos) override;
    void SetVisible(bool visible) override;
    void SetNameVisible(bool visible) override;
    void SetAlpha(const char& alpha) override;
    void SetOrientation(const fVector3& orientation) override;
    void SetHighLight(bool) override {}
    void SetLayer(SENCELAYER layer) override { m_nLayer = layer; }
    void Attach_Object(tEntityNode*) override {}
    void Detach_Object() override {}
    void RegisterLoadCallBack(FUNC_LOADREPORT fn) override { m_pFunc = fn; }
    void StaObj_SetMeshFileAnSync(const char* file, FUNC_LOADREPORT fn, short a, short b,
                                  cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2) override;
    bool IsCacheLoad(const char* file) override;
    void StaObj_SetMeshFile(const char* file, float z) override;
    void StaObj_UserDefined(cocos2d::CCSprite* sprite, float z) override;
    void StaObj_Defined(const char* file, float z, float scale, const char* label, int labelColour, int fontSize,
                        bool labelVisible, int batchTag) override;
    void StaObj_DefinedBachNode(const char* base, const char* frameName, float z, float scale, const char* label,
                                int labelColour, int fontSize, bool labelVisible, int batchTag) override;
    void Attach_Effect_Tousle(const char* folder, const char* unused1, const char* name, const char* unused2, int kind,
                              int direction, SENCELAYER layer, bool flipX, int frameCount, int delayMs, int repeat,
                              cocos2d::SEL_CallFuncND done, void* data, float scale, int batchTag,
                              float anchorXPercent, float anchorYPercent) override;
    void Detach_Effect() override;
    virtual void Detach_Lable();

    // Reports the object's load values to the world.
    void loadingCallBack(cocos2d::CCObject* object);

    CCLabelTTFStrokeEx* GetLabel() const { return m_pLabel; }
    CEffectFrame* GetEffect() const { return m_pEffect; }
    SENCELAYER GetLayer() const { return m_nLayer; }

    static FUNC_LOADREPORT m_pFunc;
    static CWorldInterface InterFace;

protected:
    // Shared by both batch forms once the sprite exists: scale, anchor and the label.
    void FinishDefined(float scale, const char* label, int labelColour, int fontSize, bool labelVisible);
    // Drops a sprite that sits in a batch node (a sprite of its own is kept for reuse).
    void DropBatchedSprite();
    void TakeSprite(cocos2d::CCSprite* sprite);

    short m_nLoadA = 0;
    short m_nLoadB = 0;
    CEffectFrame* m_pEffect = nullptr;
    SENCELAYER m_nLayer = SENCELAYER_SURFACE;
    CCLabelTTFStrokeEx* m_pLabel = nullptr;  // retained
};
