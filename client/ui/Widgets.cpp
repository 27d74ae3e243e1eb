#include "Widgets.h"

#include <cmath>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCCommon.h"
#include "CCLabelTTFStroke.h"
#include "CCProgressTimer.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCTouch.h"
#include "CtrlDef.h"
#include "extensions/CCScale9Sprite.h"

using namespace cocos2d;
using cocos2d::extension::CCScale9Sprite;

static const ccColor3B kDisabledTint = {100, 100, 100};
static const ccColor3B kBigGray = {80, 80, 80};

static ccColor3B fromRGB(int v) { return ccc3((unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v); }

// ---------------------------------------------------------------- picture

CPicture::~CPicture() {
    if (m_pSprite) {
        m_pSprite->removeFromParentAndCleanup(true);
        m_pSprite->release();
    }
    if (m_pSprite9) m_pSprite9->removeFromParentAndCleanup(true);
}

// The picture's own sprite is kept (retained) and laid out as the definition says; both ways of
// creating a picture do it alike. The caller adds it to the node.
static void KeepPictureSprite(CCSprite* sprite, const CAttribute& a, const CCPoint& position) {
    if (a.piccolor != -1) sprite->setColor(DecodePackedColor(a.piccolor));
    sprite->retain();
    sprite->setFlipX(a.fx);
    sprite->setFlipY(a.fy);
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(position);
}

void CPicture::copy(CCtrlDef& def) {
    m_fDefW = def.m_Attr.cx;
    m_fDefH = def.m_Attr.cy;
    m_bZoom = def.m_Attr.iszoom;
    m_fMoveTime = def.m_Attr.delaytime;
    m_nAlpha = def.m_Attr.alpha;
    m_nPosType = def.m_Attr.postype;
}

void CPicture::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    copy(def);
    const CAttribute& a = def.m_Attr;
    if (a.pic.empty()) return;
    if (a.capwidth > 0 || a.caphight > 0)
        m_pSprite9 = CreateUIScale9Sprite(a.pic.c_str(), CCRect(0, 0, a.piccx, a.piccy),
                                          CCRect(a.capleft, a.capright, a.capwidth, a.caphight));
    else
        m_pSprite = CreateUIPicSprite(a.pic.c_str());
    if (!m_pSprite && !m_pSprite9) {
        CCLog("Create Button Failed %s   pic : %s", a.id.c_str(), a.pic.c_str());
        return;
    }
    if (m_pSprite) {
        KeepPictureSprite(m_pSprite, a, GetPointByPointType(m_nPosType));
        CCNode::addChild(m_pSprite);
    } else {
        if (a.piccolor != -1) m_pSprite9->setColor(DecodePackedColor(a.piccolor));
        m_pSprite9->setContentSize(CCSize(a.cx, a.cy));
        m_pSprite9->setAnchorPoint(CCPoint(0, 0));
        m_pSprite9->setPosition(GetPointByPointType(m_nPosType));
        CCNode::addChild(m_pSprite9);
    }
}

void CPicture::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    copy(def);
    const CAttribute& a = def.m_Attr;
    if (a.capwidth > 0 || a.caphight > 0) {
        m_pSprite9 = CCScale9Sprite::create();
        if (!m_pSprite9) return;
        m_pSprite9->setVisible(false);
        m_pSprite9->setContentSize(CCSize(a.cx, a.cy));
        m_pSprite9->setAnchorPoint(CCPoint(0, 0));
        CCNode::addChild(m_pSprite9);
        return;
    }
    if (a.pic.empty()) return;
    m_pSprite = CreateUIPicSprite(a.pic.c_str());
    if (!m_pSprite) return;
    KeepPictureSprite(m_pSprite, a, GetPointByPointType(m_nPosType));
    CCNode::addChild(m_pSprite);
}

CCPoint CPicture::GetPointByPointType(int type) {
    CCNode* n = m_pSprite9 ? (CCNode*)m_pSprite9 : (CCNode*)m_pSprite;
    if (!n) return CCPoint(0, 0);
    float W = getContentSize().width, H = getContentSize().height;
    float w = n->getContentSize().width, h = n->getContentSize().height;
    switch (type) {
        case 1: return CCPoint((W - w) / 2, (H - h) / 2);
        case 2: return CCPoint(0, (H - h) / 2);
        case 3: return CCPoint(0, H - h);
        case 4: return CCPoint((W - w) / 2, H - h);
        case 5: return CCPoint(W - w, H - h);
        case 6: return CCPoint(W - w, (H - h) / 2);
        case 7: return CCPoint(W - w, 0);
        case 8: return CCPoint((W - w) / 2, 0);
        default: return CCPoint(0, 0);
    }
}

