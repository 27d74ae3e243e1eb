// The render system (node "gfx"): the sixteen scene layers of the root scene, the camera that
// scrolls the ten world layers and shakes them, the once-a-frame depth sort of the entity layers,
// and the factory of the render objects through which game objects show themselves.
#pragma once

#include <list>

#include "Kernel.h"
#include "RenderObject.h"

namespace cocos2d {
class CCNode;
class CCScene;
class CCLayer;
class CCRenderTexture;
}

struct fVector2;
struct fVector3;

class CRenderSystem : public tNode {
    KL_DECLARE_DYNAMIC(CRenderSystem);

public:
    enum AXIS_TYPE { AX_GAME = 0, AX_SCREEN = 1, AX_PLAN = 2 };

    CRenderSystem();

    // Points the time system pointer at "bin\time" and listens to "VARIABLE_CHANGED".
    void Initial(void*) override;
    // Re-sorts the entity layers, then runs the camera shakes.
    void Tick() override;
    // Layers and render textures live as long as the scene.
    void Release() override {}

    virtual void RenderFrame();
    virtual void RenderLodingFrame(const char*) { RenderFrame(); }
    virtual void OnPaint() { RenderFrame(); }
    virtual void OnSizeChange(unsigned int, int, int) {}
    virtual int GetWindow();
    virtual bool PrintScreen(char*, int) { return true; }
    virtual bool Axis_Trans(AXIS_TYPE, const fVector3&, AXIS_TYPE, fVector3&) { return false; }
    virtual bool Axis_CheckValid(AXIS_TYPE type, const fVector3&) { return type >= 0 && type <= 2; }
    virtual void Camera_SetCurrent(int) {}
    virtual void Camera_SetLookAt(const fVector3&) {}
    virtual void Camera_SetZoom(float) {}
    virtual void Camera_SetZoom(bool, int) {}
    virtual float Camera_GetZoom() { return 0; }
    virtual void Camera_Direction(float) {}
    virtual void Camera_AddDirection(float) {}
    virtual float Camera_GetDirection() { return 0; }
    virtual void Camera_GetWindowToViewportRay(int, int, fVector3&) {}
    virtual void Camera_VibrateOneTime() {}
    virtual void Camera_SetEyePos(const fVector3&) {}
    virtual void Camera_SetLookAtPos(const fVector3&) {}
    virtual void Scene_PreLoad(const char*) {}
    virtual void Scene_Load(int, const char*) {}
    virtual void Scene_ShowGridSwitch(int) {}
    // A new render object of the kind (one reference, owned by the caller, ended by its
    // Destroy); null for an unknown kind.
    virtual tEntityNode* New_EntityObject(tEntityNode::EntityType type);
    // There is no picking of render objects.
    virtual tEntityNode* Find_HitWXObject(int, int) { return nullptr; }

    // Starts the shake of that row of the shake table; the direction is not used.
    void AddCamShake(int id, fVector3& direction);
    // Sums the live shakes into the view offsets and places the world layers.
    void RunCamShakes();
    size_t CamShakeCount() const { return m_listShake.size(); }

    // ---- class-wide: the scene layers ----
    // Builds the sixteen layers into the scene (z-order = layer number).
    static void InitSenceLayer(cocos2d::CCScene* scene);
    // Places the ten world layers for a view starting at map pixel x and at y counted upward.
    static void SetSenceLayerPos(int x, int y);
    // Adds with the node's own z-order unless the node has a parent; bad layers are ignored.
    static void AddSenceChild(SENCELAYER layer, cocos2d::CCNode* node);
    // Adds with the given z-order; the node must not have a parent.
    static void AddSenceChild(SENCELAYER layer, cocos2d::CCNode* node, int z);
    static void RemoveSenceLayer(SENCELAYER layer, cocos2d::CCNode* node, bool cleanup);
    static void RemoveSenceLayerAllChild(SENCELAYER layer, bool cleanup);
    // The layer, or null before the layers exist or for a bad number.
    static cocos2d::CCLayer* GetSenceLayer(int layer);

    static cocos2d::CCLayer* m_pMapClayer;
    static cocos2d::CCLayer* m_pSurfaceClayer;
    static cocos2d::CCLayer* m_pShadowClayer;
    static cocos2d::CCLayer* m_pEntiyClayer;
    static cocos2d::CCLayer* m_pEntiyClayer1;
    static cocos2d::CCLayer* m_pEntiyClayer2;
    static cocos2d::CCLayer* m_pEntiyClayer3;
    static cocos2d::CCLayer* m_pBeyondClayer;
    static cocos2d::CCLayer* m_pAirClayer;
    static cocos2d::CCLayer* m_pTargetlayer;
    static cocos2d::CCLayer* m_pTargetlayer1;
    static cocos2d::CCLayer* m_pTargetlayer2;
    static cocos2d::CCLayer* m_pTargetlayer3;
    static cocos2d::CCLayer* m_pUIClayer;
    static cocos2d::CCLayer* m_pGlobalEffectClayer;
    static cocos2d::CCLayer* m_pCusorClayer;
    // Nothing draws into window-sized targets, so none are made (they stay null).
    static cocos2d::CCRenderTexture* m_pTarget;
    static cocos2d::CCRenderTexture* m_pTarget1;
    static cocos2d::CCRenderTexture* m_pTarget3;

    // Camera-shake offsets in pixels.
    static int m_nViewOffectX;
    static int m_nViewOffectY;

    static CRenderSystem* s_pMe;

    // The shake table.
    static const int kShakeTable = 6005;

protected:
    struct CamShake {
        int nSilent;
        int nAxis;  // 1 horizontal, 0 vertical
        float fAmplitude;
        float fFrequency;
        float fDuration;  // seconds
        float fOffset;    // seconds
        unsigned int nStartTime;
    };

    static void _OnVariableChangedEvent(const struct EVENT*, long) {}
    static unsigned int NowMs();

    std::list<CamShake> m_listShake;
    unsigned int m_nLastFrameTime = 0;
};
