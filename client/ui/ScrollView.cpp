#include "ScrollView.h"

#include <cmath>

#include "CCActionCamera.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCArray.h"
#include "CCClippingNode.h"
#include "CCCommon.h"
#include "CCSprite.h"
#include "CCTouch.h"
#include "CtrlDef.h"
#include "extensions/CCScale9Sprite.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Both engine views are their own delegate; one maker keeps the two kinds alike.
template <class View>
View* CreateSelfDelegated(CCSize size, CCNode* container) {
    View* v = new View();
    if (!v->initWithViewSize(size, container)) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    v->setDelegate(v);
    return v;
}

// The content layer reports its size changes back to its view.
template <class Layer>
Layer* NewContentLayer(CMyScrollView* view) {
    Layer* layer = new Layer();
    layer->m_ScrollView = view;
    layer->init();
    layer->autorelease();
    return layer;
}

}  // namespace

// ---------------------------------------------------------------- scroll bar

void CScrollBar::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    m_ScrollDir = (signed char)a.scrolldir;
    m_BarBack = CreateUIScale9Sprite(a.sliderbg.c_str(), CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));
    m_ShowType = a.scrollbarshowtype;
    if (m_BarBack) {
        m_BarBack->setContentSize(CCSize(a.cx, a.cy));
        m_BarBack->setAnchorPoint(CCPoint(0, 0));
        m_BarBack->setPosition(CCPoint(0, 0));
        CCNode::addChild(m_BarBack);
    } else {
        CCLog("Create Button Failed %s   pic : %s", a.id.c_str(), a.sliderbg.c_str());
    }
    m_BarThumb = CreateUIScale9Sprite(a.silderprogress.c_str(), CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));
    if (m_BarThumb) {
        m_BarThumb->setAnchorPoint(CCPoint(0, 0));
        m_BarThumb->setPosition(CCPoint(0, 0));
        CCNode::addChild(m_BarThumb);
    } else {
        CCLog("Create Button Failed %s   pic : %s", a.id.c_str(), a.silderprogress.c_str());
    }
}

void CScrollBar::UpdateScrollBar(float visible, float position) {
    if (!m_BarThumb) return;
    bool show = visible < 1 && m_ShowType == 1;
    if (m_BarBack) m_BarBack->setVisible(show);
    m_BarThumb->setVisible(show);
    float L, p;
    if (m_ScrollDir == 1) {
        L = getContentSize().height;
        p = 1 - position;
    } else if (m_ScrollDir == 0) {
        L = getContentSize().width;
        p = position;
    } else {
        return;
    }
    float offset = p * L, length = visible * L, start;
    if (offset < 0) {
        start = 0;
        length += offset;
    } else {
        start = offset;
    }
    if (start + length >= L) length = L - start;
    if (m_ScrollDir == 1) {
        m_BarThumb->setContentSize(CCSize(m_BarThumb->getContentSize().width, length));
        m_BarThumb->setPositionY(start);
    } else {
        m_BarThumb->setContentSize(CCSize(length, m_BarThumb->getContentSize().height));
        m_BarThumb->setPositionX(start);
    }
}

// ---------------------------------------------------------------- engine

CMyScrollView* CMyScrollView::create(CCSize size, CCNode* container) {
    return CreateSelfDelegated<CMyScrollView>(size, container);
}

const CCSize& CMyScrollViewLayer::getContentSize() const {
    float w = 0, h = 0;
    for (CCNode* c : m_children) {
        w = std::max(w, c->getPositionX() + c->getContentSize().width);
        h = std::max(h, -c->getPositionY());
    }
    const CCSize& stored = CCNode::getContentSize();
    if (stored.width != w || stored.height != h) {
        const_cast<CMyScrollViewLayer*>(this)->CCNode::setContentSize(CCSize(w, h));
        if (m_ScrollView) m_ScrollView->UpdateInset();
    }
    return CCNode::getContentSize();
}

CScrollView* CMyScrollView::Owner() {
    // A direct link rather than the parent node: with a stencil the parent is the clipper.
    return m_pOwner;
}

void CMyScrollView::setContentSize(const CCSize& size) {
    if (!m_pContainer) return;
    m_pContainer->setContentSize(size);
    UpdateInset();
}

CCPoint CMyScrollView::MaxContainerOffset() {
    if (!m_pContainer) return CCPoint(0, 0);
    return CCPoint(0, m_pContainer->getContentSize().height * m_pContainer->getScaleY());
}

CCPoint CMyScrollView::MinContainerOffset() {
    if (!m_pContainer) return CCPoint(0, 0);
    return CCPoint(m_tViewSize.width - m_pContainer->getContentSize().width * m_pContainer->getScaleX(),
                   m_tViewSize.height);
}

void CMyScrollView::UpdateInset() {
    if (!m_pContainer) return;
    CCPoint mx = MaxContainerOffset(), mn = MinContainerOffset();
    m_fMaxInset = CCPoint(mx.x + 0.3f * m_tViewSize.width, mx.y + 0.3f * m_tViewSize.height);
    m_fMinInset = CCPoint(mn.x - 0.3f * m_tViewSize.width, mn.y - 0.3f * m_tViewSize.height);
}

bool CMyScrollView::CanDrag() {
    CScrollView* owner = Owner();
    if (!m_pContainer || !owner) return false;
    CCSize c = m_pContainer->getContentSize();
    if (owner->m_ScrollDir == 1) return m_tViewSize.height / (c.height * m_pContainer->getScaleY()) < 1;
    if (owner->m_ScrollDir == 0) return m_tViewSize.width / (c.width * m_pContainer->getScaleX()) < 1;
    return true;
}