void CPicture::OnSetCX(float w) {
    setContentSize(CCSize(w, getContentSize().height));
    if (m_pSprite) {
        if ((int)m_pSprite->getContentSize().width < 1) return;
        m_pSprite->setScaleX(w / m_pSprite->getContentSize().width);
    }
    if (m_pSprite9 && (int)m_pSprite9->getContentSize().width >= 1)
        m_pSprite9->setScaleX(w / m_pSprite9->getContentSize().width);
}

void CPicture::OnSetCY(float h) {
    setContentSize(CCSize(getContentSize().width, h));
    if (m_pSprite) {
        if ((int)m_pSprite->getContentSize().height < 1) return;
        m_pSprite->setScaleY(h / m_pSprite->getContentSize().height);
    }
    if (m_pSprite9 && (int)m_pSprite9->getContentSize().height >= 1)
        m_pSprite9->setScaleY(h / m_pSprite9->getContentSize().height);
}

void CPicture::OnSetPic(std::string path) {
    ccColor3B colour = m_pSprite ? m_pSprite->getColor() : ccWHITE;
    if (m_pSprite) {
        m_pSprite->removeFromParentAndCleanup(true);
        m_pSprite->release();
        m_pSprite = nullptr;
    }
    if (m_pSprite9) {
        m_pSprite9->removeFromParentAndCleanup(true);
        m_pSprite9 = nullptr;
    }
    if (path.empty()) return;
    m_pSprite = CreateUIPicSprite(path.c_str());
    if (!m_pSprite) return;
    m_pSprite->retain();
    m_pSprite->setAnchorPoint(CCPoint(0, 0));
    m_pSprite->setContentSize(CCSize(m_fDefW, m_fDefH));
    m_pSprite->setColor(colour);
    m_pSprite->setOpacity((GLubyte)m_nAlpha);
    CCNode::addChild(m_pSprite);
}

void CPicture::OnSetEnabled(bool enabled) {
    CUIObject::OnSetEnabled(enabled);
    ccColor3B c = enabled ? ccWHITE : kDisabledTint;
    if (m_pSprite)
        m_pSprite->setColor(c);
    else if (m_pSprite9)
        m_pSprite9->setColor(c);
}

void CPicture::OnSetGray(bool gray) {
    CUIObject::OnSetGray(gray);
    ccColor3B c = gray ? kBigGray : ccWHITE;
    if (m_pSprite) m_pSprite->setColor(c);
    if (m_pSprite9) m_pSprite9->setColor(c);
}

void CPicture::OnSetColor(int rgb) {
    if (m_pSprite) m_pSprite->setColor(fromRGB(rgb));
    if (m_pSprite9) m_pSprite9->setColor(fromRGB(rgb));
    for (CUIObject* c : m_vecChildren)
        if (c) c->OnSetColor(rgb);
}

void CPicture::OnSetAlpha(int alpha) {
    m_nAlpha = alpha & 0xFF;
    if (m_pSprite) m_pSprite->setOpacity((GLubyte)alpha);
    if (m_pSprite9) m_pSprite9->setOpacity((GLubyte)alpha);
}

void CPicture::OnMoveTo(CCPoint p) {
    if (!m_pSprite) return;
    m_pSprite->runAction(CCSequence::create(CCMoveTo::create(m_fMoveTime, p),
                                            CCCallFunc::create(this, callfunc_selector(CPicture::DelayCallBack)),
                                            nullptr));
}

void CPicture::DelayCallBack() {
    UIEventParam ev(UIEVT_PIC_MOVE_END);
    CUIObject::SetEvent(&ev);
}

void CPicture::OnAction(void* action) {
    CCAction* a = (CCAction*)action;
    if (!a) return;
    if (m_pSprite) m_pSprite->runAction(a);
    if (m_pSprite9) m_pSprite9->runAction(a);
}

