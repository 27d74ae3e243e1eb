#include "Animate.h"

#include <cstdio>
#include <cstring>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCAnimation.h"
#include "CCCommon.h"
#include "CCCreate.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCLabelTTFStroke.h"
#include "CtrlDef.h"
#include "UIEffectMgr.h"

USING_NS_CC;

namespace {

std::string FrameName(const std::string& prefix, int n) {
    char buf[32];
    snprintf(buf, sizeof buf, "_%d.png", n);
    return prefix + buf;
}

void LoadSheet(const std::string& plist) {
    if (!plist.empty()) CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist.c_str());
}

// One pass of the effect; a pass without a single frame still takes its time.
CCFiniteTimeAction* OnePass(const std::string& prefix, int count, int interval) {
    CCAnimation* ani = UIEffectAnimation(prefix, count, interval);
    if (ani->getFrames() && ani->getFrames()->count() > 0) return CCAnimate::create(ani);
    return CCDelayTime::create(count * interval / 1000.0f);
}

}  // namespace

CCAnimation* UIEffectAnimation(const std::string& prefix, int count, int interval) {
    CCAnimation* ani = CCAnimation::create();
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (int n = 0; n < count; ++n) ani->addSpriteFrame(cache->spriteFrameByName(FrameName(prefix, n).c_str()));
    ani->setDelayPerUnit(interval / 1000.0f);
    return ani;
}

// ---------------------------------------------------------------- sprite

CMySprite* CMySprite::create() {
    CMySprite* s = new CMySprite();
    return ccAutoreleased(s, s->init());
}

void CMySprite::setDisplayFrame(CCSpriteFrame* frame) {
    CCPoint before = getOffsetPosition();
    CCSprite::setDisplayFrame(frame);
    CCPoint after = getOffsetPosition();
    if (before.x == 0 && before.y == 0) return;
    if (CAnimate* ani = dynamic_cast<CAnimate*>(getParent())) ani->AniOffset(CCPoint(after.x - before.x, after.y - before.y));
}

// ---------------------------------------------------------------- animation

CAnimate::~CAnimate() { dropSprite(); }

void CAnimate::dropSprite() {
    if (!m_pSprite) return;
    m_pSprite->removeFromParentAndCleanup(true);
    m_pSprite->release();
    m_pSprite = nullptr;
}

bool CAnimate::copy(CCtrlDef& def) {
    CUIEffect* fx = sharedUIEffectMgr()->Find(def.m_Attr.aniid);
    if (!fx) return false;
    m_strPlist = fx->m_Plist;
    m_strPrefix = fx->m_FramePrefix;
    m_nFrameCount = fx->m_FrameCount;
    m_nFrameInterval = fx->m_FrameInterval;
    m_nPlayTimes = def.m_Attr.aniplaytimes;
    m_nStaticFrame = def.m_Attr.staticframe;
    return true;
}

void CAnimate::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    if (!copy(def)) return;
    if (def.m_Attr.isaniplay)
        OnSetAniPlay(true);
    else
        ShowStaticFrame();
}

void CAnimate::CreateEx(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    copy(def);
}

void CAnimate::OnSetSX(float s) {
    if (m_pSprite) m_pSprite->setScaleX(s);
}

void CAnimate::OnSetSY(float s) {
    if (m_pSprite) m_pSprite->setScaleY(s);
}

void CAnimate::OnSetAniPlay(bool play) {
    dropSprite();
    if (!play) {
        ShowStaticFrame();
        return;
    }
    m_pSprite = CMySprite::create();
    if (!m_pSprite) {
        CCLog("CCSprite::create( ) failed!");
        return;
    }
    m_pSprite->retain();
    if (m_nFrameCount == 0) return;
    LoadSheet(m_strPlist);
    CCFiniteTimeAction* pass = OnePass(m_strPrefix, m_nFrameCount, m_nFrameInterval);
    CCAction* action;
    if (m_nPlayTimes < 1) {
        CCActionInterval* loop = dynamic_cast<CCActionInterval*>(pass);
        action = CCRepeatForever::create(loop);
    } else {
        action = CCSequence::create(CCRepeat::create(pass, (unsigned int)m_nPlayTimes),
                                    CCCallFunc::create(this, callfunc_selector(CAnimate::SetEvent)), nullptr);
    }
    m_pSprite->runAction(action);
    m_pSprite->setPosition(CCPoint(getContentSize().width / 2, getContentSize().height / 2));
    CCNode::addChild(m_pSprite);
}

void CAnimate::SetEvent() {
    dropSprite();
    ShowStaticFrame();
    UIEventParam ev(UIEVT_ANI_END);
    CUIObject::SetEvent(&ev);
}

void CAnimate::ShowStaticFrame() {
    if (m_nStaticFrame < 0 || m_nStaticFrame >= m_nFrameCount) return;
    dropSprite();
    m_pSprite = CMySprite::create();
    if (!m_pSprite) {
        CCLog("ShowStaticFrame failed!  %s", m_strName.c_str());
        return;
    }
    m_pSprite->retain();
    LoadSheet(m_strPlist);
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(FrameName(m_strPrefix, m_nStaticFrame).c_str());
    if (frame) m_pSprite->setDisplayFrame(frame);
    CCNode::addChild(m_pSprite);
}

void CAnimate::OnAction(void* action) {
    if (m_pSprite && action) m_pSprite->runAction(static_cast<CCAction*>(action));
}

void CAnimate::AniOffset(CCPoint delta) {
    std::vector<CUIObject*> children = m_vecChildren;
    for (CUIObject* c : children)
        if (c && c->m_bRelationAni)
            c->setPosition(CCPoint(c->getPositionX() + delta.x, c->getPositionY() + delta.y));
}

// ---------------------------------------------------------------- batch node

