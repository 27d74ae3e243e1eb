// The platform helper: its callback and parameter registries, the factory choice, the named
// calls, the sign-in fields and the device queries of this build.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <vector>

#include "CCFileUtils.h"
#include "app/IOSHelper.h"
#include "app/PlatformHelper.h"
#include "temp_dir.h"
#include "uimanager/UIObjectManager.h"

namespace {

std::vector<PlatformMap>& Seen() {
    static std::vector<PlatformMap> seen;
    return seen;
}
void Record(PlatformMap& values) { Seen().push_back(values); }
void Other(PlatformMap&) {}
bool Refuse(PlatformMap& values) {
    values["touched"] = "1";
    return false;
}

// Message boxes raised while the object lives.
class BoxLog {
public:
    BoxLog() {
        if (!UIManager()) m_own.reset(new CUIObjectManager());
        m_saved = SetMessageBoxSink(
            [this](int id, const std::string& text, SParam, SParam, SParam, SParam) { boxes.emplace_back(id, text); });
    }
    ~BoxLog() { SetMessageBoxSink(std::move(m_saved)); }
    std::vector<std::pair<int, std::string>> boxes;

private:
    std::unique_ptr<CUIObjectManager> m_own;
    MessageBoxSink m_saved;
};

}  // namespace

TEST(PlatformHelper, RegistriesKeepEntriesAndIgnoreNullsAndUnknownNames) {
    CPlatformHelper helper;
    Seen().clear();
    helper.regisiter(5, &Record);
    helper.regisiter(5, nullptr);
    PlatformMap values{{"k", "v"}};
    helper.callback(5, values);
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].at("k"), "v");

    // Unregistered ids do nothing; a later registration replaces.
    helper.callback(4, values);
    helper.regisiter(5, &Other);
    helper.callback(5, values);
    EXPECT_EQ(Seen().size(), 1u);

    PlatformMap params{{"a", "b"}};
    EXPECT_TRUE(helper.getParam("nothing", params));
    EXPECT_EQ(params, (PlatformMap{{"a", "b"}}));
    helper.registerParamFunc("refuse", &Refuse);
    helper.registerParamFunc("refuse", nullptr);
    EXPECT_FALSE(helper.getParam("refuse", params));
    EXPECT_EQ(params.at("touched"), "1");
}

TEST(PlatformHelper, BaseCallsMapThreeNamesToCallbacks) {
    struct Case {
        const char* name;
        int id;  // 0: none
    } cases[] = {{"pt", 1}, {"login", 2}, {"checkupdate", 11}, {"PT", 0}, {"server", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        CPlatformHelper helper;
        for (int id : {1, 2, 11}) helper.regisiter(id, &Record);
        Seen().clear();
        helper.call(c.name);
        if (c.id == 0) {
            EXPECT_TRUE(Seen().empty()) << (c.name ? c.name : "(null)");
        } else {
            ASSERT_EQ(Seen().size(), 1u) << c.name;
            EXPECT_TRUE(Seen()[0].empty()) << c.name;
        }
    }
}

TEST(PlatformHelper, FactoryChoiceAndNeutralPlainHelper) {
    // Without a registered factory the plain one is used.
    CPlatformHelperFactory::clearFactory();
    std::unique_ptr<CPlatformHelper> plain(CPlatformHelperFactory::sharedHelperFactory()->getHelper());
    EXPECT_EQ(dynamic_cast<CIOSHelper*>(plain.get()), nullptr);
    EXPECT_EQ(plain->getPlatform(), -1);
    EXPECT_EQ(plain->getSPID(), "");
    EXPECT_TRUE(plain->IsEnterGamed());

    // A registered factory stays when another registers later.
    static CIOSHelperFactory device;
    CPlatformHelperFactory::clearFactory();
    device.registerFactory();
    static CPlatformHelperFactory other;
    other.registerFactory();
    EXPECT_EQ(CPlatformHelperFactory::sharedHelperFactory(), &device);

    // The program's helper is the device helper, with the plain kind's callbacks only.
    CPlatformHelper* shared = CPlatformHelper::sharedHelper();
    ASSERT_NE(CIOSHelper::shareIOSHelper(), nullptr);
    EXPECT_EQ(shared->getPlatform(), -1);
    std::set<int> ids;
    for (const auto& entry : shared->m_mapCallBack) ids.insert(entry.first);
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 11}));
    PlatformMap server{{"servername", "S3"}};
    EXPECT_TRUE(shared->getParam("selectServer", server));
    EXPECT_EQ(server.at("servername"), "SS3");
}