void* CPicture::OnGetSprite() {
    if (m_pSprite) return m_pSprite;
    return m_pSprite9;
}

void CPicture::OnChangeSprite(void* p) {
    CCSprite* sprite = (CCSprite*)p;
    if (sprite == m_pSprite) return;
    if (m_pSprite9) {
        m_pSprite9->removeFromParentAndCleanup(true);
        m_pSprite9 = nullptr;
    }
    if (m_pSprite) {
        m_pSprite->removeFromParentAndCleanup(true);
        m_pSprite->release();
        m_pSprite = nullptr;
    }
    if (!sprite) return;
    sprite->retain();
    sprite->removeFromParentAndCleanup(false);
    m_pSprite = sprite;
    CCNode::addChild(sprite);
    sprite->setPosition(CCPoint(0, 0));
    reorderChild(sprite, -1);
}

// ---------------------------------------------------------------- static

void CStatic::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    m_fDefW = def.m_Attr.cx;
    m_fDefH = def.m_Attr.cy;
    m_fAX = def.m_Attr.ax;
    m_fAY = def.m_Attr.ay;
    m_bZoom = def.m_Attr.iszoom;
}

void CStatic::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CreateEx(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    if (a.pic.empty()) return;
    m_pSprite = CreateUIPicSprite(a.pic.c_str());
    if (!m_pSprite) {
        CCLog(" Create ScrollView Failed %s,  pic %s ", a.id.c_str(), a.pic.c_str());
        return;
    }
    if (a.piccolor != -1) m_pSprite->setColor(DecodePackedColor(a.piccolor));
    m_pSprite->setAnchorPoint(CCPoint(0, 0));
    m_pSprite->setContentSize(CCSize(a.cx, a.cy));
    CCNode::addChild(m_pSprite);
    if (a.caption.empty()) return;
    const CFont& f = def.m_Font;
    m_pLabel = CCLabelTTFStroke::create(a.caption.c_str(), f.FontName.c_str(), (float)f.FontSize,
                                        DecodePackedColor(f.FontColor), CCSize(a.cx, a.cy), f.strokesize,
                                        DecodePackedColor(f.strokecolor),
                                        (CCTextAlignment)(signed char)a.textalignmentH,
                                        (CCVerticalTextAlignment)(signed char)a.textalignmentV);
    if (!m_pLabel) return;
    m_pLabel->setAnchorPoint(CCPoint(0, 0));
    m_pLabel->setPosition(CCPoint(0, 0));
    CCNode::addChild(m_pLabel);
}

void CStatic::OnSetPicSize(CCSize size) {
    if (!m_pSprite) return;
    m_pSprite->setAnchorPoint(CCPoint(0, 0));
    m_pSprite->setContentSize(size);
}

void CStatic::OnSetCaption(std::string text) {
    if (m_pLabel) m_pLabel->setString(text.c_str());
}

std::string CStatic::OnGetCaption() { return m_pLabel ? std::string(m_pLabel->getString()) : std::string(); }

void CStatic::OnSetPic(std::string path) {
    if (m_pSprite) {
        m_pSprite->removeFromParentAndCleanup(true);
        m_pSprite = nullptr;
    }
    if (path.empty()) path = "ArtRes/tousle/alpha.png";
    m_pSprite = CreateUIPicSprite(path.c_str());
    if (!m_pSprite) return;
    m_pSprite->setAnchorPoint(CCPoint(0, 0));
    m_pSprite->setContentSize(CCSize(m_fDefW, m_fDefH));
    CCNode::addChild(m_pSprite);
}

void CStatic::OnSetEnabled(bool enabled) {
    if (m_pSprite) m_pSprite->setColor(enabled ? ccWHITE : kDisabledTint);
}

void CStatic::OnSetAngle(float deg) {
    if (m_pSprite) m_pSprite->setRotation(deg);
}

float CStatic::OnGetAngle() { return m_pSprite ? m_pSprite->getRotation() : 0.0f; }

void CStatic::OnSetFontColor(int color) {
    if (m_pLabel) m_pLabel->setFontColor(DecodePackedColor(color));
}

void CStatic::OnSetColor(int rgb) {
    if (!m_pSprite) return;
    m_pSprite->setColor(fromRGB(rgb));
    for (CUIObject* c : m_vecChildren)
        if (c) c->OnSetColor(rgb);
}

