// The login procedure: the patch list made from the platform's patch information (only plain file
// names), the patch cycle through the asset manager's notices, the table reload after patches,
// and the signed platform login against the stand-in server with the signing key setting.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "app/PlatformHelper.h"
#include "core/GamePro_Login.h"
#include "net/md5.h"
#include "procedure_fixture.h"
#include "res/GamePro_Assets.h"
#include "res/ResScreens.h"

namespace {

std::vector<std::pair<int, std::string>> g_tips;
void KeepTip(int type, const std::string& text) { g_tips.emplace_back(type, text); }

// Counts the reloads of the background tables.
class CountingTables : public render_test::TextTables {
public:
    void ClearAllAnsync() override {
        ++clears;
        render_test::TextTables::ClearAllAnsync();
    }
    int clears = 0;
};

class LoginPatches : public ::testing::Test {
protected:
    void SetUp() override {
        files = cocos2d::CCFileUtils::sharedFileUtils();
        savedWritable = files->getWritablePath();
        files->setWritablePath(dir.path());
        res_test::MakeDirs(dir.path() + "chunk_001");
        savedURL = CGamePro_Assets::m_ResourseURL;
        CGamePro_Assets::m_ResourseURL = "http://127.0.0.1:9/update/";
        savedVersion = CPlatformHelper::sharedHelper()->GetVersion();
        CPlatformHelper::sharedHelper()->SetVersion("1.0.3");
        savedTables = CGameProcedure::s_pDataBaseSystem;
        CGameProcedure::s_pDataBaseSystem = &tables;
        // The packages are asked for at an address nobody serves; their notices are given here.
        getAssetsManager()->setDelegate(nullptr);
        GetResScreenRoutes().sendMsgTips = &KeepTip;
        CAssetsMgr::GetMe()->Tick(0);  // tips of earlier tests
        g_tips.clear();
    }
    void TearDown() override {
        GetResScreenRoutes().sendMsgTips = nullptr;
        CGameProcedure::s_pDataBaseSystem = savedTables;
        CPlatformHelper::sharedHelper()->SetVersion(savedVersion);
        CGamePro_Assets::m_ResourseURL = savedURL;
        files->setWritablePath(savedWritable);
        CDataBaseSystem::m_bIsLoadDataOver = true;
    }
    static std::string Installed() {
        strChunk chunk;
        chunk.nChunk = 1;
        return chunk.getSubVersionLocalSave();
    }
    static void Install(const std::string& version) {
        strChunk chunk;
        chunk.nChunk = 1;
        chunk.setSubVersionLocalSave(version);
    }
    static std::vector<std::string> Pending(const CGamePro_Login& login) {
        std::vector<std::string> names;
        for (const auto& p : login.DownloadList()) names.push_back(p.second);
        return names;
    }

    res_test::TempDir dir;
    cocos2d::CCFileUtils* files = nullptr;
    std::string savedWritable, savedURL, savedVersion;
    CDataBaseSystem* savedTables = nullptr;
    CountingTables tables;
    CGamePro_Login login;
};

}  // namespace

