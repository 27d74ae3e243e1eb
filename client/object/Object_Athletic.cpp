#include "Object_Athletic.h"

#include <cmath>

#include "CCActionInterval.h"
#include "CCCommon.h"
#include "CCLabelAtlas.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "GameClock.h"

// ---- CObject_Athletic ----

CObject_Athletic::~CObject_Athletic() {
    for (CEmitterPath* path : m_listPath) delete path;
    m_listPath.clear();
}

CObject_Athletic* CObject_Athletic::create() {
    CObject_Athletic* node = new CObject_Athletic();
    node->autorelease();
    return node;
}

CObject_Athletic* CObject_Athletic::create(const char* file) {
    if (!file || !*file) return nullptr;
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::create(file);
    if (!sprite) return nullptr;
    CObject_Athletic* node = create();
    node->addChild(sprite);
    return node;
}

void CObject_Athletic::pushPath(CEmitterPath* path) {
    if (path) m_listPath.push_back(path);
}

void CObject_Athletic::PlayEffect() {
    if (m_listPath.empty()) return;
    scheduleUpdate();
    m_listPath.front()->Start();
}

void CObject_Athletic::update(float dt) {
    while (!m_listPath.empty()) {
        CEmitterPath* path = m_listPath.front();
        path->update(dt);
        if (!path->IsEnd()) return;
        m_listPath.pop_front();
        delete path;
        if (!m_listPath.empty()) m_listPath.front()->Start();
    }
    unscheduleUpdate();
    // The scheduler holds its own reference until the frame ends; keep one across the removal too.
    retain();
    if (getParent()) removeFromParentAndCleanup(true);
    release();
}

// ---- paths ----

void CEmitterPath::Start() {
    m_bEnd = false;
    m_nStartTime = (std::int64_t)GetMSTime();
    if (m_pNode) {
        m_fStartX = m_pNode->getPositionX();
        m_fStartY = m_pNode->getPositionY();
    }
}

std::int64_t CEmitterPath::Elapsed() const { return (std::int64_t)GetMSTime() - m_nStartTime; }

void CLinePath::setParam(long long x0, long long y0, long long x1, long long y1) {
    m_nX0 = x0;
    m_nY0 = y0;
    m_nX1 = x1;
    m_nY1 = y1;
}

void CLinePath::Start() {
    CEmitterPath::Start();
    if (m_pNode) m_pNode->setPosition(cocos2d::CCPoint((float)m_nX0, (float)m_nY0));
}

void CLinePath::update(float) {
    if (!m_pNode) return End();
    const double dx = (double)(m_nX1 - m_nX0), dy = (double)(m_nY1 - m_nY0);
    const double length = std::sqrt(dx * dx + dy * dy);
    const double travelled = (double)m_fSpeed * (double)Elapsed();
    if (length <= 0 || travelled >= length) {
        m_pNode->setPosition(cocos2d::CCPoint((float)m_nX1, (float)m_nY1));
        return End();
    }
    const double f = travelled / length;
    m_pNode->setPosition(cocos2d::CCPoint((float)(m_nX0 + dx * f), (float)(m_nY0 + dy * f)));
}

void CParaCurvePath::setParam(long long a, long long b, long long c, long long d) {
    m_nA = a == 0 ? 1 : a;
    m_nB = b;
    m_nC = c;
    m_nDir = d < 0 ? -1 : 1;
}

void CParaCurvePath::update(float) {
    if (!m_pNode) return End();
    const long long s = (long long)((double)m_fSpeed * (double)Elapsed());
    // In whole numbers so that the top of the parabola is exact: (2ab s - b s^2) / a^2.
    const long long rise = (2 * m_nB * m_nA * s - m_nB * s * s) / (m_nA * m_nA);
    m_pNode->setPosition(cocos2d::CCPoint(m_fStartX + (float)(m_nDir * s), m_fStartY + (float)rise));
    if (s > m_nC) End();
}

void CTargetPointPath::setParam(long long x, long long y, long long, long long) {
    m_nX = x;
    m_nY = y;
}

void CTargetPointPath::Start() {
    CEmitterPath::Start();
    if (m_pNode) m_pNode->setPosition(cocos2d::CCPoint((float)m_nX, (float)m_nY));
}

void CTargetPointPath::update(float) {
    if ((double)Elapsed() >= (double)m_fLiveTime * 1000.0) End();
}

// ---- effects ----

CObject_Athletic* CObject_NewItemEffect::createNewItemEffect(const char* sheet, const char* frame) {
    if (!sheet || !frame) return nullptr;
    cocos2d::CCSpriteFrameCache* cache = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile((std::string(sheet) + ".plist").c_str());
    cocos2d::CCSpriteFrame* shown = cache->spriteFrameByName(frame);
    if (!shown) return nullptr;
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithSpriteFrame(shown);
    if (!sprite) return nullptr;
    CObject_Athletic* node = CObject_Athletic::create();
    node->addChild(sprite);
    sprite->runAction(cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCScaleTo::create(0.3f, 1.5f),
        cocos2d::CCSpawn::createWithTwoActions(cocos2d::CCScaleTo::create(3.0f, 0.2f),
                                               cocos2d::CCFadeOut::create(2.0f))));
    return node;
}

bool CBloodNumberEx::initWithAtlas(const char* plist) {
    m_pLabel = cocos2d::CCLabelAtlas::create("", plist);
    if (!m_pLabel) return false;
    addChild(m_pLabel);
    return true;
}

void CBloodNumberEx::setString(std::string text) {
    if (m_pLabel) m_pLabel->setString(text.c_str());
}

std::string CBloodNumberEx::getString() const { return m_pLabel ? m_pLabel->getString() : std::string(); }

CGainBloodNumber* CGainBloodNumber::create() {
    CGainBloodNumber* node = new CGainBloodNumber();
    if (!node->initWithAtlas("ArtRes/number/gainnum.plist")) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CDropBloodNumber* CDropBloodNumber::create() {
    CDropBloodNumber* node = new CDropBloodNumber();
    if (!node->initWithAtlas("ArtRes/number/dropnum.plist")) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
