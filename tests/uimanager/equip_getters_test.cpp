// The worn-equipment getters: the drawn id of a worn item, the hero's weapon model and whether an
// item's circle can still be raised, over item template, costume and global-parameter tables
// made from text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/render_fixture.h"
#include "modules/item/Object_Bag.h"
#include "modules/item/Object_Item.h"
#include "object/ObjectManager.h"
#include "object/Object_PlayerMySelf.h"
#include "uimanager/ClientNotice.h"

namespace {

// Template rows: id, drawn id (column 4), circle by parameter 31 (37), circle by parameter 30 (40).
std::string TemplateTable(std::initializer_list<std::array<int, 4>> rows) {
    std::string types = "INT", names = "id";
    for (int c = 1; c <= 40; ++c) {
        types += "\tINT";
        names += "\tc" + std::to_string(c);
    }
    std::string text = types + "\n" + names + "\n";
    for (const auto& r : rows) {
        text += std::to_string(r[0]);
        for (int c = 1; c <= 40; ++c)
            text += "\t" + std::to_string(c == 4 ? r[1] : c == 37 ? r[2] : c == 40 ? r[3] : 0);
        text += "\n";
    }
    return text;
}

class EquipGettersTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = CGameProcedure::s_pDataBaseSystem;
        CGameProcedure::s_pDataBaseSystem = &tables;
        ASSERT_TRUE(tables.Put(3000, TemplateTable({{1, 70001, 0, 0},    // weapon look
                                                    {2, 3005, 0, 0},     // weapon
                                                    {3, 0, 0, 0},        // draws nothing
                                                    {4, 12, 1, 0},       // circle up to parameter 31
                                                    {5, 12, 0, 1},       // circle up to parameter 30
                                                    {6, 12, 1, 1},       // either
                                                    {7, 131073, 0, 0}})));  // weapon id above 16 bits
        ASSERT_TRUE(tables.Put(5242, "INT\tINT\nid\tvalue\n30\t4\n31\t2\n"));
        ASSERT_TRUE(tables.Put(5034, "INT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\tINT\n"
                                     "id\ta\tb\tc\td\te\tf\tg\tnoweapon\n"
                                     "10000\t0\t0\t0\t0\t0\t0\t0\t0\n"
                                     "10001\t0\t0\t0\t0\t0\t0\t0\t1\n"));
        hero = static_cast<CObject_PlayerMySelf*>(objects.AddObject(new CObject_PlayerMySelf(), 77));
        ASSERT_NE(hero, nullptr);
        worn()->Clear();
    }
    void TearDown() override {
        worn()->Clear();
        CObject_Item::DestroyAllItems();
        CGameProcedure::s_pDataBaseSystem = saved;
    }
    static CObject_Bag* worn() { return CObject_Bag::GetBag(BAG_TYPE_EQUIP); }
    // A new item of the template worn at the position.
    static void Wear(int uiPos, long long id, int templateId) {
        CObject_Item::AddItem(new CObject_Item(id, templateId));
        worn()->SetItem(uiPos, id);
    }

    render_test::TextTables tables;
    CDataBaseSystem* saved = nullptr;
    CObjectManager objects;
    CObject_PlayerMySelf* hero = nullptr;
};

TEST_F(EquipGettersTest, EquipItemIdReadsTheWornTemplate) {
    Wear(201, 500, 2);
    Wear(215, 501, 99);  // no template row
    worn()->SetItem(203, 502);  // no such item
    EXPECT_EQ(GetEquipItemID(201), 3005);
    EXPECT_EQ(GetEquipItemID(215), -1);
    EXPECT_EQ(GetEquipItemID(203), -1);
    EXPECT_EQ(GetEquipItemID(216), -1);  // empty
}

TEST_F(EquipGettersTest, WeaponLookBeforeWeaponUnlessHiddenOrBodyHasNone) {
    EXPECT_EQ(GetMySelfWeapon(10000), -1);  // nothing worn
    Wear(201, 500, 2);
    EXPECT_EQ(GetMySelfWeapon(10000), 3005);
    Wear(216, 501, 1);
    EXPECT_EQ(GetMySelfWeapon(10000), 70001 & 0xFFFF);
    EXPECT_EQ(GetMySelfWeapon(10000), 4465);
    EXPECT_EQ(GetMySelfWeapon(10001), -1);  // this costume shows no weapon
    EXPECT_EQ(GetMySelfWeapon(12345), 4465);  // no costume row: weapons are drawn

    hero->SetDisplayFlags(CObject_PlayerMySelf::kHideWeaponLook);
    EXPECT_EQ(GetMySelfWeapon(10000), 3005);
    hero->SetDisplayFlags(3);  // other options leave the look shown
    EXPECT_EQ(GetMySelfWeapon(10000), 4465);

    // A weapon whose id is 0 comes back as it is; a large id by its low 16 bits.
    worn()->RemoveItem(216);
    Wear(201, 502, 3);
    EXPECT_EQ(GetMySelfWeapon(10000), 0);
    Wear(201, 503, 7);
    EXPECT_EQ(GetMySelfWeapon(10000), 1);

    objects.DestroyObject(hero);
    EXPECT_EQ(GetMySelfWeapon(10000), -1);
}

TEST_F(EquipGettersTest, CircleCanRiseBelowItsParameter) {
    struct Case {
        int templateId, circle;
        bool can;
    } cases[] = {{4, 0, true},  {4, 1, true},  {4, 2, false}, {5, 3, true},  {5, 4, false},
                 {6, 3, true},  {6, 4, false}, {2, 0, false}, {99, 0, false}};
    long long id = 900;
    for (const Case& c : cases) {
        CObject_Item* item = CObject_Item::AddItem(new CObject_Item(++id, c.templateId));
        item->SetCircleLevel(c.circle);
        EXPECT_EQ(IsCanCircle(id), c.can) << "template " << c.templateId << " circle " << c.circle;
    }
    EXPECT_FALSE(IsCanCircle(12345));  // no such item

    // Without the global parameters nothing can rise.
    ASSERT_TRUE(tables.Put(5242, "INT\tINT\nid\tvalue\n1\t1\n"));
    CObject_Item::AddItem(new CObject_Item(1, 6));
    EXPECT_FALSE(IsCanCircle(1));
}

}  // namespace
