// The data-table registry (node "dbc"): opened tables by numeric id.
// Least version for start-up and the main loop; the resources work completes it.
#pragma once

#include <map>

#include "core/DBCFile.h"
#include "core/SystemInterfaces.h"

class CDataBase {
public:
    explicit CDataBase(int id);
    virtual const DBC::FIELD* Search_Index_EQU(int key) const;
    virtual const DBC::FIELD* Search_LineNum_EQU(int line) const;
    virtual const DBC::FIELD* Search_First_Column_Equ(int column, const DBC::FIELD& value) const;
    virtual DBC::DBCFile* GetDBCFile() { return &m_File; }
    virtual int GetID() const { return (int)m_File.GetID(); }
    virtual int GetFieldsNum() const { return m_File.GetFieldsNum(); }
    virtual int GetRecordsNum() const { return m_File.GetRecordsNum(); }
    virtual ~CDataBase() {}

private:
    DBC::DBCFile m_File;
};

class CDataBaseSystem : public tDataBaseSystem {
    KL_DECLARE_DYNAMIC(CDataBaseSystem);

public:
    CDataBaseSystem();
    ~CDataBaseSystem() override;
    void Initial(void*) override {}
    void Release() override;

    // The loaded table of that id, or null.
    virtual CDataBase* GetDataBase(int id);

    static CDataBaseSystem* s_pMe;
    static bool m_bIsLoadDataOver;

protected:
    std::map<int, CDataBase*> m_mapDataBaseBuf;  // owns the tables
};