TEST_F(LoginPatches, PatchListFromThePatchInformation) {
    struct Case {
        const char* info;
        const char* installed;
        std::vector<std::string> pending;  // newest first: the last is fetched next
    };
    const Case cases[] = {
        {"1.0.3|a|b|c", "a", {"c", "b"}},
        {"1.0.3|a|b|c", "", {"c", "b", "a"}},
        {"1.0.3|a|b|c", "zz", {"c", "b", "a"}},
        {"1.0.3|a|b|c", "c", {}},
        {"9.9|x|y\r\n1.0.4|z\n", "", {}},
        {"1.0.3|a||b\r\n\r\n", "", {"b", "a"}},
        {"1.0.2|q\n1.0.3|p1|p2", "", {"p2", "p1"}},
        {"1.0.3|../evil|a/b|..|x\\y|ok-1_2.v", "", {"ok-1_2.v"}},
        {"1.0.3", "", {}},
        {"1.0.3|a\nbroken", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        Install(c.installed);
        login.m_strPatchInfo = c.info;
        login.SetStatus(CGamePro_Login::STATUS_DOWNLOAD);
        EXPECT_EQ(Pending(login), c.pending);
        EXPECT_EQ(login.IsPatchDownloaded(), !c.pending.empty());
        EXPECT_EQ(login.IsDone(), c.pending.empty());
        if (!c.pending.empty()) {
            EXPECT_EQ(login.DownloadList().back().first,
                      "http://127.0.0.1:9/update/chunk_001/1.0.3/" + c.pending.back() + ".zip");
        }
        login.onFail();  // ends the cycle
        login.SetStatus(CGamePro_Login::STATUS_IDLE);
    }
    const std::pair<const char*, bool> names[] = {{"a", true},       {"p1.2-x_y", true}, {"", false},   {"..", false},
                                                  {"a..b", false},   {"../a", false},    {"a/b", false}, {"a\\b", false},
                                                  {"/abs", false},   {"a b", false},     {"%2e", false}};
    for (const auto& n : names) EXPECT_EQ(CGamePro_Login::IsPlainPatchName(n.first), n.second) << n.first;
}

TEST_F(LoginPatches, PackagesInstallOneAfterAnotherThenTablesReload) {
    Install("a");
    login.m_strPatchInfo = "1.0.3|a|b|c";
    CDataBaseSystem::m_bIsLoadDataOver = true;
    login.SetStatus(CGamePro_Login::STATUS_DOWNLOAD);
    ASSERT_EQ(Pending(login), (std::vector<std::string>{"c", "b"}));
    // No patch check during a download.
    login.SetStatus(CGamePro_Login::STATUS_CHECK_UPDATE);
    EXPECT_EQ(login.GetStatus(), CGamePro_Login::STATUS_DOWNLOAD);
    login.onProgress(40);
    login.onSuccess();
    EXPECT_EQ(Installed(), "b");
    EXPECT_EQ(Pending(login), std::vector<std::string>{"c"});
    EXPECT_FALSE(login.IsDone());
    login.onSuccess();
    EXPECT_EQ(Installed(), "c");
    EXPECT_TRUE(login.IsDone());
    // The next tick logs in; leaving the cycle reloads the tables once.
    login.SubPackageLogic();
    EXPECT_EQ(login.GetStatus(), CGamePro_Login::STATUS_LOGIN);
    EXPECT_EQ(tables.clears, 1);
}

TEST_F(LoginPatches, AFailedPackageEndsTheCycleWithATip) {
    Install("");
    login.m_strPatchInfo = "1.0.3|a|b|c";
    CDataBaseSystem::m_bIsLoadDataOver = true;
    login.SetStatus(CGamePro_Login::STATUS_DOWNLOAD);
    login.onSuccess();
    EXPECT_EQ(Installed(), "a");
    login.onError(AssetsManager::ERROR_NOT_FOUND);
    login.onFail();
    EXPECT_EQ(Installed(), "a");
    EXPECT_TRUE(Pending(login).empty());
    EXPECT_TRUE(login.IsDone());
    CAssetsMgr::GetMe()->Tick(0);
    ASSERT_EQ(g_tips.size(), 1u);
    EXPECT_EQ(g_tips[0].first, 2);
    EXPECT_NE(g_tips[0].second.find("b"), std::string::npos);  // names the package that failed
    login.SubPackageLogic();
    EXPECT_EQ(tables.clears, 1);  // one package was installed: the tables reload

    // Nothing new to fetch: no reload.
    login.SetStatus(CGamePro_Login::STATUS_IDLE);
    login.m_strPatchInfo = "1.0.2|x";
    login.SetStatus(CGamePro_Login::STATUS_DOWNLOAD);
    login.SubPackageLogic();
    EXPECT_EQ(tables.clears, 1);
}

namespace {

class PlatformLogin : public flow_test::GameFlow {
protected:
    void SetUp() override {
        GameFlow::SetUp();
        CPlatformHelper::sharedHelper()->setPlatform(0);
        CGamePro_Assets* assets = CGameProcedure::s_pProcAssets;
        assets->m_GameUser = "tester";
        assets->m_Spid = "sp1";
        assets->m_UserName = "u1";
        assets->m_OsType = 3;
        assets->m_NetType = 2;
    }
    void TearDown() override {
        CPlatformHelper::sharedHelper()->setPlatform(-1);
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("LoginSignKey", CGamePro_Login::kDefaultLoginSignKey);
        GameFlow::TearDown();
    }
    // The login request straight away (the patch check is not the subject here).
    void SendLogin() {
        CGameProcedure::SetActiveProc((CGameProcedure*)CGameProcedure::s_pProcLogIn);
        Frame();
        CGameProcedure::s_pProcLogIn->SetStatus(CGamePro_Login::STATUS_LOGIN);
    }
};

}  // namespace

TEST_F(PlatformLogin, SignedWithTheSharedKeyAndTheDeviceIdCut) {
    CGameProcedure::s_pProcAssets->m_DriverID = std::string(65, 'd');
    SendLogin();
    ASSERT_TRUE(FramesUntil([] { return Active((CGameProcedure*)CGameProcedure::s_pProcCharSel); }));
    standin::Request req;
    ASSERT_TRUE(server.WaitRequest(CModPlayer::CMD_LOGIN_SDK, req, 1000));
    std::string gameUser, spid, userId, token, sign, version, key, driver;
    int serverId = 0, time = 0, os = 0, net = 0;
    ASSERT_EQ(req.Decode(&gameUser, &spid, &userId, &token, &sign, &version, &serverId, &time, &os, &net, &key, &driver),
              1);
    EXPECT_EQ(gameUser, "tester");
    EXPECT_EQ(spid, "sp1");
    EXPECT_EQ(userId, "u1");
    EXPECT_EQ(version, CPlatformHelper::sharedHelper()->GetVersion());
    EXPECT_EQ(serverId, 1);
    EXPECT_EQ(time, (int)(flow_test::ReadClock() / 1000));
    EXPECT_EQ(os, 3);
    EXPECT_EQ(net, 2);
    EXPECT_EQ(driver, "02:02:02:02:02");
    // time, server id, SPID, game user and the key, in that order.
    EXPECT_EQ(key, md5(std::to_string(time) + "1" + "sp1" + "tester" + CGamePro_Login::kDefaultLoginSignKey));
    EXPECT_EQ(CGamePro_Login::SignLogin(100, 5, "ab", "u_ab", "k"), md5("1005abu_abk"));

    // A re-login sends the login the player used: the platform hand-off again.
    CGameProcedure::SendLoginRequest();
    EXPECT_TRUE(server.WaitRequest(CModPlayer::CMD_LOGIN_SDK, req, 1000));
    EXPECT_FALSE(server.WaitRequest(CModPlayer::CMD_LOGIN, req, 100));
}

TEST_F(PlatformLogin, TheKeyComesFromTheSettingAndA64CharacterDeviceIdStays) {
    CGameProcedure::s_pProcAssets->m_DriverID = std::string(64, 'e');
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("LoginSignKey", "0123456789abcdef0123456789abcdef");
    SendLogin();
    standin::Request req;
    ASSERT_TRUE(FramesUntil([&] { return server.WaitRequest(CModPlayer::CMD_LOGIN_SDK, req, 0); }));
    std::string s[6], key, driver;
    int serverId = 0, time = 0, os = 0, net = 0;
    ASSERT_EQ(req.Decode(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &serverId, &time, &os, &net, &key, &driver), 1);
    EXPECT_EQ(driver, std::string(64, 'e'));
    EXPECT_EQ(key, md5(std::to_string(time) + "1sp1tester0123456789abcdef0123456789abcdef"));
    // The stand-in keeps the default key: this signature is refused.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(Active((CGameProcedure*)CGameProcedure::s_pProcLogIn));
}
