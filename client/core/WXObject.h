// The common base of the render objects: owner data, main sprite, the eight attached child render
// objects (owned: replaced, detached and destroyed with their parent), visibility and movement
// passed down to the children, and the shader-sprite parameters.
#pragma once

#include "RenderObject.h"

class CWXObject : public tEntityNode {
public:
    CWXObject();
    ~CWXObject() override;

    void Destroy() override;
    void SetData(unsigned int data) override { m_nData = data; }
    unsigned int GetData() override { return m_nData; }
    void Logic() override {}
    void SetPosition(const fVector3&) override {}
    void SetAlphaFlag(bool) override {}
    void SetCloakFlag(bool) override {}
    bool IsAlpha() override { return false; }
    void SetEditBox(bool) override {}
    void SetOrientation(const fVector3&) override {}
    void SetWXObjectProperty(const char*, const char*) override {}
    void SetLeftWeaponEffect(const char*) override {}
    void SetRightWeaponEffect(const char*) override {}
    void SetRightWeaponMat(const char*) override {}
    void SetLeftWeaponMat(const char*) override {}
    void SetVisible(bool visible) override;
    void RegisterLoadCallBack(FUNC_LOADREPORT) override {}
    void SetLayer(SENCELAYER) override {}
    // The effect holder has no ray-query flag.
    void SetRayQuery(bool) override {}
    bool GetRayQuery() override { return false; }
    void SetBottomTexture(OBJ_BOTTOM_TEXTURE_TYPE) override {}
    void PlayAnimate(const char*, int) override {}
    void SetSelect(bool) override {}
    cocos2d::CCPoint GetAncorPoint() override { return m_AncorPoint; }
    void SetAncorPoint(cocos2d::CCPoint anchor) override { m_AncorPoint = anchor; }
    void StaObj_SetMeshFileAnSync(const char*, FUNC_LOADREPORT, short, short, cocos2d::SEL_CallFuncNLL, long long,
                                  long long) override {}
    bool IsCacheLoad(const char*) override { return false; }
    void SetDir(int) override {}
    void RayQuery_SetLevel(RAYQUERY_LEVEL level) override { m_nRayQueryLevel = level; }
    RAYQUERY_LEVEL RayQuery_GetLevel() override { return m_nRayQueryLevel; }
    void Attach_Effect(EffectType, const char*) override {}
    void Attach_Effect_New(int, SENCELAYER, int, int, cocos2d::SEL_CallFuncND, void*, float, int) override {}
    void Attach_SpecialEffect(int, SENCELAYER, int, int, cocos2d::SEL_CallFuncND, void*, bool, float) override {}
    void Attach_Effect_Tousle(const char*, const char*, const char*, const char*, int, int, SENCELAYER, bool, int, int,
                              int, cocos2d::SEL_CallFuncND, void*, float, int, float, float) override {}
    void Detach_Effect() override {}
    int AddEffect(const char*, const char*) override { return 0; }
    void DelEffect(int) override {}
    void DelAllEffect() override {}
    tEntityNode* AttachObjNode() override { return m_pObject; }
    void EffectToMove(cocos2d::CCPoint, float, cocos2d::SEL_CallFuncND, void*) override {}
    void Attach_Object(tEntityNode* child) override;
    void Detach_Object() override;
    void StaObj_SetMeshFile(const char*, float) override {}
    void StaObj_UserDefined(cocos2d::CCSprite*, float) override {}
    void StaObj_Defined(const char*, float, float, const char*, int, int, bool, int) override {}
    void StaObj_DefinedBachNode(const char*, const char*, float, float, const char*, int, int, bool, int) override {}
    void Actor_SetFile(const char*, const char*, int, const char*, bool, int, int, bool, cocos2d::SEL_CallFuncND, void*,
                       SENCELAYER, float, bool) override {}
    void Actor_SetFileWithBatchNode(const char*, const char*, int, const char*, bool, int, int, bool,
                                    cocos2d::SEL_CallFuncND, void*, SENCELAYER, float, bool, int, float, float, int,
                                    cocos2d::SEL_CallFuncNLL, long long, long long) override {}
    void Actor_SetWeapon(const char*, const char*, int, const char*, bool, int, int, bool, float, bool, int, bool,
                         cocos2d::SEL_CallFuncNLL, long long, long long, SENCELAYER) override {}
    void Actor_SetRideModle(const char*, const char*, int, const char*, bool, int, int, bool, float, bool, int, bool,
                            cocos2d::SEL_CallFuncNLL, long long, long long, SENCELAYER) override {}
    void Actor_SetSwingModle(const char*, const char*, int, const char*, bool, int, int, bool, float, bool, int, bool,
                             cocos2d::SEL_CallFuncNLL, long long, long long, SENCELAYER) override {}
    void Actor_SetHeadModle(const char*, const char*, int, const char*, bool, int, int, bool, float, bool, int, bool,
                            SENCELAYER) override {}
    void Actor_SetCloudModle(const char*, const char*, int, const char*, bool, int, int, bool, float, bool, bool,
                             SENCELAYER) override {}
    void Actor_SetBodyEffectModle(const char*, const char*, int, const char*, bool, int, int, bool, float, bool, bool,
                                  int) override {}
    void Actor_SetMagicWeaponModle(const char*, const char*, int, const char*, bool, int, int, bool, float, bool,
                                   bool, int) override {}
    void Actor_UpdateLable() override {}
    void StopAllAction() override {}
    bool IsOnRideStatus() override { return m_pRide != nullptr; }
    void Detach_RideObject() override;
    void Detach_SwingActor() override;
    void Detach_HeadActor() override;
    void Detach_CloudActor() override;
    void Detach_BodyActor() override;
    void Detach_MagicWeaponActor() override;
    void Actor_SetObjectProperty(const char*, const char*) override {}
    void Actor_GetObjectProperty(const char*, std::string&) override {}
    void Actor_GetLocator(const char*, fVector3&) override {}
    bool Actor_GetInfoBoardPos(fVector2&, const fVector3*, float) override { return false; }
    void Actor_EnterSkill(bool, const char*, bool, float) override {}
    void Actor_SetHairColor(unsigned int) override {}
    void Actor_ChangeActionRate(float) override {}
    void Actor_SetDefaultAnim(const char*) override {}
    void Actor_SetUIVisibleFlag(bool) override {}
    void Actor_SetTransparent(float, float) override {}
    void Actor_SetEffectExtraTransformInfos(unsigned int, fVector3&) override {}
    void Actor_SetMouseHover(bool) override {}
    void SetAnimationEndEvent(FUNC_ONANIMATIONEVENT, unsigned long) override {}
    void SetAnimationCanBreakEvent(FUNC_ONANIMATIONEVENT, unsigned long) override {}
    void SetAnimationHitEvent(FUNC_ONANIMATIONEVENT, unsigned long) override {}
    void SetAnimationShakeEvent(FUNC_ONANIMATIONEVENT, unsigned long) override {}
    void SetShaderSpriteType(int type) override { m_nShaderSpriteType = m_nCurShaderSpriteType = type; }
    void SetChangeSprite(bool change) override { m_bChangeSprite = change; }
    void SetShaderFileName(const char* name) override;
    void SetShaderActorName(const char* name) override;
    void SetShaderFrameCount(int count) override { m_nShaderFrameCount = count; }
    void SetShaderSpeed(int speed) override { m_nShaderSpeed = speed; }
    void SetSpriteScaleX(float) override {}
    void SetSpriteScaleY(float) override {}
    void SetSpriteOrderZ(int) override {}
    int GetSpriteOrderZ() override { return 0; }
    void SetColor(const cocos2d::ccColor3B& colour) override;
    void OnMove(float x, float y, float duration, cocos2d::SEL_CallFuncND done = nullptr,
                void* data = nullptr) override;
    void Actor_SetWeaponEffectModle(const char*, const char*, int, const char*, bool, int, int, bool, float, bool, bool,
                                    int) override {}
    void Detach_WeaponEffectActor() override;
    void Attach_RideObject(tEntityNode* child) override;
    void Attach_SwingObject(tEntityNode* child) override;
    void Attach_HeadObject(tEntityNode* child) override;
    void Attach_CloudObject(tEntityNode* child) override;
    void Attach_BodyObject(tEntityNode* child) override;
    void Attach_MagicWeaponObject(tEntityNode* child) override;
    void Attach_WeaponEffectObject(tEntityNode* child) override;
    tEntityNode* AttachRideObjNode() override { return m_pRide; }

