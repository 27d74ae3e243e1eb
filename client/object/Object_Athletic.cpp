#include "Object_Athletic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "CCActionInterval.h"
#include "CCCommon.h"
#include "CCLabelAtlas.h"
#include "CCParticleSystemQuad.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "core/GameProcedure.h"
#include "ObjectManager.h"
#include "Object_Map.h"
#include "res/DataBaseSystem.h"

namespace {

const char* const kAtlasText = "*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const int kParticleTable = 1;
const int kParticleFileColumn = 1;
const float kFollowSpeed = 350.0f;  // pixels per second
const double kNearSquared = 999;  // 31 pixels or less on an axis

// Frame times from the engine are never negative or NaN; treat anything else as no time.
double FrameTime(float dt) { return std::isfinite(dt) && dt > 0 ? (double)dt : 0.0; }

// Frame times come as floats (0.9 + 0.1 sums to 0.99999998), so a microsecond short counts as
// reached. A life time that is not a number would never be reached at all.
bool Expired(double elapsed, float lifeTime) {
    return !std::isfinite(lifeTime) || elapsed + 1e-6 >= (double)lifeTime;
}

CObject_Map* FindMapObject(long long serverId) {
    CObjectManager* objects = CObjectManager::s_pMe;
    return objects ? dynamic_cast<CObject_Map*>(objects->FindServerObject(serverId)) : nullptr;
}

cocos2d::CCPoint ScenePosition(CObject_Map* object) {
    const fVector3 at = object->GetOpenGLPosition();
    return cocos2d::CCPoint(at.x, at.y);
}

}  // namespace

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
    CObject_Athletic* node = create();
    cocos2d::CCSprite* sprite = file && *file ? cocos2d::CCSprite::create(file) : nullptr;
    if (sprite) {
        node->addChild(sprite);
        node->setPosition(cocos2d::CCPoint(0, 0));
    }
    return node;
}

void CObject_Athletic::pushPath(CEmitterPath* path) { m_listPath.push_back(path); }

void CObject_Athletic::PlayEffect() {
    scheduleUpdate();
    if (!m_listPath.empty() && m_listPath.front()) m_listPath.front()->Start();
}

void CObject_Athletic::update(float dt) {
    if (m_listPath.empty()) {
        unscheduleUpdate();
        // The scheduler lets go at the end of the frame; keep a reference across the removal too.
        retain();
        if (getParent()) removeFromParentAndCleanup(true);
        release();
        return;
    }
    CEmitterPath* path = m_listPath.front();
    if (!path) {
        m_listPath.pop_front();
        cocos2d::CCLog(" NULL path ");
        // The step behind the gap would otherwise run without its start.
        if (!m_listPath.empty() && m_listPath.front()) m_listPath.front()->Start();
        return;
    }
    if (path->IsEnd()) {
        path->End();
        delete path;
        m_listPath.pop_front();
        if (!m_listPath.empty() && m_listPath.front()) m_listPath.front()->Start();
        return;
    }
    path->update(dt);
}

// ---- steps ----

void CEmitterPath::Stuck(const char* why) {
    cocos2d::CCLog("emitter path: %s; the step ends", why);
    End();
}

void CParaCurvePath::setParam(long long h, long long v, long long range, long long direction) {
    m_nHalfWidth = h == 0 ? 1 : h;
    m_nHeight = v;
    const double hw = (double)m_nHalfWidth;
    m_fA = -(double)v / (hw * hw);
    m_fB = 2.0 * (double)v / hw;
    m_nRange = range < 0 ? (range == LLONG_MIN ? LLONG_MAX : -range) : range;
    m_fDirection = direction < 0 ? -1.0f : 1.0f;
}

void CParaCurvePath::Start() {
    CEmitterPath::Start();
    m_dElapsed = 0;
    if (m_pNode) {
        m_fStartX = m_pNode->getPositionX();
        m_fStartY = m_pNode->getPositionY();
    }
}

