// The open rule of game functions and the need-level query, over an open-system table made from text.
#include <gtest/gtest.h>

#include <set>

#include "core/render_fixture.h"
#include "uimanager/ClientNotice.h"
#include "uimanager/OpenSystem.h"

namespace {

// Function rows: id, last day (column 8), condition code (9), closed flag (10), needed circle (12).
struct FnRow {
    int id, lastDay, code, closed, circle;
};

std::string OpenTable(std::initializer_list<FnRow> rows) {
    std::string text = "INT", names = "id";
    for (int c = 1; c <= 12; ++c) {
        text += "\tINT";
        names += "\tc" + std::to_string(c);
    }
    text += "\n" + names + "\n";
    for (const FnRow& r : rows) {
        text += std::to_string(r.id);
        for (int c = 1; c <= 12; ++c) {
            const int v = c == 8 ? r.lastDay : c == 9 ? r.code : c == 10 ? r.closed : c == 12 ? r.circle : 0;
            text += "\t" + std::to_string(v);
        }
        text += "\n";
    }
    return text;
}

class OpenSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = CGameProcedure::s_pDataBaseSystem;
        CGameProcedure::s_pDataBaseSystem = &tables;
        ASSERT_TRUE(tables.Put(5132, OpenTable({{1, -1, 10050, 0, 1},
                                                {2, 7, 10050, 0, 1},
                                                {3, -1, 20015, 0, 0},
                                                {4, -1, -1, -1, 0},
                                                {5, -1, -1, 0, 0},
                                                {6, 7, 500, 0, 0},
                                                {7, 7, -1, 0, 0},
                                                {8, -1, 20003, 0, 0}})));
    }
    void TearDown() override { CGameProcedure::s_pDataBaseSystem = saved; }

    static OpenSystemFacts Hero(int day, int level, int circle, std::set<int> done = {}) {
        OpenSystemFacts f;
        f.openDay = day;
        f.level = level;
        f.circle = circle;
        f.achieved = [done](int id) { return done.count(id) != 0; };
        return f;
    }
    static bool Open(int fn, const OpenSystemFacts& f, bool exact = false, int value = 0) {
        return IsAlreadyOpenSystem(GetOpenSystem(fn), exact, value, f);
    }

    render_test::TextTables tables;
    CDataBaseSystem* saved = nullptr;
};

TEST_F(OpenSystemTest, LevelAndCircleConditions) {
    struct Case {
        int fn, day, level, circle;
        bool open, openExact;
    } cases[] = {
        // level 50, circle 1, no day limit
        {1, 0, 49, 1, false, false}, {1, 0, 50, 1, true, true}, {1, 0, 51, 1, true, false},
        {1, 0, 1, 2, true, false},   {1, 0, 99, 0, false, false},
        // the same with last open day 7: the circle is not consulted
        {2, 8, 50, 0, false, false}, {2, 7, 50, 0, true, true}, {2, 7, 49, 0, false, false},
        {2, 7, 1, 1, true, false},   {2, 8, 99, 3, false, false},
        // no condition and no day limit; the closed flag wins over everything
        {5, 99, 1, 0, true, true},   {4, 0, 99, 9, false, false},
        // only the day counts (another code, or no code with a day limit)
        {6, 7, 1, 0, true, true},    {6, 8, 99, 0, false, false}, {7, 3, 1, 0, true, true},
        // no row
        {99, 0, 99, 9, false, false},
    };
    for (const Case& c : cases) {
        const OpenSystemFacts hero = Hero(c.day, c.level, c.circle);
        EXPECT_EQ(Open(c.fn, hero), c.open) << "fn " << c.fn << " day " << c.day << " L" << c.level << " C" << c.circle;
        EXPECT_EQ(Open(c.fn, hero, true), c.openExact)
            << "exact fn " << c.fn << " day " << c.day << " L" << c.level << " C" << c.circle;
    }
}

TEST_F(OpenSystemTest, AchievementCondition) {
    EXPECT_FALSE(Open(3, Hero(0, 99, 9)));
    EXPECT_TRUE(Open(3, Hero(0, 1, 0, {15})));
    EXPECT_TRUE(Open(3, Hero(0, 1, 0, {15}), true, 15));
    EXPECT_FALSE(Open(3, Hero(0, 1, 0, {15}), true, 14));
    OpenSystemFacts unknown = Hero(0, 1, 0);
    unknown.achieved = nullptr;
    EXPECT_FALSE(Open(3, unknown));
}

TEST_F(OpenSystemTest, NeedLevelQuery) {
    int level = -7, circle = -7;
    EXPECT_FALSE(GetOpenSystemNeedLevel(8, 99, 9, level, circle));  // achievement condition
    EXPECT_FALSE(GetOpenSystemNeedLevel(99, 99, 9, level, circle));  // no row
    EXPECT_EQ(level, -7);
    EXPECT_EQ(circle, -7);
    EXPECT_FALSE(GetOpenSystemNeedLevel(1, 49, 1, level, circle));
    EXPECT_EQ(level, 50);
    EXPECT_EQ(circle, 1);
    EXPECT_TRUE(GetOpenSystemNeedLevel(1, 1, 2, level, circle));
    EXPECT_TRUE(GetOpenSystemNeedLevel(5, 0, 0, level, circle));
    EXPECT_EQ(level, -1);
}

TEST_F(OpenSystemTest, NarrowTableIsRefused) {
    ASSERT_TRUE(tables.Put(5132, "INT\tINT\nid\ta\n1\t0\n"));
    ASSERT_NE(GetOpenSystem(1), nullptr);
    EXPECT_FALSE(Open(1, Hero(0, 99, 9)));
    int level = -7, circle = -7;
    EXPECT_FALSE(GetOpenSystemNeedLevel(1, 99, 9, level, circle));
    EXPECT_EQ(level, -7);
}

}  // namespace

namespace {

class ScalePointTest : public engine_test::EngineFixture {};

TEST_F(ScalePointTest, LayoutSpaceToDesignResolution) {
    cocos2d::CCPoint p(400, 240);
    convertToScalePoint(p);
    EXPECT_FLOAT_EQ(p.x, 400 * designWidth / 800);
    EXPECT_FLOAT_EQ(p.y, 240 * designHeight / 480);
}

}  // namespace
