// An animated character: a body played from a sprite sheet, in a sprite of its own on a scene
// layer or in a sprite of the batch node shared by every actor of that sheet and facing group,
// with up to eight attached parts that are actors themselves, a selection ring or bottom mark.
#pragma once

#include "WXObject.h"

namespace cocos2d {
class CCAction;
}

class CRFObj_Actor : public CWXObj_Object {
public:
    CRFObj_Actor();
    ~CRFObj_Actor() override;

    EntityType GetType() override { return ETYPE_ACTOR; }
    void Destroy() override;
    void Logic() override;
    void SetPosition(const fVector3& pos) override;
    void SetOrientation(const fVector3& orientation) override;
    void SetAlpha(const char& alpha) override;
    void SetAlphaFlag(bool on) override;
    void SetCloakFlag(bool on) override;
    bool IsAlpha() override { return m_bTranslucent; }
    void SetHighLight(bool) override {}
    void SetNameVisible(bool) override {}
    void SetVisible(bool visible) override;
    void SetSelect(bool selected) override;
    void SetBottomTexture(OBJ_BOTTOM_TEXTURE_TYPE type) override;
    void SetDir(int facing) override;
    void StopAllAction() override;
    bool Actor_GetInfoBoardPos(fVector2&, const fVector3*, float) override { return true; }
    void SetAnimationHitEvent(FUNC_ONANIMATIONEVENT fn, unsigned long data) override;
    void SetSpriteScaleX(float scale) override;
    void SetSpriteScaleY(float scale) override;
    void SetSpriteOrderZ(int z) override;
    int GetSpriteOrderZ() override;
    void SetColor(const cocos2d::ccColor3B& colour) override;

    void Actor_SetFile(const char* path, const char* action, int frameCount, const char* file, bool flipX, int repeat,
                       int delayMs, bool appendFirst, cocos2d::SEL_CallFuncND done, void* data, SENCELAYER layer,
                       float scale, bool unused) override;
    void Actor_SetFileWithBatchNode(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                                    int repeat, int delayMs, bool appendFirst, cocos2d::SEL_CallFuncND done,
                                    void* data, SENCELAYER layer, float scale, bool force, int zOrder, float anchorX,
                                    float anchorY, int batchTag, cocos2d::SEL_CallFuncNLL load, long long loadArg1,
                                    long long loadArg2) override;
    void Actor_SetWeapon(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                         int repeat, int delayMs, bool appendFirst, float scale, bool useBatch, int batchTag,
                         bool force, cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2,
                         SENCELAYER layer) override;
    void Actor_SetRideModle(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                            int repeat, int delayMs, bool appendFirst, float scale, bool useBatch, int batchTag,
                            bool force, cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2,
                            SENCELAYER layer) override;
    void Actor_SetSwingModle(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                             int repeat, int delayMs, bool appendFirst, float scale, bool useBatch, int batchTag,
                             bool force, cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2,
                             SENCELAYER layer) override;
    void Actor_SetHeadModle(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                            int repeat, int delayMs, bool appendFirst, float scale, bool useBatch, int batchTag,
                            bool force, SENCELAYER layer) override;
    void Actor_SetCloudModle(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                             int repeat, int delayMs, bool appendFirst, float scale, bool useBatch, bool force,
                             SENCELAYER layer) override;
    void Actor_SetBodyEffectModle(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                                  int repeat, int delayMs, bool appendFirst, float scale, bool force, bool useBatch,
                                  int batchTag) override;
    void Actor_SetMagicWeaponModle(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                                   int repeat, int delayMs, bool appendFirst, float scale, bool force, bool useBatch,
                                   int batchTag) override;
    void Actor_SetWeaponEffectModle(const char* path, const char* action, int frameCount, const char* file,
                                    bool flipX, int repeat, int delayMs, bool appendFirst, float scale, bool force,
                                    bool useBatch, int batchTag) override;

    virtual void Actor_SelectEffect() {}

    // What the actor shows now (for its owner and for checks).
    cocos2d::CCSprite* GetBodySprite() const { return m_pSprite; }
    cocos2d::CCSprite* GetPrevBodySprite() const { return m_pPrevSprite; }
    cocos2d::CCSprite* GetSelectSprite() const { return m_pSelectSprite; }
    cocos2d::CCAction* GetCurAction() const { return m_pCurAction; }
    const char* GetFileName() const { return m_szFileName; }
    const char* GetActionName() const { return m_szActionName; }
    SENCELAYER GetLayer() const { return m_nLayer; }
    int GetDir() const { return m_nDir; }
    bool IsSelected() const { return m_bSelect; }
    bool IsCloak() const { return m_bCloak; }
    float GetMagicWeaponSwayX() const { return m_fMagicSwayX; }

    static FUNC_ONANIMATIONEVENT m_fnHit;

    // Tables read here.
    static const int kTousleTable = 5056;
    static const int kMagicWeaponShowTable = 5179;
    // The timed ride that keeps the wings where they are.
    static const int kWingRideId = 44;

protected:
    // Step 1 of every body set-up: frames, animation, action, placement flags.
    void BuildBodyAnimation(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                            int repeat, int delayMs, bool appendFirst, cocos2d::SEL_CallFuncND done, void* data,
                            SENCELAYER layer, float scale, float anchorX, float anchorY, bool stopOldAlways);
    // Stores file and action names; true when either differed.
    bool StoreNames(const char* file, const char* action);
    // Takes the body sprite away (removed from its parent and released).
    void DropBodySprite();
    // The child in a slot, or a new actor attached through the slot's attach operation.
    tEntityNode* PartActor(tEntityNode* slot, void (tEntityNode::*attach)(tEntityNode*));
    void SetPart(tEntityNode* slot, void (tEntityNode::*attach)(tEntityNode*), const char* path, const char* action,
                 int frameCount, const char* file, bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                 bool useBatch, SENCELAYER batchLayer, int zOrder, int batchTag, cocos2d::SEL_CallFuncNLL load,
                 long long loadArg1, long long loadArg2, bool force, SENCELAYER ownLayer);
    static unsigned int FrameCount();

    cocos2d::CCSprite* m_pPrevSprite = nullptr;
    cocos2d::CCAction* m_pCurAction = nullptr;  // retained
    float m_fMagicSwayX = 0;
    bool m_bMagicSwayLeft = false;
    unsigned long m_nHitData = 0;
    int m_nDir = -1;
    SENCELAYER m_nLayer = SENCELAYER_ENTITY;
    cocos2d::CCSprite* m_pSelectSprite = nullptr;
    bool m_bSelect = false;
    bool m_bFileChanged = false;
    unsigned int m_nSwapFrame = 0;
    cocos2d::ccColor3B m_Color = {255, 255, 255};
    bool m_bColor = false;
    bool m_bTranslucent = false;
    bool m_bCloak = false;
    char m_szFileName[512] = {};
    char m_szActionName[512] = {};
};