void CStatic::OnSetGray(bool gray) {
    CUIObject::OnSetGray(gray);
    if (m_pSprite) m_pSprite->setColor(gray ? kBigGray : ccWHITE);
}

void CStatic::OnChangeSprite(void* p) {
    CCSprite* sprite = (CCSprite*)p;
    if (!sprite || sprite == m_pSprite) return;
    CCSpriteBatchNode* batch = m_pSprite ? m_pSprite->getBatchNode() : nullptr;
    if (batch) {
        batch->removeChild(m_pSprite, true);
        m_pSprite = sprite;
        sprite->retain();
        batch->addChild(sprite);
    } else {
        m_pSprite = sprite;
        sprite->retain();
        if (sprite->getBatchNode()) sprite->getBatchNode()->addChild(sprite);
    }
}

// ---------------------------------------------------------------- dialog

CDialog::CDialog() { CCNode::setVisible(false); }

void CDialog::copy(CCtrlDef& def) {
    const CAttribute& a = def.m_Attr;
    m_nPosType = a.postype;
    m_fDelay = a.delaytime;
    m_nEffectType = a.effecttype;
    m_fDefX = a.x;
    m_fDefY = a.y;
    m_fDefAX = a.ax;
    m_fDefAY = a.ay;
    m_bDefVisible = a.visible;
}

void CDialog::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    copy(def);
    const CAttribute& a = def.m_Attr;
    if (a.capwidth > 0 || a.caphight > 0)
        m_pBack = CreateUIScale9Sprite(a.pic.c_str(), CCRect(0, 0, a.piccx, a.piccy),
                                       CCRect(a.capleft, a.capright, a.capwidth, a.caphight));
    else
        m_pBack = CreateUIScale9Sprite(a.pic.c_str(), CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));
    if (!m_pBack) {
        CCLog("Create Button Failed %s   pic : %s", a.id.c_str(), a.pic.c_str());
        return;
    }
    m_pBack->setContentSize(CCSize(a.cx, a.cy));
    m_pBack->setAnchorPoint(CCPoint(0, 0));
    CCNode::addChild(m_pBack);
}

void CDialog::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    copy(def);
}

void CDialog::CreateEnd(CUIObject*, CCtrlDef&) {
    setPosition(GetPointByPosType(m_bDefVisible));
    ChangeVisible(m_bDefVisible);
}

void CDialog::raise(int id, bool point, const CCPoint& p) {
    if (point) {
        UIEventParamPoint ev(id, p);
        CUIObject::SetEvent(&ev);
    } else {
        UIEventParam ev(id);
        CUIObject::SetEvent(&ev);
    }
}

void CDialog::setPosition(const CCPoint& p) {
    CCNode::setPosition(p);
    raise(UIEVT_DIALOG_MOVED, true, p);
}

void CDialog::OnSetCX(float w) {
    setContentSize(CCSize(w, getContentSize().height));
    if (m_pBack) m_pBack->setContentSize(getContentSize());
}

void CDialog::OnSetCY(float h) {
    setContentSize(CCSize(getContentSize().width, h));
    if (m_pBack) m_pBack->setContentSize(getContentSize());
}

void CDialog::OnSetVisibled(bool visible) {
    if (visible != CCNode::isVisible()) ShowOrHideEffect(visible);
}

void CDialog::OnMoveTo(CCPoint p) { runAction(CCMoveTo::create(0.15f, p)); }