CCRect CMyScrollView::frame() {
    return CCRect(getPositionX(), getPositionY(), m_tViewSize.width, m_tViewSize.height);
}

bool CMyScrollView::TouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches) return false;
    if (m_pTouches->count() > 2 || m_bTouchMoved) return false;
    CCPoint inParent = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!frame().containsPoint(inParent)) return false;
    if (!m_pTouches->containsObject(touch)) m_pTouches->addObject(touch);
    if (m_pTouches->count() == 1) {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = CCPoint(0, 0);
        m_fTouchLength = 0;
    } else if (m_pTouches->count() == 2) {
        CCTouch* a = (CCTouch*)m_pTouches->objectAtIndex(0);
        CCTouch* b = (CCTouch*)m_pTouches->objectAtIndex(1);
        CCPoint pa = convertTouchToNodeSpace(a), pb = convertTouchToNodeSpace(b);
        m_tTouchPoint = CCPoint((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
        CCPoint ca = m_pContainer->convertTouchToNodeSpace(a), cb = m_pContainer->convertTouchToNodeSpace(b);
        m_fTouchLength = ccpDistance(ca, cb);
        m_bDragging = false;
    }
    return true;
}

void CMyScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches) return;
    if (!CanDrag()) {
        if (!m_pContainer) return;
        CCPoint p = m_pContainer->getPosition();
        if (p.x == 0 && p.y == m_tViewSize.height) return;
        ResetPosition();
        return;
    }
    if (!m_pTouches->containsObject(touch)) return;
    if (m_pTouches->count() == 1 && m_bDragging) {
        m_bTouchMoved = true;
        CCTouch* first = (CCTouch*)m_pTouches->objectAtIndex(0);
        CCPoint np = convertTouchToNodeSpace(first);
        CCPoint move = np - m_tTouchPoint;
        m_tTouchPoint = np;
        CCPoint inParent = getParent() ? getParent()->convertToNodeSpace(first->getLocation()) : first->getLocation();
        if (!frame().containsPoint(inParent)) return;
        if (m_eDirection == kCCScrollViewDirectionHorizontal) {
            move = CCPoint(move.x, 0);
            m_pContainer->setPositionY(m_tViewSize.height);
        } else if (m_eDirection == kCCScrollViewDirectionVertical) {
            move = CCPoint(0, move.y);
            m_pContainer->setPositionX(0);
        }
        m_pContainer->setPosition(m_pContainer->getPosition() + move);
        CCPoint c = m_pContainer->getPosition();
        float nx = std::max(std::min(c.x, m_fMaxInset.x), m_fMinInset.x);
        float ny = std::max(std::min(c.y, m_fMaxInset.y), m_fMinInset.y);
        m_tScrollDistance = move - CCPoint(nx - c.x, ny - c.y);
        SetContentOffset(CCPoint(nx, ny), false, 0.15f);
    } else if (m_pTouches->count() == 2 && !m_bDragging) {
        CCPoint ca = m_pContainer->convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(0));
        CCPoint cb = m_pContainer->convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(1));
        if (m_fTouchLength != 0) SetZoomScale(getZoomScale() * ccpDistance(ca, cb) / m_fTouchLength);
    }
}

void CMyScrollView::ccTouchEnded(CCTouch*, CCEvent*) {
    if (!isVisible() || !m_pTouches) return;
    if (m_pTouches->count() == 1 && m_bTouchMoved) {
        m_bGliding = true;
        schedule(schedule_selector(CMyScrollView::DeaccelerateScrolling));
    }
    m_pTouches->removeAllObjects();
    m_bDragging = false;
    m_bTouchMoved = false;
}

void CMyScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches) return;
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void CMyScrollView::DeaccelerateScrolling(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(CMyScrollView::DeaccelerateScrolling));
        m_bGliding = false;
        return;
    }
    if (!m_pContainer) return;
    m_pContainer->setPosition(m_pContainer->getPosition() + m_tScrollDistance);
    CCPoint mx = m_bBounceable ? m_fMaxInset : MaxContainerOffset();
    CCPoint mn = m_bBounceable ? m_fMinInset : MinContainerOffset();
    CCPoint c = m_pContainer->getPosition();
    float nx = std::max(std::min(c.x, mx.x), mn.x);
    float ny = std::max(std::min(c.y, mx.y), mn.y);
    m_tScrollDistance = (m_tScrollDistance - CCPoint(nx - c.x, ny - c.y)) * 0.95f;
    SetContentOffset(CCPoint(nx, ny), false, 0.15f);
    if ((fabsf(m_tScrollDistance.x) <= 1 && fabsf(m_tScrollDistance.y) <= 1) || nx == mx.x || nx == mn.x ||
        ny == mx.y || ny == mn.y) {
        unschedule(schedule_selector(CMyScrollView::DeaccelerateScrolling));
        m_bGliding = false;
        RelocateContainer(true);
    }
}

void CMyScrollView::RelocateContainer(bool animated) {
    if (!m_pContainer) return;
    CCPoint mn = MinContainerOffset(), mx = MaxContainerOffset();
    CCPoint old = m_pContainer->getPosition();
    float x = old.x, y = old.y;
    if (m_eDirection == kCCScrollViewDirectionHorizontal || m_eDirection == kCCScrollViewDirectionBoth)
        x = std::max(std::min(x, mx.x), mn.x);
    if (m_eDirection == kCCScrollViewDirectionVertical || m_eDirection == kCCScrollViewDirectionBoth)
        y = std::max(std::min(y, mx.y), mn.y);
    if (x != old.x || y != old.y) SetContentOffset(CCPoint(x, y), animated, 0.15f);
}

