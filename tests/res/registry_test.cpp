// The data-table registry: every id and its file, the main-thread set, loading from a folder with
// files missing, lookups through the registry, the per-map indexes and a reload.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "CCFileUtils.h"
#include "res/DataBaseSystem.h"
#include "res_test_util.h"

namespace {

using res_test::TempDir;

// The registry reads from a folder of its own for the test.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        files = cocos2d::CCFileUtils::sharedFileUtils();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({dir.path()});
        CDataBaseSystem::m_bIsLoadDataOver = false;
        registry = new CDataBaseSystem();
    }
    void TearDown() override {
        delete registry;
        files->setSearchPaths(savedPaths);
        CDataBaseSystem::m_bIsLoadDataOver = false;
    }

    // A text table: an index column and the file's own path.
    void WriteTable(const std::string& folder, const std::string& file, int id) {
        ASSERT_TRUE(res_test::WriteText(
            dir.file(folder + "/" + file),
            "INT\tSTRING\nid\tsource\n" + std::to_string(id) + "\t" + folder + "/" + file + "\n"));
    }
    void WriteAll(const std::set<int>& skip = {}) {
        for (int i = 0; i < CDataBaseSystem::s_nSyncLoadCount; ++i) {
            const DBLoadEntry& e = CDataBaseSystem::s_dbToSyncLoad[i];
            if (!skip.count(e.nID)) WriteTable(e.szFolder, e.szFileName, e.nID);
        }
        for (int i = 0; i < CDataBaseSystem::s_nLoadCount; ++i) {
            const DBLoadEntry& e = CDataBaseSystem::s_dbToLoad[i];
            if (!skip.count(e.nID)) WriteTable(e.szFolder, e.szFileName, e.nID);
        }
    }
    void LoadWorkerTables() {
        CDataBaseSystem::LoadDataAnsync();
        ASSERT_TRUE(res_test::WaitFor([] { return CDataBaseSystem::m_bIsLoadDataOver.load(); }));
    }
    static std::string Source(CDataBase* table) {
        const DBC::FIELD* row = table ? table->Search_LineNum_EQU(0) : nullptr;
        return row ? row[1].pString : "";
    }

    TempDir dir;
    cocos2d::CCFileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    CDataBaseSystem* registry = nullptr;
};

TEST(RegistryTables, NineteenMainThreadAndOneHundredNinetyOneWorkerTables) {
    ASSERT_EQ(CDataBaseSystem::s_nSyncLoadCount, 19);
    ASSERT_EQ(CDataBaseSystem::s_nLoadCount, 191);
    std::set<int> ids;
    for (int i = 0; i < CDataBaseSystem::s_nSyncLoadCount; ++i) {
        EXPECT_FALSE(CDataBaseSystem::s_dbToSyncLoad[i].bAnsync);
        ids.insert(CDataBaseSystem::s_dbToSyncLoad[i].nID);
    }
    for (int i = 0; i < CDataBaseSystem::s_nLoadCount; ++i) {
        EXPECT_TRUE(CDataBaseSystem::s_dbToLoad[i].bAnsync);
        ids.insert(CDataBaseSystem::s_dbToLoad[i].nID);
    }
    EXPECT_EQ(ids.size(), 210u) << "ids are unique over both lists";
}

