#include "CCScrollView.h"

#include <algorithm>
#include <cmath>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCArray.h"
#include "CCCreate.h"
#include "CCDirector.h"
#include "CCRenderer.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

NS_CC_EXT_BEGIN

static const float kScrollDeaccelRate = 0.95f;
static const float kScrollDeaccelDist = 1.0f;
static const float kBounceDuration = 0.15f;
static const float kInsetRatio = 0.2f;

CCScrollView::CCScrollView() {}

CCScrollView::~CCScrollView() {
    CC_SAFE_RELEASE(m_pTouches);
}

CCScrollView* CCScrollView::create() {
    CCScrollView* v = new CCScrollView();
    return ccAutoreleased(v, v->init());
}

CCScrollView* CCScrollView::create(CCSize size, CCNode* container) {
    CCScrollView* v = new CCScrollView();
    return ccAutoreleased(v, v->initWithViewSize(size, container));
}

bool CCScrollView::init() {
    return initWithViewSize(CCSize(200, 200), nullptr);
}

bool CCScrollView::initWithViewSize(CCSize size, CCNode* container) {
    if (!CCLayer::init()) return false;
    m_pContainer = container;
    if (!m_pContainer) {
        m_pContainer = CCLayer::create();
        m_pContainer->ignoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(ccp(0, 0));
    }
    setViewSize(size);
    setTouchEnabled(true);
    CC_SAFE_RELEASE(m_pTouches);
    m_pTouches = new CCArray();
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kCCScrollViewDirectionBoth;
    m_pContainer->setPosition(ccp(0, 0));
    m_fTouchLength = 0;
    CCLayer::addChild(m_pContainer);
    m_fMinScale = m_fMaxScale = 1;
    return true;
}

bool CCScrollView::isNodeVisible(CCNode* node) {
    CCPoint offset = getContentOffset();
    CCSize size = getViewSize();
    float scale = getZoomScale();
    CCRect viewRect(-offset.x / scale, -offset.y / scale, size.width / scale, size.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

void CCScrollView::setContentOffset(CCPoint offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!m_bBounceable) {
        CCPoint lo = minContainerOffset(), hi = maxContainerOffset();
        offset.x = std::max(lo.x, std::min(hi.x, offset.x));
        offset.y = std::max(lo.y, std::min(hi.y, offset.y));
    }
    m_pContainer->setPosition(offset);
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::setContentOffsetInDuration(CCPoint offset, float dt) {
    m_pContainer->runAction(CCSequence::create(
        CCMoveTo::create(dt, offset),
        CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll)), NULL));
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

CCPoint CCScrollView::getContentOffset() {
    return m_pContainer->getPosition();
}

void CCScrollView::setZoomScale(float s) {
    if (m_pContainer->getScale() == s) return;
    CCPoint center;
    if (m_fTouchLength == 0.0f)
        center = convertToWorldSpace(ccp(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f));
    else
        center = m_tTouchPoint;
    CCPoint oldCenter = m_pContainer->convertToNodeSpace(center);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, s)));
    CCPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    CCPoint offset = center - newCenter;
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
    setContentOffset(m_pContainer->getPosition() + offset);
}

void CCScrollView::setZoomScale(float s, bool animated) {
    if (animated)
        setZoomScaleInDuration(s, kBounceDuration);
    else
        setZoomScale(s);
}

float CCScrollView::getZoomScale() {
    return m_pContainer->getScale();
}

// Zoom is held at its limits; an animated zoom ends where an immediate one would.
void CCScrollView::setZoomScaleInDuration(float s, float) {
    setZoomScale(s);
}

CCPoint CCScrollView::maxContainerOffset() {
    return ccp(0, 0);
}

CCPoint CCScrollView::minContainerOffset() {
    return ccp(m_tViewSize.width - m_pContainer->getContentSize().width * m_pContainer->getScaleX(),
               m_tViewSize.height - m_pContainer->getContentSize().height * m_pContainer->getScaleY());
}

void CCScrollView::relocateContainer(bool animated) {
    CCPoint old = m_pContainer->getPosition();
    CCPoint lo = minContainerOffset(), hi = maxContainerOffset();
    CCPoint next = old;
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionHorizontal)
        next.x = std::max(lo.x, std::min(hi.x, next.x));
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionVertical)
        next.y = std::max(lo.y, std::min(hi.y, next.y));
    if (next.x != old.x || next.y != old.y) setContentOffset(next, animated);
}

void CCScrollView::setViewSize(CCSize size) {
    m_tViewSize = size;
    CCLayer::setContentSize(size);
}

void CCScrollView::setContainer(CCNode* container) {
    if (!container) return;
    removeAllChildrenWithCleanup(true);
    m_pContainer = container;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(ccp(0, 0));
    CCLayer::addChild(m_pContainer);
    setViewSize(m_tViewSize);
}

void CCScrollView::setContentSize(const CCSize& size) {
    if (!m_pContainer) return;
    m_pContainer->setContentSize(size);
    updateInset();
}

const CCSize& CCScrollView::getContentSize() const {
    return m_pContainer ? m_pContainer->getContentSize() : CCNode::getContentSize();
}

void CCScrollView::updateInset() {
    if (!m_pContainer) return;
    CCPoint pad = ccp(m_tViewSize.width * kInsetRatio, m_tViewSize.height * kInsetRatio);
    m_fMaxInset = maxContainerOffset() + pad;
    m_fMinInset = minContainerOffset() - pad;
}

