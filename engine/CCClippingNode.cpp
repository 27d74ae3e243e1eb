#include "CCClippingNode.h"

#include "CCCreate.h"
#include "CCRenderer.h"

NS_CC_BEGIN

CCClippingNode::CCClippingNode() {}

CCClippingNode::~CCClippingNode() {
    CC_SAFE_RELEASE(m_pStencil);
}

CCClippingNode* CCClippingNode::create() {
    CCClippingNode* n = new CCClippingNode();
    return ccAutoreleased(n, n->init());
}

CCClippingNode* CCClippingNode::create(CCNode* stencil) {
    CCClippingNode* n = new CCClippingNode();
    return ccAutoreleased(n, n->init(stencil));
}

bool CCClippingNode::init() {
    return init(nullptr);
}

bool CCClippingNode::init(CCNode* stencil) {
    if (!CCNode::init()) return false;
    setStencil(stencil);
    m_fAlphaThreshold = 1;
    m_bInverted = false;
    return true;
}

void CCClippingNode::setStencil(CCNode* stencil) {
    if (stencil == m_pStencil) return;
    CC_SAFE_RETAIN(stencil);
    // The stencil lives with the clipping node on stage, though it is not necessarily a child.
    if (m_pStencil && m_bRunning && m_pStencil->getParent() != this) m_pStencil->onExit();
    CC_SAFE_RELEASE(m_pStencil);
    m_pStencil = stencil;
    if (m_pStencil && m_bRunning && m_pStencil->getParent() != this && !m_pStencil->isRunning())
        m_pStencil->onEnter();
}

// A stencil that is also a child gets these calls as a child already.
void CCClippingNode::onEnter() {
    CCNode::onEnter();
    if (m_pStencil && m_pStencil->getParent() != this) m_pStencil->onEnter();
}

void CCClippingNode::onEnterTransitionDidFinish() {
    CCNode::onEnterTransitionDidFinish();
    if (m_pStencil && m_pStencil->getParent() != this) m_pStencil->onEnterTransitionDidFinish();
}

void CCClippingNode::onExitTransitionDidStart() {
    if (m_pStencil && m_pStencil->getParent() != this) m_pStencil->onExitTransitionDidStart();
    CCNode::onExitTransitionDidStart();
}

void CCClippingNode::onExit() {
    if (m_pStencil && m_pStencil->getParent() != this) m_pStencil->onExit();
    CCNode::onExit();
}

// The union of the boxes of a node and its visible descendants, in the space of transform t.
static void addBoxes(CCNode* node, const CCAffineTransform& toWorld, CCRect& box, bool& any) {
    if (!node->isVisible()) return;
    const CCSize& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        CCRect r = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), toWorld);
        box = any ? box.unionWithRect(r) : r;
        any = true;
    }
    for (CCNode* child : node->getChildren())
        addBoxes(child, CCAffineTransformConcat(child->nodeToParentTransform(), toWorld), box, any);
}

CCRect CCClippingNode::stencilWorldRect() {
    CCRect box;
    if (!m_pStencil) return box;
    // Node space of the stencil -> this node -> the space the renderer currently draws in.
    CCAffineTransform toWorld = CCAffineTransformConcat(
        CCAffineTransformConcat(m_pStencil->nodeToParentTransform(), nodeToParentTransform()),
        CCRenderer::sharedRenderer()->currentMatrix());
    bool any = false;
    addBoxes(m_pStencil, toWorld, box, any);
    return box;
}

void CCClippingNode::visit() {
    if (!m_bVisible) return;
    bool stencilShows = m_pStencil && m_pStencil->isVisible();
    if (!stencilShows) {
        // No stencil: nothing is inside it, everything is outside.
        if (m_bInverted) CCNode::visit();
        return;
    }
    CCRenderer* r = CCRenderer::sharedRenderer();
    CCRect hole = stencilWorldRect();
    if (!m_bInverted) {
        if (hole.size.width <= 0 || hole.size.height <= 0) return;
        r->pushClipRect(hole);
        CCNode::visit();
        r->popClipRect();
        return;
    }
    if (hole.size.width <= 0 || hole.size.height <= 0) {
        CCNode::visit();
        return;
    }
    // Around the hole: the bands below and above it, then left and right of it.
    CCRect area = r->currentClipRect();
    float ax0 = area.getMinX(), ay0 = area.getMinY(), ax1 = area.getMaxX(), ay1 = area.getMaxY();
    float hx0 = hole.getMinX(), hy0 = hole.getMinY(), hx1 = hole.getMaxX(), hy1 = hole.getMaxY();
    CCRect bands[4] = {
        CCRect(ax0, ay0, ax1 - ax0, hy0 - ay0),
        CCRect(ax0, hy1, ax1 - ax0, ay1 - hy1),
        CCRect(ax0, hy0, hx0 - ax0, hy1 - hy0),
        CCRect(hx1, hy0, ax1 - hx1, hy1 - hy0),
    };
    for (const CCRect& band : bands) {
        if (band.size.width <= 0 || band.size.height <= 0) continue;
        r->pushClipRect(band);
        CCNode::visit();
        r->popClipRect();
    }
}

NS_CC_END
