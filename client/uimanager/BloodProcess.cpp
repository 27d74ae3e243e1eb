#include "BloodProcess.h"

#include <string>

#include "CCLabelTTF.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "ClientNotice.h"
#include "HeadDisplayOptions.h"
#include "core/RenderSystem.h"
#include "object/GameClock.h"
#include "object/Object.h"
#include "object/Object_Athletic.h"
#include "res/SpriteBatchProcess.h"

namespace {

const int kPicBarBack = 7001;
const int kPicBarFill = 7002;
const int kPicDodge = 7003;
const int kPicCrit = 7004;
const int kLeft = -1;
const int kRight = 1;

// A sprite on the shared batch node of a file; the batch goes to the layer when it has no parent.
cocos2d::CCSprite* BatchSprite(const std::string& file, SENCELAYER layer) {
    if (file.empty()) return nullptr;
    cocos2d::CCSpriteBatchNode* batch = SpriteBatchProcess()->GetBatchNodeWithFile(file, -1, nullptr, 0);
    if (!batch || !batch->getTexture()) return nullptr;
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(batch->getTexture());
    if (!sprite) return nullptr;
    batch->addChild(sprite);
    if (!batch->getParent()) CRenderSystem::AddSenceChild(layer, batch);
    return sprite;
}

void RemoveNode(cocos2d::CCNode* node) {
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
}

// Puts the node at the owner's scene position on the layer above the entities and sends it off
// on its parabola.
void Launch(CObject* owner, CObject_Athletic* node, int direction) {
    if (!owner || !node) return;
    const fVector3 at = owner->GetOpenGLPosition();
    CRenderSystem::AddSenceChild(SENCELAYER_BEYOND, node);
    node->setPosition(cocos2d::CCPoint(at.x, at.y));
    CParaCurvePath* path = new CParaCurvePath(node);
    path->setParam(60, 160, 100, direction);
    path->setSpeed(0.15f);
    node->pushPath(path);
    node->PlayEffect();
}

template <class Number>
void LaunchNumber(CObject* owner, const std::string& text, int direction) {
    if (!owner) return;
    Number* node = Number::create();
    if (!node) return;
    node->setString(text);
    Launch(owner, node, direction);
}

void LaunchPicture(CObject* owner, int picture) {
    if (!owner) return;
    const std::string file = GetUIPic(picture);
    if (file.empty()) return;
    Launch(owner, CObject_Athletic::create(file.c_str()), kLeft);
}

}  // namespace

// ---- CBloodNumber ----

CBloodNumber::~CBloodNumber() { RemoveNode(m_pSprite); }

int CBloodNumber::Init(float x, float y, const char* file, int value, cocos2d::CCSprite* parent) {
    if (!file) return 0;
    if (parent) {
        m_pSprite = cocos2d::CCSprite::create(file);
        if (m_pSprite) parent->addChild(m_pSprite);
    } else {
        m_pSprite = BatchSprite(file, SENCELAYER_ENTITY);
    }
    if (m_pSprite) m_pSprite->setPosition(cocos2d::CCPoint(x, y));
    m_fStartX = x;
    m_fStartY = y;
    m_nStartTime = (std::int64_t)GetMSTime();
    m_nValue = value;
    return 1;
}

void CBloodNumber::Living(float) {
    if (!m_pSprite) return;
    const int t = (int)((double)((std::int64_t)GetMSTime() - m_nStartTime) * 0.1);
    const double rise = 8.0 * t - 0.1 * t * t;
    m_pSprite->setPosition(cocos2d::CCPoint(m_fStartX + (float)t, m_fStartY + (float)(int)rise));
}

int CBloodNumber::IsLifeEnd() {
    if (!m_pSprite) return 1;
    const float dx = m_pSprite->getPositionX() - m_fStartX;
    return (dx > 60.0f || dx < -60.0f) ? 1 : 0;
}

// ---- CBloodProcess ----

CBloodProcess::CBloodProcess() { InitProcess(0, 0); }

CBloodProcess::~CBloodProcess() {
    DeleteProcess();
    for (CBloodNumber* number : m_listNumber) delete number;
    m_listNumber.clear();
}

void CBloodProcess::InitProcess(float x, float y) {
    m_pBarBack = BatchSprite(GetUIPic(kPicBarBack), SENCELAYER_BEYOND);
    if (m_pBarBack) m_pBarBack->setPosition(cocos2d::CCPoint(x, y));
    m_pBarFill = BatchSprite(GetUIPic(kPicBarFill), SENCELAYER_BEYOND);
    if (m_pBarFill && m_pBarBack) {
        m_pBarFill->setAnchorPoint(cocos2d::CCPoint(0, 0.5f));
        m_pBarFill->setPosition(
            cocos2d::CCPoint(m_pBarBack->getPositionX() - m_pBarBack->getContentSize().width * 0.5f, y));
    }
}

