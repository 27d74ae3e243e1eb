// The local user records: each round-trips through the user store of a temporary writable folder;
// the settings line with its doubled field; the recent servers; the legacy account record; the
// password only in the credential store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "KeychainItemWrapper.h"
#include "res/LocalUserRecords.h"
#include "res_test_util.h"

namespace {

int g_roleId = 1001;
bool g_hasHero = true;
int g_firstHero = 0;

bool RoleSource(int& id) {
    id = g_roleId;
    return g_hasHero;
}
int FirstHero() {
    return g_firstHero;
}

class Records : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
        UserRecordSources sources;
        sources.roleId = &RoleSource;
        sources.firstHero = &FirstHero;
        SetUserRecordSources(sources);
        g_roleId = 1001;
        g_hasHero = true;
        g_firstHero = 0;
    }
    void TearDown() override {
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
        SetUserRecordSources(UserRecordSources());
    }
    static cocos2d::CCUserDefault* Store() { return cocos2d::CCUserDefault::sharedUserDefault(); }
    std::string Stored(const char* key) { return Store()->getStringForKey(key, "<missing>"); }
    // What is on disk, read back by a fresh store.
    void Reload() { cocos2d::CCUserDefault::purgeSharedUserDefault(); }

    res_test::TempDir dir;
};

TEST_F(Records, SettingsLineOfNinetyIntegersWithTheDoubledField) {
    int option[59], protect[30];
    for (int i = 0; i < 59; ++i) option[i] = 100 + i;
    for (int i = 0; i < 30; ++i) protect[i] = -(i + 1);
    CSysTemUserDefault saved;
    saved.m_pOption = option;
    saved.m_pProtect = protect;
    saved.SaveToUserDefualt();
    Reload();
    const std::string line = Stored("UserSystemDefault_1001");
    std::vector<int> values;
    for (const std::string& t : [&] {
             std::vector<std::string> out;
             std::istringstream in(line);
             std::string tok;
             while (in >> tok) out.push_back(tok);
             return out;
         }())
        values.push_back(std::stoi(t));
    ASSERT_EQ(values.size(), 90u);
    EXPECT_EQ(values[10], 110);
    EXPECT_EQ(values[11], 110);  // field 10 twice
    EXPECT_EQ(values[12], 111);
    EXPECT_EQ(values[50], 149);
    EXPECT_EQ(values[51], -1);
    EXPECT_EQ(values[80], -30);
    EXPECT_EQ(std::vector<int>(values.begin() + 81, values.end()),
              (std::vector<int>{150, 151, 156, 157, 152, 153, 154, 155, 158}));

    int readOption[59] = {0}, readProtect[30] = {0};
    CSysTemUserDefault read;
    read.m_pOption = readOption;
    read.m_pProtect = readProtect;
    read.ReadFromUserDefault();
    EXPECT_EQ(std::vector<int>(readOption, readOption + 59), std::vector<int>(option, option + 59));
    EXPECT_EQ(std::vector<int>(readProtect, readProtect + 30), std::vector<int>(protect, protect + 30));

    // The twelfth value is the one field 10 keeps.
    values[11] = 7;
    std::string edited;
    for (int v : values) edited += (edited.empty() ? "" : " ") + std::to_string(v);
    Store()->setStringForKey("UserSystemDefault_1001", edited);
    read.ReadFromUserDefault();
    EXPECT_EQ(readOption[10], 7);
    EXPECT_EQ(readOption[11], 111);

    // A damaged line leaves the settings alone; another character reads nothing.
    Store()->setStringForKey("UserSystemDefault_1001", "1 2 3 x 5");
    read.ReadFromUserDefault();
    EXPECT_EQ(readOption[0], 100);
    g_roleId = 7;
    readOption[0] = -5;
    read.ReadFromUserDefault();
    EXPECT_EQ(readOption[0], -5);
}

