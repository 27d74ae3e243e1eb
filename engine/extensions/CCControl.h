// Base of the extension controls: a touch layer with states and target-action events.
#pragma once

#include <vector>

#include "CCLayer.h"
#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

typedef unsigned int CCControlEvent;
enum {
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8,
};

typedef unsigned int CCControlState;
enum {
    CCControlStateNormal = 1 << 0,
    CCControlStateHighlighted = 1 << 1,
    CCControlStateDisabled = 1 << 2,
    CCControlStateSelected = 1 << 3,
};

typedef void (CCObject::*SEL_CCControlHandler)(CCObject* sender, CCControlEvent event);
#define cccontrol_selector(_SELECTOR) (cocos2d::extension::SEL_CCControlHandler)(&_SELECTOR)

class CCControl : public CCLayer, public CCRGBAProtocol {
public:
    CCControl();
    ~CCControl() override;
    static CCControl* create();
    bool init() override;

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return m_bEnabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return m_bSelected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return m_bHighlighted; }
    CCControlState getState() const { return m_eState; }

    // Calls action on target for each of the events in controlEvents. The target is not retained.
    virtual void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                     CCControlEvent controlEvents);
    virtual void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                        CCControlEvent controlEvents);
    virtual void sendActionsForControlEvents(CCControlEvent controlEvents);

    // The touch in this control's node space.
    virtual CCPoint getTouchLocation(CCTouch* touch);
    // Whether the touch lies in the control's box (in its parent's space).
    virtual bool isTouchInside(CCTouch* touch);
    // Lays the control out again after its value or state changed.
    virtual void needsLayout() {}

    // Swallowing targeted touches at the control's priority.
    void registerWithTouchDispatcher() override;

    // Colour and opacity pass to the children.
    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override { return m_tColor; }
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override { return m_cOpacity; }
    void setOpacityModifyRGB(bool modify) override { m_bOpacityModifyRGB = modify; }
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

protected:
    void updateState();

    struct Invocation {
        CCObject* target;
        SEL_CCControlHandler action;
        CCControlEvent events;
    };
    std::vector<Invocation> m_invocations;
    bool m_bEnabled = true, m_bSelected = false, m_bHighlighted = false;
    CCControlState m_eState = CCControlStateNormal;
    ccColor3B m_tColor = {255, 255, 255};
    GLubyte m_cOpacity = 255;
    bool m_bOpacityModifyRGB = false;
};

NS_CC_EXT_END
