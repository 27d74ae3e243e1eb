// The sample world files become the login replies' world: every class's character with its name
// in UTF-8 as the role list carries it, bad lines skipped with a log line, a missing folder keeps the world it was given.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "core/Common.h"
#include "game/SampleWorld.h"

using standin::LoginWorld;

namespace {

struct TempDir {
    std::string path;
    TempDir() {
        char name[] = "/tmp/sample_world_XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() {
        std::remove((path + "/accounts.txt").c_str());
        std::remove((path + "/roles.txt").c_str());
        rmdir(path.c_str());
    }
    void Write(const char* file, const std::string& text) const {
        std::ofstream(path + "/" + file, std::ios::binary) << text;
    }
};

}  // namespace

TEST(SampleWorld, TheShippedWorldHasEveryClass) {
    LoginWorld world = standin::DefaultLoginWorld();
    const std::string key = world.signKey;
    ASSERT_TRUE(standin::LoadSampleWorld(std::string(RPG_SOURCE_DIR) + "/assets/server/world", world));
    ASSERT_TRUE(world.accounts.count("tester"));
    const standin::LoginAccount& tester = world.accounts.at("tester");
    EXPECT_EQ(tester.userId, 1001);
    std::set<int> jobs;
    for (const standin::LoginRole& role : tester.roles) {
        jobs.insert(role.job);
        // The selection screen shows the received name bytes as they are.
        EXPECT_FALSE(role.name.empty()) << role.id;
        EXPECT_TRUE(standin::IsUtf8(role.name)) << role.id;
    }
    EXPECT_EQ(jobs, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(world.signKey, key) << "settings beside the accounts stay";
}

TEST(SampleWorld, BadLinesAreSkippedAndAMissingFolderChangesNothing) {
    TempDir dir;
    dir.Write("accounts.txt",
              "# comment\n"
              "alice\tpw\t7\r\n"
              "bob\tpw\tseven\n"   // no user id
              "alice\tother\t8\n"  // repeated account
              "\n"
              "carol\tpw\n");      // too short
    dir.Write("roles.txt",
              "alice\t11\t战士\t0\t5\t1\n"
              "nobody\t12\tX\t0\t5\t2\n"  // unknown account
              "alice\t13\tY\t0\tfive\t2\n"  // bad level
              "alice\t15\t\xff\xfe\t1\t9\t3\n"  // not UTF-8
              "alice\t14\tZ\t1\t9\t3");     // no line end
    LoginWorld world;
    ASSERT_TRUE(standin::LoadSampleWorld(dir.path, world));
    ASSERT_EQ(world.accounts.size(), 1u);
    const standin::LoginAccount& alice = world.accounts.at("alice");
    EXPECT_EQ(alice.password, "pw");
    EXPECT_EQ(alice.userId, 7);
    ASSERT_EQ(alice.roles.size(), 2u);
    EXPECT_EQ(alice.roles[0].id, 11);
    EXPECT_EQ(alice.roles[0].name, "战士");
    EXPECT_EQ(alice.roles[1].id, 14);
    EXPECT_EQ(alice.roles[1].job, 3);

    LoginWorld kept = standin::DefaultLoginWorld();
    EXPECT_FALSE(standin::LoadSampleWorld(dir.path + "/missing", kept));
    EXPECT_EQ(kept.accounts.size(), standin::DefaultLoginWorld().accounts.size());
}