void CMyScrollView::SetContentOffset(CCPoint p, bool animated, float duration) {
    if (animated) {
        SetContentOffsetInDuration(p, duration);
        return;
    }
    if (!m_pContainer) return;
    if (!m_bBounceable) {
        CCPoint mn = MinContainerOffset(), mx = MaxContainerOffset();
        p.x = std::max(std::min(p.x, mx.x), mn.x);
        p.y = std::max(std::min(p.y, mx.y), mn.y);
    }
    m_pContainer->setPosition(p);
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CMyScrollView::SetContentOffsetInDuration(CCPoint p, float duration) {
    if (!m_pContainer) return;
    m_pContainer->runAction(CCSequence::create(
        CCMoveTo::create(duration, p),
        CCCallFuncN::create(this, callfuncN_selector(CMyScrollView::StoppedAnimatedScroll)), nullptr));
    schedule(schedule_selector(CMyScrollView::PerformedAnimatedScroll));
}

void CMyScrollView::StoppedAnimatedScroll(CCNode*) { unschedule(schedule_selector(CMyScrollView::PerformedAnimatedScroll)); }

void CMyScrollView::PerformedAnimatedScroll(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(CMyScrollView::PerformedAnimatedScroll));
        return;
    }
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CMyScrollView::SetZoomScale(float scale) {
    if (!m_pContainer || m_pContainer->getScale() == scale) return;
    CCPoint centre = m_fTouchLength != 0
                         ? m_tTouchPoint
                         : convertToWorldSpace(CCPoint(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f));
    CCPoint old = m_pContainer->convertToNodeSpace(centre);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, scale)));
    CCPoint now = m_pContainer->convertToWorldSpace(old);
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
    SetContentOffset(m_pContainer->getPosition() + (centre - now), false, 0.15f);
}

void CMyScrollView::visit() {
    if (!isVisible()) return;
    // The renderer's clip stack intersects nested clips and gives an outer view its own
    // rectangle back when an inner one ends.
    CCScrollView::visit();
}

void CMyScrollView::scrollViewDidScroll(CCScrollView*) { SetProgressPosition(CCPoint(0, 0)); }

void CMyScrollView::SetProgressPosition(CCPoint) {
    CScrollView* owner = Owner();
    if (!m_pContainer || !owner) return;
    CCSize c = m_pContainer->getContentSize();
    float sx = m_pContainer->getScaleX(), sy = m_pContainer->getScaleY();
    CCPoint p = m_pContainer->getPosition();
    float cw = c.width * sx, ch = c.height * sy;
    owner->UpdateProgress(cw > 0 ? m_tViewSize.width / cw : 1, cw > 0 ? -p.x / cw : 0,
                          ch > 0 ? m_tViewSize.height / ch : 1, ch > 0 ? p.y / ch : 0);
}

void CMyScrollView::ResetPosition() {
    if (!m_pContainer) return;
    m_pContainer->setPosition(CCPoint(0, m_tViewSize.height));
    SetProgressPosition(CCPoint(0, 0));
}

void CMyScrollView::OnScrollToBottom() {
    if (!m_pContainer) return;
    SetContentOffset(CCPoint(m_pContainer->getPositionX(), m_pContainer->getContentSize().height), false, 0.15f);
}

void CMyScrollView::OnSetOffSetX(float x) {
    if (m_pContainer) SetContentOffset(CCPoint(x, m_pContainer->getPositionY()), false, 0.15f);
}

void CMyScrollView::OnSetOffSetY(float y) {
    if (m_pContainer) SetContentOffset(CCPoint(m_pContainer->getPositionX(), y), false, 0.15f);
}

void CMyScrollView::OnRemoveAllItem() {
    if (!m_pContainer) return;
    m_pContainer->removeAllChildrenWithCleanup(true);
    setContentSize(CCSize(0, 0));
    SetContentOffset(CCPoint(0, m_tViewSize.height), false, 0.15f);
}

// ---------------------------------------------------------------- scroll view

CScrollView::~CScrollView() {
    // The bars outlive this object as node children: they must not reach back into it.
    m_ScrollBarH = m_ScrollBarV = nullptr;
    if (m_ScrollView) {
        m_ScrollView->m_pOwner = nullptr;
        CScrollView::OnRemoveAllItem();
    }
    if (m_Clipper) {
        m_Clipper->removeFromParentAndCleanup(true);
        m_Clipper = nullptr;
    }
    for (CUIObject* c : m_TakenOut) {
        c->m_pParentCtrl = nullptr;
        c->release();
    }
}

CMyScrollView* CScrollView::CreateScrollView(CCSize size) {
    CMyScrollView* v = CMyScrollView::create(size, nullptr);
    if (!v) return nullptr;
    v->setContainer(NewContentLayer<CMyScrollViewLayer>(v));
    return v;
}

void CScrollView::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    m_ScrollDir = (signed char)def.m_Attr.scrolldir;
    m_ScrollEventType = (signed char)def.m_Attr.scrolleventtype;
}