void CParaCurvePath::update(float dt) {
    if (!m_pNode) return End();
    if (!std::isfinite(m_fSpeed) || m_fSpeed == 0) {
        Stuck("a curve without speed");
        return;
    }
    m_dElapsed += FrameTime(dt);
    // Whole milliseconds; the nudge of a microsecond keeps frame times held in floats (0.7 is
    // 0.69999999) from truncating a millisecond short.
    const double t = std::trunc(m_dElapsed * 1000.0 + 1e-3);
    const double sideways = std::trunc((double)m_fSpeed * t);
    double rise;
    const long long limit = 1LL << 20;
    if (std::fabs(sideways) < (double)limit && std::llabs(m_nHeight) < limit && std::llabs(m_nHalfWidth) < limit) {
        // Exact in whole numbers, so the top of the curve lands on v: (2 v h X - v X^2) / h^2.
        const long long x = (long long)sideways;
        rise = (double)((2 * m_nHeight * m_nHalfWidth * x - m_nHeight * x * x) / (m_nHalfWidth * m_nHalfWidth));
    } else {
        rise = std::trunc(m_fA * sideways * sideways + m_fB * sideways);
    }
    m_pNode->setPosition(cocos2d::CCPoint(m_fStartX + (float)(sideways * m_fDirection), m_fStartY + (float)rise));
    if (std::fabs(sideways) > (double)m_nRange) End();
}

void CLinePath::setParam(long long fromX, long long fromY, long long toX, long long toY) {
    m_nFromX = m_nOrgX = fromX;
    m_nFromY = m_nOrgY = fromY;
    m_nToX = toX;
    m_nToY = toY;
    if (m_pNode) m_pNode->setPosition(cocos2d::CCPoint((float)fromX, (float)fromY));
}

void CLinePath::Start() {
    CEmitterPath::Start();
    m_dElapsed = 0;
}

void CLinePath::update(float dt) {
    if (!m_pNode) return End();
    m_dElapsed += FrameTime(dt);
    const double speed = (double)m_fSpeed;
    const double before = m_pNode->getPositionX();
    if (!std::isfinite(speed) || (speed == 0 && std::fabs(std::trunc((double)m_nToX - before)) > 0)) {
        Stuck("a line without speed");
        return;
    }
    const double slope =
        m_nToX == m_nFromX ? 0.0 : (double)(m_nToY - m_nFromY) / (double)(m_nToX - m_nFromX);
    const double x = before - speed;
    const double y = (double)m_nFromY + slope * (x - (double)m_nFromX);
    m_pNode->setPosition(cocos2d::CCPoint((float)x, (float)y));
    const double left = std::fabs(std::trunc((double)m_nToX - (double)m_pNode->getPositionX()));
    if (left <= std::fabs(speed)) return End();
    // Moving away from the end point it would never arrive.
    if (left > std::fabs((double)m_nToX - before)) Stuck("a line moving away from its end");
}

void CFollowTargetPath::setParam(long long serverId, long long, long long, long long) { m_nTargetId = serverId; }

void CFollowTargetPath::update(float dt) {
    CObject_Map* target = FindMapObject(m_nTargetId);
    if (!target || !m_pNode) return End();
    const cocos2d::CCPoint to = ScenePosition(target);
    const cocos2d::CCPoint at = m_pNode->getPosition();
    const double dx = (double)to.x - at.x, dy = (double)to.y - at.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        // Never past the target, however long the frame.
        const double move = std::min(kFollowSpeed * FrameTime(dt), length);
        m_pNode->setPosition(cocos2d::CCPoint((float)(at.x + dx / length * move), (float)(at.y + dy / length * move)));
    }
    const cocos2d::CCPoint now = m_pNode->getPosition();
    const double ex = std::trunc((double)now.x - to.x);
    const double ey = std::trunc((double)now.y - to.y);
    if (ex * ex <= kNearSquared && ey * ey <= kNearSquared) End();
}

void CPointPath::setParam(long long serverId, long long, long long, long long) { m_nTargetId = serverId; }

void CPointPath::Start() {
    CEmitterPath::Start();
    m_dElapsed = 0;
}

void CPointPath::update(float dt) {
    m_dElapsed += FrameTime(dt);
    CObject_Map* target = FindMapObject(m_nTargetId);
    if (!target || !m_pNode) return End();
    m_pNode->setPosition(ScenePosition(target));
    if (Expired(m_dElapsed, m_fLiveTime)) End();
}

void CTargetPointPath::setParam(long long x, long long y, long long, long long) {
    m_nX = (int)(std::uint32_t)(unsigned long long)x;
    m_nY = (int)(std::uint32_t)(unsigned long long)y;
}

void CTargetPointPath::Start() {
    CEmitterPath::Start();
    m_dElapsed = 0;
    if (m_pNode) m_pNode->setPosition(cocos2d::CCPoint((float)m_nX, (float)m_nY));
}