CCPoint CDialog::GetPointByPosType(bool shown) {
    if (!m_pParentCtrl) return CCPoint(0, 0);
    float PW = m_pParentCtrl->getContentSize().width, PH = m_pParentCtrl->getContentSize().height;
    float w = getContentSize().width, h = getContentSize().height;
    float px = getPositionX(), py = getPositionY();
    switch (m_nPosType) {
        case 1: return CCPoint((PW - w) / 2, (PH - h) / 2);
        case 2: return shown ? CCPoint(0, (PH - h) / 2) : CCPoint(-w, (PH - h) / 2);
        case 3: return shown ? CCPoint(0, PH - h) : CCPoint(0, PH);
        case 4: return shown ? CCPoint((PW - w) / 2, PH - h) : CCPoint((PW - w) / 2, PH);
        case 5: return shown ? CCPoint(PW - w, PH - h) : CCPoint(PW - w, PH);
        case 6: return shown ? CCPoint(PW - w, (PH - h) / 2) : CCPoint(PW, (PH - h) / 2);
        case 7: return shown ? CCPoint(PW - w, 0) : CCPoint(PW, -h);
        case 8: return shown ? CCPoint((PW - w) / 2, 0) : CCPoint((PW - w) / 2, -h);
        case 9: return shown ? CCPoint(0, 0) : CCPoint(-w, -h);
        case 10:
            return shown ? CCPoint(std::max(0.0f, PW * m_fDefX - w / 2), std::max(0.0f, PH * m_fDefY - h / 2))
                         : CCPoint(px, py);
        case 11: return shown ? CCPoint(PW * m_fDefX - w / 2, py) : CCPoint(px, py);
        case 12: return shown ? CCPoint(px, PH * m_fDefY - h / 2) : CCPoint(px, py);
        case 20: return shown ? CCPoint(0, py) : CCPoint(-w, py);
        case 40: return shown ? CCPoint(px, PH - h) : CCPoint(px, PH);
        case 60: return shown ? CCPoint(PW - w, py) : CCPoint(PW, py);
        case 80: return shown ? CCPoint(px, 0) : CCPoint(px, -h);
        default: return CCPoint(px, py);
    }
}

void CDialog::ChangeVisible(bool visible) {
    if (visible) CCNode::setVisible(true);
    std::vector<CUIObject*> children = m_vecChildren;
    for (CUIObject* c : children)
        if (c) c->OnSetAllVisibled(visible);
    if (!visible) CCNode::setVisible(false);
    raise(visible ? UIEVT_DIALOG_SHOW : UIEVT_DIALOG_HIDE, false);
}

void CDialog::ShowOrHideEffect(bool show) {
    if (show) ChangeVisible(true);
    if (m_nEffectType == 3)
        ScaleOpenChangeVisible(show);
    else if (m_nEffectType == 1)
        ScaleAllChangeVisible(show);
    else
        NormalChangeVisible(show);
}

void CDialog::NormalChangeVisible(bool show) {
    if (show) {
        CCPoint target = GetPointByPosType(true);
        if (m_fDelay <= 0) {
            setPosition(target);
            m_bShowEnd = true;
            raise(UIEVT_DIALOG_SHOW_END, true);
        } else {
            runAction(CCSequence::create(CCMoveTo::create(m_fDelay, target),
                                         CCCallFunc::create(this, callfunc_selector(CDialog::ShowCallBack)), nullptr));
        }
    } else if (m_fDelay <= 0) {
        ChangeVisible(false);
        m_bShowEnd = false;
        raise(UIEVT_DIALOG_HIDE_END, true);
    } else {
        runAction(CCSequence::create(CCMoveTo::create(m_fDelay, GetPointByPosType(false)),
                                     CCCallFunc::create(this, callfunc_selector(CDialog::HideCallBack)), nullptr));
    }
}

void CDialog::ShowCallBack() {
    m_bShowEnd = true;
    raise(UIEVT_DIALOG_SHOW_END, true);
}

void CDialog::HideCallBack() {
    ChangeVisible(false);
    m_bShowEnd = false;
    raise(UIEVT_DIALOG_HIDE_END, true);
}

void CDialog::popOpen() {
    CCPoint p = getPosition();
    CCPoint an = getAnchorPoint();
    CCSize s = getContentSize();
    setScale(0.5f);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setPosition(CCPoint(p.x + s.width * (0.5f - an.x), p.y + s.height * (0.5f - an.y)));
    stopAllActions();
    runAction(CCSequence::create(CCScaleTo::create(0.2f, 1.3f), CCScaleTo::create(0.1f, 1.0f),
                                 CCCallFunc::create(this, callfunc_selector(CDialog::ScaleCallBack)), nullptr));
}

void CDialog::ScaleAllChangeVisible(bool show) {
    if (show) {
        popOpen();
        return;
    }
    OnCloseAction();
    CCSize s = getContentSize();
    CCPoint p = GetPointByPosType(false);
    p.x += s.width * (0.5f - m_fDefAX);
    p.y += s.height * (0.5f - m_fDefAY);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setPosition(p);
    stopAllActions();
    runAction(CCSequence::create(CCScaleTo::create(0.2f, 0.1f),
                                 CCCallFunc::create(this, callfunc_selector(CDialog::ScaleCloseCallBack)), nullptr));
}

