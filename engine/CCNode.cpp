#include "CCNode.h"

#include <algorithm>
#include <cmath>

#include "CCActionManager.h"
#include "CCCommon.h"
#include "CCCreate.h"
#include "CCDirector.h"
#include "CCRenderer.h"
#include "CCScheduler.h"
#include "CCTouch.h"

NS_CC_BEGIN

unsigned int CCNode::s_globalOrderOfArrival = 1;

namespace {
// Children kept alive while a recursive call walks them: callbacks may remove siblings.
struct ChildSnapshot {
    std::vector<CCNode*> nodes;
    explicit ChildSnapshot(const std::vector<CCNode*>& children) : nodes(children) {
        for (CCNode* n : nodes) n->retain();
    }
    ~ChildSnapshot() {
        for (CCNode* n : nodes) n->release();
    }
};
}  // namespace

CCNode::CCNode()
    : m_obAnchorPoint(0, 0),
      m_sAdditionalTransform(CCAffineTransformIdentity),
      m_sTransform(CCAffineTransformIdentity),
      m_sInverse(CCAffineTransformIdentity) {
    CCDirector* director = CCDirector::sharedDirector();
    m_pScheduler = director->getScheduler();
    CC_SAFE_RETAIN(m_pScheduler);
    m_pActionManager = director->getActionManager();
    CC_SAFE_RETAIN(m_pActionManager);
}

CCNode::~CCNode() {
    // Function timers do not hold the node; drop them so they cannot call into a dead object.
    if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
    CC_SAFE_RELEASE(m_pUserObject);
    for (CCNode* child : m_children) {
        child->m_pParent = nullptr;
        child->release();
    }
    m_children.clear();
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
}

bool CCNode::init() {
    return true;
}

CCNode* CCNode::create() {
    CCNode* node = new CCNode();
    return ccAutoreleased(node, node->init());
}

// --- hierarchy ---

void CCNode::addChild(CCNode* child) {
    addChild(child, child ? child->m_nZOrder : 0, child ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) {
        CCLog("CCNode::addChild: null child ignored");
        return;
    }
    if (child->m_pParent) {
        CCLog("CCNode::addChild: child already has a parent; ignored");
        return;
    }
    if (child == this) {
        CCLog("CCNode::addChild: a node cannot be its own child; ignored");
        return;
    }
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::insertChild(CCNode* child, int z) {
    m_bReorderChildDirty = true;
    child->retain();
    m_children.push_back(child);
    child->_setZOrder(z);
}

CCNode* CCNode::getChildByTag(int tag) {
    for (CCNode* child : m_children)
        if (child->m_nTag == tag) return child;
    return nullptr;
}

void CCNode::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child) {
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (!child) return;
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return;
    detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    CCNode* child = getChildByTag(tag);
    if (!child)
        CCLog("CCNode::removeChildByTag: no child with tag %d", tag);
    else
        removeChild(child, cleanup);
}

void CCNode::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Taken out first, so callbacks that remove or add children see a consistent list.
    std::vector<CCNode*> children;
    children.swap(m_children);
    for (CCNode* child : children) {
        if (child->isRunning()) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
    for (CCNode* child : children) child->release();
}

void CCNode::detachChild(CCNode* child, bool doCleanup) {
    // The child stays in the list while it leaves the stage, so it can still find its parent.
    child->retain();
    // Asked of the child: during this node's own onExit it is already marked as stopped.
    if (child->isRunning()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->setParent(nullptr);
        child->release();
    }
    child->release();
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    if (!child) return;
    // Only marks: the client calls this with a node that is not a child just to force a re-sort.
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setZOrder(zOrder);
}

void CCNode::sortAllChildren() {
    if (!m_bReorderChildDirty) return;
    // Insertion sort: nearly sorted lists (the per-frame depth sort) cost about one pass.
    const size_t n = m_children.size();
    CCNode** c = m_children.data();
    for (size_t i = 1; i < n; ++i) {
        CCNode* node = c[i];
        size_t j = i;
        while (j > 0) {
            CCNode* prev = c[j - 1];
            if (prev->m_nZOrder < node->m_nZOrder ||
                (prev->m_nZOrder == node->m_nZOrder && prev->m_uOrderOfArrival <= node->m_uOrderOfArrival))
                break;
            c[j] = prev;
            --j;
        }
        c[j] = node;
    }
    m_bReorderChildDirty = false;
}

void CCNode::setZOrder(int zOrder) {
    _setZOrder(zOrder);
    if (m_pParent) m_pParent->reorderChild(this, zOrder);
}

void CCNode::setUserObject(CCObject* obj) {
    CC_SAFE_RETAIN(obj);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = obj;
}

// --- geometry ---