TEST_F(Records, PerCharacterRecordsNeedTheCharacter) {
    CShortBoxUserDefault bar;
    bar.m_nLayout = 3;
    bar.SaveToSkillMove();
    EXPECT_EQ(Stored("UserShortBoxDefault1001"), "3");
    g_hasHero = false;
    bar.m_nLayout = 9;
    bar.SaveToSkillMove();
    EXPECT_EQ(Stored("UserShortBoxDefault1001"), "3");
    int option[59] = {0}, protect[30] = {0};
    CSysTemUserDefault settings;
    settings.m_pOption = option;
    settings.m_pProtect = protect;
    settings.SaveToUserDefualt();
    EXPECT_EQ(Stored("UserSystemDefault_1001"), "<missing>");
    g_hasHero = true;
    // Nor without the screen's option record.
    settings.m_pOption = nullptr;
    settings.SaveToUserDefualt();
    EXPECT_EQ(Stored("UserSystemDefault_1001"), "<missing>");
    bar.ReadFromSkillMove();
    EXPECT_EQ(bar.m_nLayout, 3);
}

TEST_F(Records, SmallRecordsRoundTrip) {
    CSoundInfor sound;
    sound.m_nSound[0] = 0;
    sound.m_nSound[1] = 1;
    sound.SaveCSoundInfor();
    CChoseRoleInfor role;
    role.m_nChoseRole = 2;
    role.SaveChoseRoleInfor();
    CLoadingResState loading;
    loading.m_nState = 4;
    loading.SaveLoadingResState();
    CLoginVersion version;
    version.m_strVersion = "1.2.3 beta";
    version.SaveLastVersion();
    CServerRoleNum counts;
    counts.m_vRoleNum = {2, 0, 1};
    counts.SaveServerRoleNum();
    CDefaultCallHero hero;
    hero.m_nHeroID = 31;
    hero.SaveDefaultCallHeroID();
    Reload();
    EXPECT_EQ(Stored("UserSound"), "0 1");
    EXPECT_EQ(Stored("ServerRoleNum"), "2,0,1,");
    EXPECT_EQ(Stored("PlayerDefaultCallHeroID1001"), "31");

    CSoundInfor s2;
    s2.ReadFromCSoundInfor();
    EXPECT_EQ(s2.m_nSound[0], 0);
    EXPECT_EQ(s2.m_nSound[1], 1);
    CChoseRoleInfor r2;
    r2.ReadFromChoseRoleInfor();
    EXPECT_EQ(r2.m_nChoseRole, 2);
    CLoadingResState l2;
    l2.ReadFromLoadingResState();
    EXPECT_EQ(l2.m_nState, 4);
    CLoginVersion v2;
    v2.ReadFromLoginVersion();
    EXPECT_EQ(v2.m_strVersion, "1.2.3 beta");
    CServerRoleNum c2;
    c2.m_vRoleNum = {9};
    c2.ReadServerRoleNum();
    EXPECT_EQ(c2.m_vRoleNum, (std::vector<int>{2, 0, 1}));
    CDefaultCallHero h2;
    h2.ReadDefaultCallHeroID();
    EXPECT_EQ(h2.m_nHeroID, 31);
}

TEST_F(Records, MissingAndOddValues) {
    CChoseRoleInfor role;
    role.m_nChoseRole = 5;
    role.ReadFromChoseRoleInfor();
    EXPECT_EQ(role.m_nChoseRole, 0);
    CLoginVersion version;
    version.m_strVersion = "x";
    version.ReadFromLoginVersion();
    EXPECT_EQ(version.m_strVersion, "");
    // A missing sound record leaves the switches; an unparsable value counts as on.
    CSoundInfor sound;
    sound.m_nSound[0] = 0;
    sound.m_nSound[1] = 0;
    sound.ReadFromCSoundInfor();
    EXPECT_EQ(sound.m_nSound[0], 0);
    Store()->setStringForKey("UserSound", "0 x");
    sound.ReadFromCSoundInfor();
    EXPECT_EQ(sound.m_nSound[0], 0);
    EXPECT_EQ(sound.m_nSound[1], 1);
    // Role counts: text after the last comma is ignored; non-numbers are 0.
    struct Case {
        const char* stored;
        std::vector<int> list;
    };
    const Case cases[] = {{"2,0,1,", {2, 0, 1}}, {"2,0,1", {2, 0}}, {"", {}}, {"a,3,", {0, 3}}, {",", {0}}};
    for (const Case& c : cases) {
        Store()->setStringForKey("ServerRoleNum", c.stored);
        CServerRoleNum counts;
        counts.ReadServerRoleNum();
        EXPECT_EQ(counts.m_vRoleNum, c.list) << c.stored;
    }
    // No remembered hero: the first of the hero list, or 0.
    CDefaultCallHero hero;
    g_firstHero = 77;
    hero.ReadDefaultCallHeroID();
    EXPECT_EQ(hero.m_nHeroID, 77);
    Store()->setStringForKey("PlayerDefaultCallHeroID1001", "0");
    g_firstHero = 0;
    hero.ReadDefaultCallHeroID();
    EXPECT_EQ(hero.m_nHeroID, 0);
}

