// Picture, static picture, dialog, progress bars, cool-down timer, node progress, slider and
// direction pad.
#pragma once

#include "Control.h"
#include "extensions/CCControlSlider.h"

class CCLabelTTFStroke;
namespace cocos2d {
class CCSprite;
class CCProgressTimer;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

class CPicture : public CControl {
public:
    ~CPicture() override;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetCX(float w) override;
    void OnSetCY(float h) override;
    void OnSetPic(std::string path) override;
    void OnSetEnabled(bool enabled) override;
    void OnSetColor(int rgb) override;
    void OnSetGray(bool gray) override;
    void OnSetAlpha(int alpha) override;
    void OnChangeSprite(void* sprite) override;
    void OnMoveTo(cocos2d::CCPoint p) override;
    void OnAction(void* action) override;
    void* OnGetSprite() override;
    cocos2d::CCPoint GetPointByPointType(int type);
    void DelayCallBack();

    float m_fDefW = 0, m_fDefH = 0;
    bool m_bZoom = true;
    float m_fMoveTime = 0;
    cocos2d::CCSprite* m_pSprite = nullptr;
    cocos2d::extension::CCScale9Sprite* m_pSprite9 = nullptr;
    int m_nAlpha = 255;
    int m_nPosType = -1;

private:
    void copy(CCtrlDef& def);
};

class CStatic : public CControl {
public:
    ~CStatic() override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetPicSize(cocos2d::CCSize size) override;
    void OnSetCaption(std::string text) override;
    std::string OnGetCaption() override;
    void OnSetPic(std::string path) override;
    void OnSetEnabled(bool enabled) override;
    void OnSetAngle(float deg) override;
    float OnGetAngle() override;
    void OnSetFontColor(int color) override;
    void OnSetColor(int rgb) override;
    void OnSetGray(bool gray) override;
    void OnChangeSprite(void* sprite) override;

    float m_fDefW = 0, m_fDefH = 0, m_fAX = 0, m_fAY = 0;
    bool m_bZoom = true;
    CCLabelTTFStroke* m_pLabel = nullptr;
    cocos2d::CCSprite* m_pSprite = nullptr;
};

class CDialog : public CUIObject {
public:
    CDialog();
    ~CDialog() override {}
    void setPosition(const cocos2d::CCPoint& p) override;
    using cocos2d::CCNode::setPosition;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEnd(CUIObject* parent, CCtrlDef& def) override;
    void OnSetAllVisibled(bool visible) override { OnSetVisibled(visible); }
    void OnSetCX(float w) override;
    void OnSetCY(float h) override;
    void OnSetPic(std::string) override {}
    void OnSetVisibled(bool visible) override;
    float OnGetDlgDelayTime() override { return m_fDelay; }
    bool OnGetDlgShowEnd() override { return m_bShowEnd; }
    void OnMoveTo(cocos2d::CCPoint p) override;

    cocos2d::CCPoint GetPointByPosType(bool shown);
    void ChangeVisible(bool visible);
    void ShowOrHideEffect(bool show);
    void NormalChangeVisible(bool show);
    void ScaleAllChangeVisible(bool show);
    void ScaleOpenChangeVisible(bool show);
    void ShowCallBack();
    void HideCallBack();
    void ScaleCallBack();
    void ScaleCloseCallBack();

