// The item containers by kind, each a map of UI positions to item ids.
// Least version: what the shared UI functions read; the item work completes it.
#pragma once

#include <map>

#include "core/Common.h"  // BAG_TYPE; kind 1 is the worn equipment, UI positions 201 to 217

class CObject_Bag {
public:
    enum { kEquipWeapon = 201, kEquipWings = 215, kEquipWeaponLook = 216 };
    static const long long kNoItem = -1;

    // The container of a kind, or null for an unknown kind.
    static CObject_Bag* GetBag(BAG_TYPE kind);

    // The id of the item at a UI position; kNoItem when it is empty.
    long long GetItemClientID(int uiPos) const;
    void SetItem(int uiPos, long long itemId);
    void RemoveItem(int uiPos) { m_mapItem.erase(uiPos); }
    void Clear() { m_mapItem.clear(); }

protected:
    std::map<int, long long> m_mapItem;
};