TEST_F(Records, RecentServers) {
    struct Case {
        int cur, chosen, prev, older;
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {5, 0, 5, 2, "s", "5 2 0 s"},  {7, 5, 3, 2, "s", "7 5 3 s"}, {7, 3, 3, 2, "s", "7 3 2 s"},
        {7, 9, 0, 0, "s", "7 9 0 s"},  {7, 7, 3, 2, "s", "7 3 2 s"}, {4, 0, 2, 4, "t", "4 2 0 t"},
        {4, -1, 1, 2, "t", "4 1 2 t"},
    };
    for (const Case& c : cases) {
        CLoginServer server;
        server.m_nCurServer = c.cur;
        server.m_nNewServer = c.chosen;
        server.m_nPrevServer = c.prev;
        server.m_nOlderServer = c.older;
        server.m_strText = c.text;
        server.SaveLoginServer();
        EXPECT_EQ(Stored("UserLoginServer"), c.stored);
    }
    Reload();
    CLoginServer read;
    read.ReadFromLoginServer();
    EXPECT_EQ(read.m_nCurServer, 4);
    EXPECT_EQ(read.m_nPrevServer, 1);
    EXPECT_EQ(read.m_nOlderServer, 2);
    EXPECT_EQ(read.m_strText, "t");
    Store()->setStringForKey("UserLoginServer", "");
    read.ReadFromLoginServer();
    EXPECT_EQ(read.m_nCurServer, 0);
    EXPECT_EQ(read.m_strText, "");
}

TEST_F(Records, PasswordOnlyInTheCredentialStore) {
    CLoginInfor login;
    login.m_strAccount = "hero01";
    login.m_strPassword = "s3cret-Pa55";
    login.SaveLoginInfor();
    Reload();
    EXPECT_EQ(Stored("UserLoginInfor"), "hero01");
    const std::string store = res_test::ReadText(Store()->getXMLFilePath());
    EXPECT_NE(store.find("hero01"), std::string::npos);
    EXPECT_EQ(store.find("s3cret"), std::string::npos);

    VarnelKeychainItemWrapper item("UserLoginInfor");
    EXPECT_EQ(item.objectForKey(VarnelKeychainItemWrapper::kSecValueData), "s3cret-Pa55");
    struct stat st;
    ASSERT_EQ(stat(item.ItemPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(VarnelKeychainItemWrapper::StoreFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    CLoginInfor read;
    read.ReadFromLoginInfor();
    EXPECT_EQ(read.m_strAccount, "hero01");
    EXPECT_EQ(read.m_strPassword, "s3cret-Pa55");
}

TEST_F(Records, LegacyAccountRecordMovesItsPasswordOnce) {
    Store()->setStringForKey("UserLoginInfor", "olduser oldpass");
    Store()->flush();
    CLoginInfor read;
    read.ReadFromLoginInfor();
    EXPECT_EQ(read.m_strAccount, "olduser");
    EXPECT_EQ(read.m_strPassword, "oldpass");
    Reload();
    EXPECT_EQ(Stored("UserLoginInfor"), "olduser");
    EXPECT_EQ(res_test::ReadText(Store()->getXMLFilePath()).find("oldpass"), std::string::npos);
    EXPECT_EQ(
        VarnelKeychainItemWrapper("UserLoginInfor").objectForKey(VarnelKeychainItemWrapper::kSecValueData),
        "oldpass");
    CLoginInfor again;
    again.ReadFromLoginInfor();
    EXPECT_EQ(again.m_strAccount, "olduser");
    EXPECT_EQ(again.m_strPassword, "oldpass");
}

}  // namespace