void CTargetPointPath::update(float dt) {
    m_dElapsed += FrameTime(dt);
    if (Expired(m_dElapsed, m_fLiveTime)) End();
}

void CPlaySceneEffectPath::setParam(long long seconds, long long, long long, long long) {
    m_fLiveTime = (float)seconds;
}

void CPlaySceneEffectPath::Start() {
    CEmitterPath::Start();
    m_dElapsed = 0;
}

void CPlaySceneEffectPath::update(float dt) {
    m_dElapsed += FrameTime(dt);
    if (Expired(m_dElapsed, m_fLiveTime)) End();
}

// ---- nodes ----

CObject_Athletic* CObject_NewItemEffect::createNewItemEffect(const char* sheet, const char* frame) {
    if (!sheet || !frame) return nullptr;
    CObject_Athletic* node = CObject_Athletic::create();
    cocos2d::CCSpriteFrameCache* cache = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile((std::string(sheet) + ".plist").c_str());
    cocos2d::CCSpriteFrame* shown = cache->spriteFrameByName(frame);
    cocos2d::CCSprite* sprite = shown ? cocos2d::CCSprite::createWithSpriteFrame(shown) : nullptr;
    if (sprite) {
        node->addChild(sprite);
        sprite->runAction(cocos2d::CCSequence::create(cocos2d::CCScaleTo::create(0.3f, 1.5f),
                                                      cocos2d::CCScaleTo::create(3.0f, 0.2f),
                                                      cocos2d::CCFadeOut::create(2.0f), nullptr));
    } else {
        cocos2d::CCLog("new item effect: no frame %s in %s.plist", frame, sheet);
    }
    node->setPosition(cocos2d::CCPoint(0, 0));
    return node;
}

void CBloodNumberEx::initWithAtlas(const char* plist) {
    m_pLabel = cocos2d::CCLabelAtlas::create(kAtlasText, plist);
    if (!m_pLabel) {
        cocos2d::CCLog("floating number: no atlas %s", plist);
        return;
    }
    addChild(m_pLabel);
    m_pLabel->setPosition(cocos2d::CCPoint(0, 0));
}

void CBloodNumberEx::setString(std::string text) {
    if (m_pLabel && text != m_pLabel->getString()) m_pLabel->setString(text.c_str());
}

std::string CBloodNumberEx::getString() const { return m_pLabel ? m_pLabel->getString() : std::string(); }

CGainBloodNumber* CGainBloodNumber::create() {
    CGainBloodNumber* node = new CGainBloodNumber();
    node->initWithAtlas("ArtRes/number/gainnum.plist");
    node->autorelease();
    return node;
}

CDropBloodNumber* CDropBloodNumber::create() {
    CDropBloodNumber* node = new CDropBloodNumber();
    node->initWithAtlas("ArtRes/number/dropnum.plist");
    node->autorelease();
    return node;
}

CObject_Emitter* CObject_Emitter::create(int id) {
    CObject_Emitter* node = new CObject_Emitter();
    node->autorelease();
    CDataBaseSystem* tables = CGameProcedure::s_pDataBaseSystem;
    CDataBase* table = tables ? tables->GetDataBase(kParticleTable) : nullptr;
    const DBC::FIELD* row = table ? table->Search_Index_EQU(id) : nullptr;
    if (!row) {
        cocos2d::CCLog("emitter: no particle row %d", id);
        return node;
    }
    if (table->GetFieldsNum() <= kParticleFileColumn ||
        table->GetDBCFile()->GetFieldType(kParticleFileColumn) != DBC::T_STRING || !row[kParticleFileColumn].pString) {
        cocos2d::CCLog("emitter: particle row %d has no file column", id);
        return node;
    }
    cocos2d::CCParticleSystemQuad* particle = new cocos2d::CCParticleSystemQuad();
    if (!particle->initWithFile(row[kParticleFileColumn].pString)) {
        particle->release();
        return node;
    }
    // The emitter advances its particles itself, once per frame and in step with its path.
    particle->unscheduleUpdate();
    node->addChild(particle);
    particle->release();
    particle->setPosition(cocos2d::CCPoint(0, 0));
    node->m_pParticle = particle;
    return node;
}

void CObject_Emitter::update(float dt) {
    if (m_pParticle) m_pParticle->update(dt);
    CObject_Athletic::update(dt);
}
