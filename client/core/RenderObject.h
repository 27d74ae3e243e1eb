// The interface through which a game object shows itself: one render object per object, made by
// the render system's factory and ended by its Destroy. The scene layer numbers live here too.
#pragma once

#include <string>

#include "CCObject.h"
#include "CCGeometry.h"
#include "CCTextureCache.h"  // SEL_CallFuncNLL
#include "ccTypes.h"

namespace cocos2d {
class CCSprite;
}

struct fVector2;
struct fVector3;
class CWorldInterface;

// A scene layer; the number is also its z-order in the root scene.
enum SENCELAYER {
    SENCELAYER_MAP = 0,
    SENCELAYER_SURFACE = 1,
    SENCELAYER_SHADOW = 2,
    SENCELAYER_ENTITY = 3,
    SENCELAYER_ENTITY1 = 4,
    SENCELAYER_ENTITY2 = 5,
    SENCELAYER_ENTITY3 = 6,
    SENCELAYER_BEYOND = 7,
    SENCELAYER_AIR = 8,
    SENCELAYER_TARGET = 9,
    SENCELAYER_TARGET1 = 10,
    SENCELAYER_TARGET2 = 11,
    SENCELAYER_TARGET3 = 12,
    SENCELAYER_UI = 13,
    SENCELAYER_GLOBALEFFECT = 14,
    SENCELAYER_CURSOR = 15,
    SENCELAYER_NUM = 16,
};

// Reported to the world when a map object's image was asked for.
typedef void (CWorldInterface::*FUNC_LOADREPORT)(short, short);
// Animation events of a model; kept for shader sprites, never called here.
typedef bool (*FUNC_ONANIMATIONEVENT)(const char* animName, unsigned long userData);

class tEntityNode : public cocos2d::CCObject {
public:
    enum EntityType { ETYPE_DUMMY = 0, ETYPE_STATIC = 1, ETYPE_MODEL = 2, ETYPE_ACTOR = 3 };
    // The mark under a character: the plain shadow, a monster's ring, a player's ring.
    enum OBJ_BOTTOM_TEXTURE_TYPE { BOTTOM_TEXTURE_SHADOW = 0, BOTTOM_TEXTURE_MONSTER = 1, BOTTOM_TEXTURE_PLAYER = 2 };
    typedef int RAYQUERY_LEVEL;
    enum EffectType { EFFECT_NONE = 0 };