void CDialog::ScaleOpenChangeVisible(bool show) {
    if (show) {
        popOpen();
        return;
    }
    ChangeVisible(false);
    m_bShowEnd = false;
    raise(UIEVT_DIALOG_HIDE_END, true);
}

void CDialog::ScaleCallBack() {
    setPosition(GetPointByPosType(m_bDefVisible));
    setAnchorPoint(CCPoint(m_fDefAX, m_fDefAY));
    m_bShowEnd = true;
    raise(UIEVT_DIALOG_SHOW_END, true);
}

void CDialog::ScaleCloseCallBack() {
    setPosition(GetPointByPosType(m_bDefVisible));
    setAnchorPoint(CCPoint(m_fDefAX, m_fDefAY));
    ChangeVisible(false);
    m_bShowEnd = false;
    raise(UIEVT_DIALOG_HIDE_END, true);
}

// ---------------------------------------------------------------- progress

void CProgress::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    m_pSprite = CreateUIPicSprite(def.m_Attr.progresspath.c_str());
    if (!m_pSprite || m_pSprite->getContentSize().width <= 0 || m_pSprite->getContentSize().height <= 0) return;
    CCProgressTimer* timer = CCProgressTimer::create(m_pSprite);
    if (!timer) return;
    int type = (signed char)def.m_Attr.progresstype;
    switch (type) {
        case 0:
        case 1:
            timer->setType(kCCProgressTimerTypeRadial);
            timer->setMidpoint(CCPoint(0.5f, 0.5f));
            timer->setReverseProgress(true);
            break;
        case 2:
        case 21:
            timer->setType(kCCProgressTimerTypeBar);
            timer->setMidpoint(CCPoint(0, 0.5f));
            timer->setBarChangeRate(CCPoint(1, 0));
            if (type == 21) timer->setReverseDirection(true);
            break;
        case 3:
            timer->setType(kCCProgressTimerTypeBar);
            timer->setMidpoint(CCPoint(0.5f, 0));
            timer->setBarChangeRate(CCPoint(0, 1));
            break;
        case 4:
        case 5:
        case 51:
            timer->setType(kCCProgressTimerTypeBar);
            timer->setMidpoint(CCPoint(1, 0.5f));
            timer->setBarChangeRate(CCPoint(1, 0));
            if (type == 51) timer->setReverseDirection(true);
            break;
        default:
            CCLog("Invalid Progress Type %d", type);
            return;
    }
    m_pTimer = timer;
    m_pTimer->setPercentage(100);
    m_pTimer->setAnchorPoint(CCPoint(0, 0));
    m_pTimer->setPosition(CCPoint(0, 0));
    CCNode::addChild(m_pTimer);
    m_pSprite->setScaleX(getContentSize().width / m_pSprite->getContentSize().width);
    m_pSprite->setScaleY(getContentSize().height / m_pSprite->getContentSize().height);
}

void CProgress::OnSetPercentage(float p) {
    if (m_pTimer) m_pTimer->setPercentage(p);
}

float CProgress::OnGetPercentage() { return m_pTimer ? m_pTimer->getPercentage() : 0.0f; }

CCDTimer::CCDTimer() { CCNode::setVisible(false); }

void CCDTimer::OnSetAniPlay(bool play) {
    CCNode::setVisible(play);
    unschedule(schedule_selector(CCDTimer::secondUpdate));
    if (!m_pTimer) return;
    if (play) {
        m_pTimer->setPercentage(100);
        schedule(schedule_selector(CCDTimer::secondUpdate), 0.01f);
    } else {
        m_pTimer->setPercentage(0);
    }
}

void CCDTimer::OnSetPercentage(float p) {
    if (!m_pTimer) return;
    m_pTimer->setPercentage(p);
    secondUpdate(0.2f);
}

void CCDTimer::secondUpdate(float dt) {
    if (!m_pTimer) return;
    if (m_nAniSpeed <= 0) m_nAniSpeed = 1000;
    float p = m_pTimer->getPercentage() - 100 * dt / (m_nAniSpeed / 1000.0f);
    if (p <= 0) {
        unschedule(schedule_selector(CCDTimer::secondUpdate));
        CCNode::setVisible(false);
        UIEventParam ev(UIEVT_ANI_END);
        CUIObject::SetEvent(&ev);
        p = 0;
    }
    m_pTimer->setPercentage(p);
}