void CScrollView::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CreateEx(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    m_strBarH = a.scrollbarH;
    m_strBarV = a.scrollbarV;
    m_BackPic = CreateUIPicSprite(a.pic.c_str());
    if (m_BackPic) {
        m_BackPic->setContentSize(CCSize(a.cx, a.cy));
        m_BackPic->setAnchorPoint(CCPoint(0, 0));
        m_BackPic->setPosition(CCPoint(0, 0));
        CCNode::addChild(m_BackPic);
    } else {
        CCLog(" Create ScrollView Failed %s,  pic %s ", a.id.c_str(), a.pic.c_str());
    }
    m_ScrollView = CreateScrollView(CCSize(a.cx, a.cy));
    if (!m_ScrollView) return;
    m_ScrollView->m_pOwner = this;
    m_ScrollView->setPosition(CCPoint(0, 0));
    m_ScrollView->setDirection((CCScrollViewDirection)m_ScrollDir);
    if (!a.spic.empty()) {
        if (a.scapwidth > 0 || a.scaphight > 0) {
            m_StencilScale9 = CreateUIScale9Sprite(a.spic.c_str(), CCRect(0, 0, a.spiccx, a.spiccy),
                                                   CCRect(a.scapleft, a.scapright, a.scapwidth, a.scaphight));
            if (m_StencilScale9) {
                m_StencilScale9->setContentSize(CCSize(a.scx, a.scy));
                m_StencilScale9->setAnchorPoint(CCPoint(0, 0));
                m_StencilScale9->setPosition(CCPoint(a.spicx, a.spicy));
            }
        } else {
            m_StencilPic = CreateUIPicSprite(a.spic.c_str());
            if (m_StencilPic) {
                m_StencilPic->setAnchorPoint(CCPoint(0, 0));
                m_StencilPic->setPosition(CCPoint(a.spicx, a.spicy));
            }
        }
    }
    if (m_StencilScale9 || m_StencilPic) {
        m_Clipper = CCClippingNode::create();
        m_Clipper->setContentSize(getContentSize());
        m_Clipper->setAnchorPoint(CCPoint(0, 0));
        m_Clipper->setPosition(CCPoint(0, 0));
        m_Clipper->addChild(m_ScrollView);
        m_Clipper->setInverted(false);
        m_Clipper->setStencil(m_StencilScale9 ? (CCNode*)m_StencilScale9 : (CCNode*)m_StencilPic);
        m_Clipper->setAlphaThreshold(0);
        CCNode::addChild(m_Clipper);
    } else {
        CCNode::addChild(m_ScrollView);
    }
}

void CScrollView::CreateEnd(CUIObject*, CCtrlDef&) {
    for (auto it = m_vecChildren.begin(); it != m_vecChildren.end();) {
        CUIObject* c = *it;
        bool h = c && !m_strBarH.empty() && c->GetName() == m_strBarH;
        bool v = c && !m_strBarV.empty() && c->GetName() == m_strBarV;
        if (h) m_ScrollBarH = dynamic_cast<CScrollBar*>(c);
        if (v) m_ScrollBarV = dynamic_cast<CScrollBar*>(c);
        if (h || v) {
            c->retain();  // kept alive until this view lets go of it
            m_TakenOut.push_back(c);
        }
        it = (h || v) ? m_vecChildren.erase(it) : it + 1;
    }
    if (m_ScrollView) m_ScrollView->ResetPosition();
}

void CScrollView::AddChild(CCNode* node) {
    if (dynamic_cast<CScrollBar*>(node))
        CUIObject::AddChild(node);
    else
        addChild(node);
}

void CScrollView::addChild(CCNode* node) {
    if (!m_ScrollView) return;
    m_ScrollView->addChild(node);
    m_ScrollView->SetProgressPosition(CCPoint(0, 0));
}

bool CScrollView::ccTouchBegan(CCTouch* t, CCEvent* e) { return m_ScrollView ? m_ScrollView->ccTouchBegan(t, e) : false; }
void CScrollView::ccTouchMoved(CCTouch* t, CCEvent* e) {
    if (m_ScrollView) m_ScrollView->ccTouchMoved(t, e);
}
void CScrollView::ccTouchEnded(CCTouch* t, CCEvent* e) {
    if (m_ScrollView) m_ScrollView->ccTouchEnded(t, e);
}
void CScrollView::ccTouchCancelled(CCTouch* t, CCEvent* e) {
    if (m_ScrollView) m_ScrollView->ccTouchCancelled(t, e);
}

void CScrollView::OnScrollToTop() {
    if (m_ScrollView) m_ScrollView->ResetPosition();
}
void CScrollView::OnScrollToBottom() {
    if (m_ScrollView) m_ScrollView->OnScrollToBottom();
}
void CScrollView::OnSetOffSetX(float x) {
    if (m_ScrollView) m_ScrollView->OnSetOffSetX(x);
}
void CScrollView::OnSetOffSetY(float y) {
    if (m_ScrollView) m_ScrollView->OnSetOffSetY(y);
}
float CScrollView::OnGetOffSetX() {
    return m_ScrollView && m_ScrollView->getContainer() ? m_ScrollView->getContainer()->getPositionX() : 0.0f;
}
float CScrollView::OnGetOffSetY() {
    return m_ScrollView && m_ScrollView->getContainer() ? m_ScrollView->getContainer()->getPositionY() : 0.0f;
}

void CScrollView::OnSetCX(float w) {
    setContentSize(CCSize(w, getContentSize().height));
    if (m_ScrollView) m_ScrollView->setViewSize(CCSize(w, getContentSize().height));
}

