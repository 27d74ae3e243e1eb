#include "Masks.h"

#include <algorithm>

#include "CCClippingNode.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCRenderTexture.h"
#include "CCRenderer.h"
#include "CCSprite.h"
#include "CCTouch.h"
#include "CtrlDef.h"
#include "UIObjectFactory.h"
#include "extensions/CCScale9Sprite.h"

USING_NS_CC;
using extension::CCScale9Sprite;

// ---------------------------------------------------------------- touch area

CRectTouch::~CRectTouch() {
    if (m_pClip) m_pClip->removeFromParentAndCleanup(true);
}

void CRectTouch::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    m_rcTouch = CRect(a.tx, a.ty, a.tw, a.th);
    m_rcStencilSource = CRect(0, 0, 48, 49);
    m_rcStencilCaps = CRect(24, 24, 1, 1);
    m_strStencil = "ArtRes/UI/share/stencil.png";

    m_pBack = CreateUIScale9Sprite(a.pic.c_str(), CCRect(0, 0, a.piccx, a.piccy),
                                   CCRect(a.capleft, a.capright, a.capwidth, a.caphight));
    m_pClip = m_pBack ? CCClippingNode::create() : nullptr;
    m_pHole = m_pClip ? CreateUIScale9Sprite(m_strStencil.c_str(), m_rcStencilSource, m_rcStencilCaps) : nullptr;
    if (!m_pBack || !m_pClip || !m_pHole) {
        CCLog("Create RectTouch Background fail ");
        m_pBack = nullptr;
        m_pClip = nullptr;
        m_pHole = nullptr;
        return;
    }
    if (a.piccolor != -1) m_pBack->setColor(DecodePackedColor(a.piccolor));
    m_pBack->setContentSize(CCSize(a.cx, a.cy));
    m_pBack->setAnchorPoint(CCPoint(0, 0));
    m_pClip->setContentSize(CCSize(a.cx, a.cy));
    m_pClip->setAnchorPoint(CCPoint(0, 0));
    m_pClip->setPosition(CCPoint(0, 0));
    m_pClip->addChild(m_pBack);
    placeHole();
    CCNode::addChild(m_pClip);
}

void CRectTouch::placeHole() {
    m_pHole->setContentSize(m_rcTouch.size);
    m_pHole->setAnchorPoint(CCPoint(0, 0));
    m_pHole->setPosition(m_rcTouch.origin);
    m_pClip->setInverted(true);
    m_pClip->setStencil(m_pHole);
    m_pClip->setAlphaThreshold(0);
}

bool CRectTouch::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!CUIObject::ccTouchBegan(touch, event)) return false;
    m_ptLastTouch = touch ? touch->getLocation() : CCPoint(0, 0);
    m_bInside = m_rcTouch.containsPoint(m_ptLastTouch);
    if (m_bInside)
        CCLog("------------------------is touch in , cur posx : %f posy : %f ", m_ptLastTouch.x, m_ptLastTouch.y);
    else
        CCLog("------------------------is touch out, cur posx : %f posy : %f ", m_ptLastTouch.x, m_ptLastTouch.y);
    if (m_pParentCtrl) {
        UIEventParamPointer ev(m_bInside ? UIEVT_MASK_HOLE_TOUCH : UIEVT_MASK_TOUCH, nullptr);
        CUIObject::SetEvent(&ev);
    }
    return true;
}

void CRectTouch::OnSetTouchArea(CRect rect) {
    m_rcTouch = rect;
    m_rcTouch.size.width = std::max(m_rcTouch.size.width, 48.0f);
    m_rcTouch.size.height = std::max(m_rcTouch.size.height, 49.0f);
    if (m_pHole) {
        m_pHole->setContentSize(m_rcTouch.size);
        m_pHole->setPosition(m_rcTouch.origin);
    }
}

void CRectTouch::OnSetStencil(std::string path) {
    if (!path.empty() && m_pClip && path != m_strStencil) {
        if (m_pHole) {
            m_pHole->removeFromParentAndCleanup(true);
            m_pClip->setStencil(nullptr);
            m_pHole = nullptr;
        }
        if (CCSprite* probe = CreateUIPicSprite(path.c_str())) {
            CCSize size = probe->getContentSize();
            m_strStencil = path;
            m_rcStencilSource = CRect(0, 0, size.width, size.height);
            m_rcStencilCaps = CRect(size.width / 2, size.height / 2, 1, 1);
            m_pHole = CreateUIScale9Sprite(m_strStencil.c_str(), m_rcStencilSource, m_rcStencilCaps);
            if (m_pHole) {
                placeHole();
                return;
            }
        }
    }
    CCLog("Change RectTouch Stencil fail ");
}