void CNodeProgress::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    m_nType = a.progresstype;
    if (a.delaytime > 0) {
        m_bAutoMove = true;
        m_fMoveTime = a.delaytime;
        m_nSweepLimit = a.aniplaytimes;
    }
    m_pBar = CreateUIPicSprite(a.progresspath.c_str());
    if (!m_pBar) {
        CCLog("not create sprite file = %s", a.progresspath.c_str());
    } else {
        m_pBar->setAnchorPoint(CCPoint(0, 0));
        m_pBar->setPosition(CCPoint(0, 0));
        CCNode::addChild(m_pBar);
        m_pKnob = CreateUIPicSprite(a.pic.c_str());
        if (m_pKnob) {
            CCSize b = m_pBar->getContentSize();
            if (m_nType == 0) {
                m_pKnob->setAnchorPoint(CCPoint(0.5f, 0));
                m_pKnob->setPosition(CCPoint(0, b.width / 2));
            } else {
                m_pKnob->setAnchorPoint(CCPoint(0, 0.5f));
                m_pKnob->setPosition(CCPoint(b.height / 2, 0));
            }
            m_pBar->addChild(m_pKnob);
        }
    }
    AutoMove();
}

void CNodeProgress::OnSetPercentage(float p) {
    if (!m_pBar || !m_pKnob || p < 0 || p > 100) return;
    CCSize b = m_pBar->getContentSize(), k = m_pKnob->getContentSize();
    if (m_nType == 1)
        m_pKnob->setPositionX(p * (b.width - k.width) / 100);
    else
        m_pKnob->setPositionY(p * (b.height - k.height) / 100);
    m_fPercentage = p;
}

void CNodeProgress::AutoMove() {
    if (!m_pBar || !m_pKnob || m_fMoveTime <= 0 || !m_bAutoMove || m_nSweepCount >= m_nSweepLimit) return;
    m_pKnob->setPosition(CCPoint(0, 0));
    CCSize b = m_pBar->getContentSize(), k = m_pKnob->getContentSize();
    CCPoint target = m_nType == 0 ? CCPoint(b.width / 2, b.height - k.height) : CCPoint(b.width - k.width, b.height / 2);
    m_pKnob->runAction(CCSequence::create(CCMoveTo::create(m_fMoveTime, target),
                                          CCCallFunc::create(this, callfunc_selector(CNodeProgress::MoveToCallBack)),
                                          nullptr));
    ++m_nSweepCount;
}

void CNodeProgress::MoveToCallBack() { AutoMove(); }

// ---------------------------------------------------------------- slider