void CScrollView::OnSetCY(float h) {
    setContentSize(CCSize(getContentSize().width, h));
    if (m_ScrollView) m_ScrollView->setViewSize(CCSize(getContentSize().width, h));
}

void CScrollView::OnRemoveAllItem() {
    // Removed items may outlive this view (still in the autorelease pool): they must not reach back.
    for (CUIObject* item : m_vecChildren)
        if (item) item->m_pParentCtrl = nullptr;
    if (m_ScrollView) m_ScrollView->OnRemoveAllItem();
    m_vecChildren.clear();
    m_mapChildren.clear();
}

void CScrollView::OnCloseAction() {
    OnScrollToTop();
    CUIObject::OnCloseAction();
}

void CScrollView::UpdateProgress(float visibleW, float posX, float visibleH, float posY) {
    if (m_ScrollBarH) m_ScrollBarH->UpdateScrollBar(visibleW, posX);
    if (m_ScrollBarV) m_ScrollBarV->UpdateScrollBar(visibleH, posY);
}

int CScrollView::GetDragFaceType(float angle) {
    if (angle == 1e8f) return 0;
    if (std::isnan(angle)) return 0;
    const double turn = 6.283185307;
    double a = std::fmod((double)angle, turn);
    if (a < 0) a += turn;
    if ((a >= 0.785398163375 && a < 2.356194490125) || (a >= 3.926990816875 && a < 5.4977871436250005)) return 2;
    return 1;
}

void CScrollView::SetEvent(UIEventEx* event) {
    int id = event ? event->getEventID() : 0;
    if ((id == UIEVT_TOUCH_MOVE_IN || id == UIEVT_TOUCH_MOVE_OUT) && m_ScrollView) {
        CCTouch* touch = (CCTouch*)event->getPointer();
        if (!touch) return;
        if (m_ScrollView->isDragging()) {
            if (m_bTouchEnable) m_ScrollView->ccTouchMoved(touch, nullptr);
            m_DragStartPos = CCPoint(0, 0);
        } else if (m_DragStartPos.x == 0 && m_DragStartPos.y == 0) {
            m_DragStartPos = touch->getLocation();
        } else {
            CCPoint d = touch->getLocation() - m_DragStartPos;
            if (d.x > -10 && d.x < 10 && d.y > -10 && d.y < 10) return;
            if (m_ScrollEventType != 0 && GetDragFaceType(ccpToAngle(ccpNormalize(d))) != m_ScrollEventType) return;
            m_ScrollView->TouchBegan(touch, nullptr);
        }
        return;
    }
    if (id == UIEVT_TOUCH_UP_IN || id == UIEVT_TOUCH_UP_OUT || id == UIEVT_TOUCH_CANCEL) {
        m_DragStartPos = CCPoint(0, 0);
        if (m_ScrollView && m_ScrollView->isDragging()) {
            CCTouch* touch = (CCTouch*)event->getPointer();
            if (id == UIEVT_TOUCH_CANCEL)
                m_ScrollView->ccTouchCancelled(touch, nullptr);
            else
                m_ScrollView->ccTouchEnded(touch, nullptr);
            return;
        }
    }
    CUIObject::SetEvent(event);
}

// ---------------------------------------------------------------- scroll list

CMyScrollList* CMyScrollList::create(CCSize size, CCNode* container) {
    return CreateSelfDelegated<CMyScrollList>(size, container);
}

void CMyScrollList::OnAddToTail(CListItem* item) {
    if (!item || !m_pContainer) return;
    CCSize c = m_pContainer->getContentSize(), s = item->getContentSize();
    if (m_eDirection == kCCScrollViewDirectionHorizontal) {
        item->setPosition(CCPoint(c.width, 0));
        setContentSize(CCSize(c.width + s.width, s.height));
    } else if (m_eDirection == kCCScrollViewDirectionVertical) {
        setContentSize(CCSize(s.width, c.height + s.height));
        item->setPosition(CCPoint(0, -(c.height + s.height)));
    }
}

void CMyScrollList::scrollViewDidScroll(CCScrollView* view) {
    CMyScrollView::scrollViewDidScroll(view);
    CSize is = m_ItemContentSize;
    if (is.height <= 0.000001f || is.width <= 0.000001f) return;
    if (m_eDirection != kCCScrollViewDirectionHorizontal && m_eDirection != kCCScrollViewDirectionVertical) return;
    if (!m_OwnerList || m_OwnerList->OnGetListNum() < 1) return;
    int n = m_OwnerList->OnGetListNum();
    bool vertical = m_eDirection == kCCScrollViewDirectionVertical;
    float d, step, extent;
    CCPoint off = m_pContainer->getPosition();
    if (vertical) {
        setContentSize(CCSize(is.width, is.height * n));
        d = off.y - m_tViewSize.height;
        step = is.height;
        extent = m_tViewSize.height;
    } else {
        setContentSize(CCSize(is.width * n, is.height));
        d = -off.x;
        step = is.width;
        extent = m_tViewSize.width;
    }
    int first = std::max(0, (int)(d / step));
    int span = (int)(extent / step + 2);
    n = m_OwnerList->OnGetListNum();
    if (n < 1) return;
    if (first > n - 1) first = n - 1;
    int last = std::min(first + span, n - 1);
    auto place = [&](CListItem* row, int index) {
        if (vertical) {
            float y = -(index + 1) * is.height;
            if (row->getPositionY() != y) row->setPosition(CCPoint(0, y));
        } else {
            // Both coordinates: the first row starts at x 0 but not yet at its row height.
            const CCPoint at(index * is.width, -row->getContentSize().height);
            if (!row->getPosition().equals(at)) row->setPosition(at);
        }
    };
    for (int k = first; k <= last; ++k) {
        CListItem* row = m_OwnerList->GetItemNode(*this, k, true);
        if (!row) {
            CCLog("Get Node  NULL %d", k);
            continue;
        }
        place(row, k);
    }
    for (int k = last + 1;; ++k) {
        CListItem* row = m_OwnerList->GetItemNode(*this, k, false);
        if (!row) break;
        place(row, k);
    }
}

