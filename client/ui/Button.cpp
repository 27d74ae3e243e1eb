#include "Button.h"

#include "CCCommon.h"
#include "CCLabelTTFStroke.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCTouch.h"
#include "CtrlDef.h"

USING_NS_CC;

static const char* const kAlphaPic = "ArtRes/tousle/alpha.png";
// "Clicking too often" and "double-clicking too often!", GBK like all game text.
static const char* const kClickTooFast = "\xb5\xe3\xbb\xf7\xb9\xfd\xd3\xda\xc6\xb5\xb7\xb1";
static const char* const kDoubleClickTooFast = "\xcb\xab\xbb\xf7\xb9\xfd\xd3\xda\xc6\xb5\xb7\xb1\xa3\xa1";

CButton::CButton() : m_FirstClickTouch(new CCTouch()) {}

CButton::~CButton() {
    m_FirstClickTouch->release();
}

// ---------------------------------------------------------------- creation

void CButton::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    m_Pic = a.pic;
    m_EnableLongTouch = a.enablelongtouch;
    m_EnableDoubleClick = a.enabledoublleclick;
    m_PosType = a.postype;
    m_PicColor = a.piccolor;
    m_ClickInterval = a.interval;
    m_ButtonSprite = CreateUIPicSprite(m_Pic.c_str());
    if (!m_ButtonSprite) {
        CCLog("Create Button Failed %s   pic : %s", a.id.c_str(), a.pic.c_str());
        return;
    }
    m_ShownPic = m_Pic;
    const CFont& f = def.m_Font;
    if (f.FontStyle != 3) {
        m_Caption = CCLabelTTFStroke::create(a.caption.c_str(), f.FontName.c_str(), f.FontSize,
                                             DecodePackedColor(f.FontColor), CCSize(a.cx, a.cy), f.strokesize,
                                             DecodePackedColor(f.strokecolor), kCCTextAlignmentCenter,
                                             kCCVerticalTextAlignmentCenter);
        if (m_Caption) {
            m_Caption->ignoreAnchorPointForPosition(false);
            m_Caption->setAnchorPoint(CCPoint(0, 0));
            m_Caption->setPosition(CCPoint(0, 0));
            m_ButtonSprite->addChild(m_Caption);
        }
    }
    m_ButtonSprite->setAnchorPoint(CCPoint(0, 0));
    m_ButtonSprite->setPosition(GetPointByPointType(m_PosType));
    addChild(m_ButtonSprite);
    if (!a.piclight.empty() && (!a.noselect || !a.nohighlight)) {
        m_HasLight = true;
        m_PicLight = a.piclight;
    }
}

void CButton::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    m_Pic = def.m_Attr.pic;
    m_EnableLongTouch = def.m_Attr.enablelongtouch;
    m_EnableDoubleClick = def.m_Attr.enabledoublleclick;
}

CCPoint CButton::GetPointByPointType(int type) {
    if (!m_ButtonSprite) return CCPoint(0, 0);
    float W = getContentSize().width, H = getContentSize().height;
    float w = m_ButtonSprite->getContentSize().width, h = m_ButtonSprite->getContentSize().height;
    switch (type) {
        case 1:
            return CCPoint(W / 2 - w / 2, H / 2 - h / 2);
        case 2:
            return CCPoint(0, H / 2 - h / 2);
        case 3:
            return CCPoint(0, H - h);
        case 4:
            return CCPoint(W / 2 - w / 2, H - h);
        case 5:
            return CCPoint(W - w, H - h);
        case 6:
            return CCPoint(W - w, H / 2 - h / 2);
        case 7:
            return CCPoint(W - w, 0);
        case 8:
            return CCPoint(W / 2 - w / 2, 0);
        default:
            return CCPoint(0, 0);
    }
}

// ---------------------------------------------------------------- attributes

void CButton::ShowPic(const std::string& path) {
    if (!m_ButtonSprite) return;
    CCSpriteFrame* frame = CreateUISpriteFrame(path.c_str(), m_ButtonSprite->getTextureRect());
    if (!frame) return;  // the sprite keeps its current picture
    m_ButtonSprite->setDisplayFrame(frame);
    m_ShownPic = path;
}

void CButton::OnSetPic(std::string path) {
    if (path.empty()) path = kAlphaPic;
    m_Pic = path;
    ShowPic(path);
}