CMyControlSlider* CMyControlSlider::create(const char* background, const char* progress, const char* thumb) {
    CCSprite* b = CUIObject::CreateUIPicSprite(background);
    CCSprite* p = CUIObject::CreateUIPicSprite(progress);
    CCSprite* t = CUIObject::CreateUIPicSprite(thumb);
    if (!b || !p || !t) return nullptr;
    CMyControlSlider* s = new CMyControlSlider();
    if (!s->initWithSprites(b, p, t)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

void CSlider::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    m_pSlider = CMyControlSlider::create(a.sliderbg.c_str(), a.silderprogress.c_str(), a.sliderthum.c_str());
    if (!m_pSlider) return;
    m_pSlider->setAnchorPoint(CCPoint(0, 0));
    m_pSlider->setMinimumValue(a.minimum);
    m_pSlider->setMaximumValue(a.maximum);
    m_pSlider->setPosition(CCPoint(0, 0));
    m_pSlider->setMinimumAllowedValue(a.minimum);
    m_pSlider->setMaximumAllowedValue(a.maximum);
    m_pSlider->setValue(a.slidervalue);
    m_pSlider->setEnabled(true);
    m_pSlider->addTargetWithActionForControlEvents(this, cccontrol_selector(CSlider::SetEvent),
                                                   cocos2d::extension::CCControlEventValueChanged);
    m_fMin = a.minimum;
    m_fMax = a.maximum;
    CCNode::addChild(m_pSlider);
}

bool CSlider::ccTouchBegan(CCTouch* t, CCEvent* e) { return m_pSlider ? m_pSlider->ccTouchBegan(t, e) : false; }
void CSlider::ccTouchMoved(CCTouch* t, CCEvent* e) {
    if (m_pSlider) m_pSlider->ccTouchMoved(t, e);
}
void CSlider::ccTouchEnded(CCTouch* t, CCEvent* e) {
    if (m_pSlider) m_pSlider->ccTouchEnded(t, e);
}
void CSlider::ccTouchCancelled(CCTouch* t, CCEvent* e) {
    if (m_pSlider) m_pSlider->ccTouchCancelled(t, e);
}

void CSlider::SetEvent(CCObject*, unsigned int controlEvent) {
    if (!m_pSlider) return;
    // The control event's value is the UI event's id: value changed is 256.
    UIEventParamFloat ev((int)controlEvent, m_pSlider->getValue());
    CUIObject::SetEvent(&ev);
}

void CSlider::OnSetPercentage(float v) {
    if (!m_pSlider) return;
    m_pSlider->setValue(std::min(std::max(v, m_fMin), m_fMax));
}

float CSlider::OnGetPercentage() { return m_pSlider ? m_pSlider->getValue() : 0.0f; }

void CSlider::OnSetMimimum(float v) {
    m_fMin = v;
    if (m_pSlider) {
        m_pSlider->setMinimumValue(v);
        m_pSlider->setMinimumAllowedValue(v);
    }
    OnSetPercentage(OnGetPercentage());
}

void CSlider::OnSetMaximum(float v) {
    m_fMax = v;
    if (m_pSlider) {
        m_pSlider->setMaximumValue(v);
        m_pSlider->setMaximumAllowedValue(v);
    }
    OnSetPercentage(OnGetPercentage());
}

// ---------------------------------------------------------------- direction pad

void CDirSlider::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    m_bSwallow = false;
    m_nSwipeTime = def.m_Attr.sildertime;
    m_nSwipeDistance = def.m_Attr.silderdis;
}

void CDirSlider::CancelSliderCallBack(float) { m_bArmed = false; }

int CDirSlider::GetFaceDirQuadrant(float angle) {
    const double turn = 6.283185307;
    const double q = 0.3926990816875;
    double a = std::fmod((double)angle, turn);
    if (a < 0) a += turn;
    if (!(a >= 0 && a < turn)) return UIEVT_DIR_UP;
    if (a < q || a >= 15 * q) return UIEVT_DIR_RIGHT;
    if (a < 3 * q) return UIEVT_DIR_UP_RIGHT;
    if (a < 5 * q) return UIEVT_DIR_UP;
    if (a < 7 * q) return UIEVT_DIR_UP_LEFT;
    if (a < 9 * q) return UIEVT_DIR_LEFT;
    if (a < 11 * q) return UIEVT_DIR_DOWN_LEFT;
    if (a < 13 * q) return UIEVT_DIR_DOWN;
    return UIEVT_DIR_DOWN_RIGHT;
}

void CDirSlider::SetEvent(UIEventEx* event) {
    if (!event) return;
    switch (event->getEventID()) {
        case UIEVT_TOUCH_BEGAN:
            m_bArmed = true;
            scheduleOnce(schedule_selector(CDirSlider::CancelSliderCallBack), m_nSwipeTime / 1000.0f);
            break;
        case UIEVT_TOUCH_MOVE_IN:
        case UIEVT_TOUCH_MOVE_OUT:
            unscheduleAllSelectors();
            break;
        case UIEVT_TOUCH_UP_IN:
        case UIEVT_TOUCH_UP_OUT:
        case UIEVT_TOUCH_CANCEL: {
            CCTouch* touch = (CCTouch*)event->getPointer();
            if (touch && m_bArmed) {
                CCPoint d = touch->getLocation() - m_ptTouchBegan;
                if (sqrtf(d.x * d.x + d.y * d.y) > (float)m_nSwipeDistance) {
                    UIEventParam ev(GetFaceDirQuadrant(ccpToAngle(ccpNormalize(d))));
                    CUIObject::SetEvent(&ev);
                }
            }
            m_bArmed = false;
            unscheduleAllSelectors();
            break;
        }
        default:
            break;
    }
}
