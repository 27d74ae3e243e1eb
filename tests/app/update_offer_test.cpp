// The application-update offer: the versions compared as texts, the two answers, the installer
// address opened only when it is plain https, and the wait after it that leaves the frame loop
// running.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include "app/IOSHelper.h"
#include "app/UrlOpener.h"
#include "http/StandinHttp.h"
#include "res/AssetsManager.h"
#include "res/CallBackFunctionMgr.h"

namespace {

std::vector<std::string> g_opened;
bool RecordOpen(const std::string& url) {
    g_opened.push_back(url);
    return true;
}

std::vector<std::pair<int, PlatformMap>> g_calls;
void Record1(PlatformMap& values) { g_calls.push_back({1, values}); }
void Record6(PlatformMap& values) { g_calls.push_back({6, values}); }

class UpdateOffer : public testing::Test {
protected:
    void SetUp() override {
        g_opened.clear();
        g_calls.clear();
        SetUrlOpener(&RecordOpen);
        saved = CPlatformHelper::m_singleton;
        CPlatformHelper::m_singleton = &helper;
        helper.m_mapCallBack.clear();
        helper.regisiter(1, &Record1);
        helper.regisiter(6, &Record6);
        savedWait = CIOSHelper::s_nUpdateWaitMs;
        CIOSHelper::s_nUpdateWaitMs = 300;
    }
    void TearDown() override {
        // No wait may outlive the test's helper.
        WaitForUpdate(5000);
        CPlatformHelper::m_singleton = saved;
        CIOSHelper::s_nUpdateWaitMs = savedWait;
        SetUrlOpener(nullptr);
    }
    // Drains the callback queue as frames would until the accepted update went on.
    bool WaitForUpdate(int maxMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (CIOSHelper::UpdateWaiting() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            GetCallBackFunctionMgr()->Tick();
        }
        return !CIOSHelper::UpdateWaiting();
    }

    CIOSHelper helper;
    CPlatformHelper* saved = nullptr;
    int savedWait = 0;
};

}  // namespace

TEST(UrlOpener, OnlyPlainHttpsAddressesReachTheSystem) {
    g_opened.clear();
    SetUrlOpener(&RecordOpen);
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://dl.example.test/app/1.2/install.plist", true},
        {"https://dl.example.test/a?x=1&y=2;z", true},  // no shell sees it
        {"http://dl.example.test/install.plist", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://dl.example.test/", false},
        {"https://", false},
        {"", false},
        {"https://dl.example.test/a b", false},
        {"https://dl.example.test/a\nb", false},
        {"https://dl.example.test/\"$(id)\"", false},
        {"https://dl.example.test/`id`", false},
        {" https://dl.example.test/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        g_opened.clear();
        EXPECT_EQ(OpenSystemURL(c.url), c.opened);
        EXPECT_EQ(g_opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }
    EXPECT_FALSE(IsOpenableURL("https://dl.example.test/" + std::string(3000, 'a')));
    SetUrlOpener(nullptr);
}

TEST_F(UpdateOffer, VersionsAreComparedAsWholeTexts) {
    const struct {
        const char* app;
        const char* fresh;
        bool offered;
    } cases[] = {
        {"1.0.10", "1.0.1", true}, {"1.0.1", "1.0.10", true}, {"1.0.2", "1.0.2", false},
        {"2.0", "1.9", true},      {"1.0.2", "1.0.2 ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " / " + c.fresh);
        helper.m_strUpdateURL = "before";
        helper.m_mapPtInfo = {{"old", "1"}};
        PlatformMap info{{"conf_cocos2d_version", "7"}, {"conf_ipa_plist", "https://x.test/p"}};
        EXPECT_EQ(helper.doCheckUpDateEx(c.app, c.fresh, "https://x.test/p", "", info), c.offered);
        EXPECT_EQ(helper.m_strUpdateURL, c.offered ? "https://x.test/p" : "before");
        EXPECT_EQ(helper.m_mapPtInfo, c.offered ? info : PlatformMap({{"old", "1"}}));
    }
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(UpdateOffer, AcceptingOpensTheInstallerAndGoesOnAfterTheWaitWithoutHoldingTheFrame) {
    PlatformMap info{{"conf_cocos2d_version", "7"}, {"conf_cocos2d_update", "https://res.test/"}};
    ASSERT_TRUE(helper.doCheckUpDateEx("1.0.0", "1.0.1", "https://dl.test/install.plist", "", info));
    const auto start = std::chrono::steady_clock::now();
    helper.DoUpdateVersion();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(g_opened, std::vector<std::string>{"https://dl.test/install.plist"});
    // A second answer while waiting opens nothing more and runs nothing twice.
    helper.DoUpdateVersion();
    EXPECT_EQ(g_opened.size(), 1u);
    // Frames run meanwhile; callback 1 is not yet due.
    GetCallBackFunctionMgr()->Tick();
    EXPECT_TRUE(g_calls.empty());
    ASSERT_TRUE(WaitForUpdate(5000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].first, 1);
    EXPECT_EQ(g_calls[0].second, info);
}

TEST_F(UpdateOffer, AnAddressThatIsNotHttpsIsNeverOpenedButTheGameGoesOn) {
    for (const char* url : {"http://dl.test/install.plist", "file:///bin/sh", "itms-services://?action=x"}) {
        SCOPED_TRACE(url);
        g_calls.clear();
        PlatformMap info{{"conf_cocos2d_version", "7"}};
        ASSERT_TRUE(helper.doCheckUpDateEx("1.0.0", "1.0.1", url, "", info));
        helper.DoUpdateVersion();
        ASSERT_TRUE(WaitForUpdate(5000));
        EXPECT_TRUE(g_opened.empty());
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].first, 1);
    }
}

TEST_F(UpdateOffer, RefusingEndsTheGameWithAnEmptyMap) {
    PlatformMap info{{"conf_cocos2d_version", "7"}};
    ASSERT_TRUE(helper.doCheckUpDateEx("1.0.0", "1.0.1", "https://dl.test/p", "", info));
    helper.CancleUpdateVersion();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].first, 6);
    EXPECT_TRUE(g_calls[0].second.empty());
    EXPECT_TRUE(g_opened.empty());
}