void CCNode::markTransformDirty() {
    m_bTransformDirty = m_bInverseDirty = true;
}

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
    markTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& anchor) {
    if (anchor.equals(m_obAnchorPoint)) return;
    m_obAnchorPoint = anchor;
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * anchor.x, m_obContentSize.height * anchor.y);
    markTransformDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_bIgnoreAnchorPointForPosition) return;
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
    if (size.equals(m_obContentSize)) return;
    m_obContentSize = size;
    m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    markTransformDirty();
}

void CCNode::setScale(float scale) {
    m_fScaleX = m_fScaleY = scale;
    markTransformDirty();
}

void CCNode::setScaleX(float sx) {
    m_fScaleX = sx;
    markTransformDirty();
}

void CCNode::setScaleY(float sy) {
    m_fScaleY = sy;
    markTransformDirty();
}

void CCNode::setRotation(float degrees) {
    m_fRotationX = m_fRotationY = degrees;
    markTransformDirty();
}

void CCNode::setRotationX(float degrees) {
    m_fRotationX = degrees;
    markTransformDirty();
}

void CCNode::setRotationY(float degrees) {
    m_fRotationY = degrees;
    markTransformDirty();
}

void CCNode::setSkewX(float degrees) {
    m_fSkewX = degrees;
    markTransformDirty();
}

void CCNode::setSkewY(float degrees) {
    m_fSkewY = degrees;
    markTransformDirty();
}

CCRect CCNode::boundingBox() {
    CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

// --- transforms ---

namespace {

// Cosine and sine of a clockwise angle in degrees, exact at whole quarter turns: a node at 90 or
// 180 degrees must stay axis-aligned to the last bit, or the renderer cannot draw it as a rectangle.
void turn(float degrees, float& c, float& s) {
    const float quarters = degrees / 90.0f;
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6f) {
        static const float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
        const int q = (((int)quarters % 4) + 4) % 4;
        c = kCos[q], s = kSin[q];
        return;
    }
    const float r = CC_DEGREES_TO_RADIANS(degrees);
    c = std::cos(r), s = std::sin(r);
}

}  // namespace

CCAffineTransform CCNode::nodeToParentTransform() {
    if (m_bTransformDirty) {
        // p' = position + R * S * K * (p - anchor); rotation is clockwise on screen (y up).
        // The x axis turns by rotationY and the y axis by rotationX, so unequal values skew.
        float cx = 1, sx = 0, cy = 1, sy = 0;
        if (m_fRotationX != 0 || m_fRotationY != 0) {
            turn(m_fRotationX, cx, sx);
            turn(m_fRotationY, cy, sy);
        }
        CCAffineTransform t = {cy * m_fScaleX, -sy * m_fScaleX, sx * m_fScaleY, cx * m_fScaleY, 0, 0};
        if (m_fSkewX != 0 || m_fSkewY != 0) {
            CCAffineTransform skew = {
                1, std::tan(CC_DEGREES_TO_RADIANS(m_fSkewY)), std::tan(CC_DEGREES_TO_RADIANS(m_fSkewX)), 1, 0,
                0};
            t = CCAffineTransformConcat(skew, t);
        }
        CCPoint pos = m_obPosition;
        if (m_bIgnoreAnchorPointForPosition) pos = pos + m_obAnchorPointInPoints;
        const CCPoint& ap = m_obAnchorPointInPoints;
        t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
        t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
        if (m_bAdditionalTransformDirty) t = CCAffineTransformConcat(t, m_sAdditionalTransform);
        m_sTransform = t;
        m_bTransformDirty = false;
    }
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    for (CCNode* p = m_pParent; p; p = p->getParent())
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform() {
    return CCAffineTransformInvert(nodeToWorldTransform());
}

void CCNode::setAdditionalTransform(const CCAffineTransform& t) {
    m_sAdditionalTransform = t;
    m_bAdditionalTransformDirty = !CCAffineTransformEqualToTransform(t, CCAffineTransformIdentity);
    markTransformDirty();
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
    if (!touch) return CCPointZero;
    return convertToNodeSpace(touch->getLocation());
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) {
    if (!touch) return CCPointZero;
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- drawing ---

void CCNode::transform() {
    CCRenderer::sharedRenderer()->multMatrix(nodeToParentTransform());
}

void CCNode::visit() {
    if (!m_bVisible) return;
    CCRenderer* renderer = CCRenderer::sharedRenderer();
    renderer->pushMatrix();
    transform();
    sortAllChildren();
    size_t i = 0;
    // Indexed with a bounds check each step: drawing code must not, but may, change the list.
    for (; i < m_children.size(); ++i) {
        CCNode* child = m_children[i];
        if (child->m_nZOrder >= 0) break;
        child->visit();
    }
    draw();
    for (; i < m_children.size(); ++i) m_children[i]->visit();
    renderer->popMatrix();
}

// --- life cycle ---

void CCNode::onEnter() {
    {
        ChildSnapshot snap(m_children);
        for (CCNode* child : snap.nodes)
            if (child->m_pParent == this) child->onEnter();
    }
    resumeSchedulerAndActions();
    m_bRunning = true;
}

void CCNode::onEnterTransitionDidFinish() {
    ChildSnapshot snap(m_children);
    for (CCNode* child : snap.nodes)
        if (child->m_pParent == this) child->onEnterTransitionDidFinish();
}

void CCNode::onExitTransitionDidStart() {
    ChildSnapshot snap(m_children);
    for (CCNode* child : snap.nodes)
        if (child->m_pParent == this) child->onExitTransitionDidStart();
}

void CCNode::onExit() {
    pauseSchedulerAndActions();
    m_bRunning = false;
    ChildSnapshot snap(m_children);
    for (CCNode* child : snap.nodes)
        if (child->m_pParent == this) child->onExit();
}

void CCNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot snap(m_children);
    for (CCNode* child : snap.nodes)
        if (child->m_pParent == this) child->cleanup();
}

// --- timers ---

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
    CC_SAFE_RETAIN(scheduler);
    CC_SAFE_RELEASE(m_pScheduler);
    m_pScheduler = scheduler;
}