void CBloodProcess::SetPosition(float x, float y) {
    if (!m_pBarBack || !m_pBarFill) return;
    const float X = (float)(int)x, Y = (float)(int)y;
    // 70 for the head, 10 above it.
    m_pBarBack->setPosition(cocos2d::CCPoint(X, Y + 80));
    m_pBarFill->setPosition(cocos2d::CCPoint(X - m_pBarBack->getContentSize().width * 0.5f, Y + 80));
    if (m_pHpLabel && m_pHpLabel->isVisible()) m_pHpLabel->setPosition(cocos2d::CCPoint(X, Y + 95));
}

void CBloodProcess::SetHpNumber(float hp, float maxHp) {
    const int h = (int)hp, m = (int)maxHp;
    const std::string text = h < m ? std::to_string(h) + "/" + std::to_string(m) : std::string();
    if (m_pHpLabel) {
        if (text != m_pHpLabel->getString()) m_pHpLabel->setString(text.c_str());
        return;
    }
    m_pHpLabel = cocos2d::CCLabelTTF::create(text.c_str(), "Helvetica-Bold", 14);
    if (m_pHpLabel) CRenderSystem::AddSenceChild(SENCELAYER_BEYOND, m_pHpLabel);
}

void CBloodProcess::UpdateProcess(float hp, float maxHp) {
    if (!m_pBarBack || !m_pBarFill) return;
    const float backWidth = m_pBarBack->getContentSize().width;
    // The maximum comes from the server: nothing to divide by shows an empty bar.
    float width = maxHp > 0 ? hp / maxHp * backWidth : 0.0f;
    if (width < 0) width = 0;
    cocos2d::CCRect rect = m_pBarFill->getTextureRect();
    rect.size.width = width;
    m_pBarFill->setTextureRect(rect);
    m_pBarFill->setPositionX(m_pBarBack->getPositionX() - backWidth * 0.5f);
}

void CBloodProcess::SetVisible(bool visible) {
    if (m_pBarFill) m_pBarFill->setVisible(visible);
    if (m_pBarBack) m_pBarBack->setVisible(visible);
    if (m_pHpLabel) m_pHpLabel->setVisible(visible);
}

void CBloodProcess::DeleteProcess() {
    RemoveNode(m_pBarBack);
    RemoveNode(m_pBarFill);
    RemoveNode(m_pHpLabel);
    m_pBarBack = nullptr;
    m_pBarFill = nullptr;
    m_pHpLabel = nullptr;
}

void CBloodProcess::Tick() {
    for (auto it = m_listNumber.begin(); it != m_listNumber.end();) {
        (*it)->Living(0);
        if ((*it)->IsLifeEnd()) {
            delete *it;
            it = m_listNumber.erase(it);
        } else {
            ++it;
        }
    }
}

void CBloodProcess::EXPChanged(int n) {
    if (n >= 1) LaunchNumber<CGainBloodNumber>(m_pOwner, "+" + std::to_string(n), kLeft);
}

void CBloodProcess::BloodAddExp(int n) {
    if (n >= 1)
        LaunchNumber<CGainBloodNumber>(m_pOwner, "EXP+" + std::to_string(n), kLeft);
    else if (n <= -1)
        LaunchNumber<CDropBloodNumber>(m_pOwner, "EXP-" + std::to_string(-(long long)n), kRight);
}

void CBloodProcess::BloodChanged(int value, bool dodged, bool critical) {
    if (HeadDisplayOptions().closeRedNumber) return;
    if (dodged) {
        LaunchPicture(m_pOwner, kPicDodge);
        return;
    }
    if (value >= 1) {
        LaunchNumber<CGainBloodNumber>(m_pOwner, "+" + std::to_string(value), kLeft);
    } else if (value <= -1) {
        if (critical) LaunchPicture(m_pOwner, kPicCrit);
        LaunchNumber<CDropBloodNumber>(m_pOwner, std::to_string(value), kRight);
    }
}

void CBloodProcess::BloodCrit(bool show) {
    if (show) LaunchPicture(m_pOwner, kPicCrit);
}

void CBloodProcess::BloodDodge(bool show) {
    if (show) LaunchPicture(m_pOwner, kPicDodge);
}