    virtual EntityType GetType() = 0;
    // Ends the object and its attached children; the owner drops its pointer afterwards.
    virtual void Destroy() = 0;
    virtual void SetData(unsigned int data) = 0;
    virtual unsigned int GetData() = 0;
    virtual void Logic() = 0;
    virtual void SetPosition(const fVector3& pos) = 0;
    virtual void SetAlpha(const char& alpha) = 0;
    virtual void SetAlphaFlag(bool on) = 0;
    virtual void SetCloakFlag(bool on) = 0;
    virtual bool IsAlpha() = 0;
    virtual void SetEditBox(bool on) = 0;
    virtual void SetHighLight(bool on) = 0;
    virtual void SetOrientation(const fVector3& orientation) = 0;
    virtual void SetWXObjectProperty(const char* name, const char* value) = 0;
    virtual void SetLeftWeaponEffect(const char* name) = 0;
    virtual void SetRightWeaponEffect(const char* name) = 0;
    virtual void SetRightWeaponMat(const char* name) = 0;
    virtual void SetLeftWeaponMat(const char* name) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetNameVisible(bool visible) = 0;
    virtual void RegisterLoadCallBack(FUNC_LOADREPORT fn) = 0;
    virtual void SetLayer(SENCELAYER layer) = 0;
    virtual void SetRayQuery(bool on) = 0;
    virtual bool GetRayQuery() = 0;
    virtual void SetBottomTexture(OBJ_BOTTOM_TEXTURE_TYPE type) = 0;
    virtual void PlayAnimate(const char* name, int repeat) = 0;
    virtual void SetSelect(bool selected) = 0;
    virtual cocos2d::CCPoint GetAncorPoint() = 0;
    virtual void SetAncorPoint(cocos2d::CCPoint anchor) = 0;
    virtual void StaObj_SetMeshFileAnSync(const char* file, FUNC_LOADREPORT fn, short a, short b,
                                          cocos2d::SEL_CallFuncNLL load, long long arg1, long long arg2) = 0;
    virtual bool IsCacheLoad(const char* file) = 0;
    virtual void SetDir(int facing) = 0;
    virtual void RayQuery_SetLevel(RAYQUERY_LEVEL level) = 0;
    virtual RAYQUERY_LEVEL RayQuery_GetLevel() = 0;
    virtual void Attach_Effect(EffectType type, const char* name) = 0;
    virtual void Attach_Effect_New(int direction, SENCELAYER layer, int effectId, int repeat,
                                   cocos2d::SEL_CallFuncND done, void* data, float scale, int loadArg) = 0;
    virtual void Attach_SpecialEffect(int direction, SENCELAYER layer, int specialId, int repeat,
                                      cocos2d::SEL_CallFuncND done, void* data, bool halfAlpha, float scale) = 0;
    virtual void Attach_Effect_Tousle(const char* folder, const char* unused1, const char* name, const char* unused2,
                                      int kind, int direction, SENCELAYER layer, bool flipX, int frameCount,
                                      int delayMs, int repeat, cocos2d::SEL_CallFuncND done, void* data, float scale,
                                      int batchTag, float anchorXPercent, float anchorYPercent) = 0;
    virtual void Detach_Effect() = 0;
    virtual int AddEffect(const char* name, const char* locator) = 0;
    virtual void DelEffect(int id) = 0;
    virtual void DelAllEffect() = 0;
    virtual tEntityNode* AttachObjNode() = 0;
    virtual void EffectToMove(cocos2d::CCPoint target, float duration, cocos2d::SEL_CallFuncND done,
                              void* data) = 0;
    virtual void Attach_Object(tEntityNode* child) = 0;
    virtual void Detach_Object() = 0;
    virtual void StaObj_SetMeshFile(const char* file, float z) = 0;
    virtual void StaObj_UserDefined(cocos2d::CCSprite* sprite, float z) = 0;
    virtual void StaObj_Defined(const char* file, float z, float scale, const char* label, int labelColour,
                                int fontSize, bool labelVisible, int batchTag) = 0;
    virtual void StaObj_DefinedBachNode(const char* base, const char* frameName, float z, float scale,
                                        const char* label, int labelColour, int fontSize, bool labelVisible,
                                        int batchTag) = 0;
    virtual void Actor_SetFile(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                               int repeat, int delayMs, bool appendFirst, cocos2d::SEL_CallFuncND done, void* data,
                               SENCELAYER layer, float scale, bool unused) = 0;
    virtual void Actor_SetFileWithBatchNode(const char* path, const char* action, int frameCount, const char* file,
                                            bool flipX, int repeat, int delayMs, bool appendFirst,
                                            cocos2d::SEL_CallFuncND done, void* data, SENCELAYER layer, float scale,
                                            bool force, int zOrder, float anchorX, float anchorY, int batchTag,
                                            cocos2d::SEL_CallFuncNLL load, long long loadArg1,
                                            long long loadArg2) = 0;
    virtual void Actor_SetWeapon(const char* path, const char* action, int frameCount, const char* file, bool flipX,
                                 int repeat, int delayMs, bool appendFirst, float scale, bool useBatch, int batchTag,
                                 bool force, cocos2d::SEL_CallFuncNLL load, long long loadArg1, long long loadArg2,
                                 SENCELAYER layer) = 0;
    virtual void Actor_SetRideModle(const char* path, const char* action, int frameCount, const char* file,
                                    bool flipX, int repeat, int delayMs, bool appendFirst, float scale, bool useBatch,
                                    int batchTag, bool force, cocos2d::SEL_CallFuncNLL load, long long loadArg1,
                                    long long loadArg2, SENCELAYER layer) = 0;
    virtual void Actor_SetSwingModle(const char* path, const char* action, int frameCount, const char* file,
                                     bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                     bool useBatch, int batchTag, bool force, cocos2d::SEL_CallFuncNLL load,
                                     long long loadArg1, long long loadArg2, SENCELAYER layer) = 0;
    virtual void Actor_SetHeadModle(const char* path, const char* action, int frameCount, const char* file,
                                    bool flipX, int repeat, int delayMs, bool appendFirst, float scale, bool useBatch,
                                    int batchTag, bool force, SENCELAYER layer) = 0;
    virtual void Actor_SetCloudModle(const char* path, const char* action, int frameCount, const char* file,
                                     bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                     bool useBatch, bool force, SENCELAYER layer) = 0;
    virtual void Actor_SetBodyEffectModle(const char* path, const char* action, int frameCount, const char* file,
                                          bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                          bool force, bool useBatch, int batchTag) = 0;
    virtual void Actor_SetMagicWeaponModle(const char* path, const char* action, int frameCount, const char* file,
                                           bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                           bool force, bool useBatch, int batchTag) = 0;
    virtual void Actor_UpdateLable() = 0;
    virtual void StopAllAction() = 0;
    virtual bool IsOnRideStatus() = 0;
    virtual void Detach_RideObject() = 0;
    virtual void Detach_SwingActor() = 0;
    virtual void Detach_HeadActor() = 0;
    virtual void Detach_CloudActor() = 0;
    virtual void Detach_BodyActor() = 0;
    virtual void Detach_MagicWeaponActor() = 0;
    virtual void Actor_SetObjectProperty(const char* name, const char* value) = 0;
    virtual void Actor_GetObjectProperty(const char* name, std::string& value) = 0;
    virtual void Actor_GetLocator(const char* name, fVector3& pos) = 0;
    virtual bool Actor_GetInfoBoardPos(fVector2& pos, const fVector3* offset, float height) = 0;
    virtual void Actor_EnterSkill(bool enter, const char* name, bool loop, float fuseTime) = 0;
    virtual void Actor_SetHairColor(unsigned int colour) = 0;
    virtual void Actor_ChangeActionRate(float rate) = 0;
    virtual void Actor_SetDefaultAnim(const char* name) = 0;
    virtual void Actor_SetUIVisibleFlag(bool visible) = 0;
    virtual void Actor_SetTransparent(float transparency, float time) = 0;
    virtual void Actor_SetEffectExtraTransformInfos(unsigned int effect, fVector3& pos) = 0;
    virtual void Actor_SetMouseHover(bool hover) = 0;
    virtual void SetAnimationEndEvent(FUNC_ONANIMATIONEVENT fn, unsigned long data) = 0;
    virtual void SetAnimationCanBreakEvent(FUNC_ONANIMATIONEVENT fn, unsigned long data) = 0;
    virtual void SetAnimationHitEvent(FUNC_ONANIMATIONEVENT fn, unsigned long data) = 0;
    virtual void SetAnimationShakeEvent(FUNC_ONANIMATIONEVENT fn, unsigned long data) = 0;
    virtual void SetShaderSpriteType(int type) = 0;
    virtual void SetChangeSprite(bool change) = 0;
    virtual void SetShaderFileName(const char* name) = 0;
    virtual void SetShaderActorName(const char* name) = 0;
    virtual void SetShaderFrameCount(int count) = 0;
    virtual void SetShaderSpeed(int speed) = 0;
    virtual void SetSpriteScaleX(float scale) = 0;
    virtual void SetSpriteScaleY(float scale) = 0;
    virtual void SetSpriteOrderZ(int z) = 0;
    virtual int GetSpriteOrderZ() = 0;
    virtual void SetColor(const cocos2d::ccColor3B& colour) = 0;
    virtual void OnMove(float x, float y, float duration, cocos2d::SEL_CallFuncND done = nullptr,
                        void* data = nullptr) = 0;
    virtual void Actor_SetWeaponEffectModle(const char* path, const char* action, int frameCount, const char* file,
                                            bool flipX, int repeat, int delayMs, bool appendFirst, float scale,
                                            bool force, bool useBatch, int batchTag) = 0;
    virtual void Detach_WeaponEffectActor() = 0;
    virtual void Attach_RideObject(tEntityNode* child) = 0;
    virtual void Attach_SwingObject(tEntityNode* child) = 0;
    virtual void Attach_HeadObject(tEntityNode* child) = 0;
    virtual void Attach_CloudObject(tEntityNode* child) = 0;
    virtual void Attach_BodyObject(tEntityNode* child) = 0;
    virtual void Attach_MagicWeaponObject(tEntityNode* child) = 0;
    virtual void Attach_WeaponEffectObject(tEntityNode* child) = 0;
    virtual tEntityNode* AttachRideObjNode() = 0;
};