CBatchNode::~CBatchNode() {
    for (auto& kv : m_mapNode) kv.second->release();
    m_mapNode.clear();
    for (CCNode* n : m_shadowed) n->release();
}

void CBatchNode::Create(CUIObject* parent, CCtrlDef& def, bool registerName) {
    CUIObject::Create(parent, def, registerName);
    const CAttribute& a = def.m_Attr;
    auto found = sharedUIEffectMgr()->m_mapEffect.find(a.aniid);
    if (found == sharedUIEffectMgr()->m_mapEffect.end()) {
        if (a.pic.empty()) return;
        m_bTextureMode = true;
        m_pBatch = CCSpriteBatchNode::create(a.pic.c_str(), kDefaultSpriteBatchCapacity);
        if (!m_pBatch) {
            CCLog("CreateBatchNode failed %s", a.pic.c_str());
            return;
        }
    } else {
        CUIEffect* fx = found->second;
        if (!fx) return;
        m_strPlist = fx->m_Plist;
        m_strPrefix = fx->m_FramePrefix;
        m_nFrameCount = fx->m_FrameCount;
        m_nFrameInterval = fx->m_FrameInterval;
        LoadSheet(m_strPlist);
        std::string texture = m_strPlist;
        size_t dot = texture.rfind('.');
        if (dot != std::string::npos) texture = texture.substr(0, dot) + ".png";
        // The texture the sheet was read with, when known: the frames carry that very object, and
        // a batch only takes sprites of its own texture.
        CCTexture2D* sheetTexture = CCSpriteFrameCache::sharedSpriteFrameCache()->GetTexture2DByListName(m_strPlist);
        m_pBatch = sheetTexture ? CCSpriteBatchNode::createWithTexture(sheetTexture, kDefaultSpriteBatchCapacity)
                                : CCSpriteBatchNode::create(texture.c_str(), kDefaultSpriteBatchCapacity);
        if (!m_pBatch) {
            CCLog("CreateBatchNode failed %s", texture.c_str());
            return;
        }
        m_bTextureMode = false;
    }
    m_pBatch->setContentSize(CCSize(a.cx, a.cy));
    m_pBatch->setPosition(CCPoint(0, 0));
    CCNode::addChild(m_pBatch);
}

void CBatchNode::OnSetCX(float w) {
    setContentSize(CCSize(w, getContentSize().height));
    if (!m_pBatch) return;
    m_pBatch->setAnchorPoint(CCPoint(0, 0));
    m_pBatch->setContentSize(CCSize(w, m_pBatch->getContentSize().height));
    m_pBatch->setPosition(CCPoint(0, 0));
}

void CBatchNode::OnSetCY(float h) {
    setContentSize(CCSize(getContentSize().width, h));
    if (!m_pBatch) return;
    m_pBatch->setAnchorPoint(CCPoint(0, 0));
    m_pBatch->setContentSize(CCSize(m_pBatch->getContentSize().width, h));
    m_pBatch->setPosition(CCPoint(0, 0));
}

void CBatchNode::OnAddBatchNode(const CBNode& node) {
    if (!m_pBatch || m_mapNode.count(node.m_lID)) return;
    CCSprite* sprite;
    if (m_bTextureMode) {
        sprite = CCSprite::createWithTexture(m_pBatch->getTexture());
        if (!sprite) return;
    } else {
        sprite = CCSprite::create();
        if (!sprite) return;
        if (node.m_szName[0]) {
            CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(node.m_szName);
            if (frame) sprite->setDisplayFrame(frame);
        } else if (m_nFrameCount > 0) {
            CCActionInterval* pass = dynamic_cast<CCActionInterval*>(OnePass(m_strPrefix, m_nFrameCount, m_nFrameInterval));
            sprite->runAction(CCRepeatForever::create(pass));
        }
    }
    m_pBatch->addChild(sprite);
    sprite->retain();
    sprite->setColor(DecodePackedColor(node.m_nColor));
    sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    sprite->setPosition(CCPoint(node.m_fX, node.m_fY));
    m_mapNode[node.m_lID] = sprite;
}

void CBatchNode::OnAddBatchText(const CBNode& node) {
    std::string text(node.m_szName, strnlen(node.m_szName, sizeof node.m_szName));
    CCLabelTTFStroke* label =
        CCLabelTTFStroke::create(text.c_str(), "Arial", 12, ccc3(255, 255, 255), CCSize(0, 0), 1, ccc3(0, 0, 0),
                                 kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter);
    if (!label) return;
    CCNode::addChild(label);
    label->retain();
    label->setColor(DecodePackedColor(node.m_nColor));
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label->setPosition(CCPoint(node.m_fX, node.m_fY));
    // A repeated id keeps its older entry: the new label shows but is not addressable.
    if (!m_mapNode.insert(std::make_pair(node.m_lID, (CCNode*)label)).second) m_shadowed.push_back(label);
}

void CBatchNode::OnRemoveBatchNode(const CBNode& node) {
    if (!m_pBatch) return;
    auto it = m_mapNode.find(node.m_lID);
    if (it == m_mapNode.end()) return;
    it->second->removeFromParentAndCleanup(true);
    it->second->release();
    m_mapNode.erase(it);
}

void CBatchNode::OnRemoveAllBatchNode() {
    for (auto& kv : m_mapNode) {
        kv.second->stopAllActions();
        kv.second->release();
        kv.second->removeFromParentAndCleanup(true);
    }
    m_mapNode.clear();
}

void CBatchNode::OnChangeNodePos(const CBNode& node) {
    if (!m_pBatch) return;
    auto it = m_mapNode.find(node.m_lID);
    if (it != m_mapNode.end()) it->second->setPosition(CCPoint(node.m_fX, node.m_fY));
}