CScrollList::~CScrollList() {
    for (CCtrlDef* d : m_ItemDefs) delete d;
    m_ItemDefs.clear();
    // Going away: the rows are dropped without scroll reports to bars that may be gone.
    m_ScrollBarH = m_ScrollBarV = nullptr;
    if (m_ScrollView) m_ScrollView->m_pOwner = nullptr;
    CScrollList::OnRemoveAllItem();
    if (CMyScrollList* l = dynamic_cast<CMyScrollList*>(m_ScrollView)) l->m_OwnerList = nullptr;
}

void CScrollList::SaveDefine(CCtrlDef* def) {
    CUIObject::SaveDefine(def);
    if (!def) return;
    for (auto it = def->m_vecChildDef.begin(); it != def->m_vecChildDef.end();) {
        if (*it && (*it)->m_nCtrlType == 9) {
            (*it)->m_pParentDef = nullptr;
            m_ItemDefs.push_back(*it);
            it = def->m_vecChildDef.erase(it);
        } else {
            ++it;
        }
    }
}

CMyScrollView* CScrollList::CreateScrollView(CCSize size) {
    CMyScrollList* v = CMyScrollList::create(size, nullptr);
    if (!v) return nullptr;
    v->m_OwnerList = this;
    CMyScrollListLayer* layer = NewContentLayer<CMyScrollListLayer>(v);
    layer->setContentSize(CCSize(0, 0));
    v->setContainer(layer);
    return v;
}

void CScrollList::CreateEnd(CUIObject* parent, CCtrlDef& def) {
    CScrollView::CreateEnd(parent, def);
    if (!m_ItemDefs.empty() && m_ItemDefs[0] && m_ItemDefs[0]->m_Attr.cx > 0 && m_ItemDefs[0]->m_Attr.cy > 0 &&
        m_ScrollView && (m_ScrollDir == 0 || m_ScrollDir == 1))
        m_ScrollView->SetItemContentSize(CCSize(m_ItemDefs[0]->m_Attr.cx, m_ItemDefs[0]->m_Attr.cy));
}

void CScrollList::OnAddItem(std::string name) {
    m_DataItems.push_back(DataItem{name, {}});
    m_ListItems.push_back(nullptr);
    if (m_ScrollView) m_ScrollView->scrollViewDidScroll(nullptr);
}

void CScrollList::OnAddItemHead(std::string name) {
    m_DataItems.push_front(DataItem{name, {}});
    m_ListItems.push_front(nullptr);
    if (m_ScrollView) m_ScrollView->scrollViewDidScroll(nullptr);
}

void CScrollList::OnRemoveAllItem() {
    CScrollView::OnRemoveAllItem();
    for (DataItem& d : m_DataItems)
        for (DataNode& n : d.m_Nodes)
            if (n.m_Attrib == ATTRIB_CHANGE_SPRITE && n.m_Value.GetType() == 6 && n.m_Value.GetPointer())
                ((CCObject*)n.m_Value.GetPointer())->release();
    m_DataItems.clear();
    for (CListItem* row : m_ListItems) {
        if (!row) continue;
        row->m_pParentCtrl = nullptr;
        row->removeFromParentAndCleanup(true);
        row->release();
    }
    m_ListItems.clear();
}

int CScrollList::CreatedRows() const {
    int n = 0;
    for (CListItem* r : m_ListItems) n += r ? 1 : 0;
    return n;
}

CListItem* CScrollList::GetItemNode(CCScrollView& view, int index, bool create) {
    if (index < 0 || index >= (int)m_DataItems.size() || index >= (int)m_ListItems.size()) return nullptr;
    CListItem* row = m_ListItems[index];
    if (!row && create) {
        if (m_ItemDefs.empty()) return nullptr;
        int count = (int)m_ItemDefs.size();
        int t = 0;
        if (index >= 1 && m_ListItems[index - 1])
            t = m_ListItems[index - 1]->m_TemplateIndex + count - 1;
        else if (index + 1 < (int)m_ListItems.size() && m_ListItems[index + 1])
            t = m_ListItems[index + 1]->m_TemplateIndex + count + 1;
        CCtrlDef* tpl = m_ItemDefs[t % count];
        if (!tpl) return nullptr;
        CUIObject* obj = tpl->CreateObject(nullptr, true, nullptr);
        row = dynamic_cast<CListItem*>(obj);
        if (!row) return nullptr;
        row->m_TemplateIndex = t;
        row->retain();
        m_ListItems[index] = row;
        row->m_strName = m_DataItems[index].m_Name;
        if (!row->m_pParentCtrl) {
            row->m_pParentCtrl = this;
            if (m_mapChildren.find(row->m_strName) == m_mapChildren.end()) {
                m_vecChildren.push_back(row);
                m_mapChildren[row->m_strName] = row;
            } else {
                CCLog(" pItem %s Parent is NULL , but in UIObjectMap ", row->m_strName.c_str());
            }
            view.addChild(row);
        }
    }
    if (!row) return nullptr;
    std::vector<DataNode> nodes;
    nodes.swap(m_DataItems[index].m_Nodes);
    for (DataNode& n : nodes) {
        std::vector<std::string> path = n.m_Path;
        row->OnSetCtrlAttributeEX(path, n.m_Attrib, n.m_Value);
        if (n.m_Attrib == ATTRIB_CHANGE_SPRITE && n.m_Value.GetType() == 6 && n.m_Value.GetPointer())
            ((CCObject*)n.m_Value.GetPointer())->release();
    }
    return row;
}