void CButton::OnSetPicLight(std::string path) {
    if (path.empty()) path = kAlphaPic;
    m_PicLight = path;
}

void CButton::OnSetSelected(bool selected) {
    m_Selected = selected;
    ShowPic(selected && m_HasLight ? m_PicLight : m_Pic);
}

void CButton::OnSetCaption(std::string text) {
    if (m_Caption) m_Caption->setString(text.c_str());
}

std::string CButton::OnGetCaption() {
    return m_Caption ? std::string(m_Caption->getString()) : std::string();
}

void CButton::OnSetPicPos(CCPoint pt) {
    if (m_ButtonSprite) m_ButtonSprite->setPosition(pt);
}

void CButton::OnSetAngle(float degrees) {
    if (m_ButtonSprite) m_ButtonSprite->setRotation(degrees);
}

float CButton::OnGetAngle() {
    return m_ButtonSprite ? m_ButtonSprite->getRotation() : 0.0f;
}

void CButton::OnSetColor(int value) {
    int r = value >> 16 & 255, g = value >> 8 & 255, b = value & 255;
    // Kept in the packing of the definition's piccolor, which the disabled look decodes.
    m_PicColor = r * 1000000 + g * 1000 + b;
    if (m_ButtonSprite) m_ButtonSprite->setColor(ccc3((GLubyte)r, (GLubyte)g, (GLubyte)b));
    for (CUIObject* child : m_vecChildren)
        if (child) child->OnSetColor(value);
}

void CButton::OnSetAlpha(int alpha) {
    OnSetColor((alpha & 255) * 0x010101);
}

void CButton::OnSetGray(bool gray) {
    CUIObject::OnSetGray(gray);
    if (m_ButtonSprite) m_ButtonSprite->setColor(gray ? ccc3(80, 80, 80) : ccc3(255, 255, 255));
}

void CButton::OnSetEnabled(bool enabled) {
    CUIObject::OnSetEnabled(enabled);
    if (!m_ButtonSprite) return;
    if (enabled)
        m_ButtonSprite->setColor(ccc3(255, 255, 255));
    else if (m_PicColor <= -1)
        m_ButtonSprite->setColor(ccc3(100, 100, 100));
    else
        m_ButtonSprite->setColor(DecodePackedColor(m_PicColor));
}

// ---------------------------------------------------------------- touches

bool CButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_HasLight) {
        if (m_ButtonSprite)
            ShowPic(m_PicLight);
        else
            CCLog(" NULL == m_ButtonSprite when ccTouchBegan %s ", m_PicLight.c_str());
    }
    m_bTouching = true;
    if (touch) m_ptTouchBegan = touch->getLocation();
    SetEvent(UIEVT_TOUCH_BEGAN, touch);
    return true;
}

void CButton::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!touch || !m_bEnabled || !m_bTouching || !isVisible()) return;
    CCPoint loc = touch->getLocation();
    float dx = loc.x - m_ptTouchBegan.x, dy = loc.y - m_ptTouchBegan.y;
    if (dx >= -10 && dx < 10 && dy >= -10 && dy < 10) return;
    SetEvent(isTouchInside(touch) ? UIEVT_TOUCH_MOVE_IN : UIEVT_TOUCH_MOVE_OUT, nullptr);
}

void CButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_HasLight) {
        if (m_ButtonSprite)
            ShowPic(m_Pic);
        else
            CCLog(" NULL == m_ButtonSprite when ccTouchEnded %s ", m_Pic.c_str());
    }
    m_bTouching = false;
    SetEvent(isTouchInsideEx(touch) ? UIEVT_TOUCH_UP_IN : UIEVT_TOUCH_UP_OUT, nullptr);
}

void CButton::ccTouchCancelled(CCTouch*, CCEvent*) {
    // A cancelled press must not leave the highlight showing.
    if (m_HasLight && m_ButtonSprite) ShowPic(m_Pic);
    m_bTouching = false;
    SetEvent(UIEVT_TOUCH_CANCEL, nullptr);
}

// ---------------------------------------------------------------- the event state machine

void CButton::Deliver(int id, CCTouch* touch) {
    UIEventParamPointer ev(id, touch);
    CUIObject::SetEvent(&ev);
}

