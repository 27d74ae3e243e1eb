// Touches on the game world (node "input"): queued as input events and handed to the active
// procedure once per frame during the common tick.
#pragma once

#include <list>

#include "CCGeometry.h"
#include "Kernel.h"

namespace cocos2d {
class CCTouch;
class CCEvent;
}

enum InputEventID {
    EVENT_KEY_DOWN = 0,
    EVENT_KEY_UP = 1,
    EVENT_MOUSE_MOVE = 2,
    EVENT_MOUSE_LDOWN = 5,
    EVENT_MOUSE_LUP = 6,
};

typedef int KeyCode;

struct InputEvent {
    InputEventID nEvent = EVENT_MOUSE_MOVE;
    KeyCode kIndex = 0;
    bool bProcessed = false;
};

typedef std::list<InputEvent> InputEventQueue;

enum InputCapture {
    ICS_NONE = 0,  // input goes to the procedure
    ICS_UI = 1,    // withheld from the procedure
    ICS_GAME = 2,  // input goes to the procedure
};

class tInputSystem : public tNode {
    KL_DECLARE_DYNAMIC(tInputSystem);

public:
    virtual InputEventQueue& GetInputQueue() = 0;
    virtual bool IsEventExist(InputEventID id) = 0;
    virtual InputCapture GetCapture() const = 0;
    virtual void SetCapture(InputCapture mode) = 0;
    virtual int MessageProc(int, unsigned int, int, int) = 0;
    virtual bool IsKeyDown(KeyCode key) = 0;
    virtual bool IsKeyPress(KeyCode key) = 0;
    virtual bool IsKeyPressed(KeyCode key) = 0;
    virtual void MouseSetPos(int x, int y) = 0;
    virtual cocos2d::CCPoint MouseGetPos() = 0;
    virtual cocos2d::CCPoint MouseGetPosOld() = 0;
    virtual cocos2d::CCRect MouseGetLBDragRect() = 0;
    virtual cocos2d::CCRect MouseGetMBDragRect() = 0;
    virtual cocos2d::CCRect MouseGetRBDragRect() = 0;
    virtual int MouseGetFlag() = 0;
    virtual int MouseGetFlagOld() = 0;
    virtual int GetLPutdownTime() = 0;
    virtual void registerWithTouchDispatcher() = 0;
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) = 0;
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) = 0;
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) = 0;
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) = 0;
};

class CInputSystem : public tInputSystem {
    KL_DECLARE_DYNAMIC(CInputSystem);

public:
    void Initial(void*) override {}
    void Tick() override;
    void Release() override {}

    InputEventQueue& GetInputQueue() override { return m_listEvent; }
    bool IsEventExist(InputEventID id) override;
    InputCapture GetCapture() const override { return m_Capture; }
    void SetCapture(InputCapture mode) override { m_Capture = mode; }
    int MessageProc(int, unsigned int, int, int) override { return 0; }
    bool IsKeyDown(KeyCode) override { return false; }
    bool IsKeyPress(KeyCode) override { return false; }
    bool IsKeyPressed(KeyCode) override { return false; }
    void MouseSetPos(int, int) override {}
    cocos2d::CCPoint MouseGetPos() override { return m_ptMouseNow; }
    cocos2d::CCPoint MouseGetPosOld() override { return m_ptMouseOld; }
    cocos2d::CCRect MouseGetLBDragRect() override { return m_rectLDrag; }
    cocos2d::CCRect MouseGetMBDragRect() override { return m_rectMDrag; }
    cocos2d::CCRect MouseGetRBDragRect() override { return m_rectRDrag; }
    int MouseGetFlag() override { return m_dwMouseFlag; }
    int MouseGetFlagOld() override { return m_dwMouseFlagOld; }
    int GetLPutdownTime() override { return m_nLPutdownTime; }
    void registerWithTouchDispatcher() override {}
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    // The touch paths take the touch's location in design points; these are their bodies.
    void TouchBeganAt(const cocos2d::CCPoint& location);
    void TouchMovedAt(const cocos2d::CCPoint& location);
    void TouchEndedAt(const cocos2d::CCPoint& location);

protected:
    void AddEvent(InputEventID id);
    void MoveTo(const cocos2d::CCPoint& location);

    InputCapture m_Capture = ICS_NONE;
    bool m_bSkipNextTick = true;
    unsigned char m_bKeyDown[256] = {};
    unsigned char m_bKeyPress[256] = {};
    unsigned char m_bKeyPressed[256] = {};
    InputEventQueue m_listEvent;
    cocos2d::CCPoint m_ptMouseNow;
    cocos2d::CCPoint m_ptMouseOld;
    int m_dwMouseFlag = 0;
    int m_dwMouseFlagOld = 0;
    cocos2d::CCRect m_rectLDrag, m_rectMDrag, m_rectRDrag;
    int m_nLPutdownTime = 0;
    cocos2d::CCPoint m_ptTouchLocation;
};
