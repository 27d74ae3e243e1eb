// The button: a picture (swapped for a highlight while pressed or selected), an outlined
// caption, and the touch events screens react to: click, double click, long touch with a
// repeating tick, drag end; clicks faster than the button's interval are refused.
#pragma once

#include <string>

#include "Control.h"

namespace cocos2d {
class CCSprite;
}
class CCLabelTTFStroke;

class CButton : public CControl {
public:
    CButton();
    ~CButton() override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void Initial(void* p) override { CUIObject::Initial(p); }
    void Release() override {}
    // The button's event state machine: touches in, UI events out.
    void SetEvent(UIEventID id, cocos2d::CCTouch* touch) override;
    using CUIObject::SetEvent;
    void Create(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) override;
    void CreateEnd(CUIObject*, CCtrlDef&) override {}
    void OnSetPicPos(cocos2d::CCPoint pt) override;
    void OnSetPicSize(cocos2d::CCSize) override {}
    void OnSetCaption(std::string text) override;
    std::string OnGetCaption() override;
    void OnSetPic(std::string path) override;
    void OnSetPicLight(std::string path) override;
    void OnSetEnabled(bool enabled) override;
    void OnSetAngle(float degrees) override;
    float OnGetAngle() override;
    // value is 0xRRGGBB.
    void OnSetColor(int value) override;
    void OnSetGray(bool gray) override;
    void OnSetAlpha(int alpha) override;
    void OnSetSelected(bool selected) override;
    bool OnGetSelected() override { return m_Selected; }

    // Where the picture sits for a placement type (1 centre, 2 to 8 around the edge).
    cocos2d::CCPoint GetPointByPointType(int type);
    void LongTimeStartCallBack(float);
    void LongTimeIntervalCallBack(float);
    void CancelDoubleClickCallBack(float);

    cocos2d::CCSprite* GetButtonSprite() const { return m_ButtonSprite; }
    CCLabelTTFStroke* GetCaptionLabel() const { return m_Caption; }
    // The picture the sprite shows now.
    const std::string& GetShownPic() const { return m_ShownPic; }

    bool m_EnableLongTouch = false;
    bool m_LongTouching = false;
    bool m_EnableDoubleClick = false;
    bool m_WaitSecondClick = false;
    bool m_Selected = false;
    bool m_HasLight = false;
    std::string m_PicLight;
    std::string m_Pic;
    int m_PosType = -1;
    cocos2d::CCTouch* m_FirstClickTouch;  // a copy, owned
    int m_PicColor = -1;                  // decimal-packed RRRGGGBBB
    cocos2d::CCPoint m_MoveStart;
    cocos2d::CCSprite* m_ButtonSprite = nullptr;
    CCLabelTTFStroke* m_Caption = nullptr;
    long long m_LastClickTime = 0;
    int m_ClickInterval = 0;

private:
    void ShowPic(const std::string& path);
    void Deliver(int id, cocos2d::CCTouch* touch);
    // Delivers a click (32) or double click (275) unless it comes sooner than the interval.
    void Throttle(int id, cocos2d::CCTouch* touch);
    std::string m_ShownPic;
};
