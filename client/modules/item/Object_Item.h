// Items the client knows by 64-bit id, with their template rows and circle levels.
// Least version: what the shared UI functions and the item fly-in read; the item work completes it.
#pragma once

#include <map>
#include <string>

#include "core/DBCFile.h"

class CObject_Item {
public:
    enum { kTemplateTable = 3000, kTemplateDrawID = 4, kTemplateCircle31 = 37, kTemplateCircle30 = 40 };

    CObject_Item(long long id, int templateId) : m_nID(id), m_nTemplateID(templateId) {}
    virtual ~CObject_Item();
    CObject_Item(const CObject_Item&) = delete;
    CObject_Item& operator=(const CObject_Item&) = delete;

    // The known item with that id, or null.
    static CObject_Item* FindItem(long long id);
    // Makes the item known under its id (owned from now; an older item of that id is freed).
    static CObject_Item* AddItem(CObject_Item* item);
    static void DestroyItem(long long id);
    static void DestroyAllItems();

    long long GetID() const { return m_nID; }
    int GetTemplateID() const { return m_nTemplateID; }
    // The item's row of "ItemTemplate.txt", null when there is none.
    const DBC::FIELD* GetTemplate() const;
    // An int cell of the template row; `missing` without a row or such a number column.
    int GetTemplateInt(int column, int missing) const;
    // The name (GBK) of a template id: cell 1 of its row, empty without one.
    static std::string GetItemName(int templateId);

    int GetCircleLevel() const { return m_nCircleLevel; }
    void SetCircleLevel(int level) { m_nCircleLevel = level; }
    // The key of the item's row in the item resource table (1004).
    virtual int GetIconID() const { return m_nIconID; }
    void SetIconID(int id) { m_nIconID = id; }

protected:
    long long m_nID;
    int m_nTemplateID;
    int m_nCircleLevel = 0;
    int m_nIconID = -1;

    static std::map<long long, CObject_Item*> s_mapItem;  // owned
};
