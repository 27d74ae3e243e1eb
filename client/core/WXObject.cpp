#include "WXObject.h"

#include <cstring>

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCSprite.h"

CWXObject::CWXObject() {}

CWXObject::~CWXObject() {}

void CWXObject::DestroySlot(tEntityNode*& slot) {
    if (!slot) return;
    tEntityNode* child = slot;
    slot = nullptr;
    child->Destroy();
}

void CWXObject::AttachSlot(tEntityNode*& slot, tEntityNode* child, void (tEntityNode::*detach)()) {
    if (!child) return;
    if (slot) (this->*detach)();
    slot = child;
}

void CWXObject::Attach_Object(tEntityNode* child) { AttachSlot(m_pObject, child, &tEntityNode::Detach_Object); }
void CWXObject::Attach_RideObject(tEntityNode* child) {
    AttachSlot(m_pRide, child, &tEntityNode::Detach_RideObject);
}
void CWXObject::Attach_SwingObject(tEntityNode* child) {
    AttachSlot(m_pSwing, child, &tEntityNode::Detach_SwingActor);
}
void CWXObject::Attach_HeadObject(tEntityNode* child) { AttachSlot(m_pHead, child, &tEntityNode::Detach_HeadActor); }
void CWXObject::Attach_CloudObject(tEntityNode* child) {
    AttachSlot(m_pCloud, child, &tEntityNode::Detach_CloudActor);
}
void CWXObject::Attach_BodyObject(tEntityNode* child) {
    AttachSlot(m_pBodyEffect, child, &tEntityNode::Detach_BodyActor);
}
void CWXObject::Attach_MagicWeaponObject(tEntityNode* child) {
    AttachSlot(m_pMagicWeapon, child, &tEntityNode::Detach_MagicWeaponActor);
}
void CWXObject::Attach_WeaponEffectObject(tEntityNode* child) {
    AttachSlot(m_pWeaponEffect, child, &tEntityNode::Detach_WeaponEffectActor);
}

void CWXObject::Detach_Object() { DestroySlot(m_pObject); }
void CWXObject::Detach_RideObject() { DestroySlot(m_pRide); }
void CWXObject::Detach_SwingActor() { DestroySlot(m_pSwing); }
void CWXObject::Detach_HeadActor() { DestroySlot(m_pHead); }
void CWXObject::Detach_CloudActor() { DestroySlot(m_pCloud); }
void CWXObject::Detach_BodyActor() { DestroySlot(m_pBodyEffect); }
void CWXObject::Detach_MagicWeaponActor() { DestroySlot(m_pMagicWeapon); }
void CWXObject::Detach_WeaponEffectActor() { DestroySlot(m_pWeaponEffect); }

void CWXObject::Destroy() {
    Detach_Object();
    Detach_RideObject();
    Detach_SwingActor();
    Detach_MagicWeaponActor();
    Detach_WeaponEffectActor();
    Detach_HeadActor();
    Detach_CloudActor();
    Detach_BodyActor();
    // The creator's reference; the object goes when nobody else holds it.
    release();
}

void CWXObject::SetVisible(bool visible) {
    if (m_pSprite) m_pSprite->setVisible(visible);
    // The weapon effect keeps its own visibility.
    for (tEntityNode* child : {m_pRide, m_pSwing, m_pObject, m_pHead, m_pCloud, m_pMagicWeapon, m_pBodyEffect})
        if (child) child->SetVisible(visible);
}

void CWXObject::SetColor(const cocos2d::ccColor3B& colour) {
    if (m_pSprite) m_pSprite->setColor(colour);
}

void CWXObject::OnMove(float x, float y, float duration, cocos2d::SEL_CallFuncND done, void* data) {
    using namespace cocos2d;
    CCMoveTo* move = CCMoveTo::create(duration, CCPoint(x, y));
    CCScaleTo* grow = CCScaleTo::create(duration * 0.5f, 1.5f);
    CCScaleTo* shrink = CCScaleTo::create(duration * 0.5f, 1.0f);
    if (!move || !grow || !shrink || !m_pSprite) return;
    CCFiniteTimeAction* then = done ? (CCFiniteTimeAction*)CCCallFuncND::create(m_pSprite, done, data) : nullptr;
    CCSequence* path = then ? CCSequence::createWithTwoActions(move, then) : CCSequence::create(move, nullptr);
    if (!path) return;
    m_pSprite->runAction(path);
    CCSequence* bounce = CCSequence::createWithTwoActions(grow, shrink);
    if (!bounce) return;
    m_pSprite->runAction(bounce);
    // The weapon effect stays where it is.
    for (tEntityNode* child : {m_pRide, m_pSwing, m_pObject, m_pHead, m_pCloud, m_pMagicWeapon, m_pBodyEffect})
        if (child) child->OnMove(x, y, duration);
}

void CWXObject::SetShaderFileName(const char* name) {
    if (!name || strlen(name) >= sizeof(m_szShaderFileName)) return;
    memset(m_szShaderFileName, 0, sizeof(m_szShaderFileName));
    memcpy(m_szShaderFileName, name, strlen(name) + 1);
}

void CWXObject::SetShaderActorName(const char* name) {
    if (!name || strlen(name) >= sizeof(m_szShaderActorName)) return;
    memset(m_szShaderActorName, 0, sizeof(m_szShaderActorName));
    memcpy(m_szShaderActorName, name, strlen(name) + 1);
}

CWXObj_Object::CWXObj_Object(const char*) {}