TEST(RegistryTables, IdsMapToTheirFiles) {
    struct Row {
        int id;
        const char* path;
        bool worker;
    };
    const Row rows[] = {
        {5034, "Config/showclothes.txt", false},
        {5001, "Data/server.txt", false},
        {1006, "Data/scene_copy.txt", false},
        {5222, "Data/MsgBoxInfo.txt", false},
        {5242, "Data/ClientGlobalParam.txt", false},
        {5251, "Config/UIPicture.txt", false},
        {5247, "Data/DefaultModel.txt", true},
        {5200, "Config/DefaultModel.txt", true},
        {1, "Config/Particle.txt", true},
        {3000, "Data/ItemTemplate.txt", true},
        {5069, "Data/mapNPC.txt", true},
        {5070, "Data/mapTelePort.txt", true},
        {5071, "Data/mapMonster.txt", true},
        {5039, "Config/specailother.txt", true},
        {5111, "Data/ItemStaitcAttrs.txt", true},
        {5033, "Config/Effect.txt", true},
        {5248, "Data/MoreActiveAward.txt", true},
    };
    std::map<int, std::pair<std::string, bool>> all;
    for (int i = 0; i < CDataBaseSystem::s_nSyncLoadCount; ++i) {
        const DBLoadEntry& e = CDataBaseSystem::s_dbToSyncLoad[i];
        all[e.nID] = {std::string(e.szFolder) + "/" + e.szFileName, false};
    }
    for (int i = 0; i < CDataBaseSystem::s_nLoadCount; ++i) {
        const DBLoadEntry& e = CDataBaseSystem::s_dbToLoad[i];
        all[e.nID] = {std::string(e.szFolder) + "/" + e.szFileName, true};
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_TRUE(all.count(r.id));
        EXPECT_EQ(all[r.id].first, r.path);
        EXPECT_EQ(all[r.id].second, r.worker);
    }
    // Opened in list order: the first and last of each list.
    EXPECT_EQ(CDataBaseSystem::s_dbToSyncLoad[0].nID, 5034);
    EXPECT_EQ(CDataBaseSystem::s_dbToSyncLoad[18].nID, 5251);
    EXPECT_EQ(CDataBaseSystem::s_dbToLoad[0].nID, 5247);
    EXPECT_EQ(CDataBaseSystem::s_dbToLoad[190].nID, 5248);
}

TEST_F(Registry, MainThreadSetThenWorkerSetEachFromItsOwnFile) {
    WriteAll();
    registry->OpenAllDataSync();
    for (int i = 0; i < CDataBaseSystem::s_nSyncLoadCount; ++i) {
        const DBLoadEntry& e = CDataBaseSystem::s_dbToSyncLoad[i];
        EXPECT_EQ(Source(registry->GetDataBase(e.nID)), std::string(e.szFolder) + "/" + e.szFileName);
    }
    // The worker's tables are not there before it has run.
    EXPECT_EQ(registry->GetDataBase(3000), nullptr);
    EXPECT_EQ(registry->GetDataBase(5247), nullptr);
    LoadWorkerTables();
    for (int i = 0; i < CDataBaseSystem::s_nLoadCount; ++i) {
        const DBLoadEntry& e = CDataBaseSystem::s_dbToLoad[i];
        CDataBase* table = registry->GetDataBase(e.nID);
        ASSERT_NE(table, nullptr) << e.nID;
        EXPECT_EQ(table->GetID(), e.nID);
        EXPECT_EQ(Source(table), std::string(e.szFolder) + "/" + e.szFileName);
    }
    // The two DefaultModel tables live in different folders.
    EXPECT_EQ(Source(registry->GetDataBase(5247)), "Data/DefaultModel.txt");
    EXPECT_EQ(Source(registry->GetDataBase(5200)), "Config/DefaultModel.txt");
}

TEST_F(Registry, MissingFilesGiveEmptyTables) {
    WriteAll({3000, 5001});
    registry->OpenAllDataSync();
    LoadWorkerTables();
    for (int id : {3000, 5001}) {
        CDataBase* table = registry->GetDataBase(id);
        ASSERT_NE(table, nullptr) << id;
        EXPECT_EQ(table->GetRecordsNum(), 0);
        EXPECT_EQ(table->Search_Index_EQU(id), nullptr);
        EXPECT_EQ(table->Search_LineNum_EQU(0), nullptr);
    }
    // The rest loaded all the same.
    EXPECT_EQ(Source(registry->GetDataBase(5002)), "Config/sound.txt");
}