bool CCNode::isScheduled(SEL_SCHEDULE selector) {
    return m_pScheduler && m_pScheduler->isScheduled(selector, this);
}

void CCNode::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority) {
    if (m_pScheduler) m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() {
    if (m_pScheduler) m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    if (!selector) return;
    if (interval < 0) interval = 0;
    if (m_pScheduler) m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
    if (selector && m_pScheduler) m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
    if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
    if (m_pScheduler) m_pScheduler->resumeTarget(this);
    if (m_pActionManager) m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
    if (m_pScheduler) m_pScheduler->pauseTarget(this);
    if (m_pActionManager) m_pActionManager->pauseTarget(this);
}

// --- actions ---

void CCNode::setActionManager(CCActionManager* actionManager) {
    if (actionManager == m_pActionManager) return;
    stopAllActions();
    CC_SAFE_RETAIN(actionManager);
    CC_SAFE_RELEASE(m_pActionManager);
    m_pActionManager = actionManager;
}

CCAction* CCNode::runAction(CCAction* action) {
    if (!action) {
        CCLog("CCNode::runAction: null action ignored");
        return nullptr;
    }
    if (m_pActionManager) m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() {
    if (m_pActionManager) m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action) {
    if (m_pActionManager) m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag) {
    if (m_pActionManager) m_pActionManager->removeActionByTag((unsigned int)tag, this);
}

CCAction* CCNode::getActionByTag(int tag) {
    return m_pActionManager ? m_pActionManager->getActionByTag((unsigned int)tag, this) : nullptr;
}

unsigned int CCNode::numberOfRunningActions() {
    return m_pActionManager ? m_pActionManager->numberOfRunningActionsInTarget(this) : 0;
}

// --- CCNodeRGBA ---

CCNodeRGBA::CCNodeRGBA() {}

bool CCNodeRGBA::init() {
    if (!CCNode::init()) return false;
    _displayedOpacity = _realOpacity = 255;
    _displayedColor = _realColor = ccWHITE;
    _cascadeOpacityEnabled = _cascadeColorEnabled = false;
    return true;
}

CCNodeRGBA* CCNodeRGBA::create() {
    CCNodeRGBA* node = new CCNodeRGBA();
    return ccAutoreleased(node, node->init());
}

void CCNodeRGBA::setOpacity(GLubyte opacity) {
    _displayedOpacity = _realOpacity = opacity;
    if (_cascadeOpacityEnabled) {
        GLubyte parentOpacity = 255;
        if (m_pParent && m_pParent->isCascadeOpacityEnabled())
            parentOpacity = m_pParent->getDisplayedOpacity();
        updateDisplayedOpacity(parentOpacity);
    }
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
    _displayedOpacity = (GLubyte)(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled)
        for (CCNode* child : m_children) child->updateDisplayedOpacity(_displayedOpacity);
}

void CCNodeRGBA::setColor(const ccColor3B& color) {
    _displayedColor = _realColor = color;
    if (_cascadeColorEnabled) {
        ccColor3B parentColor = ccWHITE;
        if (m_pParent && m_pParent->isCascadeColorEnabled()) parentColor = m_pParent->getDisplayedColor();
        updateDisplayedColor(parentColor);
    }
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
    _displayedColor.r = (GLubyte)(_realColor.r * parentColor.r / 255);
    _displayedColor.g = (GLubyte)(_realColor.g * parentColor.g / 255);
    _displayedColor.b = (GLubyte)(_realColor.b * parentColor.b / 255);
    if (_cascadeColorEnabled)
        for (CCNode* child : m_children) child->updateDisplayedColor(_displayedColor);
}

NS_CC_END
