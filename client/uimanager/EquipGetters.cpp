// The worn-equipment getters of the shared UI functions.
#include "ClientNotice.h"
#include "core/GameProcedure.h"
#include "modules/item/Object_Bag.h"
#include "modules/item/Object_Item.h"
#include "object/Object_PlayerMySelf.h"
#include "res/DataBaseSystem.h"

namespace {

const int kShowClothesTable = 5034;
const int kColNoWeapon = 8;

// Whether the body model's row of "showclothes.txt" says it is drawn without a weapon.
bool BodyHidesWeapon(int bodyModel) {
    CDataBase* table =
        CGameProcedure::s_pDataBaseSystem ? CGameProcedure::s_pDataBaseSystem->GetDataBase(kShowClothesTable) : nullptr;
    if (!table || table->GetFieldsNum() <= kColNoWeapon ||
        table->GetDBCFile()->GetFieldType(kColNoWeapon) != DBC::T_INT)
        return false;
    const DBC::FIELD* row = table->Search_Index_EQU(bodyModel);
    return row && row[kColNoWeapon].iValue == 1;
}

}  // namespace

int GetEquipItemID(int uiPos) {
    CObject_Bag* worn = CObject_Bag::GetBag(BAG_TYPE_EQUIP);
    if (!worn) return -1;
    CObject_Item* item = CObject_Item::FindItem(worn->GetItemClientID(uiPos));
    return item ? item->GetTemplateInt(CObject_Item::kTemplateDrawID, -1) : -1;
}

int GetMySelfWeapon(int bodyModel) {
    CObject_PlayerMySelf* hero = GetHero();
    if (!hero) return -1;
    if (BodyHidesWeapon(bodyModel)) return -1;
    const int look = GetEquipItemID(CObject_Bag::kEquipWeaponLook);
    if (look >= 1 && !(hero->GetDisplayFlags() & CObject_PlayerMySelf::kHideWeaponLook)) return look & 0xFFFF;
    const int weapon = GetEquipItemID(CObject_Bag::kEquipWeapon);
    return weapon <= 0 ? weapon : (weapon & 0xFFFF);
}

bool IsCanCircle(long long itemId) {
    CObject_Item* item = CObject_Item::FindItem(itemId);
    if (!item || !item->GetTemplate()) return false;
    const int circle = item->GetCircleLevel();
    if (item->GetTemplateInt(CObject_Item::kTemplateCircle31, 0) == 1 && circle < GetParamByType(31)) return true;
    return item->GetTemplateInt(CObject_Item::kTemplateCircle30, 0) == 1 && circle < GetParamByType(30);
}