TEST_F(Registry, LookupsThroughTheRegistry) {
    WriteAll();
    ASSERT_TRUE(
        res_test::WriteText(dir.file("Data/ItemTemplate.txt"),
                            "INT\tSTRING\tINT\nid\tname\tprice\n10\tsword\t5\n20\tshield\t7\n30\thelm\t7\n"));
    registry->OpenAllDataSync();
    LoadWorkerTables();
    EXPECT_EQ(registry->GetDataBase(0), nullptr);
    EXPECT_EQ(registry->GetDataBase(-5), nullptr);
    EXPECT_EQ(registry->GetDataBase(4242), nullptr);
    CDataBase* items = registry->GetDataBase(3000);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetRecordsNum(), 3);
    EXPECT_EQ(items->GetFieldsNum(), 3);
    const DBC::FIELD* shield = items->Search_Index_EQU(20);
    ASSERT_NE(shield, nullptr);
    EXPECT_STREQ(shield[1].pString, "shield");
    EXPECT_EQ(items->Search_Index_EQU(25), nullptr);
    EXPECT_EQ(items->Search_LineNum_EQU(2), items->Search_Index_EQU(30));
    EXPECT_EQ(items->Search_LineNum_EQU(items->GetRecordsNum()), nullptr);
    EXPECT_EQ(items->Search_LineNum_EQU(-1), nullptr);
    EXPECT_EQ(items->Search_First_Column_Equ(2, DBC::FIELD(7)), shield);
}

TEST_F(Registry, PerMapIndexesAndAReloadWithoutDuplicates) {
    WriteAll();
    ASSERT_TRUE(res_test::WriteText(dir.file("Data/mapNPC.txt"),
                                    "INT\tSTRING\nid\tname\n12003\ta\n999\tb\n12001\tc\n7000\td\n"));
    ASSERT_TRUE(res_test::WriteText(dir.file("Data/mapMonster.txt"), "INT\tSTRING\nid\tname\n5001\tm\n"));
    registry->OpenAllDataSync();
    LoadWorkerTables();
    auto names = [](const std::vector<const DBC::FIELD*>& rows) {
        std::string out;
        for (const DBC::FIELD* row : rows) out += row[1].pString;
        return out;
    };
    EXPECT_EQ(names(registry->GetMapNPCRows(12)), "ac");  // file order
    EXPECT_EQ(names(registry->GetMapNPCRows(0)), "b");
    EXPECT_EQ(names(registry->GetMapNPCRows(7)), "d");
    EXPECT_EQ(names(registry->GetMapMonsterRows(5)), "m");
    // The teleport table has no row of a map number.
    EXPECT_TRUE(registry->GetMapTelePortRows(12).empty());

    CDataBase* items = registry->GetDataBase(3000);
    CDataBase* boxes = registry->GetDataBase(5222);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->GetRecordsNum(), 1);
    registry->ClearAllAnsync();
    CDataBaseSystem::m_bIsLoadDataOver = false;
    // A pointer kept from before stays valid and empty; the main-thread tables stay.
    EXPECT_EQ(items->GetRecordsNum(), 0);
    EXPECT_EQ(items->Search_Index_EQU(3000), nullptr);
    EXPECT_EQ(registry->GetDataBase(3000), nullptr);
    EXPECT_EQ(registry->GetDataBase(5222), boxes);
    EXPECT_EQ(boxes->GetRecordsNum(), 1);
    EXPECT_TRUE(registry->GetMapNPCRows(12).empty());

    // The reload reads the files as they are now.
    ASSERT_TRUE(
        res_test::WriteText(dir.file("Data/ItemTemplate.txt"), "INT\tSTRING\nid\tname\n1\tnew\n2\tnewer\n"));
    files->purgeCachedEntries();
    LoadWorkerTables();
    ASSERT_NE(registry->GetDataBase(3000), nullptr);
    EXPECT_EQ(registry->GetDataBase(3000)->GetRecordsNum(), 2);
    EXPECT_EQ(names(registry->GetMapNPCRows(12)), "ac");
    EXPECT_EQ(registry->GetMapNPCIndex().size(), 3u);
}

}  // namespace
