// The application shell: the design resolution for window sizes, and a headless run of the
// whole client for a few frames.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "app/DesignResolution.h"
#include "app/ProcedureShots.h"
#include "core/GameProcedure.h"
#include "core/Kernel.h"
#include "core/TimeSystem.h"

TEST(DesignResolution, WindowSizes) {
    struct Case {
        float w, h, dw, dh;
    } cases[] = {
        {960, 640, 800, 533.333f}, {480, 320, 800, 533.333f}, {1024, 768, 800, 600}, {2048, 1536, 800, 600},
        {1136, 640, 852, 480},     {1334, 750, 853.76f, 480}, {800, 480, 800, 480},  {1200, 480, 1200, 480},
    };
    for (const auto& c : cases) {
        const cocos2d::CCSize d = DesignResolutionFor(cocos2d::CCSize(c.w, c.h));
        EXPECT_NEAR(d.width, c.dw, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(d.height, c.dh, 0.01f) << c.w << "x" << c.h;
    }
}

TEST(HeadlessRun, FewFramesThenCleanShutDown) {
    const std::string shot = testing::TempDir() + "core_headless.png";
    std::remove(shot.c_str());
    // This run closes its window at the end; SDL's off-screen driver leaks inside its GL library
    // when a window closes, so the run uses the dummy video driver (still headless, still drawn).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    AppDelegate app;
    app.setFrameLimit(5);
    app.setScreenshotPath(shot);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.getFramesRun(), 5u);

    // The systems ran every frame, and shut-down released them when the scene left the stage.
    auto* time = static_cast<tTimeSystem*>(theKernel()->GetNode("bin/time"));
    ASSERT_NE(time, nullptr);
    // The layer's update starts with the first scheduler pass after the scene entered the stage.
    EXPECT_GE(time->GetTickCount(), 4u);
    EXPECT_LE(time->GetTickCount(), 5u);
    EXPECT_EQ(CGameProcedure::s_pTimeSystem, nullptr);
    EXPECT_EQ(CGameProcedure::s_pProcActive, nullptr);

    struct stat st;
    ASSERT_EQ(stat(shot.c_str(), &st), 0);
    EXPECT_GT(st.st_size, 0);
    std::remove(shot.c_str());
}

TEST(HeadlessRun, SavesAPictureOfTheProcedureItPasses) {
    const std::string folder = testing::TempDir() + "procedure_shots";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    AppDelegate app;
    ProcedureShots shots(folder, 10);
    app.setFrameHook([&shots] { shots.OnFrame(); });
    app.setFrameLimit(30);
    EXPECT_EQ(app.run(), 0);

    // The assets procedure is active from the start and stays so without a server: one picture,
    // taken once, named by order and procedure.
    ASSERT_EQ(shots.Files().size(), 1u);
    EXPECT_EQ(shots.Files()[0], folder + "/01-assets.png");
    FILE* png = std::fopen(shots.Files()[0].c_str(), "rb");
    ASSERT_NE(png, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, png), 4u);
    std::fclose(png);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    std::remove(shots.Files()[0].c_str());
}