    bool m_bDefVisible = false;
    int m_nPosType = -1;
    float m_fDelay = 0;
    int m_nEffectType = 0;
    float m_fDefX = 0, m_fDefY = 0, m_fDefAX = 0, m_fDefAY = 0;
    cocos2d::extension::CCScale9Sprite* m_pBack = nullptr;
    bool m_bShowEnd = false;

private:
    void copy(CCtrlDef& def);
    void raise(int id, bool point, const cocos2d::CCPoint& p = cocos2d::CCPoint(0, 0));
    void popOpen();
};

class CProgress : public CControl {
public:
    ~CProgress() override {}
    void Initial(void*) override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetPercentage(float p) override;
    float OnGetPercentage() override;
    cocos2d::CCSprite* m_pSprite = nullptr;
    cocos2d::CCProgressTimer* m_pTimer = nullptr;
};

// The cool-down overlay: counts itself from full to empty over the ani speed, then hides.
class CCDTimer : public CProgress {
public:
    CCDTimer();
    ~CCDTimer() override {}
    void setVisible(bool) override {}
    void OnSetAniPlay(bool play) override;
    void OnSetAniSpeed(int ms) override { m_nAniSpeed = ms; }
    void OnSetPercentage(float p) override;
    virtual int OnGetAniSpeed() { return m_nAniSpeed; }
    void secondUpdate(float dt);
    int m_nAniSpeed = 0;
};

class CNodeProgress : public CControl {
public:
    ~CNodeProgress() override {}
    void Initial(void*) override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetPercentage(float p) override;
    float OnGetPercentage() override { return m_fPercentage; }
    void AutoMove();
    void MoveToCallBack();

    int m_nType = 0;
    bool m_bAutoMove = false;
    float m_fMoveTime = 0;
    int m_nSweepLimit = 0;
    int m_nSweepCount = 0;
    float m_fPercentage = 0;
    cocos2d::CCSprite* m_pBar = nullptr;
    cocos2d::CCSprite* m_pKnob = nullptr;
};

class CMyControlSlider : public cocos2d::extension::CCControlSlider {
public:
    static CMyControlSlider* create(const char* background, const char* progress, const char* thumb);
    bool ccTouchBegan(cocos2d::CCTouch* t, cocos2d::CCEvent* e) override { return CCControlSlider::ccTouchBegan(t, e); }
    void ccTouchMoved(cocos2d::CCTouch* t, cocos2d::CCEvent* e) override { CCControlSlider::ccTouchMoved(t, e); }
    void ccTouchEnded(cocos2d::CCTouch* t, cocos2d::CCEvent* e) override { CCControlSlider::ccTouchEnded(t, e); }
    void registerWithTouchDispatcher() override {}
};

class CSlider : public CControl {
public:
    ~CSlider() override {}
    bool ccTouchBegan(cocos2d::CCTouch* t, cocos2d::CCEvent* e) override;
    void ccTouchMoved(cocos2d::CCTouch* t, cocos2d::CCEvent* e) override;
    void ccTouchEnded(cocos2d::CCTouch* t, cocos2d::CCEvent* e) override;
    void ccTouchCancelled(cocos2d::CCTouch* t, cocos2d::CCEvent* e) override;
    void Initial(void*) override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void OnSetMimimum(float v) override;
    float OnGetMimimum() override { return m_fMin; }
    void OnSetMaximum(float v) override;
    float OnGetMaximum() override { return m_fMax; }
    void OnSetPercentage(float v) override;
    float OnGetPercentage() override;
    void SetEvent(cocos2d::CCObject* sender, unsigned int controlEvent);
    using CUIObject::SetEvent;

    CMyControlSlider* m_pSlider = nullptr;
    float m_fMin = 0, m_fMax = 1;
};

// An invisible swipe pad: a quick swipe becomes one of eight direction events.
class CDirSlider : public CControl {
public:
    ~CDirSlider() override {}
    void addChild(cocos2d::CCNode*) override {}
    void addChild(cocos2d::CCNode*, int) override {}
    void addChild(cocos2d::CCNode*, int, int) override {}
    void AddChild(cocos2d::CCNode*) override {}
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void SetEvent(UIEventEx* event) override;
    using CUIObject::SetEvent;
    static int GetFaceDirQuadrant(float angle);
    void CancelSliderCallBack(float dt);

    bool m_bArmed = false;
    int m_nSwipeTime = 100;
    int m_nSwipeDistance = 20;
};