void CRectTouch::OnSetVisibled(bool visible) {
    if (m_pClip) m_pClip->setVisible(visible);
}

// ---------------------------------------------------------------- stencil

bool compare(int lhs, int rhs) {
    auto l = CUIObject::m_AllCtrlMap.find(lhs);
    if (l == CUIObject::m_AllCtrlMap.end() || !l->second) return false;
    auto r = CUIObject::m_AllCtrlMap.find(rhs);
    if (r == CUIObject::m_AllCtrlMap.end() || !r->second) return true;
    return l->second->GetDrawStamp() < r->second->GetDrawStamp();
}

void CStencil::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pTexture = CCRenderTexture::create((int)win.width, (int)win.height);
    if (!m_pTexture) return;
    m_pTexture->setPosition(CCPoint(win.width / 2, win.height / 2));
    CCNode::addChild(m_pTexture);
}

void CStencil::OnAddStencil(int id) { m_vecStencil.push_back(id); }

void CStencil::OnRemoveStencil(int id) {
    auto it = std::find(m_vecStencil.begin(), m_vecStencil.end(), id);
    if (it != m_vecStencil.end()) m_vecStencil.erase(it);
}

void CStencil::OnRemoveAllStencil() { m_vecStencil.clear(); }

void CStencil::visit() {
    if (!isVisible()) return;
    m_lZOrder = g_lZoder++;
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->pushMatrix();
    transform();
    sortAllChildren();
    std::vector<CCNode*> children(getChildren().begin(), getChildren().end());
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        if (children[i] != m_pTexture) children[i]->visit();
    draw();
    for (; i < children.size(); ++i)
        if (children[i] != m_pTexture) children[i]->visit();
    r->popMatrix();
    if (!m_pTexture) return;

    m_pTexture->beginWithClear(0, 0, 0, 0);
    r->loadIdentity();
    std::vector<int> ids = m_vecStencil;
    std::stable_sort(ids.begin(), ids.end(), compare);
    for (int id : ids) {
        auto it = CUIObject::m_AllCtrlMap.find(id);
        if (it == CUIObject::m_AllCtrlMap.end() || !it->second || !it->second->isVisible()) continue;
        CUIObject* c = it->second;
        CCPoint pos = c->getPosition();
        if (CCNode* parent = c->getParent()) c->setPosition(parent->convertToWorldSpace(pos));
        c->visit();
        c->setPosition(pos);
    }
    m_pTexture->end();

    CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pTexture->setPosition(convertToNodeSpace(CCPoint(win.width / 2, win.height / 2)));
    r->pushMatrix();
    transform();
    m_pTexture->visit();
    r->popMatrix();
}

// ---------------------------------------------------------------- clipper

CClipper::~CClipper() {
    if (m_pStencil) m_pStencil->release();
}

void CClipper::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CControl::Create(parent, def, registerName);
    m_pClip = CCClippingNode::create();
    if (!m_pClip) return;
    m_pClip->setContentSize(CCSize(def.m_Attr.cx, def.m_Attr.cy));
    m_pClip->setAnchorPoint(CCPoint(0, 0));
    m_pClip->setPosition(CCPoint(0, 0));
    CCNode::addChild(m_pClip);
    m_pStencil = dynamic_cast<CStencil*>(CUIObjectFactory::GetControl(CCtrlDef::CtrlTypeByName("Stencil")));
    if (!m_pStencil) return;
    m_pClip->setStencil(m_pStencil);
    m_pClip->setInverted(true);
    m_pClip->setAlphaThreshold(0);
    // The engine clips by the boxes the stencil covers: the holder of the stencils must not
    // count as a shape of its own, only what its children draw.
    m_pStencil->setContentSize(CCSize(0, 0));
    m_pStencil->setAnchorPoint(CCPoint(0, 0));
    m_pStencil->setPosition(CCPoint(0, 0));
    m_pClip->addChild(m_pStencil);
}

void CClipper::CreateEnd(CUIObject*, CCtrlDef&) {
    std::vector<CUIObject*> children = m_vecChildren;
    for (CUIObject* c : children) {
        if (!c) continue;
        c->retain();
        c->removeFromParentAndCleanup(false);
        if (m_pClip) {
            if (c->GetCtrlType() == CCtrlDef::CtrlTypeByName("Stencil")) {
                if (m_pStencil) m_pStencil->addChild(c);
            } else {
                m_pClip->addChild(c);
            }
        }
        c->release();
    }
}