    cocos2d::CCSprite* GetSprite() const { return m_pSprite; }
    const char* GetShaderFileName() const { return m_szShaderFileName; }
    const char* GetShaderActorName() const { return m_szShaderActorName; }
    tEntityNode* SwingObjNode() const { return m_pSwing; }
    tEntityNode* HeadObjNode() const { return m_pHead; }
    tEntityNode* CloudObjNode() const { return m_pCloud; }
    tEntityNode* BodyEffectObjNode() const { return m_pBodyEffect; }
    tEntityNode* WeaponEffectObjNode() const { return m_pWeaponEffect; }
    tEntityNode* MagicWeaponObjNode() const { return m_pMagicWeapon; }
    bool IsChangeSprite() const { return m_bChangeSprite; }

protected:
    // Stores a child in a slot: a null child is ignored, an occupied slot is detached first.
    void AttachSlot(tEntityNode*& slot, tEntityNode* child, void (tEntityNode::*detach)());
    static void DestroySlot(tEntityNode*& slot);

    unsigned int m_nData = 0;
    cocos2d::CCPoint m_AncorPoint;
    RAYQUERY_LEVEL m_nRayQueryLevel = 0;
    cocos2d::CCSprite* m_pSprite = nullptr;
    int m_nShaderSpriteType = 1;
    int m_nCurShaderSpriteType = 1;
    bool m_bChangeSprite = true;
    char m_szShaderFileName[128] = {};
    char m_szShaderActorName[64] = {};
    int m_nShaderFrameCount = 0;
    int m_nShaderSpeed = 0;
    tEntityNode* m_pObject = nullptr;
    tEntityNode* m_pRide = nullptr;
    tEntityNode* m_pSwing = nullptr;
    tEntityNode* m_pHead = nullptr;
    tEntityNode* m_pCloud = nullptr;
    tEntityNode* m_pBodyEffect = nullptr;
    tEntityNode* m_pWeaponEffect = nullptr;
    tEntityNode* m_pMagicWeapon = nullptr;
};

class CWXObj_Object : public CWXObject {
public:
    // The name is not kept.
    explicit CWXObj_Object(const char* name);
    void SetRayQuery(bool on) override { m_bRayQuery = on; }
    bool GetRayQuery() override { return m_bRayQuery; }

protected:
    bool m_bRayQuery = true;
};

// A model object shows nothing.
class CRFObj_Model : public CWXObj_Object {
public:
    CRFObj_Model() : CWXObj_Object("Model") {}
    EntityType GetType() override { return ETYPE_MODEL; }
    void SetVisible(bool) override {}
    void SetNameVisible(bool) override {}
    void SetHighLight(bool) override {}
    void SetAlpha(const char&) override {}
    void StaObj_SetMeshFile(const char*, float) override {}
    void Attach_Object(tEntityNode*) override {}
    void Detach_Object() override {}
};
