// CObject_Phy: the physics hooks between the object base and the map object; all empty here.
#pragma once

#include "Object.h"

enum PHY_EVENT_ID { PE_NONE = 0 };

class CObject_Phy : public CObject {
    KL_DECLARE_DYNAMIC(CObject_Phy);

public:
    void Initial(void* record) override { CObject::Initial(record); }
    // Children of a map object are not ticked through it.
    void Tick() override {}
    void SetMapPosition(const fVector2&) override {}
    virtual void RegisterPhyEvent(PHY_EVENT_ID) {}
    virtual void UnRegisterPhyEvent(PHY_EVENT_ID) {}
    virtual void NotifyPhyEvent(PHY_EVENT_ID, void*) {}
    void PhyEnable(bool) {}
};