void CScrollList::OnSetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) {
    if (path.empty() || path.back().empty() || m_mapChildren.count(path.back())) {
        CUIObject::OnSetCtrlAttributeEX(path, attrib, value);
        return;
    }
    for (DataItem& d : m_DataItems) {
        if (d.m_Name != path.back()) continue;
        DataNode n{std::vector<std::string>(path.begin(), path.end() - 1), attrib, value};
        if (attrib == ATTRIB_CHANGE_SPRITE && value.GetType() == 6 && value.GetPointer())
            ((CCObject*)value.GetPointer())->retain();
        d.m_Nodes.push_back(n);
        return;
    }
}

void CScrollList::OnScrollBy(float duration, float rows) {
    if (!m_ScrollView || m_ItemDefs.empty() || !m_ItemDefs[0] || m_ScrollView->getDirection() == kCCScrollViewDirectionBoth)
        return;
    CCPoint off = m_ScrollView->getContainer() ? m_ScrollView->getContainer()->getPosition() : CCPoint(0, 0);
    CCPoint step = m_ScrollView->getDirection() == kCCScrollViewDirectionVertical
                       ? CCPoint(0, rows * m_ItemDefs[0]->m_Attr.cy)
                       : CCPoint(rows * m_ItemDefs[0]->m_Attr.cx, 0);
    if (duration > 0)
        m_ScrollView->SetContentOffset(off + step, true, duration);
    else
        m_ScrollView->SetContentOffset(off + step, false, 0.15f);
}

// ---------------------------------------------------------------- drop-down box

CDownBox::~CDownBox() { delete m_ItemDef; }

void CDownBox::SaveDefine(CCtrlDef* def) {
    CUIObject::SaveDefine(def);
    if (!def) return;
    for (auto it = def->m_vecChildDef.begin(); it != def->m_vecChildDef.end(); ++it) {
        if (*it && (*it)->m_nCtrlType == 11) {
            m_ItemDef = *it;
            m_ItemDef->m_pParentDef = nullptr;
            def->m_vecChildDef.erase(it);
            break;
        }
    }
}

void CDownBox::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    int type = def.m_nCtrlType;
    float x = def.m_Attr.x, y = def.m_Attr.y;
    def.m_nCtrlType = 2;
    def.m_Attr.x = 0;
    def.m_Attr.y = 0;
    // The nodes are built below; the head takes the other children.
    std::vector<CCtrlDef*> all = def.m_vecChildDef, nodes, others;
    for (CCtrlDef* c : all) (c && c->m_nCtrlType == 12 ? nodes : others).push_back(c);
    def.m_vecChildDef = others;
    def.CreateObject(this, registerName, nullptr);
    def.m_vecChildDef = all;
    def.m_nCtrlType = type;
    def.m_Attr.x = x;
    def.m_Attr.y = y;
    m_IsOpen = def.m_Attr.visible;
    for (CCtrlDef* n : nodes) {
        CUIObject* node = n->CreateObject(this);
        if (node) node->OnSetVisibled(false);
    }
}

void CDownBox::OnAddItem(std::string name) {
    if (!m_ItemDef) {
        CCLog("DwonBoxItem NULL %s ", m_strName.c_str());
        return;
    }
    m_ItemDef->m_Attr.id = name;
    CUIObject* item = m_ItemDef->CreateObject(this, true, nullptr);
    if (!item) return;
    item->OnSetVisibled(false);
    item->setPositionY(0);
}

void CDownBox::OnRemoveAllItem() {
    for (size_t k = 0; k < m_vecChildren.size();) {
        CUIObject* c = m_vecChildren[k];
        if (CDownBox* box = dynamic_cast<CDownBox*>(c)) box->OnRemoveAllItem();
        if (dynamic_cast<CDownBoxItem*>(c)) {
            for (auto it = m_mapChildren.begin(); it != m_mapChildren.end(); ++it)
                if (it->second == c) {
                    m_mapChildren.erase(it);
                    break;
                }
            m_vecChildren.erase(m_vecChildren.begin() + k);
            c->m_pParentCtrl = nullptr;
            c->removeFromParentAndCleanup(true);
            continue;
        }
        ++k;
    }
    m_IsOpen = false;
    OpenOrCloseBox(false);
}

void CDownBox::OnSetAllVisibled(bool visible) {
    if (visible) OnSetVisibled(true);
    if (!m_vecChildren.empty() && m_vecChildren[0]) m_vecChildren[0]->OnSetAllVisibled(visible);
    if (!visible) OnSetVisibled(false);
}

