// A map exit drawn on the map; never a target.
#pragma once

#include "Object_Character.h"

class CObject_TelePort : public CObject_Character {
    KL_DECLARE_DYNAMIC(CObject_TelePort);

public:
    CObject_TelePort() { m_nNpcType = 9; }
};
