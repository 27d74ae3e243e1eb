// A character on the map: NPC kind, template, speed and movement, and its place in the map tiles.
// Least version: what the procedures and render objects use; the object-model work completes it.
#pragma once

#include "Object_Dynamic.h"

class CObject_Character : public CObject_Dynamic {
    KL_DECLARE_DYNAMIC(CObject_Character);

public:
    ~CObject_Character() override;

    // 0 player, 3 item box, 14 a player's summon, others NPCs and monsters.
    int GetNpcType() const { return m_nNpcType; }
    void SetNpcType(int type) { m_nNpcType = type; }
    int GetTemplateID() const { return m_nTemplateID; }
    void SetTemplateID(int id) { m_nTemplateID = id; }
    int GetSpeed() const { return m_nSpeed; }
    void SetSpeed(int speed) { m_nSpeed = speed; }

    // Stores the map position, moves the object's id between the map tiles and places its render
    // object (layer y grows upward from the map's bottom edge).
    void SetPosition(const fVector3& pos) override;
    // Ends the current movement.
    virtual void OnMoveStop() { m_bMoving = false; }
    bool IsMoving() const { return m_bMoving; }
    void SetMoving(bool moving) { m_bMoving = moving; }

protected:
    // Takes the id off the tile it stands on.
    void LeaveTile();

    int m_nNpcType = 1;
    int m_nTemplateID = 0;
    int m_nSpeed = 0;
    bool m_bMoving = false;
    bool m_bOnTile = false;
};
