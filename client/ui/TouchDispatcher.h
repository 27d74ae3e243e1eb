// The one place where the engine's touches and the back and menu keys enter the UI. It claims
// every touch at a priority above the engine's menus, offers it to the controls under the
// finger, topmost form first, until one swallows it, and routes that finger's moves and end to
// exactly those controls.
#pragma once

#include <map>
#include <vector>

#include "CCLayer.h"

class UIEventEx;

class CTouchDispatcher : public cocos2d::CCLayer {
public:
    CTouchDispatcher();
    ~CTouchDispatcher() override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    virtual void SetEvent(UIEventEx*) {}

    // One of the touches this delegate has claimed and not seen end, or null.
    cocos2d::CCTouch* getTouch();
    // Registers with the director's touch and keypad dispatchers unless already registered
    // there (a new director comes with new dispatchers).
    void EnsureRegistered();

    // Per finger that is down: the ids of the controls taking part, front-most first.
    std::map<int, std::vector<int>> m_TouchCtrls;

private:
    enum Phase { kMoved, kEnded, kCancelled };
    void route(cocos2d::CCTouch* touch, Phase phase);
    void keyToForm(int eventId);
};

// The single touch layer, made (and registered) on the first call.
CTouchDispatcher* TouchDispatcher();
