// The screen factory: a state id becomes a new screen object.
#pragma once

#include <functional>

#include "UIState.h"

class CStateFactory {
public:
    virtual ~CStateFactory() {}
    virtual CState* GetState(int stateId) = 0;
};

class CUIStateFactory : public CStateFactory {
public:
    // A new screen of the class bound to the id (the caller owns it), or null.
    CState* GetState(int stateId) override;

    // Screens made before the table is consulted (a null answer falls through to it): the
    // screen tests bring their fixture screens this way. Returns the previous maker.
    typedef std::function<CState*(int)> Maker;
    Maker SetExtraMaker(Maker maker);

private:
    Maker m_extra;
};

CUIStateFactory* UIStateFactory();

// The recharge screen (state 201): a class of its own, nothing more.
class CRechargeState : public CUIState {
public:
    CRechargeState() {}
    ~CRechargeState() override {}
};
