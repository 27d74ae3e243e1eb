// The server list: the table built from the platform's list (hostile texts included), the reply
// checks, and the request against the stand-in HTTP service, which must never hold up a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "CCFileUtils.h"
#include "app/IOSHelper.h"
#include "app/PlatformCallbackDefine.h"
#include "core/GameProcedure.h"
#include "http/StandinHttp.h"
#include "res/AssetsManager.h"
#include "res/CallBackFunctionMgr.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "temp_dir.h"
#include "uimanager/UIObjectManager.h"
#include "wait_for.h"

using Fault = standin::HttpService::Fault;

namespace {

class ServerTableTest : public testing::Test {
protected:
    void SetUp() override {
        saved = CGameProcedure::s_pDataBaseSystem;
        CGameProcedure::s_pDataBaseSystem = &tables;
        savedAssets = CGameProcedure::s_pProcAssets;
        CGameProcedure::s_pProcAssets = nullptr;
        if (!UIManager()) ui.reset(new CUIObjectManager());
    }
    void TearDown() override {
        CGameProcedure::s_pDataBaseSystem = saved;
        CGameProcedure::s_pProcAssets = savedAssets;
    }
    const DBC::FIELD* Row(int id) {
        CDataBase* table = tables.GetDataBase(5001);
        return table ? table->Search_Index_EQU(id) : nullptr;
    }
    static std::string Text(const DBC::FIELD* row, int column) { return row[column].pString; }

    CDataBaseSystem tables;
    CDataBaseSystem* saved = nullptr;
    CGamePro_Assets* savedAssets = nullptr;
    std::unique_ptr<CUIObjectManager> ui;
};

}  // namespace

TEST_F(ServerTableTest, ListBecomesTableAndHostileTextsCannotBreakIt) {
    PlatformMap values{{"server_list_data",
                        "[{\"num\":3,\"name\":\"S3\",\"tel_ip\":\"t\",\"port\":7000,\"areaid\":1,\"areaname\":\"A\","
                        "\"cnc_ip\":\"c\",\"lang\":\"cn\",\"time\":0,\"stop_pay\":0,\"status\":-2,\"writestatus\":1},"
                        "{\"num\":0,\"name\":\"evil\\tname\\n99\\t1\",\"tel_ip\":\"x\\r\\ny\",\"areaname\":\"a\\tb\","
                        "\"sign\":\"s\\n\",\"port\":\"7001\"}]}"}};
    OnKQServerList(values);
    CDataBase* table = tables.GetDataBase(5001);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRecordsNum(), 2);
    EXPECT_EQ(table->GetFieldsNum(), 14);

    const DBC::FIELD* first = Row(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first, 1), "S3");
    EXPECT_EQ(Text(first, 2), "t");
    EXPECT_EQ(first[3].iValue, 7000);
    EXPECT_EQ(Text(first, 6), "t");
    EXPECT_EQ(Text(first, 7), "c");
    EXPECT_EQ(Text(first, 9), "0");
    EXPECT_EQ(Text(first, 10), "");
    EXPECT_EQ(first[12].iValue, -2);
    EXPECT_EQ(first[13].iValue, 1);

    // Tabs and line breaks stay inside their field; a port given as text reads as 0.
    const DBC::FIELD* hostile = Row(0);
    ASSERT_NE(hostile, nullptr);
    EXPECT_EQ(Text(hostile, 1), "evil name 99 1");
    EXPECT_EQ(Text(hostile, 2), "x  y");
    EXPECT_EQ(Text(hostile, 5), "a b");
    EXPECT_EQ(Text(hostile, 10), "s ");
    EXPECT_EQ(hostile[3].iValue, 0);
    EXPECT_EQ(Row(99), nullptr);
}

TEST_F(ServerTableTest, UnreadableListsKeepThePreviousTable) {
    PlatformMap good{{"server_list_data", "[{\"num\":7,\"name\":\"S7\"}]"}};
    OnKQServerList(good);
    ASSERT_NE(Row(7), nullptr);
    CDataBase* before = tables.GetDataBase(5001);

    const char* bad[] = {"not json", "", "[{\"num\":1"};
    for (const char* text : bad) {
        PlatformMap values{{"server_list_data", text}};
        OnKQServerList(values);
        EXPECT_EQ(tables.GetDataBase(5001), before) << text;
        EXPECT_NE(Row(7), nullptr) << text;
    }
    // A table text the reader refuses keeps it too.
    PlatformMap plain{{"server_list_data", "garbage"}};
    OnServerListResult(plain);
    EXPECT_EQ(tables.GetDataBase(5001), before);

    // An empty list is an empty table; a non-list value gives no rows.
    for (const char* text : {"[]}", "{\"num\":5}"}) {
        PlatformMap values{{"server_list_data", text}};
        OnKQServerList(values);
        ASSERT_NE(tables.GetDataBase(5001), nullptr) << text;
        EXPECT_EQ(Row(7), nullptr) << text;
    }
}

