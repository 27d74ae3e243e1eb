#include "Object_Bag.h"

CObject_Bag* CObject_Bag::GetBag(BAG_TYPE kind) {
    static CObject_Bag bag, equip, warehouse, special;
    switch (kind) {
        case BAG_TYPE_BAG: return &bag;
        case BAG_TYPE_EQUIP: return &equip;
        case BAG_TYPE_WAREHOUSE: return &warehouse;
        case BAG_TYPE_SPECIAL: return &special;
        default: return nullptr;
    }
}

long long CObject_Bag::GetItemClientID(int uiPos) const {
    auto it = m_mapItem.find(uiPos);
    return it == m_mapItem.end() ? kNoItem : it->second;
}

void CObject_Bag::SetItem(int uiPos, long long itemId) { m_mapItem[uiPos] = itemId; }