// The stand-in service offers an installer only at an https address, in the platform-information
// reply, and answers the update notice; the address it hands out is one the client opens.
TEST_F(UpdateOffer, StandInOffersAnHttpsInstallerAndAnswersTheUpdateNotice) {
    standin::HttpService service{"/nonexistent"};
    ASSERT_TRUE(service.Start(0));
    EXPECT_FALSE(service.SetUpdateOffer("1.0.1", "http://dl.test/install.plist"));
    EXPECT_FALSE(service.SetUpdateOffer("1.0.1", "file:///tmp/x"));
    const struct {
        const char* version;
        const char* url;
        bool offered;
    } cases[] = {
        {"1.0.1", "https://dl.test/install.plist", true},
        {"1.0.2", "", true},  // the default address
        {"", "https://dl.test/install.plist", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(service.SetUpdateOffer(c.version, c.url));
        std::string reply;
        ASSERT_TRUE(getAssetsManager()->requestEx(service.BaseUrl() + "pt?spid=", &AssetsManager::getUrlData, reply,
                                                  false));
        Json::Value root;
        std::istringstream in(reply);
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr)) << reply;
        const Json::Value& conf = root["data"]["conf"];
        ASSERT_EQ(conf.isMember("ipa_plist"), c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(conf["ipa_version"].asString(), c.version);
        const std::string url = conf["ipa_plist"].asString();
        if (*c.url) EXPECT_EQ(url, c.url);
        g_opened.clear();
        g_calls.clear();
        PlatformMap info{{"conf_cocos2d_version", conf["cocos2d_version"].asString()}};
        ASSERT_TRUE(helper.doCheckUpDateEx("1.0.0", conf["ipa_version"].asString(), url, "", info));
        helper.DoUpdateVersion();
        ASSERT_TRUE(WaitForUpdate(5000));
        EXPECT_EQ(g_opened, std::vector<std::string>{url});
    }

    std::string tips;
    EXPECT_FALSE(getAssetsManager()->requestEx(service.BaseUrl() + "UpdateTips.txt", &AssetsManager::getUrlData,
                                               tips, false));
    service.SetUpdateTips("<Version:2.0,1>Info:new");
    tips.clear();
    ASSERT_TRUE(getAssetsManager()->requestEx(service.BaseUrl() + "UpdateTips.txt", &AssetsManager::getUrlData,
                                              tips, false));
    EXPECT_EQ(tips, "<Version:2.0,1>Info:new");
    service.Stop();
}