void CCScrollView::addChild(CCNode* child, int zOrder, int tag) {
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(ccp(0, 0));
    if (m_pContainer != child)
        m_pContainer->addChild(child, zOrder, tag);
    else
        CCLayer::addChild(child, zOrder, tag);
}

void CCScrollView::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child->getTag());
}

void CCScrollView::addChild(CCNode* child) {
    addChild(child, child->getZOrder(), child->getTag());
}

CCRect CCScrollView::getViewRect() {
    return CCRectApplyAffineTransform(CCRect(0, 0, m_tViewSize.width, m_tViewSize.height),
                                      CCRenderer::sharedRenderer()->currentMatrix());
}

void CCScrollView::beforeDraw() {
    m_bClipPushed = m_bClippingToBounds;
    if (m_bClipPushed) CCRenderer::sharedRenderer()->pushClipRect(getViewRect());
}

void CCScrollView::afterDraw() {
    if (m_bClipPushed) CCRenderer::sharedRenderer()->popClipRect();
    m_bClipPushed = false;
}

void CCScrollView::visit() {
    if (!m_bVisible) return;
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->pushMatrix();
    transform();
    beforeDraw();
    sortAllChildren();
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->getZOrder() < 0; ++i) m_children[i]->visit();
    draw();
    for (; i < m_children.size(); ++i) m_children[i]->visit();
    afterDraw();
    r->popMatrix();
}

void CCScrollView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

// --- touches ---

static CCRect frameInParent(CCScrollView* v) {
    return CCRect(v->getPosition().x, v->getPosition().y, v->getViewSize().width, v->getViewSize().height);
}

static CCTouch* touchAt(CCArray* touches, unsigned int i) {
    return static_cast<CCTouch*>(touches->objectAtIndex(i));
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches) return false;
    CCRect frame = frameInParent(this);
    CCPoint inParent = m_pParent ? m_pParent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (m_pTouches->count() > 2 || m_bTouchMoved || !frame.containsPoint(inParent)) return false;
    if (!m_pTouches->containsObject(touch)) m_pTouches->addObject(touch);
    if (m_pTouches->count() == 1) {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = ccp(0, 0);
        m_fTouchLength = 0;
    } else if (m_pTouches->count() == 2) {
        m_tTouchPoint = ccpMidpoint(convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                                    convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
        m_fTouchLength = ccpDistance(m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                                     m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
        m_bDragging = false;
    }
    return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches || !m_pTouches->containsObject(touch)) return;
    if (m_pTouches->count() == 1 && m_bDragging) {
        m_bTouchMoved = true;
        CCRect frame = frameInParent(this);
        CCPoint newPoint = convertTouchToNodeSpace(touchAt(m_pTouches, 0));
        CCPoint moveDistance = newPoint - m_tTouchPoint;
        m_tTouchPoint = newPoint;
        CCPoint inParent = m_pParent ? m_pParent->convertToNodeSpace(touchAt(m_pTouches, 0)->getLocation())
                                     : touchAt(m_pTouches, 0)->getLocation();
        if (!frame.containsPoint(inParent)) return;
        if (m_eDirection == kCCScrollViewDirectionVertical)
            moveDistance = ccp(0, moveDistance.y);
        else if (m_eDirection == kCCScrollViewDirectionHorizontal)
            moveDistance = ccp(moveDistance.x, 0);
        m_pContainer->setPosition(m_pContainer->getPosition() + moveDistance);
        CCPoint pos = m_pContainer->getPosition();
        float newX = std::max(std::min(pos.x, m_fMaxInset.x), m_fMinInset.x);
        float newY = std::max(std::min(pos.y, m_fMaxInset.y), m_fMinInset.y);
        m_tScrollDistance = moveDistance - ccp(newX - pos.x, newY - pos.y);
        setContentOffset(ccp(newX, newY));
    } else if (m_pTouches->count() == 2 && !m_bDragging) {
        float len = ccpDistance(m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                                m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
        if (m_fTouchLength > 0) setZoomScale(getZoomScale() * len / m_fTouchLength);
    }
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches) return;
    if (m_pTouches->containsObject(touch)) {
        if (m_pTouches->count() == 1 && m_bTouchMoved)
            schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        m_pTouches->removeObject(touch);
    }
    if (m_pTouches->count() == 0) m_bDragging = m_bTouchMoved = false;
}

void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches) return;
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0) m_bDragging = m_bTouchMoved = false;
}

// The glide after a drag: the last step repeats, shrinking each frame, held inside the insets.
void CCScrollView::deaccelerateScrolling(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }
    m_pContainer->setPosition(m_pContainer->getPosition() + m_tScrollDistance);
    CCPoint lo = m_bBounceable ? m_fMinInset : minContainerOffset();
    CCPoint hi = m_bBounceable ? m_fMaxInset : maxContainerOffset();
    CCPoint pos = m_pContainer->getPosition();
    float newX = std::max(std::min(pos.x, hi.x), lo.x);
    float newY = std::max(std::min(pos.y, hi.y), lo.y);
    m_tScrollDistance = (m_tScrollDistance - ccp(newX - pos.x, newY - pos.y)) * kScrollDeaccelRate;
    setContentOffset(ccp(newX, newY));
    if ((std::fabs(m_tScrollDistance.x) <= kScrollDeaccelDist &&
         std::fabs(m_tScrollDistance.y) <= kScrollDeaccelDist) ||
        newY == hi.y || newY == lo.y || newX == hi.x || newX == lo.x) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void CCScrollView::performedAnimatedScroll(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::stoppedAnimatedScroll(CCNode*) {
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

NS_CC_EXT_END
