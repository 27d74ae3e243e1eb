// CObject_Dynamic: a map object that can walk; its two path hooks are empty here.
#pragma once

#include <list>

#include "Object_Map.h"

class CObject_Dynamic : public CObject_Map {
    KL_DECLARE_DYNAMIC(CObject_Dynamic);

public:
    virtual void OnNextPathNode() {}
    virtual void OnMoveStop() {}

protected:
    int m_nDynA = 0;
    int m_nDynB = -1;
    std::list<int> m_listDyn;
    int m_nDynC = 0, m_nDynD = 0, m_nDynE = 0;
};
