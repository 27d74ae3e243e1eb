// Memory warnings: one warning per fall under the floor, none on unreadable statistics.
#include <gtest/gtest.h>

#include <vector>

#include "app/MemoryWatch.h"

TEST(MemoryWatch, WarnsOncePerFallUnderTheFloor) {
    struct Case {
        const char* name;
        std::vector<std::uint64_t> readings;  // one per check
        int warnings;
    } cases[] = {
        {"always above", {200, 300, 150}, 0},
        {"falls and stays", {200, 50, 40, 30}, 1},
        {"falls twice", {50, 200, 50, 100}, 2},
        {"unreadable", {0, 0, 0}, 0},
        {"unreadable while low", {50, 0, 50}, 1},
        {"exactly the floor", {100, 100}, 0},
    };
    for (const Case& c : cases) {
        size_t next = 0;
        int warnings = 0;
        CMemoryWatch watch(100, [&] { return c.readings[next++]; }, [&] { ++warnings; });
        for (size_t i = 0; i < c.readings.size() * CMemoryWatch::kFramesPerCheck; ++i) watch.OnFrame();
        EXPECT_EQ(next, c.readings.size()) << c.name;
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }
}
