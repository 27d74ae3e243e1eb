#include "Object_Item.h"

#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"

std::map<long long, CObject_Item*> CObject_Item::s_mapItem;

CObject_Item::~CObject_Item() {
    auto it = s_mapItem.find(m_nID);
    if (it != s_mapItem.end() && it->second == this) s_mapItem.erase(it);
}

CObject_Item* CObject_Item::FindItem(long long id) {
    auto it = s_mapItem.find(id);
    return it == s_mapItem.end() ? nullptr : it->second;
}

CObject_Item* CObject_Item::AddItem(CObject_Item* item) {
    if (!item) return nullptr;
    CObject_Item*& slot = s_mapItem[item->m_nID];
    if (slot != item) {
        CObject_Item* old = slot;
        slot = item;
        delete old;  // its destructor leaves the new entry alone
    }
    return item;
}

void CObject_Item::DestroyItem(long long id) { delete FindItem(id); }

void CObject_Item::DestroyAllItems() {
    // Items leave the map before they are deleted, since a destructor may look itself up.
    std::map<long long, CObject_Item*> items = std::move(s_mapItem);
    s_mapItem.clear();
    for (auto& entry : items) delete entry.second;
}

const DBC::FIELD* CObject_Item::GetTemplate() const {
    CDataBase* table =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kTemplateTable) : nullptr;
    return table ? table->Search_Index_EQU(m_nTemplateID) : nullptr;
}

std::string CObject_Item::GetItemName(int templateId) {
    CDataBase* table =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kTemplateTable) : nullptr;
    if (!table || table->GetFieldsNum() < 2 || table->GetDBCFile()->GetFieldType(1) != DBC::T_STRING)
        return std::string();
    const DBC::FIELD* row = table->Search_Index_EQU(templateId);
    return row && row[1].pString ? std::string(row[1].pString) : std::string();
}

int CObject_Item::GetTemplateInt(int column, int missing) const {
    CDataBase* table =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kTemplateTable) : nullptr;
    if (!table || column < 0 || column >= table->GetFieldsNum() ||
        table->GetDBCFile()->GetFieldType(column) != DBC::T_INT)
        return missing;
    const DBC::FIELD* row = table->Search_Index_EQU(m_nTemplateID);
    return row ? row[column].iValue : missing;
}
