// The client's renderer choice: the --renderer flag over the stored setting over auto.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/RendererChoice.h"

namespace {

TEST(RendererChoice, TheFlagWinsThenTheSettingThenAuto) {
    struct Case {
        std::vector<const char*> args;
        std::string setting, chosen;
    };
    const Case cases[] = {
        {{}, "", "auto"},
        {{}, "software", "software"},
        {{"--renderer", "opengl"}, "", "opengl"},
        {{"--renderer", "software"}, "opengl", "software"},
        {{"--renderer", "opengl", "--frames", "3"}, "software", "opengl"},
        {{"--renderer"}, "opengl", "opengl"},  // the flag without its value is ignored
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = c.args;
        argv.insert(argv.begin(), "client");
        const LaunchOptions o = ParseLaunchOptions((int)argv.size(), argv.data());
        EXPECT_EQ(c.chosen, ChooseRenderer(o.renderer, c.setting))
            << (c.args.empty() ? "(no flags)" : c.args.back()) << " / setting " << c.setting;
    }
}

}  // namespace