TEST(PlatformHelper, SignInResultGetsDeviceFieldsOrIsRefused) {
    test_tmp::TempDir dir("helper_signin");
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string savedWritable = files->getWritablePath();
    files->setWritablePath(dir.path());
    BoxLog log;
    struct Case {
        const char* userid;
        const char* username;
        bool delivered;
    } cases[] = {{"123", "ann", true}, {"123", "", false}, {"", "ann", false}};
    for (const Case& c : cases) {
        CIOSHelper helper;
        helper.setSPID("qn");
        helper.regisiter(2, &Record);
        Seen().clear();
        log.boxes.clear();
        PlatformMap values{{"userid", c.userid}, {"username", c.username}};
        helper.callback(2, values);
        // The account texts are kept even when the result is refused.
        EXPECT_EQ(helper.GetSDKUserID(), c.userid);
        EXPECT_EQ(helper.GetSDKUser(), c.username);
        if (!c.delivered) {
            EXPECT_TRUE(Seen().empty()) << c.userid << "/" << c.username;
            EXPECT_EQ(log.boxes.size(), 1u);
            continue;
        }
        ASSERT_EQ(Seen().size(), 1u);
        const PlatformMap& got = Seen()[0];
        EXPECT_EQ(got.at("data_main_gameuser"), "123");
        EXPECT_EQ(got.at("data_username"), "ann");
        EXPECT_EQ(got.at("spid"), "qn");
        EXPECT_EQ(got.at("simSerialNumber"), CPlatformHelper::sharedHelper()->getPhoneNum());
        EXPECT_EQ(helper.GetGameUser(), "123_qn");
        EXPECT_TRUE(log.boxes.empty());
    }
    files->setWritablePath(savedWritable);
}

TEST(PlatformHelper, NetworkStatusCodes) {
    static int status = 0;
    SetNetworkStatusProvider([] { return status; });
    struct Case {
        int status;
        const char* netType;
        int phoneNetType;
    } cases[] = {{0, "0", 0}, {1, "2", 1}, {2, "1", 2}, {7, "-1", 0}};
    CIOSHelper helper;
    for (const Case& c : cases) {
        status = c.status;
        EXPECT_EQ(helper.getNetType(), c.netType) << c.status;
        EXPECT_EQ(helper.phoneNetType(), c.phoneNetType) << c.status;
    }
    SetNetworkStatusProvider(nullptr);
    EXPECT_EQ(helper.phoneNetType(), 1);
}

TEST(PlatformHelper, DeviceIdIsRandomPersistentAndNoHardwareAddress) {
    test_tmp::TempDir dir("helper_device");
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string savedWritable = files->getWritablePath();
    files->setWritablePath(dir.path());
    CIOSHelper helper;
    const std::string id = helper.getPhoneNum();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(helper.getPhoneNum(), id);
    EXPECT_EQ(CIOSHelper().getPhoneNum(), id);
    const std::string mac = helper.GetMacAddress();
    if (!mac.empty()) EXPECT_EQ(id.find(mac.substr(9)), std::string::npos);

    // A damaged id file is replaced, not sent as it stands.
    std::ofstream(dir.file("device_id")) << "../../etc/passwd\n";
    const std::string fresh = helper.getPhoneNum();
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, id);
    files->setWritablePath(savedWritable);

    const std::string os = helper.getOSVersion();
    ASSERT_GE(os.size(), 3u);
    EXPECT_EQ(os.substr(0, 2), "20");
    for (char c : os) EXPECT_TRUE(isdigit((unsigned char)c)) << os;
}

TEST(PlatformHelper, PlatFromInitTwiceKeepsEachFolderOnce) {
    test_tmp::TempDir dir("helper_paths");
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string savedWritable = files->getWritablePath();
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    files->setWritablePath(dir.path());
    CPlatformHelper helper;
    helper.PlatFromInit();
    helper.PlatFromInit();
    const std::vector<std::string> paths = files->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), dir.path() + "chunk_001/");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), dir.path() + "chunk_001/"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), dir.path() + "MyRecording/"), 1);
    EXPECT_EQ(access((dir.path() + "MyRecording").c_str(), F_OK), 0);
    EXPECT_EQ(access((dir.path() + "chunk_001").c_str(), F_OK), 0);
    files->setSearchPaths(savedPaths);
    files->setWritablePath(savedWritable);
}
