#include "InputSystem.h"

#include "CCTouch.h"
#include "GameProcedure.h"

KL_IMPLEMENT_VIRTUAL(tInputSystem, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(CInputSystem, &tInputSystem::m_classtInputSystem)

void CInputSystem::AddEvent(InputEventID id) {
    InputEvent event;
    event.nEvent = id;
    event.kIndex = 0;
    event.bProcessed = false;
    m_listEvent.push_back(event);
}

void CInputSystem::MoveTo(const cocos2d::CCPoint& location) {
    m_ptTouchLocation = location;
    m_ptMouseOld = m_ptMouseNow;
    m_ptMouseNow = location;
}

bool CInputSystem::IsEventExist(InputEventID id) {
    for (const InputEvent& event : m_listEvent)
        if (event.nEvent == id) return true;
    return false;
}

void CInputSystem::TouchBeganAt(const cocos2d::CCPoint& location) {
    AddEvent(EVENT_MOUSE_LDOWN);
    m_dwMouseFlag |= 1;
    MoveTo(location);
    m_nLPutdownTime = 0;
    if (m_ptMouseNow.x != m_ptMouseOld.x || m_ptMouseNow.y != m_ptMouseOld.y) AddEvent(EVENT_MOUSE_MOVE);
}

void CInputSystem::TouchMovedAt(const cocos2d::CCPoint& location) {
    MoveTo(location);
    AddEvent(EVENT_MOUSE_MOVE);
}

void CInputSystem::TouchEndedAt(const cocos2d::CCPoint& location) {
    MoveTo(location);
    AddEvent(EVENT_MOUSE_LUP);
}

bool CInputSystem::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    if (touch) TouchBeganAt(touch->getLocation());
    return true;
}

void CInputSystem::ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    if (touch) TouchMovedAt(touch->getLocation());
}

void CInputSystem::ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    if (touch) TouchEndedAt(touch->getLocation());
}

void CInputSystem::Tick() {
    if (m_bSkipNextTick) {
        m_bSkipNextTick = false;
        return;
    }
    if (m_Capture == ICS_NONE || m_Capture == ICS_GAME) CGameProcedure::ProcessActiveInput();
    m_listEvent.clear();
}
