// A scene object placed by the server on a tile, playing one special effect there; some models
// make their tile a covering tile.
#pragma once

#include "Object_Character.h"

class CObject_SpecialNPC : public CObject_Character {
    KL_DECLARE_DYNAMIC(CObject_SpecialNPC);

public:
    static const int kSpecialTable = 5039;

    CObject_SpecialNPC() { m_nNpcType = 5; }
    ~CObject_SpecialNPC() override;

    void Initial(void* record) override;
    void Release() override;
    int GetNpcType() const override { return m_nNpcType; }

    virtual void SetModleID(int id) { m_nModelID = id; }
    int GetModleID() const { return m_nModelID; }
    // Plays the model's effect on the tile; covering models mark the tile.
    virtual void StartPlay(int tileX, int tileY);
    bool SetCovering() const { return m_bCoverSet; }

    int m_nValueA = -1, m_nValueB = -1;

private:
    int m_nModelID = 0;
    bool m_bCoverSet = false;
    int m_nCoverX = -1, m_nCoverY = -1;
};