void CDownBox::OnSetCtrlAttributeEX(std::vector<std::string>& path, CTRL_ATTRIB attrib, SParam value) {
    if (!path.empty() && m_mapChildren.count(path.back()) && m_mapChildren[path.back()] != (m_vecChildren.empty() ? nullptr : m_vecChildren[0])) {
        CUIObject::OnSetCtrlAttributeEX(path, attrib, value);
        return;
    }
    if (m_vecChildren.empty() || !m_vecChildren[0]) return;
    if (attrib == ATTRIB_VISIBLE || attrib == ATTRIB_ADD_ITEM || attrib == ATTRIB_REMOVE_ALL_ITEM) {
        OnSet(attrib, value);
        return;
    }
    m_vecChildren[0]->OnSet(attrib, value);
}

void CDownBox::layoutOpen(bool raise) {
    CUIObject* head = m_vecChildren.empty() ? nullptr : m_vecChildren[0];
    float h0 = head ? head->getContentSize().height : 0;
    float S = 0;
    for (size_t k = 1; k < m_vecChildren.size(); ++k) S += m_vecChildren[k]->getContentSize().height;
    CCSize size = getContentSize();
    setPositionY(getPositionY() + (size.height - S - h0));
    setContentSize(CCSize(size.width, h0 + S));
    if (head) head->setPositionY(S);
    for (size_t k = 1; k < m_vecChildren.size(); ++k) {
        CUIObject* c = m_vecChildren[k];
        c->OnSetVisibled(true);
        S -= c->getContentSize().height;
        c->setPositionY(S);
    }
    if (raise) {
        UIEventParam ev(UIEVT_DOWNBOX_OPEN);
        CUIObject::SetEvent(&ev);
    }
}

void CDownBox::OpenOrCloseBox(bool open) {
    if (open) {
        layoutOpen(true);
        return;
    }
    CUIObject* head = m_vecChildren.empty() ? nullptr : m_vecChildren[0];
    float h0 = head ? head->getContentSize().height : 0;
    if (head) head->setPositionY(0);
    float S = 0;
    for (size_t k = 1; k < m_vecChildren.size(); ++k) {
        CUIObject* c = m_vecChildren[k];
        if (!c->OnGetVisibled()) continue;
        S += c->getContentSize().height;
        c->OnSetVisibled(false);
        c->setPositionY(0);
    }
    setPositionY(getPositionY() + S);
    setContentSize(CCSize(getContentSize().width, h0));
    UIEventParam ev(UIEVT_DOWNBOX_CLOSE);
    CUIObject::SetEvent(&ev);
}

void CDownBox::SetEvent(UIEventEx* event) {
    int id = event ? event->getEventID() : 0;
    CUIObject* head = m_vecChildren.empty() ? nullptr : m_vecChildren[0];
    if (id == UIEVT_TOUCH_UP_IN && head && event->getIndex() == head->GetCtrlID()) {
        bool wasOpen = m_IsOpen;
        m_IsOpen = !m_IsOpen;
        OpenOrCloseBox(!wasOpen);
    } else if (id == UIEVT_DOWNBOX_OPEN || id == UIEVT_DOWNBOX_CLOSE) {
        layoutOpen(false);
    }
    CUIObject::SetEvent(event);
}

// ---------------------------------------------------------------- card

CCard::~CCard() {
    if (m_FlipInAction) m_FlipInAction->release();
    if (m_FlipOutAction) m_FlipOutAction->release();
}

void CCard::cleanup() {
    CControl::cleanup();
    if (m_FlipInAction) m_FlipInAction->release();
    if (m_FlipOutAction) m_FlipOutAction->release();
    m_FlipInAction = nullptr;
    m_FlipOutAction = nullptr;
}

void CCard::Create(CUIObject* parent, CCtrlDef& def, bool) {
    CUIObject::Create(parent, def, true);
    float t = def.m_Attr.delaytime * 0.5f;
    m_FlipInAction = CCSequence::create(CCDelayTime::create(t), CCShow::create(),
                                        CCOrbitCamera::create(t, 1, 0, 270, 90, 0, 0),
                                        CCCallFunc::create(this, callfunc_selector(CCard::finish)), nullptr);
    m_FlipOutAction = CCSequence::create(CCOrbitCamera::create(t, 1, 0, 0, 90, 0, 0), CCHide::create(),
                                         CCDelayTime::create(t), nullptr);
    if (m_FlipInAction) m_FlipInAction->retain();
    if (m_FlipOutAction) m_FlipOutAction->retain();
    m_IsOpen = false;
}

void CCard::OnSetAniPlay(bool play) {
    if (play == m_IsOpen) return;
    CUIObject* front = face(0);
    CUIObject* back = face(1);
    if (!m_IsOpen) {
        if (front) front->setVisible(false);
    } else if (back) {
        back->setVisible(false);
    }
    CCAction* frontAct = m_IsOpen ? m_FlipOutAction : m_FlipInAction;
    CCAction* backAct = m_IsOpen ? m_FlipInAction : m_FlipOutAction;
    if (front && m_FlipInAction) front->runAction(frontAct);
    if (back && m_FlipOutAction) back->runAction(backAct);
}

void CCard::OnCardOpen(bool open) {
    m_IsOpen = open;
    if (face(0)) face(0)->setVisible(open);
    if (face(1)) face(1)->setVisible(!open);
}

void CCard::finish() {
    m_IsOpen = !m_IsOpen;
    if (face(0)) face(0)->setVisible(m_IsOpen);
    if (face(1)) face(1)->setVisible(!m_IsOpen);
}

void CCard::draw() {
    // The faces draw once, in the children pass; the state only decides which one is shown.
    CUIObject::draw();
}
