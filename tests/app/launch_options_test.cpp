// Command-line options of the client program.
#include <gtest/gtest.h>

#include <vector>

#include "app/LaunchOptions.h"

namespace {
LaunchOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "client");
    return ParseLaunchOptions((int)args.size(), args.data());
}
}  // namespace

TEST(LaunchOptions, ReadsEveryOption) {
    LaunchOptions o = parse(
        {"--res", "/r", "--data", "/d", "--frames", "12", "--screenshot", "s.png", "--window", "1136x640", "--shots", "/s"});
    EXPECT_EQ(o.resourceDir, "/r");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.frames, 12u);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.windowWidth, 1136);
    EXPECT_EQ(o.windowHeight, 640);
    EXPECT_EQ(o.shotsDir, "/s");
}

TEST(LaunchOptions, BadValuesKeepTheDefaults) {
    struct Case {
        std::vector<const char*> args;
        unsigned int frames;
        int w, h;
    };
    const Case cases[] = {
        {{"--frames", "-3"}, 0, 960, 640},
        {{"--frames", "ten"}, 0, 960, 640},
        {{"--window", "800"}, 0, 960, 640},
        {{"--window", "0x600"}, 0, 960, 640},
        {{"--window", "800x600x2"}, 0, 960, 640},
        {{"--unknown", "--frames", "4"}, 4, 960, 640},  // an unknown flag is skipped alone
        {{"--frames"}, 0, 960, 640},                    // missing value at the end
    };
    for (const Case& c : cases) {
        LaunchOptions o = parse(c.args);
        EXPECT_EQ(o.frames, c.frames) << c.args[0];
        EXPECT_EQ(o.windowWidth, c.w) << c.args[0];
        EXPECT_EQ(o.windowHeight, c.h) << c.args[0];
    }
}
