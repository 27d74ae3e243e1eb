#include "DataBaseSystem.h"

KL_IMPLEMENT_DYNAMIC(CDataBaseSystem, &tDataBaseSystem::m_classtDataBaseSystem)

CDataBase::CDataBase(int id) : m_File((unsigned int)id) {}

const DBC::FIELD* CDataBase::Search_Index_EQU(int key) const { return m_File.Search_Index_EQU(key); }

const DBC::FIELD* CDataBase::Search_LineNum_EQU(int line) const { return m_File.Search_Posistion(line, 0); }

const DBC::FIELD* CDataBase::Search_First_Column_Equ(int column, const DBC::FIELD& value) const {
    return m_File.Search_First_Column_Equ(column, value);
}

CDataBaseSystem* CDataBaseSystem::s_pMe = nullptr;
bool CDataBaseSystem::m_bIsLoadDataOver = false;

CDataBaseSystem::CDataBaseSystem() { s_pMe = this; }

CDataBaseSystem::~CDataBaseSystem() {
    CDataBaseSystem::Release();
    if (s_pMe == this) s_pMe = nullptr;
}

void CDataBaseSystem::Release() {
    for (auto& entry : m_mapDataBaseBuf) delete entry.second;
    m_mapDataBaseBuf.clear();
}

CDataBase* CDataBaseSystem::GetDataBase(int id) {
    if (id <= 0) return nullptr;
    auto it = m_mapDataBaseBuf.find(id);
    return it == m_mapDataBaseBuf.end() ? nullptr : it->second;
}
