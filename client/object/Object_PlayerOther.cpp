#include "Object_PlayerOther.h"

#include <algorithm>

#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"

KL_IMPLEMENT_DYNAMIC(CObject_PlayerOther, &CObject_PlayerNPC::m_classCObject_PlayerNPC)

std::list<CObject_PlayerOther*> CObject_PlayerOther::s_listPlayerOther;

CObject_PlayerOther::~CObject_PlayerOther() { s_listPlayerOther.remove(this); }

int CObject_PlayerOther::GetActorIDBySexAndJob(int sex, int job) {
    if (!CGameProcedure::s_pDataBaseSystem) return kDefaultActor;
    CDataBase* table = CGameProcedure::s_pDataBaseSystem->GetDataBase(kDefaultModelTable);
    if (!table) return kDefaultActor;
    const DBC::FIELD* row = table->Search_Index_EQU((job < 1 ? 1000 : job * 1000) + sex);
    if (!row) row = table->Search_LineNum_EQU(1);
    if (!row || table->GetFieldsNum() < 4 || table->GetDBCFile()->GetFieldType(3) != DBC::T_INT) return kDefaultActor;
    return row[3].iValue;
}

void CObject_PlayerOther::AddPlayerOther(CObject_PlayerOther* player) {
    if (!player) return;
    if (std::find(s_listPlayerOther.begin(), s_listPlayerOther.end(), player) == s_listPlayerOther.end())
        s_listPlayerOther.push_back(player);
}

void CObject_PlayerOther::RemovePlayerOther(CObject_PlayerOther* player) { s_listPlayerOther.remove(player); }