void CButton::Throttle(int id, CCTouch* touch) {
    long long now = GetUIMSTime();
    if (now - m_LastClickTime < (long long)m_ClickInterval) {
        SendUIError(id == UIEVT_DOUBLE_CLICK ? kDoubleClickTooFast : kClickTooFast);
        return;
    }
    m_LastClickTime = now;
    Deliver(id, touch);
}

// A new touch with the points of src (start, previous, current); CCTouch keeps them private,
// so they are replayed in order.
static CCTouch* CopyTouch(CCTouch* src) {
    CCTouch* copy = new CCTouch();
    CCPoint start = src->getStartLocationInView();
    CCPoint prev = src->getPreviousLocationInView();
    CCPoint cur = src->getLocationInView();
    copy->setTouchInfo(src->getID(), start.x, start.y);
    copy->setTouchInfo(src->getID(), prev.x, prev.y);
    copy->setTouchInfo(src->getID(), cur.x, cur.y);
    return copy;
}

void CButton::SetEvent(UIEventID e, CCTouch* touch) {
    if (CCTouch* current = getTouch()) touch = current;

    if (e == UIEVT_TOUCH_BEGAN) {
        m_MoveStart = CCPoint(0, 0);
        if (m_EnableLongTouch) {
            if (!m_LongTouching) scheduleOnce(schedule_selector(CButton::LongTimeStartCallBack), 0.5f);
            return;  // a long-touch button does not report the press itself
        }
        Deliver(e, touch);
        return;
    }

    if ((e == UIEVT_TOUCH_MOVE_IN || e == UIEVT_TOUCH_MOVE_OUT) && touch) {
        CCPoint loc = touch->getLocation();
        if (m_MoveStart.equals(CCPoint(0, 0))) {
            m_MoveStart = loc;  // the first move only marks where moving began
            return;
        }
        float dx = loc.x - m_MoveStart.x, dy = loc.y - m_MoveStart.y;
        if (dx > -5 && dx < 5 && dy > -5 && dy < 5) return;
    }

    if (e == UIEVT_TOUCH_UP_IN || e == UIEVT_TOUCH_UP_OUT || e == UIEVT_TOUCH_CANCEL) {
        if (m_LongTouching) {
            m_LongTouching = false;
            unschedule(schedule_selector(CButton::LongTimeIntervalCallBack));
            Deliver(UIEVT_LONG_TOUCH_END, touch);
            return;
        }
        unschedule(schedule_selector(CButton::LongTimeStartCallBack));
    }

    if (e != UIEVT_TOUCH_UP_IN) {
        m_WaitSecondClick = false;
        unschedule(schedule_selector(CButton::CancelDoubleClickCallBack));
    } else if (m_EnableDoubleClick) {
        if (!m_WaitSecondClick) {
            m_WaitSecondClick = true;
            if (touch) {
                m_FirstClickTouch->release();
                m_FirstClickTouch = CopyTouch(touch);
            }
            scheduleOnce(schedule_selector(CButton::CancelDoubleClickCallBack), 0.25f);
        } else {
            m_WaitSecondClick = false;
            unschedule(schedule_selector(CButton::CancelDoubleClickCallBack));
            Throttle(UIEVT_DOUBLE_CLICK, touch);
        }
        return;
    }

    if (e == UIEVT_TOUCH_UP_IN) {
        Throttle(e, touch);
    } else if (m_LongTouching && e == UIEVT_TOUCH_MOVE_OUT) {
        Deliver(UIEVT_LONG_MOVE_OUT, touch);
    } else if (m_LongTouching && e == UIEVT_TOUCH_MOVE_IN) {
        Deliver(UIEVT_LONG_MOVE_IN, touch);
    } else {
        Deliver(e, touch);
    }
}

void CButton::LongTimeStartCallBack(float) {
    m_LongTouching = true;
    schedule(schedule_selector(CButton::LongTimeIntervalCallBack), 0.15f);
}

void CButton::LongTimeIntervalCallBack(float) {
    if (m_bEnabled && isVisible()) {
        retain();
        Deliver(UIEVT_LONG_TOUCH, getTouch());
        release();
        return;
    }
    m_LongTouching = false;
    unschedule(schedule_selector(CButton::LongTimeIntervalCallBack));
}

void CButton::CancelDoubleClickCallBack(float) {
    m_WaitSecondClick = false;
    retain();
    Deliver(UIEVT_TOUCH_UP_IN, m_FirstClickTouch);
    release();
}
