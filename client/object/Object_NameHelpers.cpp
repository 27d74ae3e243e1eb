#include "Object_NameHelpers.h"

#include "core/GameProcedure.h"
#include "res/DataBaseSystem.h"

cocos2d::ccColor3B colorToccc3_Ex(int n) {
    return cocos2d::ccc3((cocos2d::GLubyte)((n / 1000000) % 1000), (cocos2d::GLubyte)((n / 1000) % 1000), (cocos2d::GLubyte)(n % 1000));
}

bool g_IsPersonMonster(int templateId) {
    CDataBase* table = CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(205) : nullptr;
    if (!table || table->GetFieldsNum() <= 2 || table->GetDBCFile()->GetFieldType(2) != DBC::T_INT) return false;
    const DBC::FIELD* row = table->Search_Index_EQU(templateId);
    return row && row[2].iValue != 0;
}