TEST(ServerListReply, DataIsCutAtTheFirstDataKey) {
    struct Case {
        const char* reply;
        bool found;
        const char* data;
    } cases[] = {
        {"{\"status\":1,\"data\":[1,2]}", true, "[1,2]}"},
        // An earlier nested "data" member wins; a quoted one inside a text is escaped and does not.
        {"{\"status\":1,\"x\":{\"data\":5},\"data\":[]}", true, "5},\"data\":[]}"},
        {"{\"status\":1,\"msg\":\"\\\"data\\\":x\",\"data\":[]}", true, "[]}"},
        {"{\"status\":1,\"msg\":\"\"}", false, ""},
    };
    for (const Case& c : cases) {
        std::string data;
        EXPECT_EQ(CIOSHelper::CutServerListData(c.reply, data), c.found) << c.reply;
        if (c.found) EXPECT_EQ(data, c.data) << c.reply;
    }
}

namespace {

std::vector<PlatformMap>& Lists() {
    static std::vector<PlatformMap> lists;
    return lists;
}
void RecordList(PlatformMap& values) { Lists().push_back(values); }

// The shared helper's list requests against the stand-in service.
class ServerListRequestTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.Start());
        helper = CIOSHelper::shareIOSHelper();
        ASSERT_NE(helper, nullptr);
        savedCallback = helper->m_mapCallBack[3];
        helper->regisiter(3, &RecordList);
        Lists().clear();
        if (!UIManager()) ui.reset(new CUIObjectManager());
        savedSink = SetMessageBoxSink(
            [this](int, const std::string& text, SParam, SParam, SParam, SParam) { alerts.push_back(text); });
        std::ofstream(config.file("config_varnel.xml"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><ServerURL>" << service.BaseUrl()
            << "serverlist</ServerURL></config>";
        files->InsertSearchPath(config.path());
        files->purgeCachedEntries();
        savedLimits = AssetsManager::GetTransferLimits();
        AssetsManager::TransferLimits limits = savedLimits;
        limits.requestTotal = 1;
        AssetsManager::SetTransferLimits(limits);
    }
    void TearDown() override {
        service.Stop();
        AssetsManager::SetTransferLimits(savedLimits);
        SetMessageBoxSink(std::move(savedSink));
        helper->m_mapCallBack[3] = savedCallback;
        std::vector<std::string> paths = files->getSearchPaths();
        paths.erase(std::remove(paths.begin(), paths.end(), config.path()), paths.end());
        files->setSearchPaths(paths);
        files->purgeCachedEntries();
    }
    // Starts a request; it must come back at once and be answered through the callback queue.
    bool RunRequest(int timeoutMs) {
        const auto start = std::chrono::steady_clock::now();
        const bool started = helper->doGetNormalServerList();
        const auto spent = std::chrono::steady_clock::now() - start;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count(), 200);
        if (!started) return false;
        return test_wait::PollUntil([this] { return !Lists().empty() || !alerts.empty(); }, timeoutMs, 10,
                                    [] { GetCallBackFunctionMgr()->Tick(); });
    }

    standin::HttpService service{"/nonexistent"};
    test_tmp::TempDir config{"serverlist_cfg"};
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    CIOSHelper* helper = nullptr;
    PlatformCallBack savedCallback = nullptr;
    std::unique_ptr<CUIObjectManager> ui;
    MessageBoxSink savedSink;
    AssetsManager::TransferLimits savedLimits;
    std::vector<std::string> alerts;
};

}  // namespace

TEST_F(ServerListRequestTest, GoodReplyReachesCallbackThreeWithTheListPart) {
    service.SetServerListReply("{\"status\":1,\"msg\":\"\",\"data\":[{\"num\":1}]}");
    ASSERT_TRUE(RunRequest(10000));
    ASSERT_EQ(Lists().size(), 1u);
    EXPECT_EQ(Lists()[0].at("server_list_data"), "[{\"num\":1}]}");
    EXPECT_TRUE(helper->IsEnterGamed());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(service.CountHits("/serverlist"), 1);
}

TEST_F(ServerListRequestTest, EveryFailureEndsInOneAlertWithinTheTimeOut) {
    struct Case {
        const char* name;
        bool fault;
        Fault kind;
        const char* reply;
    } cases[] = {
        {"500", true, Fault::Status500, ""},
        {"not json", true, Fault::NotJson, ""},
        {"stall", true, Fault::Stall, ""},
        {"status 0", false, Fault::Status500, "{\"status\":0,\"msg\":\"%s%n closed\",\"data\":[]}"},
        {"no status", false, Fault::Status500, "{\"data\":[]}"},
        {"no data", false, Fault::Status500, "{\"status\":1}"},
    };
    for (const Case& c : cases) {
        service.ClearFaults();
        if (c.fault) service.SetFault("/serverlist", c.kind);
        if (*c.reply) service.SetServerListReply(c.reply);
        alerts.clear();
        Lists().clear();
        // Five tries of at most a second each, 0.5 s apart.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(RunRequest(15000)) << c.name;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count(),
                  15)
            << c.name;
        EXPECT_TRUE(Lists().empty()) << c.name;
        ASSERT_EQ(alerts.size(), 1u) << c.name;
        if (std::string(c.name) == "status 0") EXPECT_NE(alerts[0].find("%s%n closed"), std::string::npos);
    }
    service.ClearFaults();
}
